/*
 * Builds win_ungated_pins_edit over a symbol_fixture document whose file_type is set per test,
 * fills or types into its pin and net edits, and presses OK through press_ok. The constructor
 * takes the edited row (-1 for none), the starting pin and net, and the pins of the existing rows.
 * OK checks the pin before the net, and rejects a pin already used by a drawn pin, a partpin or
 * another row. On success the net edit holds its trimmed text and the dialog is accepted. After a
 * warning the net edit is untouched and the dialog is not accepted. The edits refuse keystrokes
 * that cannot be stored, and in project files only the net can be edited.
 */
#include <QLineEdit>
#include <QTest>

#include "app/prompt.h"
#include "dialogs/win_ungated_pins_edit.h"
#include "fixtures.h"
#include "state/globals.h"
#include "test_support.h"

namespace {

// A four-gate symbol: pin 3 drawn, partpin 14 of gate A.
struct symbol_fixture {
  view_fixture doc{true};

  explicit symbol_fixture(quint8 file)
  {
    // file_type is a global the dialog reads, so it is set before anything else.
    file_type = file;
    myComponent* owner = doc.component("U1");
    doc.pin(owner, QPoint(0, 0), 'L', 0, 3, "IN");
    // The second pin becomes a partpin, so number 14 is taken even though it is not an ordinary
    // drawn pin.
    doc.pin(owner, QPoint(0, 1000), 'L', 0, 14, "VCC")->type = type_partpin;
  }
};

// Presses OK; returns the warning shown, or an empty text.
QString press_ok(win_ungated_pins_edit& d, bool warning_expected)
{
  // The script begins just before OK, so the log holds only what this press shows.
  prompt_script_begin();
  // An answer is queued only when a warning box is expected.
  if (warning_expected)
    prompt_script_answer(int(QMessageBox::Ok));
  d.accept();
  return prompt_script_log().isEmpty() ? QString() : prompt_script_log()[0].text;
}

} // namespace

// The ungated pin editor: its checks in order and what it leaves in its edits.
class test_ungated_pins_edit : public QObject {
  Q_OBJECT

private slots:
  void init() { test_reset(); }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }
  void accept_checks_data();
  void accept_checks();
  void edits_refuse_what_cannot_be_stored_data();
  void edits_refuse_what_cannot_be_stored();
  void project_edits_only_the_net();
};

void test_ungated_pins_edit::accept_checks_data()
{
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("pin");
  QTest::addColumn<QString>("net");
  QTest::addColumn<QString>("warning");
  const QString bad_pin = "Invalid Pin. Change it.";
  const QString bad_net = "Invalid Net. Change it.";
  const QString taken = "Duplicated Pin. Change it.";
  // With both edits empty the pin is reported, because it is checked first.
  QTest::newRow("empty pin before the net") << -1 << ""
                                            << "" << bad_pin;
  QTest::newRow("net of blanks") << -1 << "5"
                                 << "   " << bad_net;
  QTest::newRow("drawn pin") << -1 << "3"
                             << "GND" << taken;
  QTest::newRow("partpin") << -1 << "14"
                           << "VCC" << taken;
  // Row -1 edits no row, so 7, held by row 1 in the list, counts as taken.
  QTest::newRow("another row's pin") << -1 << "7"
                                     << "VCC" << taken;
  // Row 1 may keep its own pin 7; only other rows' pins count.
  QTest::newRow("own row's pin") << 1 << "7"
                                 << "AGND"
                                 << "";
  // The surrounding blanks are trimmed away on acceptance.
  QTest::newRow("free pin") << -1 << "8"
                            << " GND "
                            << "";
}

void test_ungated_pins_edit::accept_checks()
{
  QFETCH(int, row);
  QFETCH(QString, pin);
  QFETCH(QString, net);
  QFETCH(QString, warning);
  symbol_fixture f(file_symbol);
  // The list gives row 0 pin 10 and row 1 pin 7.
  win_ungated_pins_edit d(nullptr, Qt::Dialog, row, "7", "GND", {"10", "7"});
  d.pin_edit->setText(pin);
  d.net_edit->setText(net);
  QCOMPARE(press_ok(d, !warning.isEmpty()), warning);
  // QDialog::result stays Rejected when a warning stops acceptance.
  QCOMPARE(d.result(), int(warning.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
  if (warning.isEmpty())
    QCOMPARE(d.net_edit->text(), net.trimmed());
  else
    QCOMPARE(d.net_edit->text(), net);
}

void test_ungated_pins_edit::edits_refuse_what_cannot_be_stored_data()
{
  QTest::addColumn<bool>("pin_edit");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("kept");
  // The pin edit refuses 0, drops a leading zero, allows at most four digits, and the net edit
  // drops ';'.
  QTest::newRow("pin 0") << true << "0"
                         << "";
  QTest::newRow("leading zero") << true << "05"
                                << "5";
  QTest::newRow("five digits") << true << "10000"
                               << "1000";
  QTest::newRow("separator in the net") << false << "A;B"
                                        << "AB";
}

void test_ungated_pins_edit::edits_refuse_what_cannot_be_stored()
{
  QFETCH(bool, pin_edit);
  QFETCH(QString, typed);
  QFETCH(QString, kept);
  symbol_fixture f(file_symbol);
  win_ungated_pins_edit d(nullptr, Qt::Dialog, -1, QString(), QString());
  QLineEdit* edit = pin_edit ? d.pin_edit : d.net_edit;
  // Typing key by key makes each keystroke go through the edit's input check, which setText would
  // skip.
  QTest::keyClicks(edit, typed);
  QCOMPARE(edit->text(), kept);
}

void test_ungated_pins_edit::project_edits_only_the_net()
{
  symbol_fixture f(file_project);
  f.doc.document.components.first()->set_selected(true);
  win_ungated_pins_edit d(nullptr, Qt::Dialog, 0, "14", "VCC", {"14"});
  // In a project file the pin number is shown but cannot be changed.
  QVERIFY(!d.pin_edit->isEnabled());
  QCOMPARE(d.pin_edit->text(), QString("14"));
  // The check still runs on the number shown: the component's partpin has it.
  QCOMPARE(press_ok(d, true), QString("Duplicated Pin. Change it."));
  // 15 is used by no pin, so OK passes without a warning.
  d.pin_edit->setText("15");
  QCOMPARE(press_ok(d, false), QString());
}

QTEST_MAIN(test_ungated_pins_edit)
#include "test_ungated_pins_edit.moc"
