/*
 * Fills one combo with the component idents of all sheet views and another with those of the board
 * view, each in insert_ident's natural order. A find button passes the combo's text to find_comp.
 * find_comp walks all_views of the matching kind, makes each view that holds that ident current,
 * zooms to the component, and closes the dialog. ident_number_start and ident_number_value split
 * an ident into a prefix and a trailing number for that order.
 */
#include "dialogs/win_find_comp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QToolButton>
#include <climits>

#include "app/win_main.h"
#include "data/my_component.h"
#include "dialogs/dialog_layout.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace {

// Other scripts' digits count too, as the toolkit classes them.
bool is_ident_digit(QChar c)
{
  return (c >= '0' && c <= '9') || (c.unicode() >= 128 && c.isNumber());
}

QLabel* picture_label(const char* resource, QWidget* parent)
{
  auto* label = new QLabel(parent);
  label->setPixmap(QPixmap(resource));
  return label;
}

QToolButton* find_button(QWidget* parent)
{
  auto* button = new QToolButton(parent);
  button->setIcon(QIcon(":/Resources/find.png"));
  button->setAutoRaise(true);
  button->setCheckable(false);
  return button;
}

void fill_combo(QComboBox* combo, const QList<myGraphicsView*>& views)
{
  // Idents are not merged, so a name used on two sheets is listed twice, the second copy right
  // after the first.
  QList<ident_key> keys;
  for (const myGraphicsView* v : views)
    for (const myComponent* c : v->components)
      insert_ident(keys, c->name);
  for (const ident_key& k : keys)
    combo->addItem(k.text);
  // With no components the combo has no current item, its text is empty, and find_comp returns at
  // once.
  combo->setCurrentIndex(keys.isEmpty() ? -1 : 0);
}

} // namespace

int ident_number_start(const QString& text)
{
  // "R12" gives 1, "U3A" gives 3 (its length, as it ends in no digit), and "123" gives 0.
  int start = text.size();
  while (start > 0 && is_ident_digit(text[start - 1]))
    --start;
  return start;
}

int ident_number_value(const QString& text, int position)
{
  qint64 value = 0;
  for (int i = position; i < text.size(); ++i)
    value = qBound(qint64(INT_MIN), value * 10 + text[i].digitValue(), qint64(INT_MAX));
  return int(value);
}

// Not a strict weak order ("a2" < "a10" < "a1b" < "a2"), so this walk, not a sort, decides.
void insert_ident(QList<ident_key>& keys, const QString& ident)
{
  ident_key key;
  key.text = ident;
  key.number_start = ident_number_start(ident);
  key.number = ident_number_value(ident, key.number_start);
  const QStringRef prefix = ident.leftRef(key.number_start);
  for (int i = 0; i < keys.size(); ++i) {
    const ident_key& e = keys[i];
    bool in_front;
    // Only keys whose prefixes have the same length and text compare by number; all others use
    // plain string order. Inserting "R10" into [R2, R3] appends it, since 10 is less than neither.
    // "C1" goes first, because "C1" < "R2" as text.
    if (e.number_start == key.number_start && e.text.leftRef(e.number_start) == prefix)
      in_front = key.number < e.number;
    else
      in_front = ident < e.text;
    // The key goes in front of the first entry it precedes, so an equal key lands after the
    // existing ones.
    if (in_front) {
      keys.insert(i, key);
      return;
    }
  }
  keys.append(key);
}

win_find_comp::win_find_comp(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
  setWindowTitle(tr("Find Component"));
  setModal(true);
  QGridLayout* grid = new_dialog_grid(this);

  auto* group = new QGroupBox(tr("Find into"), this);
  auto* group_grid = new QGridLayout(group);
  sch_combo = new QComboBox(group);
  sch_combo->setEditable(false);
  pcb_combo = new QComboBox(group);
  pcb_combo->setEditable(false);
  QToolButton* sch_find = find_button(group);
  QToolButton* pcb_find = find_button(group);
  group_grid->addWidget(picture_label(":/Resources/schematic.png", group), 0, 0);
  group_grid->addWidget(new QLabel(tr("Schematic documents:"), group), 0, 1);
  group_grid->addWidget(sch_combo, 0, 2);
  group_grid->addWidget(sch_find, 0, 3);
  group_grid->addItem(new QSpacerItem(20, 20), 1, 0);
  group_grid->addWidget(picture_label(":/Resources/board.png", group), 2, 0);
  group_grid->addWidget(new QLabel(tr("Board document:"), group), 2, 1);
  group_grid->addWidget(pcb_combo, 2, 2);
  group_grid->addWidget(pcb_find, 2, 3);
  group_grid->setColumnMinimumWidth(2, 100);
  grid->addWidget(group, 0, 0);

  QHBoxLayout* buttons = new_button_row();
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setAutoDefault(false);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 1, 0);

  connect(sch_find, &QToolButton::clicked, this, &win_find_comp::find_sch_comp);
  connect(pcb_find, &QToolButton::clicked, this, &win_find_comp::find_pcb_comp);
  connect(cancel, &QPushButton::clicked, this, &win_find_comp::reject);

  fill_combo(sch_combo, sheet_views);
  // The board combo lists only board_view, and is empty when there is none.
  fill_combo(pcb_combo, board_view ? QList<myGraphicsView*>{board_view} : QList<myGraphicsView*>());
}

void win_find_comp::find_sch_comp()
{
  find_comp(sch_combo->currentText(), true);
}

void win_find_comp::find_pcb_comp()
{
  find_comp(pcb_combo->currentText(), false);
}

// Every match is shown in turn, so the last one found stays in front.
void win_find_comp::find_comp(const QString& ident, bool schematic)
{
  if (ident.isEmpty() || !main_window || !main_window->project_tabs)
    return;
  // The loops walk copies of all_views and of each view's components, so they see the lists as
  // they were when the search started.
  for (myGraphicsView* v : QList<myGraphicsView*>(all_views)) {
    if (v->is_schematic != schematic)
      continue;
    for (const myComponent* c : QList<myComponent*>(v->components)) {
      if (c->name != ident)
        continue;
      main_window->project_tabs->setCurrentWidget(v);
      const QRect r = c->bounds;
      // Bounds of 40 x 20 grow by 20 and 10 on each side to 80 x 40, with the component centred.
      const int dx = r.width() / 2;
      const int dy = r.height() / 2;
      current_view->zoom_to_rect_exact(r.adjusted(-dx, -dy, dx, dy));
      reject();
    }
  }
}
