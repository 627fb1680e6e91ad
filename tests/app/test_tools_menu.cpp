/*
 * Triggers each Tools menu action, found by its text, with a scripted dialog handler that records
 * the title and parent and then rejects. The checks require that the handler was used up, that the
 * title matches and that the main window is the parent.
 */
#include <QAction>
#include <QMenu>
#include <QtTest>

#include "app/prompt.h"
#include "window_fixture.h"

// The Tools menu opens each tool as a modal dialog of the main window.
class test_tools_menu : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  void opens_the_tool_data()
  {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::newRow("converter") << "Length unit converter"
                               << "Length Unit Converter";
    QTest::newRow("xml editor") << "XML editor"
                                << "XML Editor";
    QTest::newRow("char editor") << "Char editor"
                                 << "New[*] - Char Editor";
  }

  void opens_the_tool()
  {
    QFETCH(QString, action);
    QFETCH(QString, title);
    window_fixture f;
    QAction* chosen = nullptr;
    // If two actions share a text, the last one found is used.
    for (QAction* a : f.window->tools_menu->actions())
      if (a->text() == action)
        chosen = a;
    QVERIFY(chosen);
    QString shown;
    QWidget* parent = nullptr;
    // The handler returns Rejected, so the modal dialog ends as soon as it opens and trigger
    // returns.
    prompt_script_dialog([&](QDialog* d) {
      shown = d->windowTitle();
      parent = d->parentWidget();
      return int(QDialog::Rejected);
    });
    chosen->trigger();
    // No handler left over means the dialog really went through the script.
    QCOMPARE(prompt_script_pending(), 0);
    QCOMPARE(shown, title);
    QCOMPARE(parent, static_cast<QWidget*>(f.window));
  }
};

QTEST_MAIN(test_tools_menu)
#include "test_tools_menu.moc"
