/*
 * Renders views of document fixtures into images and checks pixel colours: the content of a
 * schematic sheet and a board, the page and frame, filled (gerber) and outline (draft) pad modes,
 * grid dot density and its cutoff, origin axes, preview views, the background for each document
 * kind, painting a view that is not current, selection colours, and the marks for node and pad
 * editing. The small helpers count exact colour matches or look in a 3 x 3 neighbourhood, and
 * table and layer read the colour tables that some tests change. init resets the globals and loads
 * factory settings and the font before each test.
 */
#include <QtTest>

#include "data/font_char.h"
#include "document_fixtures.h"
#include "paint_canvas.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "test_support.h"

namespace {

const QSize viewport_size(400, 300);

// Counts pixels that exactly match the colour over the whole image; any blended edge pixel does
// not count.
int count_colour(const QImage& image, const QColor& colour)
{
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      n += image.pixelColor(x, y) == colour ? 1 : 0;
  return n;
}

int count_in_row(const QImage& image, int y, const QColor& colour)
{
  int n = 0;
  for (int x = 0; x < image.width(); ++x)
    n += image.pixelColor(x, y) == colour ? 1 : 0;
  return n;
}

// The colour is within one pixel of the point, for outlines that may fall either side.
bool near(const QImage& image, const myGraphicsView& v, QPoint scene, const QColor& colour)
{
  const QPoint c = v.mapFromScene(scene);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (image.pixelColor(c + QPoint(dx, dy)) == colour)
        return true;
  return false;
}

QColor table(int row)
{
  return colour_table[row].colour;
}

QColor layer(int l)
{
  return layer_table[l].colour;
}

} // namespace

class test_view_paint : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  void init()
  {
    test_reset();
    load_factory_settings();
    test_load_font();
    // With no font loaded, a single-stroke '?' glyph is added so that text still paints something.
    if (vector_font.isEmpty())
      add_test_glyph('?', 8, {{0, 0, 6, -10}});
    file_type = file_project;
  }

  void sheet_fixture()
  {
    view_fixture f(true);
    const sheet_document doc(f);
    const QImage image = render_view(f.view, 0.004, {0, 0}, {1200, 800});
    // The image is saved to the build directory for inspection; the checks do not read it.
    image.save(test_build_dir() + "/paint_sheet.png");
    QCOMPARE(pixel_at(image, f.view, {0, 60000}), table(colour_sch_page));
    QCOMPARE(pixel_at(image, f.view, doc.wire_middle), layer(layer_wire));
    QCOMPARE(pixel_at(image, f.view, doc.body_left_edge), layer(layer_normal));
    QCOMPARE(pixel_at(image, f.view, doc.general_port + QPoint(-2500, -3000)), layer(layer_wire));
    QCOMPARE(pixel_at(image, f.view, doc.plus_power + QPoint(4000, -2500)), layer(layer_wire));

    // Junction marks keep the colour of the last layer painted, Normal's.
    const QColor mark = layer(layer_normal);
    auto offset = [&](QPoint at, int dx, int dy) {
      return image.pixelColor(f.view.mapFromScene(at) + QPoint(dx, dy));
    };
    // The dots are round, 16 pixels across.
    QCOMPARE(offset(doc.junction, 5, 5), mark);
    QCOMPARE(offset(doc.pin_with_two_wires, 5, 5), mark);
    QCOMPARE(offset(doc.pin_with_one_wire, 5, 5), table(colour_sch_page));
    // The open end's cross reaches 2 pixels along the diagonals, past the 4-pixel wire.
    QCOMPARE(offset(doc.open_end, 2, 2), mark);
    // (2, -3) is off both diagonals and outside the 4-pixel wire; the point 10000 units to the
    // left is on the bare wire, which has no cross.
    QCOMPARE(offset(doc.open_end, 2, -3), table(colour_sch_page));
    QCOMPARE(offset(doc.open_end + QPoint(-10000, 0), 2, 2), table(colour_sch_page));
  }

  void sheet_page_and_frame()
  {
    view_fixture f(true);
    const QImage image = render_view(f.view, 0.0005, {0, 0}, {800, 600});
    QCOMPARE(pixel_at(image, f.view, {0, 0}), table(colour_sch_page));
    QCOMPARE(pixel_at(image, f.view, {0, 500000}), table(colour_sch_background));
    QCOMPARE(pixel_at(image, f.view, {700000, 0}), table(colour_sch_background));
    // At scale 0.0005 the frame's left edge is a thin line, so near allows it to fall one pixel
    // off the mapped point.
    QVERIFY(near(image, f.view, {39370 - 1169289 / 2, 0}, layer(layer_frame)));
  }

  void board_fixture_gerber_mode()
  {
    view_fixture f(false);
    const board_document doc(f);
    // Filled pads and vias are the gerber-like mode; draft mode below shows outlines only.
    PCB_pad_via_filled = true;
    PCB_grid_visible = false;
    const QImage image = render_view(f.view, 0.01, {0, 0}, {1200, 800});
    image.save(test_build_dir() + "/paint_board_gerber.png");
    const QColor top = layer(layer_copper_top);
    const QColor bottom = layer(layer_copper_bottom);
    const QColor background = table(colour_pcb_background);
    // Through pads show the top layer, painted last, around their holes.
    for (const QPoint& p : {doc.round_through, doc.rect_through, doc.rounded_through}) {
      // For each through pad, 2200 units out from the centre is the top-layer ring, and the centre
      // and +1000 fall in the hole.
      QCOMPARE(pixel_at(image, f.view, p + QPoint(-2200, 0)), top);
      QCOMPARE(pixel_at(image, f.view, p), background);
      QCOMPARE(pixel_at(image, f.view, p + QPoint(1000, 0)), background);
    }
    QCOMPARE(pixel_at(image, f.view, doc.rect_top + QPoint(1500, 2500)), top);
    QCOMPARE(pixel_at(image, f.view, doc.rect_top), top);
    QCOMPARE(pixel_at(image, f.view, doc.rounded_bottom), bottom);
    QCOMPARE(pixel_at(image, f.view, doc.round_top), top);
    QCOMPARE(pixel_at(image, f.view, doc.via), background);
    QCOMPARE(pixel_at(image, f.view, doc.via + QPoint(0, 1600)), top);
    QCOMPARE(pixel_at(image, f.view, doc.top_track_middle), top);
    QCOMPARE(pixel_at(image, f.view, doc.bottom_track_middle), bottom);
    QCOMPARE(pixel_at(image, f.view, doc.crossing), top);
    QCOMPARE(pixel_at(image, f.view, doc.polygon_middle), top);
    // The stale ground plane is a dotted outline on the bottom layer.
    const int edge = f.view.mapFromScene(QPoint(0, -32000)).y();
    const int dots = count_in_row(image, edge, bottom);
    QVERIFY(dots > 100);
    QVERIFY(dots < 1000);
  }

  void board_fixture_draft_mode()
  {
    view_fixture f(false);
    const board_document doc(f);
    PCB_pad_via_filled = false;
    PCB_grid_visible = false;
    const QImage image = render_view(f.view, 0.01, {0, 0}, {1200, 800});
    image.save(test_build_dir() + "/paint_board_draft.png");
    const QColor top = layer(layer_copper_top);
    const QColor bottom = layer(layer_copper_bottom);
    const QColor background = table(colour_pcb_background);
    QVERIFY(near(image, f.view, doc.round_through + QPoint(-3000, 0), table(colour_pad_through)));
    // In draft mode the ring is only an outline in the pad colour; the filled ring seen in gerber
    // mode at -2200 is background here.
    QCOMPARE(pixel_at(image, f.view, doc.round_through + QPoint(-2200, 0)), background);
    QCOMPARE(pixel_at(image, f.view, doc.rounded_through), background);
    QVERIFY(near(image, f.view, doc.rect_top + QPoint(-2000, 0), table(colour_pad_top)));
    QVERIFY(near(image, f.view, doc.rounded_bottom + QPoint(0, -2000), table(colour_pad_bottom)));
    QVERIFY(near(image, f.view, doc.via + QPoint(0, -2000), table(colour_via)));
    QCOMPARE(pixel_at(image, f.view, doc.top_track_middle), top);
    QCOMPARE(pixel_at(image, f.view, doc.bottom_track_middle), bottom);
    // The copper layers show through each other.
    QCOMPARE(pixel_at(image, f.view, doc.crossing), QColor(255, 255, 0));
  }

  void grid_dots_only_when_wider_than_10_pixels_data()
  {
    QTest::addColumn<bool>("schematic");
    QTest::addColumn<int>("file");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("dots");
    // Boards step 5000 (50 thou), symbol files 10000.
    QTest::newRow("board, 50 pixels") << false << int(file_project) << true << 0.01 << true;
    QTest::newRow("board, 10.5 pixels") << false << int(file_project) << true << 0.0021 << true;
    QTest::newRow("board, 10 pixels") << false << int(file_project) << true << 0.002 << false;
    QTest::newRow("board, grid hidden") << false << int(file_project) << false << 0.01 << false;
    QTest::newRow("footprint") << false << int(file_footprint) << true << 0.01 << true;
    // The symbol rows draw dots with PCB_grid_visible false, and a project sheet draws none with
    // it true, so that setting only governs boards and footprints.
    QTest::newRow("symbol, 11 pixels") << true << int(file_symbol) << false << 0.0011 << true;
    QTest::newRow("symbol, 10 pixels") << true << int(file_symbol) << false << 0.001 << false;
    QTest::newRow("project sheet") << true << int(file_project) << true << 0.01 << false;
  }
  void grid_dots_only_when_wider_than_10_pixels()
  {
    QFETCH(bool, schematic);
    QFETCH(int, file);
    QFETCH(bool, visible);
    QFETCH(double, scale);
    QFETCH(bool, dots);
    file_type = quint8(file);
    PCB_grid_visible = visible;
    view_fixture f(schematic);
    // Library files also draw their origin axes: keep them out of the picture.
    f.view.origin = QPoint(1000000, 1000000);
    const double step = schematic ? 10000 : 5000;
    const QImage image = render_view(f.view, scale, {0, 0}, viewport_size);
    const QColor grid = table(schematic ? colour_sch_grid : colour_pcb_grid);
    const int count = count_colour(image, grid);
    if (!dots) {
      QCOMPARE(count, 0);
      return;
    }
    const double pixels = step * scale;
    // At 50 pixels a step, 400 / 50 x 300 / 50 = 8 x 6 = 48 dots; the 0.8..1.3 band allows for
    // dots at the edges of the view.
    const int expected = int((400 / pixels) * (300 / pixels));
    QVERIFY2(count >= expected * 0.8 && count <= expected * 1.3,
             qPrintable(QString("%1 dots, about %2 expected").arg(count).arg(expected)));
    // A dot must fall within one pixel of scene (step, step), so the grid is aligned to the scene
    // origin and not just the right density.
    const QPoint on_grid = f.view.mapFromScene(QPointF(step, step));
    bool found = false;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        found = found || image.pixelColor(on_grid + QPoint(dx, dy)) == grid;
    QVERIFY(found);
  }

  // A step past the canvas draws no dots instead of counting past the int range.
  void grid_past_the_canvas_draws_no_dots()
  {
    file_type = file_project;
    PCB_grid_visible = true;
    PCB_grid_thou = false;
    // A step of 1000000 units is 10000 pixels at this scale, far larger than the 400 x 300 canvas.
    PCB_grid_size = 1000000;
    view_fixture f(false);
    const QImage image = render_view(f.view, 0.01, {0, 0}, viewport_size);
    QCOMPARE(count_colour(image, table(colour_pcb_grid)), 0);
  }

  void origin_axes_data()
  {
    QTest::addColumn<int>("file");
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("axes");
    // Footprints always show the axes; a project board shows them only while the set-origin tool
    // is active.
    QTest::newRow("footprint") << int(file_footprint) << int(tool_select) << true;
    QTest::newRow("project board") << int(file_project) << int(tool_select) << false;
    QTest::newRow("project board, setting the origin")
        << int(file_project) << int(tool_set_origin) << true;
  }
  void origin_axes()
  {
    QFETCH(int, file);
    QFETCH(int, tool);
    QFETCH(bool, axes);
    file_type = quint8(file);
    PCB_grid_visible = false;
    view_fixture f(false);
    f.view.tool = char(tool);
    f.view.origin = QPoint(3000, -2000);
    const QImage image = render_view(f.view, 0.01, {0, 0}, viewport_size);
    const QPoint o = f.view.mapFromScene(QPoint(3000, -2000));
    const QColor grid = table(colour_pcb_grid);
    int vertical = 0;
    for (int y = 0; y < image.height(); ++y)
      vertical += image.pixelColor(o.x(), y) == grid ? 1 : 0;
    if (!axes) {
      QCOMPARE(count_colour(image, grid), 0);
      return;
    }
    // Dashed: most of the row and the column, not all.
    QVERIFY(count_in_row(image, o.y(), grid) > 200);
    QVERIFY(count_in_row(image, o.y(), grid) < 400);
    QVERIFY(vertical > 150);
    QVERIFY(vertical < 300);
  }

  void preview_paints_objects_only()
  {
    view_fixture f(false);
    // The origin and set-origin tool would draw axes in a normal view; a preview must draw only
    // the track and no axes or grid.
    f.view.is_preview = true;
    record_builder b(f.view);
    b.track(-10000, 0, 10000, 0, 1000);
    f.view.origin = QPoint(0, 5000);
    f.view.tool = tool_set_origin;
    const QImage image = render_view(f.view, 0.01, {0, 0}, viewport_size);
    QCOMPARE(pixel_at(image, f.view, {0, 0}), layer(layer_copper_top));
    QCOMPARE(count_colour(image, table(colour_pcb_grid)), 0);
  }

  void background_by_document_kind_data()
  {
    QTest::addColumn<bool>("schematic");
    QTest::addColumn<int>("file");
    QTest::addColumn<int>("colour");
    QTest::newRow("symbol file") << true << int(file_symbol) << int(colour_sch_page);
    QTest::newRow("board") << false << int(file_project) << int(colour_pcb_background);
    QTest::newRow("footprint file") << false << int(file_footprint) << int(colour_pcb_background);
  }
  void background_by_document_kind()
  {
    QFETCH(bool, schematic);
    QFETCH(int, file);
    QFETCH(int, colour);
    file_type = quint8(file);
    PCB_grid_visible = false;
    view_fixture f(schematic);
    f.view.origin = QPoint(1000000, 1000000);
    // With the background colour replaced, the view far zoomed out and the origin moved away,
    // every one of the 400 x 300 pixels must be that colour, so nothing else paints.
    colour_table[colour].colour = QColor(10, 20, 30);
    const QImage image = render_view(f.view, 0.001, {0, 0}, viewport_size);
    QCOMPARE(count_colour(image, QColor(10, 20, 30)), 400 * 300);
  }

  void view_paints_its_own_document_when_another_is_current()
  {
    view_fixture shown(false);
    record_builder(shown.view).track(-10000, 10000, 10000, 10000, 1000);
    // The globals point at another document, as while the preview loads.
    view_fixture other(false);
    record_builder(other.view).track(-10000, 0, 10000, 0, 1000);
    other.view.ratsnest_dirty = true;
    const QImage image = render_view(shown.view, 0.01, {0, 0}, viewport_size);
    // Only the shown view's track at y 10000 paints; the other document's track at y 0 does not,
    // and rendering leaves the globals and the other view's ratsnest_dirty flag as they were.
    QCOMPARE(pixel_at(image, shown.view, {1000, 10000}), layer(layer_copper_top));
    QCOMPARE(pixel_at(image, shown.view, {1000, 0}), table(colour_pcb_background));
    QCOMPARE(current_view, &other.view);
    QCOMPARE(current_scene, &other.scene);
    QVERIFY(other.view.ratsnest_dirty);
  }

  void selection_colour_set_by_background()
  {
    view_fixture f(false);
    colour_table[colour_pcb_selection].colour = QColor(200, 100, 50);
    record_builder b(f.view);
    b.track(-10000, 0, 10000, 0, 1000)->selected = true;
    const QImage image = render_view(f.view, 0.01, {0, 0}, viewport_size);
    QCOMPARE(selection_colour, QColor(200, 100, 50));
    // The inverse is 255 minus each channel: 255 - 200 = 55, 255 - 100 = 155, 255 - 50 = 205. The
    // translucent colour keeps the RGB values at alpha 128.
    QCOMPARE(selection_colour_inverse, QColor(55, 155, 205));
    QCOMPARE(selection_colour_translucent, QColor(200, 100, 50, 128));
    QCOMPARE(pixel_at(image, f.view, {0, 0}), QColor(200, 100, 50));
  }

  void node_editing_marks_the_node()
  {
    view_fixture f(false);
    PCB_grid_visible = false;
    record_builder b(f.view);
    myObject* track = b.track(-10000, 0, 10000, 0, 1000);
    f.view.tool = tool_edit_node;
    f.view.edit_wire = track;
    f.view.edit_wire_node = track->node2;
    // The ring is drawn at node2 (10000, 0) moved by the drag offset, so it centres on (10000,
    // 5000).
    drag_offset = QPoint(0, 5000);
    const QImage image = render_view(f.view, 0.01, {0, 0}, viewport_size);
    // A 9 x 9 ring, 2 pixels wide, around the node moved by the drag.
    const QPoint c = f.view.mapFromScene(QPoint(10000, 5000));
    const QColor selection = table(colour_pcb_selection);
    // Rows -5 and 3 lie on the ring's top and bottom. Row -1 is its hollow middle, far from the
    // track at y 0, and row 6 is outside it.
    QCOMPARE(image.pixelColor(c + QPoint(-1, -5)), selection);
    QCOMPARE(image.pixelColor(c + QPoint(-1, 3)), selection);
    QCOMPARE(image.pixelColor(c + QPoint(-1, -1)), table(colour_pcb_background));
    QCOMPARE(image.pixelColor(c + QPoint(-1, 6)), table(colour_pcb_background));
  }

  void node_editing_a_wide_wire_marks_both_ends()
  {
    view_fixture f(false);
    PCB_grid_visible = false;
    record_builder b(f.view);
    myObject* track = b.track(-10000, 0, 10000, 0, 3000);
    f.view.tool = tool_edit_node;
    f.view.edit_wire = track;
    const QColor inverse(0, 0, 0);
    // The selection colour is white, so the inverse ring is black.
    colour_table[colour_pcb_selection].colour = QColor(255, 255, 255);
    // 3000 units are 30 pixels: wider than 20, so the ends get inverse rings.
    const QImage wide = render_view(f.view, 0.01, {0, 0}, viewport_size);
    QCOMPARE(pixel_at(wide, f.view, {0, 0}), QColor(255, 255, 255));
    const QPoint end = f.view.mapFromScene(QPoint(10000, 0));
    QCOMPARE(wide.pixelColor(end + QPoint(-1, -5)), inverse);
    // Inside the ring lies the wide track itself, painted in the selection colour.
    QCOMPARE(wide.pixelColor(end + QPoint(-1, -1)), QColor(255, 255, 255));
    // At 0.005 the wire is 15 pixels, not over 20, so the ring takes the plain selection colour.
    // The end is mapped again because the scale changed.
    const QImage narrow = render_view(f.view, 0.005, {0, 0}, viewport_size);
    const QPoint narrow_end = f.view.mapFromScene(QPoint(10000, 0));
    QCOMPARE(narrow.pixelColor(narrow_end + QPoint(-1, -5)), QColor(255, 255, 255));
  }

  void editing_a_component_highlights_the_pad()
  {
    view_fixture f(false);
    PCB_grid_visible = false;
    PCB_pad_via_filled = true;
    record_builder b(f.view);
    myObject* pad = b.pad(0, 0, 6000, 6000, pad_rect);
    colour_table[colour_pcb_selection].colour = QColor(200, 100, 50);
    f.view.tool = tool_edit_component;
    f.view.edit_pad = pad;
    const QImage image = render_view(f.view, 0.01, {0, 0}, viewport_size);
    // While the component tool edits this pad, the pad paints in the selection colour; with the
    // select tool it returns to top copper.
    QCOMPARE(pixel_at(image, f.view, {1000, 1000}), QColor(200, 100, 50));
    f.view.tool = tool_select;
    const QImage plain = render_view(f.view, 0.01, {0, 0}, viewport_size);
    QCOMPARE(pixel_at(plain, f.view, {1000, 1000}), layer(layer_copper_top));
  }
};

QTEST_MAIN(test_view_paint)
#include "test_view_paint.moc"
