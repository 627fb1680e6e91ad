/*
 * Finds the lowest free component idents and pin or pad numbers by counting up from 1 and testing
 * each candidate. The two pools keep a set of used values and a running counter, so repeated takes
 * in one batch continue where the last ended instead of rescanning the document.
 */
#include "view/free_numbers.h"

#include "data/design_limits.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

QString unique_ident(const QString& prefix, bool also_clipboard)
{
  for (int n = 1;; ++n) {
    const QString ident = prefix + QString::number(n);
    // The clipboard is asked only on request; the ident counts as used as soon as any view has a
    // component by that name.
    bool used = also_clipboard && myGraphicsView::find_clipboard_component(ident);
    for (const myGraphicsView* v : all_views)
      used = used || v->find_component(ident);
    if (!used)
      return ident;
  }
}

int free_pin_number(bool also_clipboard)
{
  for (int n = 1; number_allowed(n); ++n)
    if (!current_view->find_pin(n) && !(also_clipboard && myGraphicsView::find_clipboard_pin(n)))
      return n;
  return 0;
}

int free_pad_number(bool also_clipboard)
{
  for (int n = 1; number_allowed(n); ++n)
    if (!current_view->find_pad(n) && !(also_clipboard && myGraphicsView::find_clipboard_pad(n)))
      return n;
  return 0;
}

QString no_free_number_message()
{
  return myGraphicsView::tr("Every number up to %1 is taken.").arg(max_pin_number);
}

number_pool::number_pool(QSet<int> numbers) : used(std::move(numbers)) {}

int number_pool::take()
{
  while (used.contains(next))
    ++next;
  // Tested after skipping used numbers, so once the next free number is past the limit every take
  // returns 0 and inserts nothing.
  if (!number_allowed(next))
    return 0;
  used.insert(next);
  return next;
}

ident_pool::ident_pool(QSet<QString> idents) : used(std::move(idents)) {}

QString ident_pool::take(const QString& prefix)
{
  // A new prefix enters the hash at 0, so with R1 and R2 used, the first take of R tries R1, R2,
  // then returns R3.
  int& n = next[prefix];
  QString ident;
  do
    ident = prefix + QString::number(++n);
  while (used.contains(ident));
  used.insert(ident);
  return ident;
}

QSet<QString> document_idents()
{
  QSet<QString> idents;
  for (const myGraphicsView* v : all_views)
    for (const myComponent* c : v->components)
      idents.insert(c->name);
  return idents;
}
