/*
 * Qt Test suite for win_object_prop. Each test adds one object to a view_fixture document through
 * object_fixture, builds the dialog on that object, changes its widgets directly and runs OK
 * through press_ok. The dialog keeps an edit copy in public fields named like myObject's, and the
 * checks read that copy, result() and is_changed() rather than the object itself. Warning boxes
 * are answered and recorded by the prompt script helpers, and press_ok reads their log back. init
 * and cleanup bracket every test and every data row with test_reset and test_done, so the document
 * kind and other globals a test sets do not carry into the next.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "app/prompt.h"
#include "dialogs/character_widget.h"
#include "dialogs/rows/layout_font.h"
#include "dialogs/rows/layout_length.h"
#include "dialogs/rows/layout_pad_via.h"
#include "dialogs/win_object_prop.h"
#include "dialogs/win_unicode_input.h"
#include "fixtures.h"
#include "state/globals.h"
#include "test_support.h"

// The object properties dialog: each type's page, OK's checks and the edit copy it leaves.
class test_object_prop : public QObject {
  Q_OBJECT

private slots:
  // Qt Test calls this before every test function and again before each data row, so every row
  // starts from the same reset state.
  void init() { test_reset(); }
  void cleanup() { test_done(); }
  // Runs once after the last test and resets again, so nothing from the final test outlives the
  // suite.
  void cleanupTestCase() { test_reset(); }
  void untouched_ok_changes_nothing_data();
  void untouched_ok_changes_nothing();
  void refused_input_keeps_the_dialog_open_data();
  void refused_input_keeps_the_dialog_open();
  void texts_past_the_layout_cap_are_refused_data();
  void texts_past_the_layout_cap_are_refused();
  void pen_rows_by_document();
  void fill_polygon_switches_the_pen_row();
  void text_mirror_by_document();
  void pin_edits_reach_the_copy();
  void pad_number_in_projects_and_footprints();
  void pad_and_via_panels_fill_the_copy();
  void symbols_trim_their_names();
  void ground_plane_grid_and_net();
  void objects_without_a_page();
  void keyboard_button_inserts_into_the_text();
};

namespace {

// A document of one kind with one object of a type, filled with unusual values so that a
// field the page forgets to carry over shows.
struct object_fixture {
  view_fixture doc;
  // Returned by doc.add; tests use it only while this fixture, and so doc, is alive.
  myObject* object;

  // The document is built first, from the member list. file_type is set next and the object is
  // added last, so file_type already holds the chosen kind when doc.add runs.
  object_fixture(quint8 type, bool schematic, quint8 file = file_project) : doc(schematic)
  {
    // The document kind is read from this global, not from the object. Pad numbers, for one, are
    // checked for duplicates in footprints but not in projects.
    file_type = file;
    object = doc.add(type);
    object->penwidth = 1500;
    object->text = "Net A";
    object->textposition = 'T';
    object->text_height = 12;
    object->bold = true;
    object->textmirror = true;
    object->shape = 2;
    object->width = 6000;
    object->height = 4000;
    object->layer = layer_copper_top;
    object->layerto = layer_copper_bottom;
    object->drill = 3000;
    object->number = 7;
    // Set for every type. The wire, polyline and port pages hand back false here, which is why
    // untouched_ok_changes_nothing clears it for them first. The power page shows this flag as its
    // show-name check.
    object->fillpolygon = true;
  }
};

// The edit copy holds exactly the object's values.
bool copy_matches(const win_object_prop& d, const myObject& o)
{
  // Every field is compared exactly, penwidth included, though it is a floating value that tests
  // compare with 2200.0 and 1500.0. A conversion that rounds differently on the way back therefore
  // fails this check.
  return d.penwidth == o.penwidth && d.fillpolygon == o.fillpolygon && d.text == o.text &&
         d.textposition == o.textposition && d.textmirror == o.textmirror &&
         d.text_height == o.text_height && d.bold == o.bold && d.italic == o.italic &&
         d.shape == o.shape && d.width == o.width && d.height == o.height && d.layer == o.layer &&
         d.layerto == o.layerto && d.drill == o.drill && d.number == o.number;
}

// Runs OK, answering the warning box when one is expected; returns the warning shown, or an
// empty text when none was.
QString press_ok(win_object_prop& d, bool warning_expected = false)
{
  // Called first so that entry 0 of the log read below belongs to this OK.
  prompt_script_begin();
  // The answer is queued before accept, so the warning box raised inside accept finds it.
  if (warning_expected)
    prompt_script_answer(int(QMessageBox::Ok));
  // On a refusal accept leaves result() Rejected and the dialog open. Otherwise it sets Accepted
  // and fills the copy.
  d.accept();
  // Only the first logged box is returned. With nothing logged the result is an empty QString,
  // which tests compare against to assert that no warning appeared.
  return prompt_script_log().isEmpty() ? QString() : prompt_script_log()[0].text;
}

} // namespace

// Each row names the type, the document kind, the file kind and the expected title; its tag also
// names the screenshot below. Polyline, text and pad appear in both kinds of document because the
// tests further down show their pages differ by kind.
void test_object_prop::untouched_ok_changes_nothing_data()
{
  QTest::addColumn<int>("type");
  QTest::addColumn<bool>("schematic");
  QTest::addColumn<int>("file");
  QTest::addColumn<QString>("title");
  QTest::newRow("wire") << int(type_wire) << true << int(file_project) << "Wire Properties";
  QTest::newRow("schematic polyline")
      << int(type_polyline) << true << int(file_project) << "Polyline Properties";
  QTest::newRow("board polyline") << int(type_polyline) << false << int(file_project)
                                  << "Polyline Properties";
  QTest::newRow("ellipse") << int(type_ellipse) << false << int(file_project)
                           << "Circle Properties";
  QTest::newRow("rectangle") << int(type_rectangle) << true << int(file_symbol)
                             << "Rectangle Properties";
  QTest::newRow("filled polygon") << int(type_polygon) << false << int(file_project)
                                  << "Polygon Properties";
  QTest::newRow("schematic text") << int(type_text) << true << int(file_project)
                                  << "Text Properties";
  QTest::newRow("board text") << int(type_text) << false << int(file_footprint)
                              << "Text Properties";
  QTest::newRow("pin") << int(type_pin) << true << int(file_symbol) << "Pin Properties";
  QTest::newRow("part-pin") << int(type_partpin) << true << int(file_project) << "Pin Properties";
  QTest::newRow("footprint pad") << int(type_pad) << false << int(file_footprint)
                                 << "Pad Properties";
  QTest::newRow("board pad") << int(type_pad) << false << int(file_project) << "Pad Properties";
  QTest::newRow("via") << int(type_via) << false << int(file_project) << "Via Properties";
  QTest::newRow("port") << int(type_port) << true << int(file_project) << "Module Port Properties";
  QTest::newRow("turned power") << int(type_power) << true << int(file_project)
                                << "Power Port Properties";
  QTest::newRow("ground plane") << int(type_groundplane) << false << int(file_project)
                                << "Ground Properties";
}

void test_object_prop::untouched_ok_changes_nothing()
{
  QFETCH(int, type);
  QFETCH(bool, schematic);
  QFETCH(int, file);
  QFETCH(QString, title);
  object_fixture f(quint8(type), schematic, quint8(file));
  myObject& o = *f.object;
  // Values each page can show as they are.
  if (type == type_pin || type == type_partpin || type == type_port || type == type_power) {
    o.text_height = 8;
    o.bold = o.textmirror = false;
  }
  // The drawing types, numbered up to type_polygon, and the pins start with no text. The drawing
  // types also start with no text position. This relies on the order of the type constants.
  if (type <= type_polygon || type == type_pin || type == type_partpin)
    o.text.clear();
  if (type <= type_polygon)
    o.textposition = 0;
  if (type == type_wire || type == type_polyline || type == type_port)
    o.fillpolygon = false;
  // A via has one diameter: its page writes shape 0 and copies the diameter into both width and
  // height. The fixture's 6000 by 4000, shape 2 is therefore levelled first.
  if (type == type_via) {
    o.shape = 0;
    o.height = o.width;
  }
  // The plane page maps width through its grid list, and 2000 comes back as 1000 in
  // ground_plane_grid_and_net. This width is one the page hands back unchanged.
  if (type == type_groundplane)
    o.width = 2500;
  // The dialog copies the object's fields when it is built, and copy_matches checks that before
  // any input.
  win_object_prop d(nullptr, Qt::Dialog, &o);
  QCOMPARE(d.windowTitle(), title);
  QVERIFY(d.isModal());
  QVERIFY(copy_matches(d, o));
  d.adjustSize();
  // Saves a picture of each page into the build directory, named by the data tag with spaces
  // turned into underscores. Nothing is compared against it.
  d.grab().save(QString("%1/object_prop_%2.png")
                    .arg(test_build_dir(), QTest::currentDataTag())
                    .replace(' ', '_'));
  QCOMPARE(press_ok(d), QString());
  QCOMPARE(d.result(), int(QDialog::Accepted));
  // OK on an untouched page must report no change and leave the copy as it was read.
  QVERIFY(!d.is_changed());
  QVERIFY(copy_matches(d, o));
}

void test_object_prop::refused_input_keeps_the_dialog_open_data()
{
  QTest::addColumn<int>("type");
  QTest::addColumn<int>("file");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("warning");
  // Filled per row with the field's label, e.g. "Pen width parameter is not valid.".
  const QString invalid = "%1 parameter is not valid.";
  auto row = [](const char* name, quint8 type, quint8 file, const char* field, const char* typed,
                const QString& warning) {
    QTest::newRow(name) << int(type) << int(file) << field << typed << warning;
  };
  // Pen lengths are read in millimetres, since 0.5 gives 1969 and 1 gives 3937 elsewhere here. 300
  // mm is then about 1181100 units, above the 1000000 pen row maximum read in
  // pen_rows_by_document.
  row("pen width", type_wire, file_project, "pen", "300", invalid.arg("Pen width"));
  row("empty text", type_text, file_project, "text", "", "Text can't be empty");
  // Names made only of blanks count as empty for ports and power symbols. A text object, by
  // contrast, keeps "  " (text_mirror_by_document).
  row("blank port", type_port, file_project, "name", "   ", "Text can't be empty");
  row("blank power", type_power, file_project, "name", " \t", "Text can't be empty");
  row("empty pin number", type_pin, file_symbol, "number", "", "Number can't be empty");
  // The test function adds another pin numbered 5 before opening the dialog, so typing 5 here
  // collides with it.
  row("pin number of another pin", type_pin, file_symbol, "number", "5",
      "Duplicated Number. Change it.");
  row("part-pin number of a pin", type_partpin, file_project, "number", "5",
      "Duplicated Number. Change it.");
  // A zero number gets the empty-number warning, not a range one.
  row("zero pin number", type_pin, file_symbol, "number", "0", "Number can't be empty");
  row("empty footprint pad number", type_pad, file_footprint, "number", "",
      "Number can't be empty");
  row("empty board pad number", type_pad, file_project, "number", "", "Number can't be empty");
  row("zero board pad number", type_pad, file_project, "number", "0", "Number can't be empty");
  row("pad number of another pad", type_pad, file_footprint, "number", "5",
      "Duplicated Number. Change it.");
  row("pin number past 9999", type_pin, file_symbol, "number", "10000",
      "Number can't be above 9999");
  row("pad number past 9999", type_pad, file_footprint, "number", "10000",
      "Number can't be above 9999");
  row("pad width", type_pad, file_project, "width", "30", invalid.arg("Pad width"));
  row("pad height", type_pad, file_project, "height", "0", invalid.arg("Pad height"));
  row("pad drill", type_pad, file_project, "drill", "30", invalid.arg("Drill diameter"));
  row("via diameter", type_via, file_project, "width", "0", invalid.arg("Via Diameter"));
  row("via drill", type_via, file_project, "drill", "30", invalid.arg("Drill"));
  row("plane spacing", type_groundplane, file_project, "pen", "300", invalid.arg("Pen width"));
}

void test_object_prop::refused_input_keeps_the_dialog_open()
{
  QFETCH(int, type);
  QFETCH(int, file);
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(QString, warning);
  // Only the symbol-side types open on a schematic. Text, pads, vias and planes get a board
  // document.
  const bool schematic =
      type == type_port || type == type_power || type == type_pin || type == type_partpin;
  object_fixture f(quint8(type), schematic, quint8(file));
  // The holder of number 5.
  f.doc.add(type == type_pad ? type_pad : type_pin)->number = 5;
  win_object_prop d(nullptr, Qt::Dialog, f.object);
  // Only pads and vias build one of these panels, so for other types panel is null. It is only
  // dereferenced for the width, height and drill fields, which only pad and via rows use.
  layout_pad_via* panel = d.pad_panel ? d.pad_panel : d.via_panel;
  // Any field name not listed falls through to the drill edit.
  QLineEdit* edit = field == "pen"      ? d.pen_row->edit
                    : field == "text"   ? d.text_edit
                    : field == "name"   ? d.name_edit
                    : field == "number" ? d.number_edit
                    : field == "width"  ? panel->width_editor->edit
                    : field == "height" ? panel->height_editor->edit
                                        : panel->drill_editor->edit;
  edit->setText(typed);
  // Every row expects exactly one warning, answered with Ok so that accept can return.
  QCOMPARE(press_ok(d, true), warning);
  QCOMPARE(prompt_script_log()[0].title, QString("Warning"));
  // Rejected here means accept refused and did not close the dialog.
  QCOMPARE(d.result(), int(QDialog::Rejected));
  // The user's input stays for the next try.
  QCOMPARE(edit->text(), typed);
}

// The reader refuses a text wider than the layout holds, so the dialog does, and stays open.
void test_object_prop::texts_past_the_layout_cap_are_refused_data()
{
  QTest::addColumn<bool>("schematic");
  QTest::addColumn<int>("letters");
  QTest::addColumn<bool>("refused");
  QTest::newRow("8000 letters on a sheet") << true << 8000 << true;
  QTest::newRow("10000 letters on a board") << false << 10000 << true;
  QTest::newRow("1000 letters kept") << true << 1000 << false;
}

// The font is loaded before the dialog exists, since the width check measures the text.
void test_object_prop::texts_past_the_layout_cap_are_refused()
{
  QFETCH(bool, schematic);
  QFETCH(int, letters);
  QFETCH(bool, refused);
  test_load_font();
  object_fixture f(type_text, schematic);
  // A large height widens every letter, which brings the cap within reach of the row counts.
  f.object->text_height = 100;
  win_object_prop d(nullptr, Qt::Dialog, f.object);
  // The letter 'W', one of the widest, repeated as many times as the row says.
  d.text_edit->setText(QString(letters, 'W'));
  // The warning is answered only for refused rows; a kept text must raise none.
  QCOMPARE(press_ok(d, refused), refused ? QString("Text is too long.") : QString());
  QCOMPARE(d.result(), int(refused ? QDialog::Rejected : QDialog::Accepted));
  // Either way the typed text stays in the field.
  QCOMPARE(d.text_edit->text().size(), letters);
}

void test_object_prop::pen_rows_by_document()
{
  // A polyline takes a pen weight list on a sheet and a length on a board. The same 1200 is tried
  // in both.
  for (bool schematic : {true, false}) {
    object_fixture f(type_polyline, schematic);
    f.object->penwidth = 1200;
    win_object_prop d(nullptr, Qt::Dialog, f.object);
    QCOMPARE(d.pen_row->pen_mode, schematic);
    QCOMPARE(d.pen_row->min, 0);
    QCOMPARE(d.pen_row->max, 1000000);
    if (schematic) {
      // 1200 shows as "SemiBold". Index 2 stores 2200, the same value
      // page_changes_mark_the_project gets for wires.
      QCOMPARE(d.pen_row->pen_combo->currentText(), QString("SemiBold"));
      d.pen_row->pen_combo->setCurrentIndex(2);
    } else {
      // Half a millimetre: 0.5 × 3937 units per mm is 1968.5, which rounds to 1969.
      d.pen_row->edit->setText("0.5");
    }
    QCOMPARE(press_ok(d), QString());
    QCOMPARE(d.penwidth, schematic ? 2200.0 : 1969.0);
    QVERIFY(d.is_changed());
    // The fixture's "Net A" does not survive on a polyline page.
    QVERIFY(d.text.isEmpty());
  }
  // Wires always take a length.
  object_fixture wire(type_wire, true);
  win_object_prop d(nullptr, Qt::Dialog, wire.object);
  QVERIFY(!d.pen_row->pen_mode);
}

void test_object_prop::fill_polygon_switches_the_pen_row()
{
  // With fill on, the pen edit starts disabled, and clicking the box enables it.
  object_fixture f(type_polygon, false);
  win_object_prop d(nullptr, Qt::Dialog, f.object);
  QVERIFY(d.fill_check->isChecked());
  QVERIFY(!d.pen_row->edit->isEnabled());
  d.fill_check->click();
  QVERIFY(d.pen_row->edit->isEnabled());
  QCOMPARE(press_ok(d), QString());
  QVERIFY(!d.fillpolygon);
  QVERIFY(d.is_changed());
  // Changing the fill leaves the polygon's size untouched.
  QCOMPARE(d.width, 6000);
  QCOMPARE(d.height, 4000);
}

void test_object_prop::text_mirror_by_document()
{
  for (bool schematic : {true, false}) {
    object_fixture f(type_text, schematic);
    win_object_prop d(nullptr, Qt::Dialog, f.object);
    // Only boards get a mirror box. On a sheet the fixture's true mirror flag passes through
    // unchanged; on a board the click turns it off. Hence the later check that textmirror equals
    // schematic.
    QCOMPARE(d.mirror_check != nullptr, !schematic);
    if (d.mirror_check)
      d.mirror_check->click();
    // Blanks are a text of their own.
    d.text_edit->setText("  ");
    // Height index 0 is 8, and the italic button turns italic on. Bold stays true from the
    // fixture, and textposition keeps its 'T'.
    d.font_row->height_combo->setCurrentIndex(0);
    d.font_row->italic_button->click();
    QCOMPARE(press_ok(d), QString());
    QCOMPARE(d.text, QString("  "));
    QCOMPARE(d.textmirror, schematic);
    QCOMPARE(int(d.text_height), 8);
    QVERIFY(d.bold && d.italic);
    QCOMPARE(d.textposition, 'T');
    QVERIFY(d.is_changed());
  }
}

void test_object_prop::pin_edits_reach_the_copy()
{
  object_fixture f(type_pin, true, file_symbol);
  // Another pin holds 5, so the duplicate check has something to find; 7 is this pin's own number.
  f.doc.add(type_pin)->number = 5;
  win_object_prop d(nullptr, Qt::Dialog, f.object);
  QCOMPARE(d.number_edit->text(), QString("7"));
  QVERIFY(d.top_radio->isChecked());
  QVERIFY(!d.orientation_picture->pixmap()->isNull());
  // Its own number is no duplicate.
  d.number_edit->setText("7");
  // Pin names keep their blanks, unlike port, power and plane names, which are trimmed.
  d.name_edit->setText(" CLK ");
  d.shape_combo->setCurrentIndex(pin_clock);
  // The right radio writes 'R' as the text position.
  d.right_radio->click();
  QCOMPARE(press_ok(d), QString());
  QCOMPARE(d.number, 7);
  QCOMPARE(d.text, QString(" CLK "));
  QCOMPARE(d.textposition, 'R');
  QCOMPARE(int(d.shape), int(pin_clock));
  // The pin page writes height 8, not bold, not italic and not mirrored over the fixture's 12,
  // bold and mirrored values. The drill passes through at 3000.
  QCOMPARE(int(d.text_height), 8);
  QVERIFY(!d.bold && !d.italic && !d.textmirror);
  QCOMPARE(d.drill, 3000);
  QVERIFY(d.is_changed());
}

void test_object_prop::pad_number_in_projects_and_footprints()
{
  object_fixture project(type_pad, false, file_project);
  // A pad whose owner is a component gets a disabled number field.
  myComponent part;
  project.object->owner = &part;
  project.doc.add(type_pad)->number = 9;
  win_object_prop owned(nullptr, Qt::Dialog, project.object);
  QVERIFY(!owned.number_edit->isEnabled());
  // Project pads are not checked for duplicates.
  owned.number_edit->setText("9");
  QCOMPARE(press_ok(owned), QString());
  QCOMPARE(owned.number, 9);
  // part is declared after project, so it is destroyed before project. Clearing owner keeps the
  // object from pointing at a component that is gone.
  project.object->owner = nullptr;

  object_fixture footprint(type_pad, false, file_footprint);
  win_object_prop free_pad(nullptr, Qt::Dialog, footprint.object);
  // A footprint pad with no owner can be renumbered.
  QVERIFY(free_pad.number_edit->isEnabled());
}

void test_object_prop::pad_and_via_panels_fill_the_copy()
{
  object_fixture pad(type_pad, false, file_footprint);
  win_object_prop p(nullptr, Qt::Dialog, pad.object);
  // Type index 2 puts both layer ends on bottom copper.
  p.pad_panel->type_combo->setCurrentIndex(2);
  p.pad_panel->shape_combo->setCurrentIndex(pad_round);
  // 1 mm becomes 3937, while width and drill keep the fixture's values.
  p.pad_panel->height_editor->edit->setText("1");
  QCOMPARE(press_ok(p), QString());
  QCOMPARE(int(p.layer), int(layer_copper_bottom));
  QCOMPARE(int(p.layerto), int(layer_copper_bottom));
  QCOMPARE(int(p.shape), int(pad_round));
  QCOMPARE(p.height, 3937);
  QCOMPARE(p.width, 6000);
  QCOMPARE(p.drill, 3000);
  QVERIFY(p.is_changed());

  object_fixture via(type_via, false);
  win_object_prop v(nullptr, Qt::Dialog, via.object);
  // A via has one diameter: 1 mm fills width and height alike, and shape is forced from the
  // fixture's 2 to 0.
  v.via_panel->width_editor->edit->setText("1");
  QCOMPARE(press_ok(v), QString());
  QCOMPARE(v.width, 3937);
  QCOMPARE(v.height, 3937);
  QCOMPARE(int(v.shape), 0);
  QCOMPARE(int(v.layer), int(layer_copper_top));
  QCOMPARE(int(v.layerto), int(layer_copper_bottom));
  QVERIFY(v.is_changed());
}

void test_object_prop::symbols_trim_their_names()
{
  // A port trims its name and takes its label side from the radios. Its fill flag, true in the
  // fixture, comes back false.
  object_fixture port(type_port, true);
  win_object_prop p(nullptr, Qt::Dialog, port.object);
  p.name_edit->setText("  DATA ");
  p.bottom_radio->click();
  QCOMPARE(press_ok(p), QString());
  QCOMPARE(p.text, QString("DATA"));
  QCOMPARE(p.textposition, 'B');
  QVERIFY(!p.fillpolygon);

  // A turned power symbol keeps its orientation; its name flag is the check box.
  object_fixture power(type_power, true);
  win_object_prop w(nullptr, Qt::Dialog, power.object);
  QVERIFY(w.show_name_check->isChecked());
  // Unchecking the box stores false in fillpolygon, the flag the power page uses for showing the
  // name.
  w.show_name_check->click();
  w.name_edit->setText(" VCC ");
  w.shape_combo->setCurrentIndex(power_bar);
  QCOMPARE(press_ok(w), QString());
  QCOMPARE(w.text, QString("VCC"));
  QCOMPARE(w.textposition, 'T');
  QVERIFY(!w.fillpolygon);
  QCOMPARE(int(w.shape), int(power_bar));
  QVERIFY(w.is_changed());
}

void test_object_prop::ground_plane_grid_and_net()
{
  // Width 2000 and shape 1 open as "10 thou" and "Medium". OK writes the listed entry back, so
  // width becomes 1000 and the dialog reports a change.
  object_fixture f(type_groundplane, false);
  f.object->width = 2000;
  f.object->shape = 1;
  win_object_prop d(nullptr, Qt::Dialog, f.object);
  QCOMPARE(d.grid_combo->currentText(), QString("10 thou"));
  QCOMPARE(d.style_combo->currentText(), QString("Medium"));
  QCOMPARE(press_ok(d), QString());
  QCOMPARE(d.width, 1000);
  QVERIFY(d.is_changed());

  // The same dialog is accepted a second time. Grid index 2 stores 5000 and the trimmed net name,
  // while penwidth stays 1500.
  d.name_edit->setText(" GND ");
  d.grid_combo->setCurrentIndex(2);
  QCOMPARE(press_ok(d), QString());
  QCOMPARE(d.text, QString("GND"));
  QCOMPARE(d.width, 5000);
  QCOMPARE(d.penwidth, 1500.0);
}

void test_object_prop::objects_without_a_page()
{
  // These types have no page: the dialog builds no buttons or group boxes, and accept leaves it
  // Rejected with no change.
  for (quint8 type : {type_ident, type_value, type_edit_polygon}) {
    object_fixture f(type, true);
    win_object_prop d(nullptr, Qt::Dialog, f.object);
    QVERIFY(d.findChildren<QPushButton*>().isEmpty());
    QVERIFY(d.findChildren<QGroupBox*>().isEmpty());
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(!d.is_changed());
  }
}

void test_object_prop::keyboard_button_inserts_into_the_text()
{
  object_fixture f(type_text, false);
  f.object->text = "10k";
  win_object_prop d(nullptr, Qt::Dialog, f.object);
  // The cursor is set at the end of "10k", where the picked character is inserted.
  d.text_edit->setCursorPosition(3);
  QColor marked;
  prompt_script_begin();
  // The handler runs while the picker is open. It records the text field's base colour,
  // double-clicks a cell and then rejects, so the double-click alone inserts the character.
  prompt_script_dialog([&](QDialog* picker) {
    auto* p = static_cast<win_unicode_input*>(picker);
    marked = d.text_edit->palette().color(QPalette::Active, QPalette::Base);
    QTest::mouseDClick(p->characters, Qt::LeftButton, {}, QPoint(12, 12));
    picker->reject();
    return int(QDialog::Rejected);
  });
  d.keyboard_button->click();
  QCOMPARE(prompt_script_log().size(), 1);
  QCOMPARE(prompt_script_log()[0].title, QString("Insert Character"));
  // The field is marked yellow while the picker is open and loses the mark afterwards.
  QCOMPARE(marked, QColor(255, 255, 0));
  QCOMPARE(d.text_edit->text(), QString("10k") + QChar(0x03A9));
  QVERIFY(d.text_edit->palette().color(QPalette::Active, QPalette::Base) != QColor(255, 255, 0));
}

QTEST_MAIN(test_object_prop)
#include "test_object_prop.moc"
