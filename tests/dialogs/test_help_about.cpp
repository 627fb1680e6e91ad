/*
 * Checks the About dialog in both forms. With no parent, it runs as a self-closing splash without
 * buttons. With the main window as parent, it becomes an about box with an Ok button. The
 * animation tests stop the dialog's own timer and feed it timer events by hand, so the tick count
 * and first_cycle can be stepped exactly.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include "dialogs/win_help_about.h"
#include "window_fixture.h"

namespace {

void tick(win_help_about& d, int count)
{
  for (int i = 0; i < count; ++i) {
    // The event carries the id of the dialog's timer, as a real timeout would.
    QTimerEvent event(d.timer.timerId());
    QCoreApplication::sendEvent(&d, &event);
  }
}

} // namespace

// The about dialog as the start-up splash and as the about box.
class test_help_about : public QObject {
  Q_OBJECT

private slots:
  void init() { test_reset(); }
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  void splash_closes_itself_at_tick_30();
  void only_the_about_box_has_ok();
  void about_logo_waits_on_the_first_cycle_only();
  void frame_takes_the_maker_colour();
};

void test_help_about::splash_closes_itself_at_tick_30()
{
  set_program_paths();
  win_help_about d(nullptr, Qt::SplashScreen);
  // A safety net: a splash that never closes fails instead of hanging.
  QTimer::singleShot(10000, &d, &QDialog::reject);
  QElapsedTimer clock;
  clock.start();
  QCOMPARE(d.exec(), int(QDialog::Accepted));
  QCOMPARE(d.tick, 30);
  // The splash runs on the real timer, so reaching tick 30 takes at least 1.4 seconds.
  QVERIFY(clock.elapsed() >= 1400);
  QCOMPARE(d.windowTitle(), QString("About"));
  QCOMPARE(d.version_text, QString("Vimaro 1.4.0"));
  QCOMPARE(d.canvas_label->size(), QSize(400, 470));
}

void test_help_about::only_the_about_box_has_ok()
{
  {
    win_help_about splash(nullptr, Qt::SplashScreen);
    QVERIFY(!splash.ok_button);
    QVERIFY(splash.findChildren<QPushButton*>().isEmpty());
  }
  window_fixture f;
  // This uses the same SplashScreen flag as the splash above; only the parent differs, and the
  // parent is what brings the Ok button.
  win_help_about about(f.window, Qt::SplashScreen);
  QVERIFY(about.ok_button);
  QCOMPARE(about.ok_button->text(), QString("Ok"));
  about.show();
  about.ok_button->click();
  QCOMPARE(about.result(), int(QDialog::Accepted));
}

// The logo holds still for 20 ticks, then scrolls; after a full cycle it does not wait.
void test_help_about::about_logo_waits_on_the_first_cycle_only()
{
  window_fixture f;
  win_help_about about(f.window, Qt::SplashScreen);
  about.timer.stop();
  tick(about, 19);
  QVERIFY(about.first_cycle);
  tick(about, 1);
  QVERIFY(!about.first_cycle);
  // After the wait, the tick count runs on up to 1285; the next tick wraps it to 0, and
  // first_cycle stays false after the wrap.
  tick(about, 1285 - 20);
  QCOMPARE(about.tick, 1285);
  tick(about, 1);
  QCOMPARE(about.tick, 0);
  tick(about, 5);
  QCOMPARE(about.tick, 5);
  QVERIFY(!about.first_cycle);
}

void test_help_about::frame_takes_the_maker_colour()
{
  win_help_about d(nullptr, Qt::SplashScreen);
  d.timer.stop();
  tick(d, 1);
  const QImage canvas = d.canvas.toImage();
  QCOMPARE(d.background, QPixmap(":/Resources/dunel.png").toImage().pixelColor(1, 1));
  // The canvas is 400 by 470, so (399, 469) is its bottom-right pixel, which is filled with the
  // background colour.
  QCOMPARE(canvas.pixelColor(399, 469), d.background);
  QCOMPARE(d.palette().color(QPalette::Window), d.background.darker(150));
  QVERIFY(!d.canvas_label->pixmap(Qt::ReturnByValue).isNull());
}

QTEST_MAIN(test_help_about)
#include "test_help_about.moc"
