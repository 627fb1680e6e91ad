/*
 * Drives the component properties dialog without blocking. Each slot gets a fresh main window from
 * window_fixture in init and fills documents with record_builder. It then opens win_component_prop
 * on a library symbol (last constructor argument true) or on a sheet or board component (false),
 * sets its widgets and presses OK. Answers and handlers for nested prompts and dialogs are queued
 * beforehand with prompt_script_answer and prompt_script_dialog, and the prompt log is read
 * afterwards to see which warning appeared. Results are read from the dialog's values and tables
 * or, for the menu openers, from the undo stack and the component itself.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/prompt.h"
#include "dialogs/win_add_component.h"
#include "dialogs/win_component_prop.h"
#include "dialogs/win_devices_edit.h"
#include "dialogs/win_part_select.h"
#include "dialogs/win_ungated_pins_edit.h"
#include "record_builder.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "window_fixture.h"

namespace {

// Presses OK; returns the warning shown, or an empty text.
QString press_ok(win_component_prop& d, bool warning_expected)
{
  // The script is begun before the Ok answer is queued, and accept() runs after both, so a warning
  // raised by the checks finds its answer waiting; only the first logged prompt's text is
  // returned, and an empty string means no prompt was logged.
  prompt_script_begin();
  if (warning_expected)
    prompt_script_answer(int(QMessageBox::Ok));
  d.accept();
  return prompt_script_log().isEmpty() ? QString() : prompt_script_log()[0].text;
}

// Reads one column top to bottom as displayed, so the result reflects the table's sorting; every
// row must hold an item in that column, since item() is dereferenced without a check.
QStringList column_texts(const QTableWidget* table, int column)
{
  QStringList texts;
  for (int row = 0; row < table->rowCount(); ++row)
    texts << table->item(row, column)->text();
  return texts;
}

} // namespace

// The component properties dialog: its checks, the texts it builds from its tables, and the
// one command its openers push.
class test_component_prop : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void cleanupTestCase() { test_reset(); }
  void alias_is_cut_at_the_first_blank();
  void ident_checks_data();
  void ident_checks();
  void idents_of_an_opened_project_data();
  void idents_of_an_opened_project();
  void tables_sort_by_text_and_join();
  void project_allows_only_net_edits();
  void device_footprints_guard_the_pin_numbers_data();
  void device_footprints_guard_the_pin_numbers();
  void linked_footprint_and_unlinked_symbol();
  void devices_editor_sees_the_table_but_not_the_symbol();
  void devices_stop_at_the_limit_data();
  void devices_stop_at_the_limit();
  void properties_action_pushes_one_command();
  void sheet_component_properties_push_one_command();
  void browse_takes_only_a_fitting_footprint_data();
  void browse_takes_only_a_fitting_footprint();

private:
  void new_symbol();
  window_fixture* fixture = nullptr;
  win_main* w = nullptr;
};

// Each slot gets its own fixture and window, so documents and undo stacks built by one slot never
// reach the next; w is only a shortcut to the fixture's window.
void test_component_prop::init()
{
  fixture = new window_fixture;
  w = fixture->window;
}

// test_done runs while the fixture still exists, before the window is deleted.
void test_component_prop::cleanup()
{
  test_done();
  delete fixture;
}

// file_new_ssf opens a dialog first; the queued handler accepts it unchanged, so the new symbol's
// view becomes current_view with its library_component ready for the dialog.
void test_component_prop::new_symbol()
{
  prompt_script_dialog([](QDialog* d) {
    d->accept();
    return d->result();
  });
  w->file_new_ssf();
}

void test_component_prop::alias_is_cut_at_the_first_blank()
{
  new_symbol();
  myComponent* symbol = current_view->library_component;
  win_component_prop d(w, Qt::Dialog, symbol, true);
  // A new symbol starts with alias U.
  QCOMPARE(d.alias_combo->currentText(), QString("U"));
  // Choosing the list entry "R   (Resistor)" leaves only R in the edit field, and the typed "R 12"
  // is stored as alias R on OK: both are cut at the first blank.
  d.alias_combo->setCurrentIndex(d.alias_combo->findText("R   (Resistor)"));
  QCOMPARE(d.alias_combo->currentText(), QString("R"));
  d.alias_combo->setEditText("R 12");
  QCOMPARE(press_ok(d, false), QString());
  QCOMPARE(d.values.alias, QString("R"));
  // is_changed holds because the alias went from U to R.
  QVERIFY(d.is_changed());
  // Blanks alone leave an empty alias, which is refused with a warning.
  d.alias_combo->setEditText("  ");
  QCOMPARE(press_ok(d, true), QString("Alias can't be empty"));
}

void test_component_prop::ident_checks_data()
{
  QTest::addColumn<QString>("ident");
  QTest::addColumn<QString>("warning");
  // The dialog gets the U1 with stamp 4. A second U1 on the same sheet has stamp 9, the board's U2
  // shares stamp 4, and R5 on the second sheet has stamp 7. So U2 passes as the ident of the
  // component's own footprint, R5 clashes, and keeping U1 passes although the stamp-9 component
  // already holds it.
  QTest::newRow("own footprint's ident") << "U2"
                                         << "";
  QTest::newRow("unrelated component on another sheet") << "R5"
                                                        << "Duplicated Ident. Change it.";
  QTest::newRow("unchanged despite an older duplicate") << "U1"
                                                        << "";
  QTest::newRow("empty") << ""
                         << "Name can't be empty";
}

void test_component_prop::ident_checks()
{
  QFETCH(QString, ident);
  QFETCH(QString, warning);
  w->file_new_prj();
  w->add_document(document_sheet, "Schematic 2");
  myComponent* u1 = record_builder(*sheet_views[0]).component("U1");
  // The two U1 records on one sheet get different stamps so they are separate components; the
  // board's U2 below takes the same stamp 4 as u1.
  u1->idstamp = 4;
  record_builder(*sheet_views[0]).component("U1")->idstamp = 9;
  record_builder(*board_view).component("U2")->idstamp = 4;
  record_builder(*sheet_views[1]).component("R5")->idstamp = 7;
  w->project_tabs->setCurrentIndex(0);
  win_component_prop d(w, Qt::Dialog, u1, false);
  d.ident_edit->setText(ident);
  d.value_edit->setText("74HC00");
  // For an empty warning no answer is queued and OK must close silently; only then are the stored
  // ident and value checked.
  QCOMPARE(press_ok(d, !warning.isEmpty()), warning);
  if (warning.isEmpty()) {
    QCOMPARE(d.values.ident, ident);
    QCOMPARE(d.values.value, QString("74HC00"));
  }
}

void test_component_prop::idents_of_an_opened_project_data()
{
  QTest::addColumn<bool>("stamped");
  QTest::newRow("stamped") << true;
  QTest::newRow("unstamped") << false;
}

// Two components saved without stamps, as older or hand-made files have them, are two
// components after opening: neither takes the other's ident.
void test_component_prop::idents_of_an_opened_project()
{
  QFETCH(bool, stamped);
  w->file_new_prj();
  myComponent* r1 = record_builder(*sheet_views[0]).component("R1");
  myComponent* r2 = record_builder(*sheet_views[0]).component("R2");
  if (stamped) {
    r1->idstamp = 1;
    r2->idstamp = 2;
  }
  QTemporaryDir dir;
  const QString path = dir.filePath("p.vmp");
  QVERIFY(w->save_file(path));
  // The queued path answers the file dialog that file_open_prj opens, so the project just saved is
  // read back.
  prompt_script_answer(path);
  w->file_open_prj();
  w->project_tabs->setCurrentIndex(0);
  // components[1] is the second record built above, R2; naming it R1 must clash with the reopened
  // R1 in both rows.
  win_component_prop d(w, Qt::Dialog, sheet_views[0]->components[1], false);
  d.ident_edit->setText("R1");
  QCOMPARE(press_ok(d, true), QString("Duplicated Ident. Change it."));
}

void test_component_prop::tables_sort_by_text_and_join()
{
  new_symbol();
  myComponent* symbol = current_view->library_component;
  // The empty part between GND and 14 is skipped, so the pins pair up as 7/GND and 14/VCC, leaving
  // 9 alone.
  symbol->ungatedpins = "7;GND;;14;VCC;9";
  symbol->devices = "SO;ic/so14.pff;DIP;ic/dip14.pff";
  win_component_prop d(w, Qt::Dialog, symbol, true);
  // An odd last part is dropped; "14" sorts before "7" as text.
  QCOMPARE(column_texts(d.ungated_pins_table, 0), (QStringList{"14", "7"}));
  QCOMPARE(column_texts(d.devices_table, 0), (QStringList{"DIP", "SO"}));
  // A library symbol shows two tabs; the linked board footprint further down shows one.
  QCOMPARE(d.tabs->count(), 2);
  QCOMPARE(press_ok(d, false), QString());
  // On OK the tables are joined back in their sorted order, pin then net and device then
  // footprint; the order differs from the input, so it counts as a change.
  QCOMPARE(d.values.ungatedpins, QString("14;VCC;7;GND"));
  QCOMPARE(d.values.devices, QString("DIP;ic/dip14.pff;SO;ic/so14.pff"));
  QVERIFY(d.is_changed());
}

void test_component_prop::project_allows_only_net_edits()
{
  w->file_new_prj();
  myComponent* u1 = record_builder(*sheet_views[0]).component("U1");
  u1->ungatedpins = "14;VCC";
  u1->set_selected(true);
  win_component_prop d(w, Qt::Dialog, u1, false);
  // On a project component the ungated pin list can't grow or shrink, a footprint field takes the
  // place of the devices table, and only the net of an existing row can be edited.
  QVERIFY(!d.ungated_add_button->isEnabled());
  QVERIFY(!d.ungated_remove_button->isEnabled());
  QVERIFY(d.footprint_edit && !d.devices_table);
  // The current cell picks the row that ungated_pins_edit hands to the editor.
  d.ungated_pins_table->setCurrentCell(0, 0);
  prompt_script_dialog([](QDialog* dialog) {
    auto* editor = static_cast<win_ungated_pins_edit*>(dialog);
    // The padded net text comes back trimmed as VDD.
    editor->net_edit->setText(" VDD ");
    editor->accept();
    return editor->result();
  });
  d.ungated_pins_edit();
  QCOMPARE(press_ok(d, false), QString());
  QCOMPARE(d.values.ungatedpins, QString("14;VDD"));
}

void test_component_prop::device_footprints_guard_the_pin_numbers_data()
{
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("new_pin");
  QTest::addColumn<bool>("warned");
  // Each row calls one slot by name on a symbol that already lists a DIP footprint device. Adding,
  // removing or changing pin 14 to 15 brings the warning and leaves the table at 14;VCC; changing
  // only the net keeps pin 14 and is applied as 14;VDD.
  QTest::newRow("add") << "ungated_pins_add"
                       << "" << true;
  QTest::newRow("remove") << "ungated_pins_remove"
                          << "" << true;
  QTest::newRow("edit the net") << "ungated_pins_edit"
                                << "14" << false;
  QTest::newRow("edit the number") << "ungated_pins_edit"
                                   << "15" << true;
}

void test_component_prop::device_footprints_guard_the_pin_numbers()
{
  QFETCH(QString, button);
  QFETCH(QString, new_pin);
  QFETCH(bool, warned);
  new_symbol();
  myComponent* symbol = current_view->library_component;
  symbol->ungatedpins = "14;VCC";
  symbol->devices = "DIP;ic/dip14.pff";
  win_component_prop d(w, Qt::Dialog, symbol, true);
  d.ungated_pins_table->setCurrentCell(0, 0);
  // Only the edit rows queue an editor handler; the add and remove rows rely on the warning alone.
  if (!new_pin.isEmpty())
    prompt_script_dialog([&](QDialog* dialog) {
      auto* editor = static_cast<win_ungated_pins_edit*>(dialog);
      editor->pin_edit->setText(new_pin);
      editor->net_edit->setText("VDD");
      editor->accept();
      return editor->result();
    });
  if (warned)
    prompt_script_answer(int(QMessageBox::Ok));
  // invokeMethod calls the slot named in the data row and returns false if no such slot exists.
  QVERIFY(QMetaObject::invokeMethod(&d, qPrintable(button)));
  const QString warning = "Please remove footprint devices.\nIf you add new ungated pins then "
                          "the pad numbers will be incompatible.";
  QCOMPARE(prompt_script_log().last().text == warning, warned);
  QCOMPARE(pair_table_text(d.ungated_pins_table), QString(warned ? "14;VCC" : "14;VDD"));
}

void test_component_prop::linked_footprint_and_unlinked_symbol()
{
  w->file_new_prj();
  w->project_tabs->setCurrentWidget(board_view);
  myComponent* footprint = record_builder(*board_view).component("U1");
  // A board footprint with a stamp is linked: its general tab is disabled, only one tab is shown,
  // and OK changes nothing.
  footprint->idstamp = 3;
  win_component_prop linked(w, Qt::Dialog, footprint, false);
  QVERIFY(!linked.general_tab->isEnabled());
  QCOMPARE(linked.tabs->count(), 1);
  QCOMPARE(press_ok(linked, false), QString());
  QVERIFY(!linked.is_changed());

  w->project_tabs->setCurrentIndex(0);
  myComponent* pasted = record_builder(*sheet_views[0]).component("U1");
  // With stamp -2 the new ident U9 raises no warning, yet the dialog still ends Rejected.
  pasted->idstamp = -2;
  win_component_prop unlinked(w, Qt::Dialog, pasted, false);
  unlinked.ident_edit->setText("U9");
  QCOMPARE(press_ok(unlinked, false), QString());
  QCOMPARE(unlinked.result(), int(QDialog::Rejected));
}

// The device editor's footprint check works on the table's pins; the symbol itself keeps
// its ungated pins until OK pushes the command.
void test_component_prop::devices_editor_sees_the_table_but_not_the_symbol()
{
  new_symbol();
  myComponent* symbol = current_view->library_component;
  // A pin is drawn into the symbol's view so the symbol handed to the device editor has objects to
  // count.
  record_builder(*current_view).pin(nullptr, QPoint(0, 0), 'L', 0, 1, "A");
  symbol->ungatedpins = "14;VCC";
  win_component_prop d(w, Qt::Dialog, symbol, true);
  d.ungated_pins_table->setCurrentCell(0, 0);
  prompt_script_dialog([](QDialog* dialog) {
    auto* editor = static_cast<win_ungated_pins_edit*>(dialog);
    editor->net_edit->setText("VDD");
    editor->accept();
    return editor->result();
  });
  // After this edit the table reads 14;VDD while the symbol still holds 14;VCC.
  d.ungated_pins_edit();
  QString seen_pins;
  int seen_objects = 0;
  // The handler reads the symbol given to the devices editor, then rejects so no device row is
  // added.
  prompt_script_dialog([&](QDialog* dialog) {
    auto* editor = static_cast<win_devices_edit*>(dialog);
    seen_pins = editor->symbol->ungatedpins;
    seen_objects = editor->symbol->objects.size();
    return int(QDialog::Rejected);
  });
  d.devices_add();
  QCOMPARE(seen_pins, QString("14;VDD"));
  QCOMPARE(seen_objects, current_scene->objects.size());
  QCOMPARE(symbol->ungatedpins, QString("14;VCC"));
  QCOMPARE(d.devices_table->rowCount(), 0);
}

void test_component_prop::devices_stop_at_the_limit_data()
{
  QTest::addColumn<int>("count");
  QTest::addColumn<bool>("refused");
  // With 999 devices one more still goes through the editor; at 1000 the add is refused with a
  // warning and no editor opens.
  QTest::newRow("999 devices") << 999 << false;
  QTest::newRow("1,000 devices") << 1000 << true;
}

// A symbol of more devices would cost the part chooser its time and memory.
void test_component_prop::devices_stop_at_the_limit()
{
  QFETCH(int, count);
  QFETCH(bool, refused);
  new_symbol();
  myComponent* symbol = current_view->library_component;
  QStringList devices;
  for (int i = 0; i < count; ++i)
    devices << QString("D%1").arg(i) << "ic/dip14.pff";
  symbol->devices = devices.join(';');
  win_component_prop d(w, Qt::Dialog, symbol, true);
  QCOMPARE(d.devices_table->rowCount(), count);
  if (refused)
    prompt_script_answer(int(QMessageBox::Ok));
  else
    prompt_script_dialog([](QDialog* editor) {
      auto* e = static_cast<win_devices_edit*>(editor);
      e->device_edit->setText("LAST");
      e->footprint_edit->setText("ic/dip14.pff");
      e->accept();
      return e->result();
    });
  // Counting the log before the call shows that devices_add makes exactly one prompt: the warning
  // box or the editor's exec.
  const int prompts = prompt_script_log().size();
  d.devices_add();
  QCOMPARE(d.devices_table->rowCount(), refused ? count : count + 1);
  QCOMPARE(prompt_script_log().size(), prompts + 1);
  const prompt_call& call = prompt_script_log().last();
  QCOMPARE(call.kind, QString(refused ? "message" : "exec"));
  if (refused) {
    QCOMPARE(call.title, QString("Warning"));
    QCOMPARE(call.text, QString("A symbol offers at most 1000 devices."));
  }
}

void test_component_prop::properties_action_pushes_one_command()
{
  new_symbol();
  myComponent* symbol = current_view->library_component;
  // The properties dialog's handler queues the devices editor handler itself, so the editor that
  // devices_add opens from inside the dialog is answered in turn.
  prompt_script_dialog([](QDialog* dialog) {
    auto* d = static_cast<win_component_prop*>(dialog);
    d->alias_combo->setEditText("R");
    prompt_script_dialog([](QDialog* editor) {
      auto* e = static_cast<win_devices_edit*>(editor);
      e->device_edit->setText("AXIAL");
      e->footprint_edit->setText("passive/r_axial.pff");
      e->accept();
      return e->result();
    });
    d->devices_add();
    d->accept();
    return d->result();
  });
  w->library_properties_action->trigger();
  // Alias, name and device list all change through a single command, so one undo brings back alias
  // U and the empty device list.
  QCOMPARE(current_view->undo_stack.count(), 1);
  QCOMPARE(symbol->alias, QString("R"));
  // The name R*** follows from the new alias R.
  QCOMPARE(symbol->name, QString("R***"));
  QCOMPARE(symbol->devices, QString("AXIAL;passive/r_axial.pff"));
  QVERIFY(w->isWindowModified());
  current_view->undo_stack.undo();
  QCOMPARE(symbol->alias, QString("U"));
  QCOMPARE(symbol->devices, QString());
  // Redo puts the change back before saving, so the file written holds alias R and the AXIAL
  // device.
  current_view->undo_stack.redo();

  // The device list comes back from the file as it was entered.
  QTemporaryDir dir;
  const QString path = dir.filePath("r.ssf");
  QVERIFY(w->save_file(path));
  QVERIFY(w->open_file(path));
  QCOMPARE(current_view->library_component->devices, QString("AXIAL;passive/r_axial.pff"));
}

void test_component_prop::sheet_component_properties_push_one_command()
{
  w->file_new_prj();
  myComponent* r1 = record_builder(*sheet_views[0]).component("R1");
  r1->set_selected(true);
  // Each call queues a handler that types the value and presses OK in the dialog that
  // edit_properties opens for the selected R1.
  const auto set_value = [](const QString& value) {
    prompt_script_dialog([value](QDialog* dialog) {
      auto* d = static_cast<win_component_prop*>(dialog);
      d->value_edit->setText(value);
      d->accept();
      return d->result();
    });
  };
  set_value("10k");
  w->edit_properties();
  QCOMPARE(r1->value, QString("10k"));
  QCOMPARE(sheet_views[0]->undo_stack.count(), 1);
  // Entering the same 10k again changes nothing, so no second command is pushed.
  set_value("10k");
  w->edit_properties();
  QCOMPARE(sheet_views[0]->undo_stack.count(), 1);
}

void test_component_prop::browse_takes_only_a_fitting_footprint_data()
{
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<QString>("link");
  QTest::addColumn<bool>("warned");
  // R1 gets two pins. The two-pad footprint fits and replaces the text in the footprint field; the
  // fourteen-pad DIP does not, so a warning appears and the field keeps passive/r_axial.pff.
  QTest::newRow("two pads") << "passive/r0805.pff"
                            << "passive/r0805.pff" << false;
  QTest::newRow("fourteen pads") << "ic/dip14.pff"
                                 << "passive/r_axial.pff" << true;
}

void test_component_prop::browse_takes_only_a_fitting_footprint()
{
  QFETCH(QString, chosen);
  QFETCH(QString, link);
  QFETCH(bool, warned);
  w->file_new_prj();
  record_builder b(*sheet_views[0]);
  myComponent* r1 = b.component("R1");
  b.pin(r1, QPoint(0, 0), 'L', 0, 1, "1");
  b.pin(r1, QPoint(5000, 0), 'R', 0, 2, "2");
  r1->footprintlink = "passive/r_axial.pff";
  win_component_prop d(w, Qt::Dialog, r1, false);
  QString preselected;
  prompt_script_dialog([&](QDialog* dialog) {
    auto* chooser = static_cast<win_add_component*>(dialog);
    // The chooser opens on the component's current footprint link.
    preselected = chooser->current_path();
    chooser->select_footprint(chosen);
    chooser->accept();
    return chooser->result();
  });
  if (warned)
    prompt_script_answer(int(QMessageBox::Ok));
  d.browse();
  QCOMPARE(preselected, QString("passive/r_axial.pff"));
  QCOMPARE(d.footprint_edit->text(), link);
  QCOMPARE(prompt_script_log().last().text == "Wrong footprint: pad numbers incompatible.", warned);
  // Choosing touches neither the component nor its sheet.
  QCOMPARE(r1->footprintlink, QString("passive/r_axial.pff"));
  QCOMPARE(current_view, sheet_views[0]);
}

QTEST_MAIN(test_component_prop)
#include "test_component_prop.moc"
