/*
 * Tests the preview loader and renderer. load_preview_file reads a library footprint or symbol
 * into the shared preview view and scene, render_preview draws a part into a label, and a refused
 * file reports its reason through the prompt. init resets state, fills the layer and colour
 * tables, restores the settings defaults, copies them into the globals and loads a font, so every
 * test draws from the same starting point. The refusal tests write their text into the temporary
 * directory and check that the window's current view, scene, file type and tabs are the same
 * before and after.
 */
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "../files/design_texts.h"
#include "../files/file_fixtures.h"
#include "app/prompt.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "state/globals.h"
#include "test_support.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/preview_document.h"
#include "window_fixture.h"

namespace {

// Paths in the data rows are relative to the Library folder under the test runtime directory.
QString library_part(const QString& relative)
{
  return test_runtime_dir() + "/Library/" + relative;
}

// The share of the picture's pixels that differ from its corner, the background.
double drawn_share(const QPixmap& picture)
{
  const QImage image = picture.toImage();
  // The top-left pixel counts as the background. For example, a 100 x 100 picture with 300 pixels
  // unlike it gives 0.03.
  const QRgb background = image.pixel(0, 0);
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      drawn += image.pixel(x, y) != background;
  return double(drawn) / (image.width() * image.height());
}

} // namespace

class test_preview_document : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  QString file(const QString& name, const QByteArray& xml)
  {
    // Returns an empty path when the write fails, and the load under test then has nothing to
    // read.
    const QString path = dir.filePath(name);
    return write_design_file(path, xml) ? path : QString();
  }

private slots:
  void init()
  {
    test_reset();
    fill_layer_and_colour_tables();
    settings_restore_defaults();
    settings_to_globals();
    test_load_font();
  }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }

  void a_load_replaces_the_last_part_and_owns_its_objects_data()
  {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("is_schematic");
    QTest::newRow("footprints") << "PCB/ic/dip8.pff"
                                << "PCB/passive/r0805.pff" << false;
    QTest::newRow("symbols") << "SDT/discrete/resistor.ssf"
                             << "SDT/logic/quad_nand.ssf" << true;
  }

  void a_load_replaces_the_last_part_and_owns_its_objects()
  {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, is_schematic);
    // A symbol file's own file type must not leave the part without its objects.
    file_type = is_schematic ? file_symbol : file_footprint;
    // The second load must replace the first, so exactly one component is left afterwards.
    QVERIFY(load_preview_file(library_part(first), is_schematic));
    QVERIFY(load_preview_file(library_part(second), is_schematic));
    // The file type set before the loads must be the same after both of them.
    QCOMPARE(int(file_type), int(is_schematic ? file_symbol : file_footprint));
    QCOMPARE(preview_view->components.size(), 1);
    const myComponent* part = preview_view->components[0];
    QCOMPARE(part->value, QFileInfo(second).completeBaseName());
    QVERIFY(!part->objects.isEmpty());
    // Every object in the preview scene must belong to the one loaded part.
    for (const myObject* o : preview_scene->objects)
      QCOMPARE(o->owner, part);
    QVERIFY(preview_view->is_preview);
  }

  void a_picture_shows_the_part_and_an_empty_path_clears_it()
  {
    QLabel label;
    QVERIFY(render_preview(library_part("PCB/ic/dip8.pff"), &label, false));
    // The viewport inside the 300 x 300 view's frame.
    QCOMPARE(label.pixmap()->size(), preview_view->viewport()->size());
    // The picture is the viewport inside the view's frame, so it may be up to 4 pixels narrower
    // than preview_size.
    QVERIFY(preview_size().width() - label.pixmap()->width() <= 4);
    label.pixmap()->save(test_build_dir() + "/preview_dip8.png");
    // The reader zoomed to the part at the final viewport size: it fills the picture.
    QVERIFY2(drawn_share(*label.pixmap()) > 0.02,
             qPrintable(QString::number(drawn_share(*label.pixmap()))));

    QVERIFY(render_preview(library_part("SDT/logic/quad_nand.ssf"), &label, true));
    label.pixmap()->save(test_build_dir() + "/preview_quad_nand.png");
    QVERIFY(drawn_share(*label.pixmap()) > 0.01);

    // An empty path is refused, and it clears the label, the preview's components and its objects.
    QVERIFY(!render_preview(QString(), &label, true));
    QVERIFY(!label.pixmap() || label.pixmap()->isNull());
    QVERIFY(preview_view->components.isEmpty() && preview_scene->objects.isEmpty());
  }

  // A bad file or a file of the wrong kind is refused with the reason; the window's
  // documents stay as they were, with the same document, scene and file type current.
  void a_refused_file_leaves_the_project_alone_data()
  {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("is_schematic");
    QTest::addColumn<QString>("reason");
    // Cutting the text to its first 120 bytes makes the reader reach the end of the file while
    // elements are still open.
    QTest::newRow("corrupt footprint") << footprint_file_text(node_text(0, 0, 0)).left(120) << false
                                       << "The file ends before its elements are closed.";
    QTest::newRow("project file") << project_text(board_text("")) << false
                                  << "Unexpected vimaroproject";
    QTest::newRow("footprint as a symbol")
        << footprint_file_text("") << true << "Unexpected vimaropcbsymbol";
    // The preview reads under the project file type; the word follows the root read.
    QTest::newRow("empty symbol")
        << QByteArray("<vimaroschsymbol version=\"1.4.0\">\n</vimaroschsymbol>\n") << true
        << "The file holds no symbol.";
    QTest::newRow("empty footprint")
        << QByteArray("<vimaropcbsymbol version=\"1.4.0\">\n</vimaropcbsymbol>\n") << false
        << "The file holds no footprint.";
    QTest::newRow("symbol declaring an entity")
        << with_declarations(symbol_file_text(""), "<!ENTITY a \"x\">") << true
        << "The file declares its own entities, which design files never hold.";
  }

  void a_refused_file_leaves_the_project_alone()
  {
    QFETCH(QByteArray, xml);
    QFETCH(bool, is_schematic);
    QFETCH(QString, reason);
    QVERIFY(dir.isValid());
    window_fixture w;
    w.start_project();
    w.window->add_document(document_sheet, "Sheet1");
    w.window->add_document(document_board, "Board");
    // The sheet is made current, and its view and scene, the board view and the tab count are kept
    // so they can be compared after the refusal.
    w.window->change_document(0);
    myGraphicsView* sheet = current_view;
    myGraphicsScene* sheet_scene = current_scene;
    myGraphicsView* board = board_view;
    const int tabs = w.window->project_tabs->count();

    // The scripted Ok answers the single message the refusal shows. The log keeps that message's
    // text, which must end with the reason.
    prompt_script_answer(int(QMessageBox::Ok));
    QVERIFY(!load_preview_file(file("part.pff", xml), is_schematic));
    QCOMPARE(prompt_script_log().size(), 1);
    QVERIFY2(prompt_script_log()[0].text.endsWith(reason), qPrintable(prompt_script_log()[0].text));
    QCOMPARE(current_view, sheet);
    QCOMPARE(current_scene, sheet_scene);
    QCOMPARE(int(file_type), int(file_project));
    QCOMPARE(w.window->project_tabs->count(), tabs);
    QCOMPARE(board_view, board);
    QVERIFY(preview_view->components.isEmpty() && preview_scene->objects.isEmpty());
  }
};

QTEST_MAIN(test_preview_document)
#include "test_preview_document.moc"
