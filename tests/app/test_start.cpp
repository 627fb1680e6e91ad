/*
 * Builds the main window against an emptied settings store and checks what it reads at start-up
 * and what it writes when it is destroyed. init resets the globals, sets the program paths and
 * clears the store, so each window starts as on a first run unless the test writes keys first.
 * Stored geometry rows cover zero, oversized, undersized and off-screen values. Other tests cover
 * the unit key, the keys written at exit and the round trip of a maximized window.
 */
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <limits>

#include "app/win_main.h"
#include "data/font_char.h"
#include "data/settings_tables.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "test_support.h"
#include "window_fixture.h"

namespace {

// The titles come in menu-bar order and keep their & mnemonic markers.
QStringList menu_titles(win_main* w)
{
  QStringList titles;
  for (QAction* a : w->menuBar()->actions())
    titles << a->text();
  return titles;
}

// The settings store as it is on disk, not as this process caches it.
QString stored_settings_text()
{
  // The file name comes from QSettings itself. A missing file gives empty text, which then fails
  // the contains checks.
  QFile file(QSettings("Dunel", "Vimaro").fileName());
  if (!file.open(QIODevice::ReadOnly))
    return QString();
  return QString::fromUtf8(file.readAll());
}

} // namespace

// Start-up of the main window, the keys it reads and the keys it writes at exit.
class test_start : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  void first_run_defaults();
  void stored_geometry_data();
  void stored_geometry();
  void unknown_unit_selects_first();
  void exit_writes_window_keys_to_disk();
  void maximized_exit_stores_zero_size();
};

void test_start::init()
{
  test_reset();
  set_program_paths();
  clear_settings_store();
}

void test_start::first_run_defaults()
{
  win_main w;
  // Global state reads main_window, and it is cleared at the end so it does not point at w once w
  // is destroyed.
  main_window = &w;
  QVERIFY(w.windowState() & Qt::WindowMaximized);
  QCOMPARE(w.windowTitle(), QString("Vimaro"));
  QCOMPARE(w.minimumSize(), QSize(400, 400));
  QCOMPARE(int(measure_unit), 0);
  QCOMPARE(project_directory, QCoreApplication::applicationDirPath() + "/Projects");
  // The build lays that folder out next to the program, so the first Save As lands there.
  QVERIFY(QFileInfo(test_build_dir() + "/Projects").isDir());
  QCOMPARE(environment_language, QString("English"));
  QVERIFY(y_axis_is_up);
  for (const QString& f : recent_files)
    QVERIFY(f.isEmpty());
  QCOMPARE(int(file_type), int(file_none));
  QVERIFY(!current_view && !current_scene && !w.project_tabs);
  QCOMPARE(menu_titles(&w), QStringList({"&File", "&Tools", "&Help"}));
  QVERIFY(drag_mode && w.drag_mode_action->isChecked());
  QVERIFY(edit_node_all_layers && w.all_layers_action->isChecked());
  QVERIFY(!operation_running && !w.make_part_pins_on_load && !w.help_process);
  // The font comes from the font directory; the factory settings are live.
  QVERIFY(vector_font.contains('A'));
  // Entry 27 holding its factory value shows that nothing stored has overridden it at start-up.
  QCOMPARE(settings_table[27].value, settings_table[27].factory);
  QCOMPARE(layer_table[7].key, QString("CopperTop"));
  // Nothing is written during start-up.
  QVERIFY(QSettings("Dunel", "Vimaro").allKeys().isEmpty());
  main_window = nullptr;
}

void test_start::stored_geometry_data()
{
  // The window opens inside the screen's available area, however far the store puts it.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // This place puts a 640-wide window flush against the right edge; the row that adds 100 expects
  // the window to be pulled back here.
  const QPoint far_right(area.right() + 1 - 640, area.top() + 40);
  const QPoint far_bottom(area.left() + 30, area.bottom() + 1 - 480);
  // The largest int is used as a place far beyond any screen in both directions.
  const int most = std::numeric_limits<int>::max();
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QPoint>("place");
  QTest::addColumn<bool>("maximized");
  QTest::addColumn<QRect>("opened");
  // A zero size means maximized, whatever position is stored.
  QTest::newRow("zero size with a position opens maximized")
      << QSize(0, 0) << QPoint(30, 40) << true << QRect();
  QTest::newRow("stored size opens at the stored position")
      << QSize(640, 480) << QPoint(30, 40) << false << QRect(30, 40, 640, 480);
  QTest::newRow("size past the screen") << QSize(30000, 30000) << QPoint(30, 40) << false << area;
  QTest::newRow("size past the screen's width only")
      << QSize(30000, 480) << QPoint(30, 40) << false << QRect(area.left(), 40, area.width(), 480);
  // 100 by 50 is raised to the window's minimum of 400 by 400.
  QTest::newRow("size below the window's least")
      << QSize(100, 50) << QPoint(30, 40) << false << QRect(30, 40, 400, 400);
  QTest::newRow("place far off to the top left")
      << QSize(640, 480) << QPoint(-most, -most) << false << QRect(area.topLeft(), QSize(640, 480));
  QTest::newRow("place far off to the bottom right")
      << QSize(640, 480) << QPoint(most, most) << false
      << QRect(area.bottomRight() - QPoint(639, 479), QSize(640, 480));
  QTest::newRow("partly past the right edge") << QSize(640, 480) << far_right + QPoint(100, 0)
                                              << false << QRect(far_right, QSize(640, 480));
  QTest::newRow("partly past the bottom edge") << QSize(640, 480) << far_bottom + QPoint(0, 100)
                                               << false << QRect(far_bottom, QSize(640, 480));
}

void test_start::stored_geometry()
{
  QFETCH(QSize, size);
  QFETCH(QPoint, place);
  QFETCH(bool, maximized);
  QFETCH(QRect, opened);
  {
    QSettings store("Dunel", "Vimaro");
    store.setValue("win_size", size);
    store.setValue("win_pos", place);
  }
  win_main w;
  QCOMPARE(bool(w.windowState() & Qt::WindowMaximized), maximized);
  // A maximized window's size and position depend on the screen, so they are compared only when
  // the window is not maximized.
  if (!maximized) {
    QCOMPARE(w.size(), opened.size());
    QCOMPARE(w.pos(), opened.topLeft());
  }
}

void test_start::unknown_unit_selects_first()
{
  // An unknown unit name falls back to unit 0, while thou selects unit 2.
  QSettings("Dunel", "Vimaro").setValue("measure_unit", "furlong");
  win_main a;
  QCOMPARE(int(measure_unit), 0);
  QSettings("Dunel", "Vimaro").setValue("measure_unit", "thou");
  win_main b;
  QCOMPARE(int(measure_unit), 2);
}

void test_start::exit_writes_window_keys_to_disk()
{
  QSettings("Dunel", "Vimaro").setValue("win_size", QSize(700, 500));
  {
    win_main w;
    // The stored 700 by 500 is replaced by the size the window has when it is destroyed at the end
    // of the scope.
    w.resize(720, 510);
  }
  const QString text = stored_settings_text();
  // The text is checked in the form it has on disk, so this shows the exit really wrote the new
  // size to the file.
  QVERIFY2(text.contains("win_size=@Size(720 510)"), qPrintable(text));
  QVERIFY(text.contains("win_pos="));
  QVERIFY(text.contains("win_state="));
  QVERIFY(!QSettings("Dunel", "Vimaro").value("win_state").toByteArray().isEmpty());
}

void test_start::maximized_exit_stores_zero_size()
{
  {
    // A first-run window opens maximized. Destroying it stores a zero size, which the next window
    // reads as maximized, as in the first geometry row.
    win_main w;
    w.show();
    QVERIFY(w.isMaximized());
  }
  QCOMPARE(QSettings("Dunel", "Vimaro").value("win_size").toSize(), QSize(0, 0));
  win_main again;
  QVERIFY(again.windowState() & Qt::WindowMaximized);
}

QTEST_MAIN(test_start)
#include "test_start.moc"
