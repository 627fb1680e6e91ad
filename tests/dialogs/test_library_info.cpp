/*
 * Checks the Library Info dialog. Three disabled edits show the symbol, footprint and font
 * directories with native separators. Three tool buttons open those directories as file URLs. A
 * url_catcher, installed as the file-scheme handler of QDesktopServices, records each URL so the
 * system browser is never launched.
 */
#include <QDesktopServices>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include "dialogs/win_library_info.h"
#include "state/globals.h"
#include "test_support.h"

namespace {

// Stands in for the system's file browser.
class url_catcher : public QObject {
  Q_OBJECT

public:
  // Each URL passed to open, in arrival order.
  QList<QUrl> opened;

public slots:
  // QDesktopServices calls the handler by slot name with the URL, so open must stay a slot taking
  // a QUrl.
  void open(const QUrl& url) { opened << url; }
};

} // namespace

// The library directories shown read-only and opened in the file browser.
class test_library_info : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  void edits_show_native_paths_disabled();
  void buttons_open_local_urls_data();
  void buttons_open_local_urls();
  void ok_and_cancel_close_data();
  void ok_and_cancel_close();
};

void test_library_info::init()
{
  test_reset();
  // The paths hold a blank, a hash, a percent sign and a question mark, all characters with
  // meaning in URLs. They must be encoded for the path to come back intact from toLocalFile.
  symbol_directory = "/home/u/My Library#1/SDT";
  footprint_directory = "/home/u/100%/PCB?";
  font_directory = "/opt/vimaro/Internal_Vector_Font";
}

void test_library_info::edits_show_native_paths_disabled()
{
  win_library_info d(nullptr, Qt::Dialog);
  QCOMPARE(d.windowTitle(), QString("Library Info"));
  QCOMPARE(d.ssf_edit->text(), QDir::toNativeSeparators(symbol_directory));
  QCOMPARE(d.pff_edit->text(), QDir::toNativeSeparators(footprint_directory));
  QCOMPARE(d.ivf_edit->text(), QDir::toNativeSeparators(font_directory));
  for (const QLineEdit* e : {d.ssf_edit, d.pff_edit, d.ivf_edit})
    QVERIFY(!e->isEnabled());
}

void test_library_info::buttons_open_local_urls_data()
{
  QTest::addColumn<int>("button");
  QTest::addColumn<QString>("directory");
  QTest::newRow("symbols, blank and hash") << 0 << "/home/u/My Library#1/SDT";
  QTest::newRow("footprints, percent and question mark") << 1 << "/home/u/100%/PCB?";
  QTest::newRow("font") << 2 << "/opt/vimaro/Internal_Vector_Font";
}

// The handler gets a file URL naming exactly the directory.
void test_library_info::buttons_open_local_urls()
{
  QFETCH(int, button);
  QFETCH(QString, directory);
  win_library_info d(nullptr, Qt::Dialog);
  url_catcher catcher;
  QDesktopServices::setUrlHandler("file", &catcher, "open");
  // The tool buttons are taken in child order: 0 for symbols, 1 for footprints, 2 for the font.
  d.findChildren<QToolButton*>().at(button)->click();
  // The handler is removed right away, so no later code hands file URLs to this catcher once it is
  // gone.
  QDesktopServices::unsetUrlHandler("file");
  QCOMPARE(catcher.opened.size(), 1);
  const QUrl url = catcher.opened[0];
  QVERIFY(url.isLocalFile());
  QCOMPARE(url.toLocalFile(), directory);
  QCOMPARE(url.scheme(), QString("file"));
  QVERIFY(!url.toString(QUrl::FullyEncoded).startsWith("file:////"));
}

void test_library_info::ok_and_cancel_close_data()
{
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("result");
  QTest::newRow("ok") << "Ok" << int(QDialog::Accepted);
  QTest::newRow("cancel") << "Cancel" << int(QDialog::Rejected);
}

void test_library_info::ok_and_cancel_close()
{
  QFETCH(QString, button);
  QFETCH(int, result);
  win_library_info d(nullptr, Qt::Dialog);
  d.show();
  // Buttons are matched by their text, Ok or Cancel.
  for (QPushButton* b : d.findChildren<QPushButton*>())
    if (b->text() == button)
      b->click();
  QVERIFY(!d.isVisible());
  QCOMPARE(d.result(), result);
}

QTEST_MAIN(test_library_info)
#include "test_library_info.moc"
