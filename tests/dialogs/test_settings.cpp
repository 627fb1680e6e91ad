/*
 * Qt Test suite for win_settings, opened in mode 0 for the stored new-document defaults or in
 * modes 1 to 8 for one page of the current document's settings. settings_table is the shared row
 * table. settings_from_globals fills it from the live globals and settings_load from app_settings,
 * while settings_save and settings_to_globals push it back to those two sides. table_texts turns
 * the table into comparable text. Tests set values through the table or the globals, snapshot both
 * sides, drive the widgets, and compare both sides after accept.
 */
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/prompt.h"
#include "data/settings_tables.h"
#include "dialogs/rows/layout_font.h"
#include "dialogs/rows/layout_length.h"
#include "dialogs/rows/layout_pad_via.h"
#include "dialogs/win_settings.h"
#include "record_builder.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"
#include "window_fixture.h"

namespace {

// Values of the global measure_unit used here for millimetres and thou.
constexpr quint8 unit_mm = 0;
constexpr quint8 unit_thou = 2;

// Every row as text, so values of different variant types compare by what they mean.
QStringList table_texts()
{
  QStringList texts;
  // Colour rows compare by their colour name and every other row as a number, so 1200 stored as an
  // int equals 1200.0 read back as a double.
  for (const setting_entry& e : settings_table)
    texts << (e.type == QMetaType::QColor ? e.value.value<QColor>().name()
                                          : QString::number(e.value.toDouble()));
  return texts;
}

QStringList live_values()
{
  // Overwrites settings_table with the globals, so calling this discards any unsaved table edits.
  settings_from_globals();
  return table_texts();
}

QStringList stored_values()
{
  // Likewise overwrites settings_table, here with what app_settings holds.
  settings_load();
  return table_texts();
}

// Values that drift when a row is not built on them: a pen between two weights, widths that
// are no whole number of millimetres, a drill on a single-layer pad, a via on one layer.
void set_odd_values()
{
  // Starts from factory values, so every row not listed below is known.
  settings_restore_defaults();
  settings_table[row_SCH_pen_width_normal].value = 1200;
  settings_table[row_SCH_pen_width_wire].value = 1300;
  settings_table[row_SCH_pen_width_frame].value = 2100;
  settings_table[row_PCB_pen_width_copper].value = 1501;
  settings_table[row_PCB_pen_width_silk].value = 777;
  settings_table[row_PCB_pad_shape].value = 1;
  settings_table[row_PCB_pad_width].value = 6001;
  settings_table[row_PCB_pad_layer_from].value = int(layer_copper_top);
  settings_table[row_PCB_pad_layer_to].value = int(layer_copper_top);
  settings_table[row_PCB_pad_drill].value = 2000;
  settings_table[row_PCB_via_layer_from].value = int(layer_copper_bottom);
  settings_table[row_PCB_via_layer_to].value = int(layer_copper_bottom);
  settings_table[row_PCB_via_drill].value = 1999;
  settings_table[row_SCH_artistic_grid].value = 1250.0;
  settings_table[row_PCB_grid_size].value = 0.25;
  // Grid in millimetres, so 0.25 is shown in the mm list.
  settings_table[row_PCB_grid_thou].value = false;
  // The snap mode is kept as a character code.
  settings_table[row_PCB_grid_snap].value = int('G');
  settings_table[row_PCB_pad_via_filled].value = true;
  // Colour rows sit at row_first_layer_colour plus the layer number.
  settings_table[row_first_layer_colour + layer_silk_top].value = QColor(1, 2, 3);
}

void answer_warning()
{
  // Queues Ok for the next warning box.
  prompt_script_answer(int(QMessageBox::Ok));
}

} // namespace

// The drawing settings dialog: the stored defaults in mode 0, one page of the current
// document's settings in modes 1 to 8.
class test_settings : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void cleanupTestCase() { test_reset(); }
  void untouched_ok_changes_nothing_data();
  void untouched_ok_changes_nothing();
  void pages_and_titles_data();
  void pages_and_titles();
  void bad_values_are_refused_data();
  void bad_values_are_refused();
  void grid_text_is_read_with_a_comma();
  void unit_switch_keeps_the_list_position();
  void stored_defaults_survive_a_restart();
  void page_changes_mark_the_project();
  void factory_settings_wait_for_ok();
  void colour_click_opens_the_chooser();
  void hover_marks_the_name_cell();
  void slots_open_their_page_data();
  void slots_open_their_page();

private:
  window_fixture* fixture = nullptr;
  win_main* w = nullptr;
};

void test_settings::init()
{
  fixture = new window_fixture;
  w = fixture->window;
  w->file_new_prj();
}

void test_settings::cleanup()
{
  test_done();
  delete fixture;
}

void test_settings::untouched_ok_changes_nothing_data()
{
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("unit");
  // Every mode with each measuring unit: 9 × 2 = 18 rows.
  for (int mode = 0; mode <= 8; ++mode)
    for (quint8 unit : {unit_mm, unit_thou})
      QTest::addRow("mode %d, %s", mode, unit == unit_mm ? "mm" : "thou") << mode << int(unit);
}

void test_settings::untouched_ok_changes_nothing()
{
  QFETCH(int, mode);
  QFETCH(int, unit);
  measure_unit = quint8(unit);
  set_odd_values();
  // Mode 0 edits the store, so the odd values go there; the page modes edit the document, so the
  // values go to the globals.
  if (mode == 0)
    settings_save();
  else
    settings_to_globals();
  // Snapshot of the side the mode edits, while live_before guards the document side for mode 0.
  const QStringList before = mode == 0 ? stored_values() : live_values();
  const QStringList live_before = live_values();
  {
    win_settings d(w, Qt::Dialog, char(mode));
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Accepted));
  }
  // An untouched OK must write back exactly what it showed, odd values included. In page modes the
  // store must not even gain the first row's key.
  QCOMPARE(mode == 0 ? stored_values() : live_values(), before);
  // Mode 0 leaves the document alone, the pages leave the store alone.
  if (mode == 0)
    QCOMPARE(live_values(), live_before);
  else
    QVERIFY(!app_settings->contains(settings_table[0].key));
}

void test_settings::pages_and_titles_data()
{
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("title");
  QTest::addColumn<bool>("timer");
  QTest::newRow("0") << 0 << "New Document Default Settings" << true;
  QTest::newRow("1") << 1 << "Drawing Style" << false;
  QTest::newRow("2") << 2 << "Artistic Grid" << false;
  QTest::newRow("3") << 3 << "Colours" << true;
  QTest::newRow("4") << 4 << "Workspace" << false;
  QTest::newRow("5") << 5 << "Drawing Style" << false;
  QTest::newRow("6") << 6 << "Grid" << false;
  QTest::newRow("7") << 7 << "Colours" << true;
  QTest::newRow("8") << 8 << "Workspace" << false;
}

void test_settings::pages_and_titles()
{
  QFETCH(int, mode);
  QFETCH(QString, title);
  QFETCH(bool, timer);
  win_settings d(w, Qt::Dialog, char(mode));
  QCOMPARE(d.windowTitle(), title);
  // Only the defaults and the two colour pages run a hover timer, set to 200 ms.
  QCOMPARE(bool(d.hover_timer), timer);
  if (mode == 0) {
    // Mode 0 shows all eight pages as tabs, sheet pages first.
    QCOMPARE(d.tabs->count(), 8);
    QCOMPARE(d.tabs->tabText(0), QString("SCH Drawing Style"));
    QCOMPARE(d.tabs->tabText(7), QString("PCB Workspace"));
    QCOMPARE(d.sch_workspace_table->rowCount(), 4);
    QCOMPARE(d.pcb_workspace_table->rowCount(), 10);
    QCOMPARE(d.sch_layers_table->rowCount(), 3);
    QCOMPARE(d.pcb_layers_table->rowCount(), 10);
    QCOMPARE(d.artistic_combo->itemText(1), QString("1/2   pin grid (50 thou) "));
  } else {
    // Page modes build no tab widget and only their own page's widgets, so the members for other
    // pages stay null.
    QVERIFY(!d.tabs);
    QCOMPARE(bool(d.sch_pen), mode == 1);
    QCOMPARE(bool(d.pad_panel), mode == 5);
    QCOMPARE(bool(d.pcb_layers_table), mode == 7);
  }
  if (timer)
    QCOMPARE(d.hover_timer->interval(), 200);
}

void test_settings::bad_values_are_refused_data()
{
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("name");
  QTest::newRow("silk pen of 30 mm") << 5 << "silk"
                                     << "30"
                                     << "Silk Pen width";
  QTest::newRow("help pen of 30 mm") << 5 << "help"
                                     << "30"
                                     << "Help Pen width";
  QTest::newRow("pad width of 0") << 5 << "pad width"
                                  << "0"
                                  << "Pad width";
  QTest::newRow("pad height of 300 mm") << 5 << "pad height"
                                        << "300"
                                        << "Pad height";
  QTest::newRow("pad drill emptied") << 5 << "pad drill"
                                     << ""
                                     << "Drill diameter";
  QTest::newRow("via diameter of 0") << 5 << "via width"
                                     << "0"
                                     << "Via Diameter";
  QTest::newRow("via drill of 300 mm") << 5 << "via drill"
                                       << "300"
                                       << "Drill";
  QTest::newRow("grid of 0") << 6 << "grid"
                             << "0"
                             << "Grid size";
  QTest::newRow("grid of -1") << 6 << "grid"
                              << "-1"
                              << "Grid size";
  QTest::newRow("grid of a minus sign") << 6 << "grid"
                                        << "-"
                                        << "Grid size";
  QTest::newRow("grid of a point") << 6 << "grid"
                                   << "."
                                   << "Grid size";
  QTest::newRow("grid empty") << 6 << "grid"
                              << ""
                              << "Grid size";
  // A grid below the smallest unit is refused.
  QTest::newRow("grid below a unit") << 6 << "grid"
                                     << "0.0002"
                                     << "Grid size";
  // Set as text, past the field's six decimals: the file would read it back below a unit.
  QTest::newRow("grid whose text reads below a unit") << 6 << "grid"
                                                      << "0.0002541"
                                                      << "Grid size";
  QTest::newRow("grid wider than the canvas") << 6 << "grid"
                                              << "999999"
                                              << "Grid size";
  // In mode 0 the same checks run across all tabs.
  QTest::newRow("grid on every tab") << 0 << "grid"
                                     << "0"
                                     << "Grid size";
  QTest::newRow("pen on every tab") << 0 << "copper"
                                    << "30"
                                    << "Copper Pen width";
}

void test_settings::bad_values_are_refused()
{
  QFETCH(int, mode);
  QFETCH(QString, field);
  QFETCH(QString, text);
  QFETCH(QString, name);
  // Millimetres throughout, so typed numbers are read as mm.
  measure_unit = unit_mm;
  settings_table[row_PCB_grid_thou].value = false;
  // For mode 0 the store must hold the table first, so that stored_before matches what the dialog
  // opens on.
  if (mode == 0)
    settings_save();
  // Both sides are snapshotted, because a refused OK must change neither.
  const QStringList live_before = live_values();
  const QStringList stored_before = stored_values();
  win_settings d(w, Qt::Dialog, char(mode));
  if (field == "grid") {
    // Unit index 1 is millimetres (see unit_switch_keeps_the_list_position), so the grid text is
    // read as mm.
    d.grid_unit_combo->setCurrentIndex(1);
    d.grid_size_combo->setEditText(text);
  } else {
    // pcb_pens[0], [1] and [5] are the copper, silk and help pen rows, in the same order as the
    // names in fields.
    layout_length* rows[] = {d.pcb_pens[0],
                             d.pcb_pens[1],
                             d.pcb_pens[5],
                             d.pad_panel->width_editor,
                             d.pad_panel->height_editor,
                             d.pad_panel->drill_editor,
                             d.via_panel->width_editor,
                             d.via_panel->drill_editor};
    const QStringList fields = {"copper",     "silk",      "help",      "pad width",
                                "pad height", "pad drill", "via width", "via drill"};
    QVERIFY(fields.contains(field));
    rows[fields.indexOf(field)]->edit->setText(text);
  }
  answer_warning();
  d.accept();
  QCOMPARE(prompt_script_log().size(), 1);
  QCOMPARE(prompt_script_log()[0].title, QString("Warning"));
  QCOMPARE(prompt_script_log()[0].text, name + " parameter is not valid.");
  // Not Accepted: the dialog refused and stayed open.
  QVERIFY(d.result() != int(QDialog::Accepted));
  QCOMPARE(live_values(), live_before);
  QCOMPARE(stored_values(), stored_before);
  // The window's modified mark stays off.
  QVERIFY(!w->isWindowModified());
}

void test_settings::grid_text_is_read_with_a_comma()
{
  win_settings d(w, Qt::Dialog, 6);
  d.grid_unit_combo->setCurrentIndex(1);
  // A comma decimal is read as 2.5, neither refused nor truncated.
  d.grid_size_combo->setEditText("2,5");
  d.snap_radios[0]->setChecked(true);
  d.accept();
  QCOMPARE(PCB_grid_size, 2.5);
  QVERIFY(!PCB_grid_thou);
  // Snap radio 0 stores 'N'.
  QCOMPARE(snap_mode, 'N');
}

void test_settings::unit_switch_keeps_the_list_position()
{
  PCB_grid_thou = true;
  PCB_grid_size = 50;
  win_settings d(w, Qt::Dialog, 6);
  // Thou is unit index 0, and 50 thou is the list's second entry.
  QCOMPARE(d.grid_unit_combo->currentIndex(), 0);
  QCOMPARE(d.grid_size_combo->currentText(), QString("50"));
  QCOMPARE(d.grid_size_combo->currentIndex(), 1);
  d.grid_unit_combo->setCurrentIndex(1);
  // Switching to mm keeps list index 1, which reads 2.5. The mm list has eight entries, ending at
  // 0.05.
  QCOMPARE(d.grid_size_combo->currentText(), QString("2.5"));
  QCOMPARE(d.grid_size_combo->count(), 8);
  QCOMPARE(d.grid_size_combo->itemText(7), QString("0.05"));
  d.grid_unit_combo->setCurrentIndex(0);
  // Switching back to thou at the same index gives 50 again.
  QCOMPARE(d.grid_size_combo->currentText(), QString("50"));
}

// The stored pad and via come from the store even when the document uses others.
void test_settings::stored_defaults_survive_a_restart()
{
  // The store gets the odd values with bottom-copper pads and a 2 mm grid. The document then gets
  // a different pad drill, via layers and grid unit, so mode 0 must read the store, not the
  // globals.
  set_odd_values();
  settings_table[row_PCB_pad_layer_from].value = int(layer_copper_bottom);
  settings_table[row_PCB_pad_layer_to].value = int(layer_copper_bottom);
  settings_table[row_PCB_grid_size].value = 2.0;
  settings_save();
  PCB_pad_drill = 3149;
  PCB_via_layer_from = layer_copper_top;
  PCB_via_layer_to = layer_copper_bottom;
  PCB_grid_thou = true;
  const QStringList live_before = live_values();
  {
    win_settings d(w, Qt::Dialog, 0);
    // Each widget shows the stored value rather than the document's: pad layers on bottom copper,
    // grid in mm.
    QCOMPARE(d.pad_panel->type_combo->currentText(), QString("Bottom Copper"));
    QCOMPARE(d.grid_unit_combo->currentText(), QString("mm"));
    QCOMPARE(d.grid_size_combo->currentText(), QString("2"));
    QCOMPARE(d.artistic_combo->currentIndex(), 3);
    QVERIFY(d.gerber_radio->isChecked());
    QVERIFY(d.snap_radios[1]->isChecked());
    // Paste pen row set to 1 mm, which the store must hold as 3937 after a restart.
    d.pcb_pens[2]->edit->setText("1");
    d.accept();
  }
  // Mode 0 leaves the document's settings alone.
  QCOMPARE(live_values(), live_before);
  fixture->restart();
  // Reloads the table from the store the restarted window uses. Rows not edited in the dialog keep
  // the odd values.
  settings_load();
  QCOMPARE(settings_table[row_PCB_pen_width_paste].value.toInt(), 3937);
  QCOMPARE(settings_table[row_PCB_pad_drill].value.toInt(), 2000);
  QCOMPARE(settings_table[row_PCB_pad_layer_from].value.toInt(), int(layer_copper_bottom));
  QCOMPARE(settings_table[row_PCB_via_layer_from].value.toInt(), int(layer_copper_bottom));
  QCOMPARE(settings_table[row_PCB_via_drill].value.toInt(), 1999);
  QCOMPARE(settings_table[row_SCH_pen_width_normal].value.toInt(), 1200);
  QCOMPARE(settings_table[row_first_layer_colour + layer_silk_top].value.value<QColor>(),
           QColor(1, 2, 3));
}

// The new wire width reaches every sheet's wires, never the board's tracks.
void test_settings::page_changes_mark_the_project()
{
  QVERIFY(!w->isWindowModified());
  // One wire on the sheet and one track on the board, both 1000 wide.
  myObject* wire = record_builder(*sheet_views[0]).track(0, 0, 50000, 0, 1000, layer_wire);
  myObject* track = record_builder(*board_view).track(0, 0, 50000, 0, 1000);
  // Cleared so that a non-empty tooltip after OK shows the style button was refreshed.
  w->style_button->setToolTip(QString());
  win_settings d(w, Qt::Dialog, 4);
  // Wire pen weight index 2 is 2200.
  d.wire_pen->pen_combo->setCurrentIndex(2);
  d.accept();
  QCOMPARE(SCH_pen_width_wire, 2200);
  QCOMPARE(wire->penwidth, 2200.0);
  QCOMPARE(track->penwidth, 1000.0);
  QVERIFY(!w->style_button->toolTip().isEmpty());
  QVERIFY(w->isWindowModified());
  // Page modes write to the document only, never to the store.
  QVERIFY(!app_settings->contains("SCH_pen_width_wire"));
}

void test_settings::factory_settings_wait_for_ok()
{
  set_odd_values();
  settings_save();
  const QStringList stored_before = stored_values();
  win_settings d(w, Qt::Dialog, 0);
  // Declines the confirmation: nothing changes, and the copper pen still shows the stored 1501.
  prompt_script_escape();
  d.load_factory_settings();
  QCOMPARE(prompt_script_log().last().text,
           QString("Attention: this operation will affect all tabs. Proceed?"));
  QCOMPARE(d.pcb_pens[0]->value, 1501);
  // Answer 0 proceeds: every tab shows factory values, but the store stays unchanged until OK.
  prompt_script_answer(0);
  d.load_factory_settings();
  QCOMPARE(d.pcb_pens[0]->value, 1500);
  QCOMPARE(d.pad_panel->type_combo->currentIndex(), 0);
  QCOMPARE(d.grid_unit_combo->currentText(), QString("thou"));
  QCOMPARE(d.grid_size_combo->currentText(), QString("50"));
  QCOMPARE(stored_values(), stored_before);
  d.accept();
  // Rebuilds the factory values in the table to compare against the store that accept wrote.
  settings_restore_defaults();
  const QStringList factory = table_texts();
  QCOMPARE(stored_values(), factory);
}

void test_settings::colour_click_opens_the_chooser()
{
  win_settings d(w, Qt::Dialog, 7);
  QTableWidget* t = d.pcb_layers_table;
  const QColor before = t->item(2, 0)->background().color();
  // The chooser sets the new colour only if it opened on the row's current colour. A wrong
  // starting colour therefore leaves the cell unchanged and fails the check below.
  prompt_script_dialog([&](QDialog* dialog) {
    auto* chooser = static_cast<QColorDialog*>(dialog);
    // Opens on the row's colour.
    if (chooser->currentColor().rgb() != before.rgb())
      return int(QDialog::Rejected);
    chooser->setCurrentColor(QColor(10, 20, 30));
    chooser->accept();
    return int(QDialog::Accepted);
  });
  // Clicking row 2's name cell changes the colour cell in column 0 of that row.
  d.change_color(t->item(2, 1));
  QCOMPARE(t->item(2, 0)->background().color(), QColor(10, 20, 30));
  QVERIFY(d.hover_timer->isActive());
  // Escaping the chooser keeps the colour.
  prompt_script_escape();
  d.change_color(t->item(2, 0));
  QCOMPARE(t->item(2, 0)->background().color(), QColor(10, 20, 30));
  d.accept();
  // Accept writes table row 2 to layer_table at layer_board + 2.
  QCOMPARE(layer_table[layer_board + 2].colour, QColor(10, 20, 30));
}

void test_settings::hover_marks_the_name_cell()
{
  win_settings d(w, Qt::Dialog, 3);
  // Shown and exposed, so visualItemRect and the cursor position refer to real screen coordinates.
  d.show();
  QTableWidget* t = d.sch_layers_table;
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  const QRect cell = t->visualItemRect(t->item(1, 0));
  QCursor::setPos(t->viewport()->mapToGlobal(cell.center()));
  // The attribute is set by hand, and timeout() is called directly instead of waiting for the
  // timer.
  t->setAttribute(Qt::WA_UnderMouse, true);
  d.timeout();
  // Hovering column 0 selects the name cell in column 1 of that row and records the table and the
  // row.
  QVERIFY(t->item(1, 1)->isSelected());
  QCOMPARE(d.highlighted_table, t);
  QCOMPARE(d.highlighted_row, 1);
  t->setAttribute(Qt::WA_UnderMouse, false);
  d.timeout();
  // Leaving the table clears both the selection and the record.
  QVERIFY(!t->item(1, 1)->isSelected());
  QCOMPARE(d.highlighted_table, nullptr);
}

void test_settings::slots_open_their_page_data()
{
  QTest::addColumn<QString>("slot");
  QTest::addColumn<int>("tab");
  QTest::addColumn<int>("mode");
  QTest::newRow("colours, sheet") << "documents_colours" << 0 << 3;
  QTest::newRow("colours, board") << "documents_colours" << 1 << 7;
  QTest::newRow("workspace, sheet") << "documents_workspace" << 0 << 4;
  QTest::newRow("workspace, board") << "documents_workspace" << 1 << 8;
  QTest::newRow("style, sheet") << "documents_style" << 0 << 1;
  QTest::newRow("style, board") << "documents_style" << 1 << 5;
  QTest::newRow("artistic grid") << "documents_artistic_grid" << 0 << 2;
  QTest::newRow("grid") << "documents_grid" << 1 << 6;
  QTest::newRow("defaults") << "tools_general_default_settings" << 1 << 0;
  // With all documents closed, the defaults slot still opens mode 0.
  QTest::newRow("defaults, no file") << "tools_general_default_settings" << -1 << 0;
  QTest::newRow("grid button, sheet") << "sb_grid_pressed" << 0 << 2;
  QTest::newRow("grid button, board") << "sb_grid_pressed" << 1 << 6;
  QTest::newRow("style button, board") << "sb_style_pressed" << 1 << 5;
}

void test_settings::slots_open_their_page()
{
  QFETCH(QString, slot);
  QFETCH(int, tab);
  QFETCH(int, mode);
  // -1 closes all documents. Otherwise the tab picks the sheet (0) or the board (1), and the tab
  // decides the mode.
  if (tab < 0)
    w->close_documents();
  else
    w->project_tabs->setCurrentIndex(tab);
  int seen = -1;
  QWidget* parent = nullptr;
  prompt_script_dialog([&](QDialog* d) {
    seen = static_cast<win_settings*>(d)->mode;
    parent = d->parentWidget();
    return int(QDialog::Rejected);
  });
  // Calls the slot by name. The handler returns Rejected, so nothing is applied.
  QVERIFY(QMetaObject::invokeMethod(w, qPrintable(slot)));
  QCOMPARE(seen, mode);
  QCOMPARE(parent, w);
}

QTEST_MAIN(test_settings)
#include "test_settings.moc"
