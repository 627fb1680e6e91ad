/*
 * Tests the bill of materials dialog by building a two-sheet project from a list of placed
 * components, opening win_bill_of_materials on the main window and reading its table back. The
 * table is checked grouped and ungrouped, after toggling and sorting, and through its clipboard
 * and file exports, including a cancelled or failing save, a symbol file and opening from the
 * Output menu. Each test gets a fresh window_fixture in init, and cleanup deletes it before
 * calling test_done. Every file or message prompt is answered ahead of time through the prompt
 * script, so no dialog waits for a user.
 */
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "app/prompt.h"
#include "fixtures.h"
#include "outputs/win_bill_of_materials.h"
#include "record_builder.h"
#include "state/globals.h"
#include "window_fixture.h"

namespace {

// One component: ident, value, id stamp and the sheet (0 or 1) it is placed on.
struct placed {
  QString ident;
  QString value;
  int idstamp;
  // Index into sheet_views; place creates exactly two sheets, so only 0 and 1 are valid.
  int sheet;
};

// Joins the first three columns of each row with "|" in display order, so a grouped row reads
// quantity|idents|value and an ungrouped one ident|value|document. It dereferences every item, so
// each of those cells must be filled.
QStringList table_rows(const QTableWidget* table)
{
  QStringList rows;
  for (int row = 0; row < table->rowCount(); ++row)
    rows << table->item(row, 0)->text() + "|" + table->item(row, 1)->text() + "|" +
                table->item(row, 2)->text();
  return rows;
}

} // namespace

Q_DECLARE_METATYPE(QList<placed>)

class test_bill_of_materials : public QObject {
  Q_OBJECT

  void place(const QList<placed>& components)
  {
    // A new project followed by a second sheet, so sheet 0 is "Schematic 1" and sheet 1 is
    // "Schematic 2", the names the ungrouped rows show.
    w->file_new_prj();
    w->add_document(document_sheet, "Schematic 2");
    for (const placed& p : components) {
      // The component is placed with its ident first; value and stamp are set on it afterwards.
      myComponent* c = record_builder(*sheet_views[p.sheet]).component(p.ident);
      c->value = p.value;
      c->idstamp = p.idstamp;
    }
  }

  // R1 and R2 share the value 10k and group into one row of quantity 2, while C1 on the second
  // sheet stands alone.
  const QList<placed> example = {{"R1", "10k", 1, 0}, {"R2", "10k", 2, 0}, {"C1", "100n", 3, 1}};

private slots:
  void init()
  {
    fixture = new window_fixture;
    w = fixture->window;
  }
  void cleanup()
  {
    delete fixture;
    // Runs after the fixture is gone, so it sees the state the window leaves behind.
    test_done();
  }
  void cleanupTestCase() { test_reset(); }

  // Rows as shown: newest on top. Making the columns moves the header's sort column past
  // them, so switching sorting back on keeps that order.
  void lists_the_sheets_components_data()
  {
    QTest::addColumn<QList<placed>>("components");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QStringList>("rows");
    // C1, the newest component, comes first in both layouts.
    QTest::newRow("grouped") << example << true << QStringList{"1|C1|100n", "2|R1, R2|10k"};
    QTest::newRow("ungrouped") << example << false
                               << QStringList{"C1|100n|Schematic 2", "R2|10k|Schematic 1",
                                              "R1|10k|Schematic 1"};
    // U1 is placed three times with stamp 5 over both sheets yet counts once: quantity 1 when
    // grouped, and one ungrouped row naming Schematic 1, the sheet of its first placement.
    const QList<placed> gates = {
        {"U1", "7400", 5, 0}, {"R1", "1k", 6, 0}, {"U1", "7400", 5, 1}, {"U1", "7400", 5, 1}};
    QTest::newRow("gates of one component, grouped")
        << gates << true << QStringList{"1|R1|1k", "1|U1|7400"};
    QTest::newRow("gates of one component, ungrouped")
        << gates << false << QStringList{"R1|1k|Schematic 1", "U1|7400|Schematic 1"};
    // A different stamp makes a second part even with the same ident, so the ident is listed
    // twice.
    QTest::newRow("same ident, other stamp counts")
        << QList<placed>{{"U1", "7400", 5, 0}, {"U1", "7400", 9, 1}} << true
        << QStringList{"2|U1, U1|7400"};
    // 10k and 10K stay apart because case counts, and the two empty values share a row whose value
    // column is empty.
    QTest::newRow("case matters, empty values group")
        << QList<placed>{{"R1", "10k", 1, 0},
                         {"R2", "10K", 2, 0},
                         {"X1", "", 3, 1},
                         {"X2", "", 4, 1}}
        << true << QStringList{"2|X1, X2|", "1|R2|10K", "1|R1|10k"};
    QTest::newRow("no components") << QList<placed>{} << true << QStringList{};
  }

  void lists_the_sheets_components()
  {
    QFETCH(QList<placed>, components);
    QFETCH(bool, grouped);
    QFETCH(QStringList, rows);
    place(components);
    // The table is filled on construction and opens grouped, so checking true keeps it and false
    // rebuilds it ungrouped.
    win_bill_of_materials dialog(w, {});
    dialog.group_check->setChecked(grouped);
    QCOMPARE(table_rows(dialog.table), rows);
  }

  void toggling_twice_restores_the_table()
  {
    place(example);
    win_bill_of_materials dialog(w, {});
    // Kept in the build folder only to look at; it is not compared.
    dialog.grab().save(test_build_dir() + "/bill_of_materials.png");
    const QStringList first = table_rows(dialog.table);
    dialog.group_check->setChecked(false);
    // The third column of the ungrouped table is the document instead of the value.
    QCOMPARE(dialog.table->horizontalHeaderItem(2)->text(), QString("Document"));
    dialog.group_check->setChecked(true);
    QCOMPARE(table_rows(dialog.table), first);
    QCOMPARE(dialog.table->horizontalHeaderItem(0)->text(), QString("Quantity"));
  }

  void exports_tab_separated_rows()
  {
    place(example);
    win_bill_of_materials dialog(w, {});
    dialog.copy_to_clipboard();
    // Tabs between columns and CRLF after each row, in the grouped order the table shows.
    const QString text = "1\tC1\t100n\r\n2\tR1, R2\t10k\r\n";
    QCOMPARE(QGuiApplication::clipboard()->text(), text);

    QTemporaryDir dir;
    const QString path = dir.filePath("parts.txt");
    // Queues the path the save dialog will return.
    prompt_script_answer(path);
    dialog.save_as_csv();
    QCOMPARE(prompt_script_log().last().title, QString("Save As CSV file"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), text.toUtf8());
  }

  // Quantities sort as numbers, and the export lists the rows as the table shows them.
  void sorting_by_quantity_counts_data()
  {
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("text");
    // Ten resistors give quantity 10, which sorts after 2 only when compared as a number; as text
    // "10" would come before "2".
    const QString resistors = "10\tR1, R2, R3, R4, R5, R6, R7, R8, R9, R10\t10k\r\n";
    const QString capacitors = "2\tC1, C2\t1u\r\n";
    QTest::newRow("ascending") << int(Qt::AscendingOrder) << capacitors + resistors;
    QTest::newRow("descending") << int(Qt::DescendingOrder) << resistors + capacitors;
  }
  void sorting_by_quantity_counts()
  {
    QFETCH(int, order);
    QFETCH(QString, text);
    QList<placed> parts;
    for (int i = 1; i <= 10; ++i)
      parts.append({QString("R%1").arg(i), "10k", i, 0});
    parts.append({"C1", "1u", 11, 1});
    parts.append({"C2", "1u", 12, 1});
    place(parts);
    win_bill_of_materials dialog(w, {});
    dialog.table->sortByColumn(0, Qt::SortOrder(order));
    dialog.copy_to_clipboard();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
  }

  void save_cancelled_or_failing_data()
  {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("messages");
    // An empty answer is a cancelled dialog and shows no message; the unwritable path adds one
    // message box, answered Ok.
    QTest::newRow("cancelled") << "" << 0;
    QTest::newRow("unwritable") << "/nonexistent/dir/bom.txt" << 1;
  }

  void save_cancelled_or_failing()
  {
    QFETCH(QString, answer);
    QFETCH(int, messages);
    place(example);
    win_bill_of_materials dialog(w, {});
    prompt_script_answer(answer);
    if (messages)
      prompt_script_answer(int(QMessageBox::Ok));
    dialog.save_as_csv();
    // One save dialog plus the expected number of messages.
    QCOMPARE(prompt_script_log().size(), 1 + messages);
    if (messages)
      QVERIFY(prompt_script_log().last().text.startsWith("Cannot write file " + answer + ":\n"));
  }

  // The symbol's own component is not a part to buy.
  void symbol_file_gives_an_empty_file()
  {
    // Accepts the dialog that file_new_ssf raises.
    prompt_script_dialog([](QDialog* d) {
      d->accept();
      return int(QDialog::Accepted);
    });
    w->file_new_ssf();
    QCOMPARE(file_type, quint8(file_symbol));
    // The symbol's own component is placed, yet the table stays empty and the save writes a
    // zero-byte file.
    record_builder(*current_view).component("U?")->value = "7400";
    win_bill_of_materials dialog(w, {});
    QCOMPARE(dialog.table->rowCount(), 0);
    QTemporaryDir dir;
    const QString path = dir.filePath("bom.txt");
    prompt_script_answer(path);
    dialog.save_as_csv();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.size(), 0);
  }

  void opened_from_the_output_menu()
  {
    place(example);
    QStringList rows;
    // Reads the table of the dialog the menu action opens, then rejects it so the action returns.
    prompt_script_dialog([&](QDialog* d) {
      rows = table_rows(static_cast<win_bill_of_materials*>(d)->table);
      return int(QDialog::Rejected);
    });
    w->bom_action->trigger();
    QCOMPARE(prompt_script_log().last().title, QString("Bill of Materials"));
    QCOMPARE(rows, (QStringList{"1|C1|100n", "2|R1, R2|10k"}));
  }

private:
  window_fixture* fixture = nullptr;
  win_main* w = nullptr;
};

QTEST_MAIN(test_bill_of_materials)
#include "test_bill_of_materials.moc"
