/*
 * Checks that the pictures compiled into the program's Qt resources load as images, and that every
 * resource path the program's sources name resolves. A hand-kept name list feeds a data-driven
 * test that loads each name under ":/Resources/", and the about-box test holds picture sizes
 * against fixed canvas bounds. The source scan reads every .cpp and .h file line by line, pulls
 * out string literals, reports those that fail to load, and sums the names it checked across all
 * files through one shared counter.
 */
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTextStream>
#include <QtTest>

#include <algorithm>

// Every compiled-in picture the program names, and every one its sources ask for.
class test_resources : public QObject {
  Q_OBJECT

private slots:
  void named_pictures_data();
  void named_pictures();
  void window_icon();
  void about_pictures_fit_the_canvas();
  void sources_ask_only_for_compiled_pictures();
};

void test_resources::named_pictures_data()
{
  QTest::addColumn<QString>("name");
  const char* names[] = {
      "add.png",
      "arrow_down.png",
      "arrow_redo.png",
      "arrow_undo.png",
      "arrow_up.png",
      "board.png",
      "chart_line.png",
      "chart_line2.png",
      "chip.png",
      "cog.png",
      "color_swatch.png",
      "cursor_blue.png",
      "cursor_red.png",
      "cut.png",
      "delete.png",
      "disk.png",
      "draw_circle.png",
      "draw_polygon.png",
      "draw_polyline.png",
      "draw_rect.png",
      "drc.png",
      "dunel.png",
      "email.png",
      "error.png",
      "eye.png",
      "find.png",
      "flag_blue.png",
      "folder.png",
      "folder_explore.png",
      "folder_page_white.png",
      "font.png",
      "grid.png",
      "ground_plane.png",
      "hand.png",
      "house.png",
      "information.png",
      "keyboard.png",
      "landscape.png",
      "lightning.png",
      "magnifier.png",
      "magnifier_all.png",
      "manual.png",
      "mode_draw.png",
      "mode_erase.png",
      "pad.png",
      "page_copy.png",
      "page_paste.png",
      "page_white.png",
      "pdf.png",
      "pen.png",
      "pin_b.png",
      "pin_l.png",
      "pin_r.png",
      "pin_t.png",
      "port_b.png",
      "port_l.png",
      "port_r.png",
      "port_t.png",
      "portrait.png",
      "power.png",
      "printer.png",
      "ruler.png",
      "schematic.png",
      "script.png",
      "set_origin.png",
      "shape_flip_horizontal.png",
      "shape_flip_vertical.png",
      "shape_rotate_anticlockwise.png",
      "shape_rotate_clockwise.png",
      "style.png",
      "style_edit.png",
      "tag_blue.png",
      "textbold.png",
      "textcenter.png",
      "textfield_rename.png",
      "textitalic.png",
      "textjustify.png",
      "textleft.png",
      "textright.png",
      "textunder.png",
      "vimaro.png",
      "vimaro_logo.png",
      "warning.png",
      "wand.png",
      "wire.png",
      "wrench.png",
  };
  // Each name is its own data row, so a failure reports the missing picture by name.
  for (const char* name : names)
    QTest::newRow(name) << QString::fromLatin1(name);
}

void test_resources::named_pictures()
{
  QFETCH(QString, name);
  // The image is null both when no such resource exists and when its bytes do not decode, so the
  // message covers both cases.
  const QImage image(":/Resources/" + name);
  QVERIFY2(!image.isNull(), qPrintable(name + " is not compiled in or is no picture"));
}

void test_resources::window_icon()
{
  // The icon lies at the resource root, not under ":/Resources/".
  QVERIFY(!QImage(":/Vimaro.ico").isNull());
}

// The about box uses the logo's top-left 300 x 175 pixels, puts the maker picture at
// (181, 359) of its 400 x 470 canvas and takes its frame colour from that picture's
// pixel (1, 1).
void test_resources::about_pictures_fit_the_canvas()
{
  const QImage product(":/Resources/vimaro.png");
  const QImage logo(":/Resources/vimaro_logo.png");
  const QImage maker(":/Resources/dunel.png");
  QVERIFY(product.width() <= 400 && product.height() <= 470);
  QVERIFY(logo.width() >= 300 && logo.height() >= 175);
  // For example, a maker picture 219 x 111 pixels reaches exactly 400 x 470; one more pixel in
  // either direction fails.
  QVERIFY(181 + maker.width() <= 400 && 359 + maker.height() <= 470);
  // The frame colour taken from this pixel must be fully opaque.
  QCOMPARE(maker.pixelColor(1, 1).alpha(), 255);
}

namespace {

bool loads(const QString& path)
{
  return !QImage(path).isNull();
}

// The resource names one source file asks for that do not load, as "file:line: name".
// A literal ":/dir/" is a prefix the code completes with names given as bare "name.png"
// literals in the same file; each such name must load under one of the file's prefixes.
QStringList unresolved_names(const QString& path, int* found)
{
  // Matches only quoted text with no backslash or quote inside it.
  static const QRegularExpression literal(QStringLiteral("\"([^\"\\\\]*)\""));
  // For example, "chip.png" matches, but "icons/chip.png" and "chip.svg" do not.
  static const QRegularExpression bare_name(QStringLiteral("^[A-Za-z0-9_]+\\.(png|ico)$"));
  QStringList missing;
  QStringList prefixes;
  QStringList bare_names;
  QFile file(path);
  // An unreadable file gives one entry and adds nothing to the count.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return {path + ": unreadable"};
  QTextStream in(&file);
  for (int line = 1; !in.atEnd(); ++line) {
    const QString where = QStringLiteral("%1:%2: ").arg(path).arg(line);
    auto matches = literal.globalMatch(in.readLine());
    while (matches.hasNext()) {
      const QString text = matches.next().captured(1);
      // For example, ":/Resources/" is a prefix, and it must itself exist as a resource directory.
      if (text.startsWith(":/") && text.endsWith('/')) {
        prefixes << text;
        if (!QFileInfo(text).isDir())
          missing << where + text;
      } else if (text.startsWith(":/")) {
        ++*found;
        if (!loads(text))
          missing << where + text;
      } else if (bare_name.match(text).hasMatch()) {
        // Bare names are resolved only after the whole file has been read, because a prefix may
        // appear below the name that uses it.
        bare_names << where + text;
      }
    }
  }
  for (const QString& entry : qAsConst(bare_names)) {
    // In a file with no prefix literal, bare names are neither checked nor counted.
    if (prefixes.isEmpty())
      break;
    ++*found;
    // Takes the text after the last ": " in "file:line: name", which gives back the bare name.
    const QString name = entry.section(": ", -1);
    // Loading under any one of the prefixes is enough.
    if (std::none_of(prefixes.begin(), prefixes.end(),
                     [&](const QString& prefix) { return loads(prefix + name); }))
      missing << entry;
  }
  return missing;
}

} // namespace

void test_resources::sources_ask_only_for_compiled_pictures()
{
  QStringList missing;
  int found = 0;
  // The build must define VIMARO_SOURCE_DIR as a string literal, because it is joined to "/src" at
  // compile time.
  QDirIterator it(QStringLiteral(VIMARO_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    missing += unresolved_names(it.next(), &found);
  // The count is printed so that a scan that found nothing shows as 0 instead of passing quietly.
  qInfo("%d resource names in the sources", found);
  QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
}

QTEST_GUILESS_MAIN(test_resources)
#include "test_resources.moc"
