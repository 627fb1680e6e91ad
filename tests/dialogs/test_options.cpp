/*
 * Qt Test suite for win_options. Each test gets a fresh window_fixture, sets the globals
 * environment_language and y_axis_is_up, opens the dialog and checks what accept or reject leaves
 * in those globals and in app_settings.
 */
#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

#include "app/prompt.h"
#include "dialogs/win_options.h"
#include "state/globals.h"
#include "window_fixture.h"

// The language kept for the run and the Y axis direction kept in the settings store.
class test_options : public QObject {
  Q_OBJECT

private slots:
  // A new main window for each test, deleted in cleanup, so restart and the options action act on
  // their own window.
  void init() { fixture = new window_fixture; }
  void cleanup();
  void cleanupTestCase() { test_reset(); }
  void opens_on_the_current_choices_data();
  void opens_on_the_current_choices();
  void axis_choice_survives_a_restart();
  void language_is_not_stored();
  void cancel_changes_nothing();
  void slot_opens_the_dialog();

private:
  window_fixture* fixture = nullptr;
};

void test_options::cleanup()
{
  // test_done runs while the window still exists; the fixture is deleted afterwards.
  test_done();
  delete fixture;
}

void test_options::opens_on_the_current_choices_data()
{
  QTest::addColumn<QString>("language");
  QTest::addColumn<bool>("up");
  QTest::addColumn<QString>("shown");
  QTest::newRow("English, up") << "English" << true << "English";
  QTest::newRow("English, down") << "English" << false << "English";
  // Only an exact, case-sensitive match is shown. Otherwise the combo shows nothing, and accept
  // stores the empty text.
  QTest::newRow("unknown language") << "Deutsch" << true << "";
  QTest::newRow("case differs") << "english" << false << "";
}

void test_options::opens_on_the_current_choices()
{
  QFETCH(QString, language);
  QFETCH(bool, up);
  QFETCH(QString, shown);
  environment_language = language;
  y_axis_is_up = up;
  win_options d(nullptr, Qt::Dialog);
  QCOMPARE(d.windowTitle(), QString("Options"));
  QCOMPARE(d.language_combo->count(), 1);
  QCOMPARE(d.language_combo->currentText(), shown);
  QCOMPARE(d.up_radio->isChecked(), up);
  QCOMPARE(d.down_radio->isChecked(), !up);
  d.accept();
  QCOMPARE(environment_language, shown);
  QCOMPARE(y_axis_is_up, up);
}

void test_options::axis_choice_survives_a_restart()
{
  // Axis up is the starting state. The dialog is scoped so it is gone before the restart, and the
  // down choice must then be read back from the store.
  QVERIFY(y_axis_is_up);
  {
    win_options d(nullptr, Qt::Dialog);
    d.down_radio->setChecked(true);
    d.accept();
  }
  QVERIFY(!y_axis_is_up);
  fixture->restart();
  QVERIFY(!y_axis_is_up);
}

void test_options::language_is_not_stored()
{
  environment_language = "Deutsch";
  win_options d(nullptr, Qt::Dialog);
  d.accept();
  QCOMPARE(environment_language, QString());
  // The "unset" default shows whether accept wrote a language key at all.
  QCOMPARE(app_settings->value("environment_language", "unset").toString(), QString("unset"));
}

void test_options::cancel_changes_nothing()
{
  environment_language = "Deutsch";
  win_options d(nullptr, Qt::Dialog);
  d.language_combo->setCurrentIndex(0);
  d.down_radio->setChecked(true);
  // Reject leaves both globals and the store untouched, even after the widgets changed.
  d.reject();
  QCOMPARE(environment_language, QString("Deutsch"));
  QVERIFY(y_axis_is_up);
  QVERIFY(!app_settings->contains("y_axis_is_up"));
}

void test_options::slot_opens_the_dialog()
{
  QString title;
  QWidget* parent = nullptr;
  prompt_script_dialog([&](QDialog* d) {
    title = d->windowTitle();
    parent = d->parentWidget();
    // Choosing down inside the handler shows that the slot applies the choice once the dialog
    // returns Accepted.
    static_cast<win_options*>(d)->down_radio->setChecked(true);
    d->accept();
    return int(QDialog::Accepted);
  });
  fixture->window->options_action->trigger();
  QCOMPARE(title, QString("Options"));
  QCOMPARE(parent, fixture->window);
  QVERIFY(!y_axis_is_up);
}

QTEST_MAIN(test_options)
#include "test_options.moc"
