/*
 * Qt Test cases for the part chooser win_add_component, run against a library copied into a
 * temporary folder for each test, with the globals symbol_directory and footprint_directory
 * pointed into the copy. init builds a main window, the library and a new project; cleanup calls
 * test_done before deleting both. Tests read the chooser's tree rows, filter and previews
 * directly, or let w->actions_add open it and drive it through prompt_script_dialog, checking what
 * lands in clipboard_components and the placement state. Message boxes are answered ahead with
 * prompt_script_answer and read back from prompt_script_log, so its size tells how many boxes a
 * step showed.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "../files/file_fixtures.h"
#include "app/prompt.h"
#include "dialogs/win_add_component.h"
#include "dialogs/win_part_select.h"
#include "record_builder.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/clipboard.h"
#include "view/my_graphics_view.h"
#include "view/preview_document.h"
#include "window_fixture.h"

namespace {

// A small library from the starter library: symbols with and without devices, a four-part
// symbol, a file that is no design file, a link back to a parent folder and a device whose
// footprint leaves the library.
struct library_fixture {
  QTemporaryDir dir;

  // Copies six files; device rows point at footprint files, and some of those, such as
  // ic/so14.pff, are not copied, which gives device rows like SOT-23 whose footprint is missing.
  library_fixture()
  {
    const QString from = test_runtime_dir() + "/Library/";
    const QString to = dir.path() + "/Library/";
    for (const char* folder : {"SDT/discrete", "SDT/logic", "PCB/passive", "PCB/ic"})
      QDir().mkpath(to + folder);
    for (const char* file :
         {"SDT/discrete/resistor.ssf", "SDT/discrete/npn.ssf", "SDT/logic/quad_nand.ssf",
          "PCB/passive/r0805.pff", "PCB/passive/r_axial.pff", "PCB/ic/dip14.pff"})
      QFile::copy(from + file, to + file);
    QFile notes(to + "SDT/notes.txt");
    notes.open(QIODevice::WriteOnly);
    notes.write("not a design file\n");
    notes.close();
    // Both links are relative, so ".." resolves to the folder holding each link's folder: logic's
    // loop leads back to SDT and ic's loop back to PCB.
    QFile::link("..", to + "SDT/logic/loop");
    QFile::link("..", to + "PCB/ic/loop");
    symbol_directory = to + "SDT";
    // The globals are set last, once every file and link is in place; QTemporaryDir removes the
    // copy when the fixture is deleted.
    footprint_directory = to + "PCB";
  }
};

QTreeWidgetItem* find_item(const win_add_component& d, const QString& text)
{
  // Searches every level of the tree by exact text in column 0 and takes the first match; returns
  // null when nothing matches.
  const QList<QTreeWidgetItem*> found =
      d.tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive, 0);
  return found.isEmpty() ? nullptr : found.first();
}

QStringList shown_files(const win_add_component& d)
{
  QStringList texts;
  // d.items holds the file and device rows but no folder rows, so folders never appear here.
  for (const QTreeWidgetItem* item : d.items)
    if (!item->isHidden())
      texts << item->text(0);
  texts.sort();
  return texts;
}

bool has_picture(const QLabel* label)
{
  // In the Qt API used here pixmap() returns a pointer, null when no picture was set, so both a
  // null pointer and an empty pixmap count as no picture.
  return label->pixmap() && !label->pixmap()->isNull();
}

} // namespace

// The part chooser: its tree, filter and previews, and the placement it arms.
class test_add_component : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void cleanupTestCase() { test_reset(); }
  void tree_lists_files_and_devices_once();
  void filter_shows_matches_with_their_family();
  void previews_follow_the_current_item_data();
  void previews_follow_the_current_item();
  void footprint_mode_selects_the_link();
  void device_row_places_the_symbol_with_its_device();
  void four_part_symbol_starts_at_part_a();
  void cancel_restores_the_tool();
  void missing_part_is_offered_on_sheets_only();
  void entry_that_is_no_regular_file_is_listed_unread();
  void damaged_library_costs_one_box_an_opening_data();
  void damaged_library_costs_one_box_an_opening();
  void deeply_nested_symbol_is_listed_unread();
  void links_are_followed_inside_the_library_only_data();
  void links_are_followed_inside_the_library_only();
  void rows_past_the_bound_are_not_listed_data();
  void rows_past_the_bound_are_not_listed();

private:
  // Made in init and deleted in cleanup, so each test starts from a fresh window, library and
  // project.
  window_fixture* fixture = nullptr;
  library_fixture* library = nullptr;
  win_main* w = nullptr;
};

void test_add_component::init()
{
  fixture = new window_fixture;
  library = new library_fixture;
  w = fixture->window;
  w->file_new_prj();
}

void test_add_component::cleanup()
{
  test_done();
  delete fixture;
  delete library;
}

void test_add_component::tree_lists_files_and_devices_once()
{
  // The third argument false opens the chooser for inserting a component, with its own title and
  // button text; true, below, opens it to choose a footprint.
  win_add_component d(w, Qt::Dialog, false);
  QCOMPARE(d.windowTitle(), QString("Insert Component"));
  QCOMPARE(d.ok_button->text(), QString("Add"));
  QStringList listed;
  // Each row is read as name|path: a symbol file gives its own path, a device row the path of its
  // footprint, and each appears once even though the loop links lead back to folders already read.
  for (const QTreeWidgetItem* item : d.items)
    listed << item->text(0) + "|" + item->text(2);
  listed.sort();
  QCOMPARE(listed,
           (QStringList{"0805|passive/r0805.pff", "Axial|passive/r_axial.pff",
                        "DIP-14|ic/dip14.pff", "SO-14|ic/so14.pff", "SOT-23|transistor/sot23.pff",
                        "notes|notes.txt", "npn|discrete/npn.ssf", "quad_nand|logic/quad_nand.ssf",
                        "resistor|discrete/resistor.ssf"}));
  // No row is current yet, so Add is disabled.
  QVERIFY(!d.ok_button->isEnabled());
}

void test_add_component::filter_shows_matches_with_their_family()
{
  win_add_component d(w, Qt::Dialog, false);
  QVERIFY(!d.pattern_edit->isEnabled());
  d.filter_box->setChecked(true);
  QVERIFY(d.pattern_edit->isEnabled());
  // The pattern is a wildcard match regardless of case: "*RES*" shows the resistor symbol and its
  // devices 0805 and Axial.
  d.pattern_edit->setText("*RES*");
  d.apply_filter();
  QCOMPARE(shown_files(d), (QStringList{"0805", "Axial", "resistor"}));
  QVERIFY(!find_item(d, "discrete")->isHidden());
  QVERIFY(!find_item(d, "logic")->isHidden());
  // A device row that matches brings its symbol along.
  d.pattern_edit->setText("so-1?");
  d.apply_filter();
  QCOMPARE(shown_files(d), (QStringList{"SO-14", "quad_nand"}));
  // Unchecking the box shows every row again but keeps the pattern text.
  d.filter_box->setChecked(false);
  QCOMPARE(d.pattern_edit->text(), QString("so-1?"));
  QCOMPARE(shown_files(d).size(), d.items.size());
}

void test_add_component::previews_follow_the_current_item_data()
{
  QTest::addColumn<QString>("item");
  QTest::addColumn<bool>("symbol_shown");
  QTest::addColumn<bool>("footprint_shown");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<bool>("read_error");
  // Folder rows give no preview and no Add; a device row shows both previews; a device whose
  // footprint file is missing still shows its symbol and allows Add; notes.txt fails to read and
  // shows an error box.
  QTest::newRow("folder") << "discrete" << false << false << false << false;
  QTest::newRow("symbol") << "resistor" << true << false << true << false;
  QTest::newRow("device row") << "Axial" << true << true << true << false;
  QTest::newRow("device footprint missing") << "SOT-23" << true << false << true << false;
  QTest::newRow("no design file") << "notes" << false << false << false << true;
}

void test_add_component::previews_follow_the_current_item()
{
  QFETCH(QString, item);
  QFETCH(bool, symbol_shown);
  QFETCH(bool, footprint_shown);
  QFETCH(bool, ok);
  QFETCH(bool, read_error);
  win_add_component d(w, Qt::Dialog, false);
  // The answer is queued before the row is made current, since reading notes shows its box at that
  // moment.
  if (read_error)
    prompt_script_answer(int(QMessageBox::Ok));
  d.tree->setCurrentItem(find_item(d, item));
  QCOMPARE(has_picture(d.symbol_preview), symbol_shown);
  QCOMPARE(has_picture(d.footprint_preview), footprint_shown);
  QCOMPARE(d.ok_button->isEnabled(), ok);
}

void test_add_component::footprint_mode_selects_the_link()
{
  win_add_component d(w, Qt::Dialog, true);
  QCOMPARE(d.windowTitle(), QString("Choose a footprint"));
  QCOMPARE(d.ok_button->text(), QString("Ok"));
  // select_footprint takes a path relative to footprint_directory; one leading out of it shows a
  // box naming the path and leaves the earlier selection current.
  d.select_footprint("ic/dip14.pff");
  QCOMPARE(d.current_path(), QString("ic/dip14.pff"));
  QVERIFY(d.ok_button->isEnabled());
  prompt_script_answer(int(QMessageBox::Ok));
  d.select_footprint("../SDT/discrete/resistor.ssf");
  QCOMPARE(prompt_script_log().last().text,
           QString("../SDT/discrete/resistor.ssf\nnot found in PCB footprints directory."));
  QCOMPARE(d.current_path(), QString("ic/dip14.pff"));
}

void test_add_component::device_row_places_the_symbol_with_its_device()
{
  // The tool is set to placement first; actions_add then runs the chooser through the scripted
  // callback, which picks Axial and accepts.
  current_view->tool = tool_placement;
  prompt_script_dialog([&](QDialog* dialog) {
    auto* d = static_cast<win_add_component*>(dialog);
    d->tree->setCurrentItem(find_item(*d, "Axial"));
    d->accept();
    return d->result();
  });
  w->actions_add();
  // Accepting puts one component on the clipboard with the device's value and footprint link,
  // named R1, and leaves a placement running with placement_kind 'A'.
  QCOMPARE(clipboard_components.size(), 1);
  const myComponent* placed = clipboard_components.first();
  QCOMPARE(placed->value, QString("Axial"));
  QCOMPARE(placed->footprintlink, QString("passive/r_axial.pff"));
  QCOMPARE(placed->name, QString("R1"));
  QVERIFY(operation_running);
  QCOMPARE(placement_kind, 'A');
}

void test_add_component::four_part_symbol_starts_at_part_a()
{
  prompt_script_dialog([&](QDialog* dialog) {
    auto* d = static_cast<win_add_component*>(dialog);
    d->tree->setCurrentItem(find_item(*d, "quad_nand"));
    d->accept();
    return d->result();
  });
  w->actions_add();
  QCOMPARE(clipboard_components.size(), 1);
  // A multi-part symbol is placed from part 1, named U1, with multi_part_placement on and
  // chosen_part_only off.
  QCOMPARE(clipboard_components.first()->part, 1);
  QCOMPARE(clipboard_components.first()->name, QString("U1"));
  QVERIFY(current_view->multi_part_placement);
  QVERIFY(!current_view->chosen_part_only);
}

void test_add_component::cancel_restores_the_tool()
{
  // The select tool is chosen first so its return can be seen after the chooser is rejected.
  w->select_action->trigger();
  prompt_script_dialog([](QDialog* d) {
    d->reject();
    return d->result();
  });
  w->actions_add();
  QCOMPARE(current_view->tool, char(tool_select));
  QVERIFY(w->select_action->isChecked());
  QVERIFY(clipboard_components.isEmpty());
}

void test_add_component::missing_part_is_offered_on_sheets_only()
{
  // A sheet holding part 2 of a two-part U1 lacks part 1, so actions_add asks with a part selector
  // titled Add instead of the chooser.
  myComponent* u1b = record_builder(*sheet_views[0]).component("U1");
  u1b->partcount = 2;
  u1b->part = 2;
  u1b->idstamp = 5;
  QStringList offered;
  prompt_script_dialog([&](QDialog* d) {
    auto* select = static_cast<win_part_select*>(d);
    for (int i = 0; i < select->parts_combo->count(); ++i)
      offered << select->parts_combo->itemText(i);
    d->accept();
    return d->result();
  });
  w->actions_add();
  QCOMPARE(prompt_script_log().last().title, QString("Add"));
  // Only the missing part is offered; accepting places part 1 with the existing idstamp 5 and
  // chosen_part_only set.
  QCOMPARE(offered, QStringList{"U1A"});
  QCOMPARE(clipboard_components.size(), 1);
  QCOMPARE(clipboard_components.first()->part, 1);
  QCOMPARE(clipboard_components.first()->idstamp, 5);
  QVERIFY(current_view->chosen_part_only);
  QCOMPARE(placement_kind, 'A');
  // Ends the running placement before the board tab is tried.
  current_view->finish_operation();

  // On the board no missing part is offered and the chooser opens, as the last box title shows.
  w->project_tabs->setCurrentWidget(board_view);
  prompt_script_dialog([](QDialog* d) {
    d->reject();
    return d->result();
  });
  w->actions_add();
  QCOMPARE(prompt_script_log().last().title, QString("Insert Component"));
}

// A link to a device would never finish reading: the chooser lists it as it lists a file it
// cannot read, with the error, and its preview is refused the same way.
void test_add_component::entry_that_is_no_regular_file_is_listed_unread()
{
  const QString zero = symbol_directory + "/zero.ssf";
  // A symbol link to /dev/zero; the refusal text built next is compared with both the box and the
  // row's tip.
  QVERIFY(QFile::link("/dev/zero", zero));
  const QString refusal = "Cannot read file " + zero + ":\nnot a regular file.";
  // One answer is queued because the box appears while the constructor reads the library.
  prompt_script_answer(int(QMessageBox::Ok));
  win_add_component d(w, Qt::Dialog, false);
  QCOMPARE(prompt_script_log().size(), 1);
  QCOMPARE(prompt_script_log()[0].title, QString("Error"));
  QCOMPARE(prompt_script_log()[0].text, refusal);
  QTreeWidgetItem* item = find_item(d, "zero");
  QVERIFY(item);
  // The row is still listed under its name with its file path, but without device rows, and counts
  // among d.items.
  QCOMPARE(item->text(2), QString("zero.ssf"));
  QCOMPARE(item->childCount(), 0);
  QVERIFY(d.items.contains(item));

  QCOMPARE(item->toolTip(0), refusal);

  // Told once already: making the row current shows no second box.
  d.tree->setCurrentItem(item);
  QCOMPARE(prompt_script_log().size(), 1);
  // The greyed row gives no preview and no Add.
  QVERIFY(!has_picture(d.symbol_preview));
  QVERIFY(!d.ok_button->isEnabled());
}

void test_add_component::damaged_library_costs_one_box_an_opening_data()
{
  QTest::addColumn<bool>("on_sheet");
  QTest::newRow("symbols, read as the dialog opens") << true;
  QTest::newRow("footprints, read as rows are made current") << false;
}

// Links to a device and an empty file among the parts of the document's side: each opening
// of the chooser shows one box for all the files it cannot read, whichever rows are made
// current, and greys their rows with the reason as their tip.
void test_add_component::damaged_library_costs_one_box_an_opening()
{
  QFETCH(bool, on_sheet);
  // For symbols the box appears as the dialog opens; for footprints the board tab is made current,
  // and the chooser reads footprint files as rows become current.
  const QString folder = on_sheet ? symbol_directory : footprint_directory;
  const QString suffix = on_sheet ? ".ssf" : ".pff";
  QStringList unreadable = {"empty"};
  QVERIFY(write_bytes(folder + "/empty" + suffix, QByteArray()));
  for (const char* name : {"zero1", "zero2", "zero3"}) {
    QVERIFY(QFile::link("/dev/zero", folder + "/" + name + suffix));
    unreadable << name;
  }
  if (on_sheet)
    unreadable << "notes";
  else
    w->project_tabs->setCurrentWidget(board_view);
  unreadable.sort();
  // Two openings check that the one-box rule holds for each opening, not once for the whole run.
  for (int opening = 1; opening <= 2; ++opening) {
    const int boxes_before = prompt_script_log().size();
    // Only one answer is queued for each opening.
    prompt_script_answer(int(QMessageBox::Ok));
    win_add_component d(w, Qt::Dialog, false);
    if (on_sheet) {
      QCOMPARE(prompt_script_log().size(), boxes_before + 1);
      // The symbol box names the first unreadable link in full and adds a count line for the rest.
      QCOMPARE(prompt_script_log().last().text,
               "Cannot read file " + folder +
                   "/zero1.ssf:\nnot a regular file.\n\n3 files of the library cannot be "
                   "read; they are shown in grey.");
    }
    // Making every row current reads the files not yet read, yet the count still grows by exactly
    // one box.
    for (QTreeWidgetItem* item : d.items)
      d.tree->setCurrentItem(item);
    QCOMPARE(prompt_script_log().size(), boxes_before + 1);
    QCOMPARE(prompt_script_log().last().title, QString("Error"));
    QStringList greyed;
    for (const QTreeWidgetItem* item : d.items)
      if (!item->toolTip(0).isEmpty())
        greyed << item->text(0);
    greyed.sort();
    // Every unreadable file's row carries its reason as a tip, and no other row has one.
    QCOMPARE(greyed, unreadable);
    QCOMPARE(find_item(d, "zero2")->toolTip(0),
             "Cannot read file " + folder + "/zero2" + suffix + ":\nnot a regular file.");
  }
}

// The parser would overflow its stack on it; the chooser lists it without devices and
// reads the other files.
void test_add_component::deeply_nested_symbol_is_listed_unread()
{
  QByteArray deep = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE vimaroschsymbol>\n"
                    "<vimaroschsymbol version=\"1.4.0\">\n";
  // 30000 nested elements inside a valid header and root element.
  deep += QByteArray("<a>").repeated(30000) + QByteArray("</a>").repeated(30000) +
          "\n</vimaroschsymbol>\n";
  QVERIFY(write_design_file(symbol_directory + "/deep.ssf", deep));
  win_add_component d(w, Qt::Dialog, false);
  QTreeWidgetItem* item = find_item(d, "deep");
  QVERIFY(item);
  // The file is listed without devices, the other files are still read, and no box is shown.
  QCOMPARE(item->childCount(), 0);
  QVERIFY(d.items.contains(item));
  QVERIFY(find_item(d, "Axial"));
  QVERIFY(prompt_script_log().isEmpty());
}

void test_add_component::links_are_followed_inside_the_library_only_data()
{
  QTest::addColumn<QString>("target");
  QTest::addColumn<bool>("library_linked");
  QTest::addColumn<QStringList>("under_link");
  // Read before the folder itself, which then stays empty as a folder read already.
  QTest::newRow("to a folder of the library")
      << "discrete" << false << QStringList{"0805", "Axial", "SOT-23", "npn", "resistor"};
  // ".." points at the library's parent and "elsewhere" outside it; neither is followed.
  QTest::newRow("to the library's parent") << ".." << false << QStringList();
  QTest::newRow("out of the library") << "elsewhere" << false << QStringList();
  // Here symbol_directory itself is reached through a link, and the link inside it is still
  // followed.
  QTest::newRow("library folder itself a link")
      << "discrete" << true << QStringList{"0805", "Axial", "SOT-23", "npn", "resistor"};
}

// The library's parent holds the footprints, and a folder beside it a symbol of its own:
// neither is listed through a link.
void test_add_component::links_are_followed_inside_the_library_only()
{
  QFETCH(QString, target);
  QFETCH(bool, library_linked);
  QFETCH(QStringList, under_link);
  // A folder beside the library holding a symbol copy, which must never be listed.
  const QString outside = library->dir.path() + "/elsewhere";
  QVERIFY(QDir().mkpath(outside));
  QVERIFY(QFile::copy(symbol_directory + "/logic/quad_nand.ssf", outside + "/outsider.ssf"));
  // The link is named aa; "elsewhere" is given as an absolute path, the other targets stay
  // relative to the symbol folder.
  QVERIFY(QFile::link(target == "elsewhere" ? outside : target, symbol_directory + "/aa"));
  if (library_linked) {
    QVERIFY(QFile::link(symbol_directory, library->dir.path() + "/linked_sdt"));
    // The global is changed before the dialog is built, since it reads the library on
    // construction.
    symbol_directory = library->dir.path() + "/linked_sdt";
  }
  win_add_component d(w, Qt::Dialog, false);
  QTreeWidgetItem* link = find_item(d, "aa");
  QVERIFY(link);
  QStringList below;
  // Walks every row below the link with a stack, collecting their names at all depths.
  QList<QTreeWidgetItem*> open = {link};
  while (!open.isEmpty()) {
    QTreeWidgetItem* next = open.takeLast();
    for (int i = 0; i < next->childCount(); ++i) {
      below << next->child(i)->text(0);
      open << next->child(i);
    }
  }
  below.sort();
  QCOMPARE(below, under_link);
  QVERIFY(!find_item(d, "outsider"));
  // r0805 could only appear if the parent folder were listed through the link.
  QVERIFY(!find_item(d, "r0805"));
  QVERIFY(find_item(d, "quad_nand"));
  // Nothing was cut short, so no note is made.
  QVERIFY(!d.cut_short_note);
}

void test_add_component::rows_past_the_bound_are_not_listed_data()
{
  // In reading order: discrete, npn with SOT-23, resistor with 0805 and Axial, logic, loop,
  // quad_nand with DIP-14 and SO-14, notes: twelve rows.
  // Four symbol files are read: npn, resistor, quad_nand and notes.
  QTest::addColumn<int>("bound");
  // file_bound caps the files read, bound the tree rows; the note names whichever bound was hit.
  QTest::addColumn<int>("file_bound");
  QTest::addColumn<QStringList>("files");
  QTest::addColumn<QString>("note");
  const QStringList all = {"0805",  "Axial", "DIP-14",    "SO-14",   "SOT-23",
                           "notes", "npn",   "quad_nand", "resistor"};
  const QString rows_note = "More than %1 entries in the library: the rest is not listed.";
  const QString files_note = "More than %1 files in the library: the rest is not listed.";
  QTest::newRow("all within the bounds") << 12 << 4 << all << QString();
  // With 11 rows only notes, the twelfth row, is cut, so the list is all but notes.
  QTest::newRow("the last file past the rows")
      << 11 << 4 << QStringList(all.mid(0, 5) + all.mid(6)) << rows_note.arg(11);
  // A symbol comes whole with its devices, or not at all.
  QTest::newRow("a symbol's devices past the rows")
      << 10 << 4 << QStringList{"0805", "Axial", "SOT-23", "npn", "resistor"} << rows_note.arg(10);
  QTest::newRow("nothing") << 0 << 4 << QStringList() << rows_note.arg(0);
  // With three files read, notes, the fourth file, is not listed.
  QTest::newRow("the last file past the files read")
      << 12 << 3 << QStringList(all.mid(0, 5) + all.mid(6)) << files_note.arg(3);
  // No file read means no file or device row is listed.
  QTest::newRow("no file read") << 12 << 0 << QStringList() << files_note.arg(0);
}

void test_add_component::rows_past_the_bound_are_not_listed()
{
  QFETCH(int, bound);
  QFETCH(int, file_bound);
  QFETCH(QStringList, files);
  QFETCH(QString, note);
  // The last two arguments set the row bound and the file bound for this dialog.
  win_add_component d(w, Qt::Dialog, false, bound, file_bound);
  QStringList listed;
  for (const QTreeWidgetItem* item : d.items)
    listed << item->text(0);
  listed.sort();
  QCOMPARE(listed, files);
  int rows = 0;
  // Counts every row, folders included, which must stay within bound.
  for (QTreeWidgetItemIterator it(d.tree); *it; ++it)
    ++rows;
  QVERIFY(rows <= bound);
  // cut_short_note is null when nothing was cut, compared here as an empty string.
  QCOMPARE(d.cut_short_note ? d.cut_short_note->text() : QString(), note);
}

QTEST_MAIN(test_add_component)
#include "test_add_component.moc"
