#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "../files/file_fixtures.h"
#include "app/prompt.h"
#include "board_session.h"
#include "data/design_rules.h"
#include "data/settings_tables.h"
#include "dialogs/win_report.h"
#include "document_signature.h"
#include "finished_design.h"
#include "record_builder.h"
#include "state/document_switch.h"
#include "state/editing_state.h"
#include "view_mouse.h"
#include "window_fixture.h"

namespace {

constexpr quint32 default_seed = 1216;
constexpr int operation_count = 2000;
constexpr int check_every = 100;

quint32 session_seed()
{
  bool ok = false;
  const uint seed = qEnvironmentVariable("VIMARO_SEED").toUInt(&ok);
  return ok ? seed : default_seed;
}

int count(quint8 type)
{
  int n = 0;
  for (const myObject* o : board_view->scene->objects)
    n += o->type == type;
  return n;
}

// Net numbering writes node nets outside undo, so every comparison numbers afresh. A via
// takes the net that reaches it first; where copper joins two nets that depends on the
// order of the lists, which undo does not keep, so via nets are left out.
QStringList board_signature()
{
  static const QRegularExpression via_net("^(node \\S+ net )\\d+( owner t10 )");
  main_window->renumber_nets();
  QStringList s = undo_signature(board_view);
  s.replaceInStrings(via_net, "\\1-\\2");
  s.sort();
  return s;
}

// The file keeps neither the via text, which only Finish on Via sets, nor the point1 that
// moves give polylines, polygons and planes; nothing reads either. A sorted signature sorts
// again.
QStringList reopened_form(QStringList signature, bool sorted = true)
{
  static const QRegularExpression via_text("(\\bt10 [^']*)'0'");
  static const QRegularExpression outline_point("\\bt(1|4|13) l(\\d+-\\d+) p-?\\d+,-?\\d+");
  static const QRegularExpression via_file_text("(type 10 .* text )0 mirror");
  signature.replaceInStrings(via_text, "\\1''");
  signature.replaceInStrings(via_file_text, "\\1 mirror");
  signature.replaceInStrings(outline_point, "t\\1 l\\2 p0,0");
  if (sorted)
    signature.sort();
  return signature;
}

QStringList file_signatures()
{
  QStringList s;
  for (const myGraphicsView* v : all_views)
    s << v->name << file_signature(v);
  return s;
}

QString first_difference(const QStringList& actual, const QStringList& expected)
{
  for (int i = 0; i < qMin(actual.size(), expected.size()); ++i)
    if (actual[i] != expected[i])
      return QString("line %1\n   got: %2\n  want: %3").arg(i).arg(actual[i], expected[i]);
  if (actual.size() != expected.size())
    return QString("%1 lines, want %2").arg(actual.size()).arg(expected.size());
  return QString();
}

} // namespace

class test_long_session : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

private slots:
  void initTestCase()
  {
    QVERIFY(dir.isValid());
    quiet_reader_trace();
  }
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  // Every hundred operations the board undoes back to where the block started and redoes
  // to where it was, then saves and reopens; the next block goes on from the reopened
  // document, so each block also edits a document fresh from its file.
  void two_thousand_operations_keep_the_board_sound()
  {
    const quint32 seed = session_seed();
    qInfo("VIMARO_SEED=%u", seed);
    QElapsedTimer clock;
    clock.start();
    finished_design design;
    // Prompts the operations raise without a queued answer take Escape, as a user might.
    prompt_script_report_faults([](const QString&) {});
    design.build();
    if (QTest::currentTestFailed())
      return;
    QCOMPARE(count(type_wire), 8);
    QCOMPARE(count(type_via), 1);
    QCOMPARE(count(type_groundplane), 1);
    const QRect area = design.area();
    board_session session(design.window, seed);
    const QString path = dir.filePath("session.vmp");
    QVERIFY(design.window->save_file(path));
    QVERIFY(design.window->open_file(path));
    session.show_board(area);
    QStringList start = board_signature();

    for (int done = 0; done < operation_count; done += check_every) {
      session.run(check_every);
      const QString where =
          QString("seed %1, after operation %2: ").arg(seed).arg(done + check_every);
      qInfo("after %d: %d footprints, %d objects, %d undo steps", done + check_every,
            int(board_view->components.size()), int(board_view->scene->objects.size()),
            board_view->undo_stack.count());
      const QStringList reached = board_signature();
      // Steps undone last stay redoable; the redo goes back to here, not beyond.
      const int reached_index = board_view->undo_stack.index();
      while (board_view->undo_stack.canUndo())
        design.window->undo_action->trigger();
      QString difference = first_difference(board_signature(), start);
      QVERIFY2(difference.isEmpty(), qPrintable(where + "undone to the start, " + difference));
      while (board_view->undo_stack.index() < reached_index)
        design.window->redo_action->trigger();
      difference = first_difference(board_signature(), reached);
      QVERIFY2(difference.isEmpty(), qPrintable(where + "redone, " + difference));
      // Saving drops the nodes left without owner or wires; the file holds what is left.
      QVERIFY2(design.window->save_file(path), qPrintable(where));
      const QStringList saved_board = reopened_form(board_signature());
      const QStringList saved_files = reopened_form(file_signatures(), false);
      QVERIFY2(design.window->open_file(path), qPrintable(where));
      QVERIFY2(prompt_script_log().isEmpty(), qPrintable(where));
      difference = first_difference(reopened_form(board_signature()), saved_board);
      QVERIFY2(difference.isEmpty(), qPrintable(where + "reopened, " + difference));
      difference = first_difference(file_signatures(), saved_files);
      QVERIFY2(difference.isEmpty(), qPrintable(where + "reopened, " + difference));
      session.show_board(area);
      start = board_signature();
    }
    QApplication::processEvents();
    design.window->grab().save(test_build_dir() + "/long_session_end.png");
    for (auto i = session.operations.cbegin(); i != session.operations.cend(); ++i)
      qInfo("%s: %d", qPrintable(i.key()), i.value());
    for (auto i = session.prompts.cbegin(); i != session.prompts.cend(); ++i)
      qInfo("prompt %s: %d", qPrintable(i.key()), i.value());
    qInfo("%d operations in %lld ms", operation_count, clock.elapsed());
  }
};

QTEST_MAIN(test_long_session)
#include "test_long_session.moc"
