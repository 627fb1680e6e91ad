#include "view/free_numbers.h"

#include "data/my_component.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

QString unique_ident(const QString& prefix, bool also_clipboard)
{
  for (int n = 1;; ++n) {
    const QString ident = prefix + QString::number(n);
    bool used = also_clipboard && myGraphicsView::find_clipboard_component(ident);
    for (const myGraphicsView* v : all_views)
      used = used || v->find_component(ident);
    if (!used)
      return ident;
  }
}

int free_pin_number(bool also_clipboard)
{
  for (int n = 1;; ++n)
    if (!current_view->find_pin(n) && !(also_clipboard && myGraphicsView::find_clipboard_pin(n)))
      return n;
}

int free_pad_number(bool also_clipboard)
{
  for (int n = 1;; ++n)
    if (!current_view->find_pad(n) && !(also_clipboard && myGraphicsView::find_clipboard_pad(n)))
      return n;
}

number_pool::number_pool(QSet<int> numbers) : used(std::move(numbers)) {}

int number_pool::take()
{
  while (used.contains(next))
    ++next;
  used.insert(next);
  return next;
}

ident_pool::ident_pool(QSet<QString> idents) : used(std::move(idents)) {}

QString ident_pool::take(const QString& prefix)
{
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
