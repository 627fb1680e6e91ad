#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <QToolBar>

#include "app/win_main.h"
#include "data/font_char.h"
#include "data/settings_tables.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "test_support.h"
#include "window_fixture.h"

namespace {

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
  QCOMPARE(settings_table[27].value, settings_table[27].factory);
  QCOMPARE(layer_table[7].key, QString("CopperTop"));
  // Nothing is written during start-up.
  QVERIFY(QSettings("Dunel", "Vimaro").allKeys().isEmpty());
  main_window = nullptr;
}

void test_start::stored_geometry_data()
{
  QTest::addColumn<QSize>("size");
  QTest::addColumn<bool>("maximized");
  QTest::newRow("zero size with a position opens maximized") << QSize(0, 0) << true;
  QTest::newRow("stored size opens at the stored position") << QSize(640, 480) << false;
}

void test_start::stored_geometry()
{
  QFETCH(QSize, size);
  QFETCH(bool, maximized);
  {
    QSettings store("Dunel", "Vimaro");
    store.setValue("win_size", size);
    store.setValue("win_pos", QPoint(30, 40));
  }
  win_main w;
  QCOMPARE(bool(w.windowState() & Qt::WindowMaximized), maximized);
  if (!maximized) {
    QCOMPARE(w.size(), size);
    QCOMPARE(w.pos(), QPoint(30, 40));
  }
}

void test_start::unknown_unit_selects_first()
{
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
    w.resize(720, 510);
  }
  const QString text = stored_settings_text();
  QVERIFY2(text.contains("win_size=@Size(720 510)"), qPrintable(text));
  QVERIFY(text.contains("win_pos="));
  QVERIFY(text.contains("win_state="));
  QVERIFY(!QSettings("Dunel", "Vimaro").value("win_state").toByteArray().isEmpty());
}

void test_start::maximized_exit_stores_zero_size()
{
  {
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
