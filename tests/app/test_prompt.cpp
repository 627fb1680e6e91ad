/*
 * Checks the scripted prompt layer. Each row queues an answer, an Escape or nothing, asks one
 * prompt through the matching call, and then compares the returned text, the single log entry and
 * any reported fault. Faults are collected in the test object by the reporter that init installs
 * after every reset, so each case starts with an empty script and no faults. Dialog functions,
 * leftover answers and the begin and end of scripting get tests of their own.
 */
#include <QDialog>
#include <QTest>

#include "app/prompt.h"
#include "test_support.h"

namespace {

// This marker stands for a prompt that gave no answer, so a cancelled prompt is told apart from an
// accepted empty text.
QString cancelled()
{
  return "(cancel)";
}

// Asks one prompt of the given kind and gives its answer as text.
QString ask(const QString& kind)
{
  // Three buttons are offered. The rows show that Escape, an unscripted prompt and a wrong answer
  // all give the last argument, 1.
  if (kind == "choice")
    return QString::number(prompt_choice(nullptr, QMessageBox::Question, "Title", "Text",
                                         {"&Yes", "&No", "&Cancel"}, 0, 1));
  // Only Yes and No are offered; Escape, an unscripted prompt and a wrong answer all give the last
  // argument, No.
  if (kind == "message")
    return QString::number(prompt_message(nullptr, QMessageBox::Question, "Title", "Text",
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                                          QMessageBox::No));
  // A null name counts as cancel; the rows show that a queued empty name also comes back as
  // cancel.
  if (kind == "open") {
    const QString name = prompt_open_file_name(nullptr, "Open", "/start", "*.vmp");
    return name.isNull() ? cancelled() : name;
  }
  // The text and int prompts report acceptance through ok rather than through their value, which
  // lets an empty text still be a valid answer.
  bool ok = false;
  if (kind == "text") {
    const QString text = prompt_text(nullptr, "Title", "Label", "old", &ok);
    return ok ? text : cancelled();
  }
  if (kind == "int") {
    const int value = prompt_int(nullptr, "Title", "Label", 7, 0, 100, 1, &ok);
    return ok ? QString::number(value) : cancelled();
  }
  // Any other kind, here exec, runs a plain dialog whose title is what the unscripted fault
  // quotes.
  QDialog dialog;
  dialog.setWindowTitle("Dialog");
  return QString::number(prompt_exec(&dialog));
}

} // namespace

// The scripted answers: each kind takes only answers of its kind, and every fault of a
// script is reported instead of answered silently.
class test_prompt : public QObject {
  Q_OBJECT

  QStringList faults;

private slots:
  void cleanupTestCase() { test_reset(); }
  // The reset empties the script; the reporter then gathers faults here instead of letting them
  // pass silently.
  void init()
  {
    test_reset();
    faults.clear();
    prompt_script_report_faults([this](const QString& fault) { faults << fault; });
  }
  void cleanup() { test_done(); }

  void answer_data()
  {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("queued"); // "value", "escape" or "nothing"
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("fault"); // the start of the reported fault, if any
    const QVariant none;
    const QString yes = QString::number(QMessageBox::Yes);
    const QString no = QString::number(QMessageBox::No);
    const QString wrong = "got an answer of the wrong kind";
    QTest::newRow("choice by index") << "choice"
                                     << "value" << QVariant(2) << "2"
                                     << "";
    // Index 3 is past the three buttons (0 to 2), so it is reported and the prompt falls back to
    // its Escape answer.
    QTest::newRow("choice index past the buttons") << "choice"
                                                   << "value" << QVariant(3) << "1" << wrong;
    QTest::newRow("file name is no button") << "choice"
                                            << "value" << QVariant("a.vmp") << "1" << wrong;
    QTest::newRow("choice escape") << "choice"
                                   << "escape" << none << "1"
                                   << "";
    QTest::newRow("choice unscripted") << "choice"
                                       << "nothing" << none << "1"
                                       << "unscripted choice prompt \"Title\" (Text)";
    QTest::newRow("message offered button")
        << "message"
        << "value" << QVariant(int(QMessageBox::Yes)) << yes << "";
    // Save is a standard button but was not offered, so it counts as the wrong kind.
    QTest::newRow("message button not offered")
        << "message"
        << "value" << QVariant(int(QMessageBox::Save)) << no << wrong;
    QTest::newRow("button index is no standard button") << "message"
                                                        << "value" << QVariant(0) << no << wrong;
    QTest::newRow("message escape") << "message"
                                    << "escape" << none << no << "";
    QTest::newRow("message unscripted") << "message"
                                        << "nothing" << none << no << "unscripted message prompt";
    QTest::newRow("file name") << "open"
                               << "value" << QVariant("/p/a.vmp") << "/p/a.vmp"
                               << "";
    // An empty name cancels without any fault, unlike a value of the wrong type.
    QTest::newRow("empty name cancels") << "open"
                                        << "value" << QVariant("") << cancelled() << "";
    QTest::newRow("button is no file name") << "open"
                                            << "value" << QVariant(0) << cancelled() << wrong;
    QTest::newRow("open escape") << "open"
                                 << "escape" << none << cancelled() << "";
    QTest::newRow("open unscripted")
        << "open"
        << "nothing" << none << cancelled() << "unscripted open prompt \"Open\" (/start)";
    QTest::newRow("text") << "text"
                          << "value" << QVariant("new") << "new"
                          << "";
    QTest::newRow("empty text is a text") << "text"
                                          << "value" << QVariant("") << ""
                                          << "";
    // A queued invalid variant cancels a text prompt without a fault.
    QTest::newRow("no value cancels text") << "text"
                                           << "value" << none << cancelled() << "";
    QTest::newRow("number is no text") << "text"
                                       << "value" << QVariant(5) << cancelled() << wrong;
    QTest::newRow("int") << "int"
                         << "value" << QVariant(42) << "42"
                         << "";
    // A string of digits is not converted into an int answer.
    QTest::newRow("digits are no int") << "int"
                                       << "value" << QVariant("42") << cancelled() << wrong;
    QTest::newRow("int escape") << "int"
                                << "escape" << none << cancelled() << "";
    QTest::newRow("dialog result") << "exec"
                                   << "value" << QVariant(int(QDialog::Accepted)) << "1"
                                   << "";
    QTest::newRow("name is no dialog result") << "exec"
                                              << "value" << QVariant("x") << "0" << wrong;
    QTest::newRow("dialog unscripted") << "exec"
                                       << "nothing" << none << "0"
                                       << "unscripted exec prompt \"Dialog\"";
  }

  void answer()
  {
    QFETCH(QString, kind);
    QFETCH(QString, queued);
    QFETCH(QVariant, value);
    QFETCH(QString, answer);
    QFETCH(QString, fault);
    // When nothing is queued the prompt meets an empty script and runs unscripted.
    if (queued == "value")
      prompt_script_answer(value);
    else if (queued == "escape")
      prompt_script_escape();
    QCOMPARE(ask(kind), answer);
    QCOMPARE(prompt_script_log().size(), 1);
    QCOMPARE(prompt_script_log()[0].kind, kind);
    // The log marks an entry as scripted whenever something was queued, even an answer of the
    // wrong kind.
    QCOMPARE(prompt_script_log()[0].scripted, queued != "nothing");
    QCOMPARE(faults.size(), fault.isEmpty() ? 0 : 1);
    if (!fault.isEmpty())
      QVERIFY2(faults[0].contains(fault), qPrintable(faults[0]));
    // Every queued entry is used up by its prompt, including a wrong one.
    QCOMPARE(prompt_script_pending(), 0);
  }

  void dialog_function_fills_the_dialog()
  {
    // The dialog function receives the dialog itself, so it can change the dialog, and its return
    // value becomes the result of prompt_exec.
    prompt_script_dialog([](QDialog* d) {
      d->setObjectName("filled");
      return int(QDialog::Accepted);
    });
    QDialog dialog;
    QCOMPARE(prompt_exec(&dialog), int(QDialog::Accepted));
    QCOMPARE(dialog.objectName(), QString("filled"));
    // A dialog function queued for a choice prompt is the wrong kind, so it is reported and the
    // choice falls back to 1.
    prompt_script_dialog([](QDialog*) { return int(QDialog::Accepted); });
    QCOMPARE(ask("choice"), QString("1"));
    QCOMPARE(faults.size(), 1);
    QVERIFY(faults[0].endsWith("a dialog function"));
  }

  void unused_answers_are_listed()
  {
    prompt_script_answer(0);
    prompt_script_answer("b.vmp");
    prompt_script_escape();
    // The choice takes the first queued answer, 0; the other two stay pending in their order.
    QCOMPARE(ask("choice"), QString("0"));
    // Leftover answers are listed with their type and quoted value, and an Escape is listed by
    // name.
    QCOMPARE(prompt_script_unused(), QStringList({"QString \"b.vmp\"", "Escape"}));
    // A fresh script keeps reporting faults; only the end of scripting drops the report.
    prompt_script_begin();
    QVERIFY(prompt_script_unused().isEmpty());
    ask("open");
    QCOMPARE(faults.size(), 1);
    // Ending scripting drops the fault reporter, so after a new begin the unscripted open prompt
    // adds no fault.
    prompt_script_end();
    prompt_script_begin();
    ask("open");
    QCOMPARE(faults.size(), 1);
    test_reset();
  }
};

QTEST_MAIN(test_prompt)
#include "test_prompt.moc"
