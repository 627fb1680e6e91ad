#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

#include "dialogs/win_report.h"
#include "fixtures.h"
#include "state/ratsnest.h"
#include "test_support.h"

namespace {

QStringList lines(const win_report& r)
{
  QStringList texts;
  for (int i = 0; i < r.message_list->count(); ++i)
    texts << r.message_list->item(i)->text();
  return texts;
}

const QString dashes(25, '-');

} // namespace

class test_win_report : public QObject {
  Q_OBJECT

private slots:
  void init() { test_reset(); }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }

  void without_messages_the_update_succeeded()
  {
    view_fixture b{false};
    win_report r(nullptr, Qt::WindowFlags());
    r.update_statistics();
    QCOMPARE(lines(r),
             QStringList({"Netlist updated succesfully", dashes, "0 Error(s), 0 Warning(s)"}));
    QCOMPARE(r.windowTitle(), QString("Report"));
    QVERIFY(r.isModal());
  }

  void messages_keep_their_order_and_are_counted_data()
  {
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QString>("summary");
    QTest::newRow("two warnings and an error") << "WWE"
                                               << "1 Error(s), 2 Warning(s)";
    QTest::newRow("errors only") << "EE"
                                 << "2 Error(s), 0 Warning(s)";
    QTest::newRow("an unknown kind is a warning") << "EX"
                                                  << "1 Error(s), 1 Warning(s)";
  }
  void messages_keep_their_order_and_are_counted()
  {
    QFETCH(QString, kinds);
    QFETCH(QString, summary);
    view_fixture b{false};
    win_report r(nullptr, Qt::WindowFlags());
    QStringList expected;
    for (int i = 0; i < kinds.size(); ++i) {
      expected << QString("message %1").arg(i);
      r.add_message(expected.last(), kinds[i].toLatin1());
    }
    r.update_statistics();
    QCOMPARE(lines(r), expected + QStringList({dashes, summary}));
  }

  // A net of three pads needs two lines; a lone pad, a pad without a net and a via none.
  void board_statistics_data()
  {
    QTest::addColumn<int>("net");
    QTest::newRow("small net") << 3;
    QTest::newRow("net id far above the pad count") << 2000000000;
  }
  void board_statistics()
  {
    QFETCH(int, net);
    view_fixture b{false};
    for (int i = 0; i < 3; ++i)
      b.pad(i * 10000, 0, 3000, 3000, pad_round, layer_copper_top, layer_copper_top, net);
    b.pad(40000, 0, 3000, 3000, pad_round, layer_copper_top, layer_copper_top, 7);
    b.pad(50000, 0, 3000, 3000, pad_round);
    b.via(60000, 0, 3000, net);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    win_report r(nullptr, Qt::WindowFlags());
    r.add_message("Added U1.", 'W');
    r.add_message("Ground plane net GND not found.", 'W');
    // One of the two lines the three pads need is still open.
    ratsnest.append({net, nullptr, nullptr});
    r.update_statistics();
    QCOMPARE(r.board_label->text(), QString("5 Pad(s), 1 Via(s), 1 Net(s)"));
    QCOMPARE(r.ratsnest_label->text(), QString("1 Wired Ratsnests(s), 1 Active Ratsnests(s)"));
    QVERIFY(!QApplication::overrideCursor());
    r.show();
    r.grab().save(QDir(VIMARO_BUILD_DIR).filePath("win_report.png"));
  }
};

QTEST_MAIN(test_win_report)
#include "test_win_report.moc"
