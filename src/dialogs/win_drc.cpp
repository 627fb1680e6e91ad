/*
 * Builds one of two dialogs that share an insulation group of three clearance rows. In realtime
 * mode the rows start from the clearance_* globals and are enabled only while both checkboxes are
 * set. Accept then stores the checkbox states and writes the row values to both the clearance_*
 * and insulation_* globals. In insulation-check mode the rows start from insulation_* and are
 * placed in clearance_* only while nets are renumbered and clearance errors marked. After that
 * clearance_* is restored, the values are kept as insulation_*, and thin ground planes are also
 * marked.
 */
#include "dialogs/win_drc.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>

#include "app/win_main.h"
#include "data/connectivity.h"
#include "data/design_rules.h"
#include "data/my_object.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/rows/layout_length.h"
#include "dialogs/rows/row_label.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// Upper bound of every clearance row; the lower bound is 1.
constexpr int largest_clearance = 100000; // one inch

} // namespace

win_drc::win_drc(QWidget* parent, Qt::WindowFlags flags, bool check)
    : QDialog(parent, flags), insulation_check(check)
{
  setWindowTitle(insulation_check ? tr("Insulation Check") : tr("Realtime DRC"));
  setModal(true);
  QGridLayout* grid = new_dialog_grid(this);
  int row = 0;
  // drc_check and low_insulation_check are created only in realtime mode.
  if (!insulation_check) {
    auto* general = new QGroupBox(tr("General"), this);
    auto* general_grid = new QGridLayout(general);
    drc_check = new QCheckBox(tr("Enable Realtime Design Rule Checking (DRC)"), general);
    drc_check->setChecked(realtime_drc);
    general_grid->addWidget(drc_check, 0, 0);
    grid->addWidget(general, row++, 0);
  }
  grid->addWidget(insulation_group(), row++, 0);
  grid->addLayout(new_ok_cancel_row(this, insulation_check ? tr("Check") : tr("Ok")), row, 0);
  // In insulation mode the checkboxes do not exist, so nothing is connected and enable_disable,
  // which reads them, is never called.
  if (insulation_check)
    return;
  connect(drc_check, &QCheckBox::stateChanged, this, &win_drc::enable_disable);
  connect(low_insulation_check, &QCheckBox::stateChanged, this, &win_drc::enable_disable);
  // A single call sets the starting enabled states from the stored flags.
  enable_disable(0);
}

QGroupBox* win_drc::insulation_group()
{
  auto* group = new QGroupBox(tr("Insulation"), this);
  auto* grid = new QGridLayout(group);
  if (!insulation_check) {
    low_insulation_check = new QCheckBox(tr("Check low insulation"), group);
    low_insulation_check->setChecked(check_low_insulation);
    grid->addWidget(low_insulation_check, 0, 0, 1, 3);
  }
  // Realtime mode starts from the clearance_* values, the check from the insulation_* values.
  const int values[3] = {
      insulation_check ? insulation_line_to_line : clearance_line_to_line,
      insulation_check ? insulation_line_to_via : clearance_line_to_via,
      insulation_check ? insulation_via_to_via : clearance_via_to_via,
  };
  const QString captions[3] = {tr("Line to Line:"), tr("Line to Via:"), tr("Via to Via:")};
  layout_length** rows[3] = {&line_to_line, &line_to_via, &via_to_via};
  for (int i = 0; i < 3; ++i) {
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Fixed), i + 1, 0);
    grid->addWidget(row_label(captions[i], group), i + 1, 1);
    *rows[i] = new layout_length(QString(), values[i], 1, largest_clearance, false);
    grid->addLayout(*rows[i], i + 1, 2);
  }
  // Stretch below the three rows keeps them together at the top of the group.
  grid->setRowStretch(4, 1);
  return group;
}

void win_drc::enable_disable(int)
{
  low_insulation_check->setEnabled(drc_check->isChecked());
  // The rows are active only when realtime DRC and low-insulation checking are both on. The
  // low-insulation box itself is greyed out while DRC is off.
  const bool rows_on = drc_check->isChecked() && low_insulation_check->isChecked();
  for (layout_length* r : {line_to_line, line_to_via, via_to_via})
    r->set_enabled(rows_on);
}

// Disabled rows are stored as well, so they are checked as well.
bool win_drc::rows_invalid()
{
  return line_to_line->warn_if_invalid(tr("Line to Line")) ||
         line_to_via->warn_if_invalid(tr("Line to Via")) ||
         via_to_via->warn_if_invalid(tr("Via to Via"));
}

void win_drc::accept()
{
  // Validation comes first, so a bad value changes no global and runs no check, and the dialog
  // stays open.
  if (rows_invalid())
    return;
  if (insulation_check)
    run_insulation_check();
  else
    store_realtime_rules();
  QDialog::accept();
}

void win_drc::store_realtime_rules()
{
  realtime_drc = drc_check->isChecked();
  check_low_insulation = low_insulation_check->isChecked();
  // Both sets take the new values, so a later insulation check opens with them.
  clearance_line_to_line = insulation_line_to_line = line_to_line->value;
  clearance_line_to_via = insulation_line_to_via = line_to_via->value;
  clearance_via_to_via = insulation_via_to_via = via_to_via->value;
}

// Routing keeps checking against its own clearances; only this check uses the new values.
void win_drc::run_insulation_check()
{
  // A route in progress would be marked and deselected under the user's hands.
  current_view->finish_operation();
  // The current clearances are saved so that routing gets them back after the check.
  const int kept[3] = {clearance_line_to_line, clearance_line_to_via, clearance_via_to_via};
  clearance_line_to_line = line_to_line->value;
  clearance_line_to_via = line_to_via->value;
  clearance_via_to_via = via_to_via->value;
  // The renumbering and the marking both run while the dialog's values stand in clearance_*; the
  // saved values come back right after.
  main_window->renumber_nets();
  drc_mark_clearance_errors();
  clearance_line_to_line = kept[0];
  clearance_line_to_via = kept[1];
  clearance_via_to_via = kept[2];
  insulation_line_to_line = line_to_line->value;
  insulation_line_to_via = line_to_via->value;
  insulation_via_to_via = via_to_via->value;
  // A ground plane is marked when its pen width is below the line-to-line or line-to-via
  // insulation; via-to-via is not compared. With 200 and 300, a pen width of 250 is marked.
  for (myObject* o : current_scene->objects)
    if (o->type == type_groundplane &&
        (o->penwidth < insulation_line_to_line || o->penwidth < insulation_line_to_via))
      o->mark = true;
  // A repaint makes the new marks visible.
  current_view->viewport()->update();
}
