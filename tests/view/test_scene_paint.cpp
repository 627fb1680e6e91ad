/*
 * Checks how the scene and its view paint: the order objects take when placed, per-layer index
 * ranges, layer stacking and visibility, selection colour, culling, copper composition in draft
 * and filled modes, pads, net highlighting, printing, junction marks, selection handles, the title
 * block, the layer icon and the paper-size lookup. Helpers in the anonymous namespace build
 * rectangles, wires and pads with fixed sizes, add them to a view_fixture's scene, and paint onto
 * a paint_canvas through its matrix. Each test then samples pixels at scene coordinates. init
 * resets the shared globals before every test and gives the three schematic layers distinct
 * colours, so a sampled pixel shows which layer painted last at that point.
 */
#include <QtTest>

#include "data/my_component.h"
#include "data/my_object.h"
#include "fixtures.h"
#include "paint_canvas.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "test_support.h"

// Scenes are painted at 0.01 pixels per unit: 100 units are one pixel.
constexpr double scale = 0.01;

namespace {

// Each colour sets one channel only, so the three colours can never be confused when a pixel is
// compared.
const QColor normal_colour(200, 0, 0);
const QColor frame_colour(0, 200, 0);
const QColor wire_colour(0, 0, 200);

// Objects are placed in the scene once their layer is set, so it sorts them.
myObject* place(view_fixture& f, myObject* o)
{
  // The object covers a single layer when its geometry is computed and it is inserted. add_pad
  // widens the range only after insertion, so the pad is sorted by its first layer.
  o->layerto = o->layer;
  o->update_geometry();
  f.scene.add_object(o);
  return o;
}

// Builds a filled rectangle whose corner and size come straight from r in scene units. At scale
// 0.01, a 4000-wide box is 40 pixels.
myObject* add_box(view_fixture& f, quint8 layer, QRect r)
{
  myObject* box = new myObject(type_rectangle);
  box->layer = layer;
  box->point1 = r.topLeft();
  box->width = r.width();
  box->height = r.height();
  box->fillpolygon = true;
  return place(f, box);
}

// Builds a wire between two fresh nodes with a 1000-unit pen, which is 10 pixels at this scale.
// Unlike add_pad, it does not append the nodes to the view's node list.
myObject* add_track(view_fixture& f, quint8 layer, QPoint from, QPoint to)
{
  myObject* track = new myObject(type_wire);
  track->layer = layer;
  track->node1 = f.view.new_node();
  track->node2 = f.view.new_node();
  track->node1->point = from;
  track->node2->point = to;
  track->penwidth = 1000;
  return place(f, track);
}

// Builds a pad or via, 6000 units square with a 2000-unit drill, centred on at. Its node is owned
// by the pad and registered with the view. The copper ring therefore spans radii 1000 to 3000, so
// a sample 2000 units from the centre lands on copper.
myObject* add_pad(view_fixture& f, quint8 type, QPoint at, quint8 first, quint8 last)
{
  myObject* pad = new myObject(type);
  pad->node1 = f.view.new_node();
  pad->node1->point = at;
  pad->node1->owner = pad;
  f.view.nodes << pad->node1;
  pad->layer = first;
  pad->width = pad->height = 6000;
  pad->drill = 2000;
  place(f, pad);
  // This is set after place(), so the scene keeps the pad where its first layer put it.
  pad->layerto = last;
  pad->update_geometry();
  return pad;
}

// The QPainter ends when it goes out of scope, so the image is complete before the caller samples
// it.
void paint_all(view_fixture& f, paint_canvas& c)
{
  QPainter painter(&c.image);
  f.scene.paint_all(&painter, &c.matrix);
}

// Same as paint_all, but through the print path, which tests below show ignores selection and
// highlighting.
void paint_for_print(view_fixture& f, paint_canvas& c)
{
  QPainter painter(&c.image);
  f.scene.paint_for_print(&painter, &c.matrix);
}

} // namespace

class test_scene_paint : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  // Every test starts from factory settings with fresh globals, so changes such as
  // PCB_pad_via_filled or drag_offset made by one test do not carry into the next.
  void init()
  {
    test_reset();
    load_factory_settings();
    layer_table[layer_normal].colour = normal_colour;
    layer_table[layer_frame].colour = frame_colour;
    layer_table[layer_wire].colour = wire_colour;
    add_test_font();
    file_type = file_project;
  }

  // Layers 2, 0, 2, 1 arrive in that order. The expected list holds the two layer-2 objects in
  // arrival order, then layer 1, then layer 0: descending by layer, and stable within a layer.
  void insertion_keeps_arrival_order_within_a_layer()
  {
    view_fixture f(true);
    QList<myObject*> added;
    for (const quint8 layer : {2, 0, 2, 1}) {
      myObject* o = new myObject(type_polyline);
      o->layer = layer;
      f.scene.add_object(o);
      added << o;
    }
    QCOMPARE(f.scene.objects, (QList<myObject*>{added[0], added[2], added[3], added[1]}));
  }

  // The bottom-layer pad at index 1 still falls inside the copper-bottom range because tracks
  // surround it. The top layer holds only a pad and a via, so it gets no range at all.
  void index_layers_skips_pads_and_vias()
  {
    view_fixture f(false);
    add_track(f, layer_copper_bottom, {0, 0}, {1000, 0});
    add_pad(f, type_pad, {0, 0}, layer_copper_bottom, layer_copper_bottom);
    add_track(f, layer_copper_bottom, {0, 0}, {2000, 0});
    add_pad(f, type_pad, {0, 0}, layer_copper_top, layer_copper_bottom);
    add_pad(f, type_via, {0, 0}, layer_copper_top, layer_copper_bottom);
    add_box(f, layer_silk_top, {0, 0, 10, 10});
    f.scene.index_layers();
    // Sorted: track, pad, track on layer 8; pad and via on layer 7; the box on layer 5.
    QCOMPARE(f.scene.layer_first[layer_copper_bottom], 0);
    QCOMPARE(f.scene.layer_last[layer_copper_bottom], 2);
    // An empty layer reads first -1 and last -2, so the range from first through last holds
    // nothing.
    QCOMPARE(f.scene.layer_first[layer_copper_top], -1);
    QCOMPARE(f.scene.layer_last[layer_copper_top], -2);
    QCOMPARE(f.scene.layer_first[layer_silk_top], 5);
    QCOMPARE(f.scene.layer_last[layer_silk_top], 5);
    QCOMPARE(f.scene.layer_first[layer_normal], -1);
    QCOMPARE(f.scene.layer_last[layer_normal], -2);
  }

  // All three boxes share their top-left corner but differ in width: 4000, 8000 and 12000 units.
  // Sampling at x 0, 4000 and 8000 shows that wire paints first, frame next, and normal on top.
  void schematic_layers_paint_wire_frame_normal()
  {
    view_fixture f(true);
    add_box(f, layer_normal, {-2000, -2000, 4000, 4000});
    add_box(f, layer_frame, {-2000, -2000, 8000, 4000});
    add_box(f, layer_wire, {-2000, -2000, 12000, 4000});
    paint_canvas c(400, 300, scale, Qt::white);
    paint_all(f, c);
    QCOMPARE(c.colour(0, 0), normal_colour);
    QCOMPARE(c.colour(4000, 0), frame_colour);
    QCOMPARE(c.colour(8000, 0), wire_colour);

    // Once the normal layer is hidden, the origin shows the frame box that was beneath it.
    f.view.layer_visible[layer_normal] = false;
    paint_canvas hidden(400, 300, scale, Qt::white);
    paint_all(f, hidden);
    QCOMPARE(hidden.colour(0, 0), frame_colour);
  }

  // The wire box is hidden and lies below the normal box, yet it is still painted over the whole
  // of its extent. That means selected objects are painted after everything else and regardless of
  // visibility.
  void selected_objects_paint_last_in_selection_colour()
  {
    view_fixture f(true);
    selection_colour = QColor(255, 0, 255);
    myObject* normal = add_box(f, layer_normal, {-2000, -2000, 4000, 4000});
    myObject* wire = add_box(f, layer_wire, {-2000, -2000, 12000, 4000});
    wire->selected = true;
    f.view.layer_visible[layer_wire] = false;
    paint_canvas c(400, 300, scale, Qt::white);
    paint_all(f, c);
    // Selected, on a hidden layer, and above the normal layer's box.
    QCOMPARE(c.colour(0, 0), selection_colour);
    QCOMPARE(c.colour(8000, 0), selection_colour);
    // With the selection swapped, the hidden wire box at x 8000 is no longer painted, so the
    // background shows.
    normal->selected = true;
    wire->selected = false;
    paint_canvas second(400, 300, scale, Qt::white);
    paint_all(f, second);
    QCOMPARE(second.colour(0, 0), selection_colour);
    QCOMPARE(second.colour(8000, 0), QColor(Qt::white));
  }

  // The box starts 100000 units, or 1000 pixels, to the right, well off the 400-pixel canvas. A
  // drag offset of -100000 brings its drawn position to 0..1000, and the culling must use that
  // drawn position.
  void objects_outside_the_visible_rectangle_are_skipped()
  {
    view_fixture f(true);
    myObject* far = add_box(f, layer_normal, {100000, 0, 1000, 1000});
    // A moving object is tested where it is drawn.
    far->moving = true;
    drag_offset = QPoint(-100000, 0);
    paint_canvas c(400, 300, scale, Qt::white);
    paint_all(f, c);
    QCOMPARE(c.colour(500, 500), normal_colour);
    far->moving = false;
    paint_canvas still(400, 300, scale, Qt::white);
    paint_all(f, still);
    QCOMPARE(still.colour(500, 500), QColor(Qt::white));
  }

  // In draft mode, where PCB_pad_via_filled is false, a horizontal top track crosses a vertical
  // bottom track at the origin. Away from the crossing each keeps its own layer colour.
  void draft_mode_composes_copper_layers_by_exclusion()
  {
    view_fixture f(false);
    PCB_pad_via_filled = false;
    add_track(f, layer_copper_top, {-10000, 0}, {10000, 0});
    add_track(f, layer_copper_bottom, {0, -10000}, {0, 10000});
    paint_canvas c(400, 300, scale);
    paint_all(f, c);
    const QColor top = layer_table[layer_copper_top].colour;
    const QColor bottom = layer_table[layer_copper_bottom].colour;
    QCOMPARE(c.colour(5000, 0), top);
    QCOMPARE(c.colour(0, 5000), bottom);
    // Exclusion of pure colours over black adds them.
    QCOMPARE(c.colour(0, 0), QColor(top.red() | bottom.red(), top.green() | bottom.green(),
                                    top.blue() | bottom.blue()));
  }

  // In filled mode there is no blending: at the crossing the top layer's colour covers the bottom
  // one.
  void gerber_mode_paints_layers_directly()
  {
    view_fixture f(false);
    PCB_pad_via_filled = true;
    add_track(f, layer_copper_top, {-10000, 0}, {10000, 0});
    add_track(f, layer_copper_bottom, {0, -10000}, {0, 10000});
    paint_canvas c(400, 300, scale);
    paint_all(f, c);
    QCOMPARE(c.colour(0, 0), layer_table[layer_copper_top].colour);
    QCOMPARE(c.colour(0, 5000), layer_table[layer_copper_bottom].colour);
  }

  // The background colour is set to a value no layer uses, so drill holes can be recognised. The
  // through pad and the via show that colour at their centres. The single-layer pad at the origin
  // shows bottom copper there instead.
  void pads_in_gerber_mode_are_filled_with_drill_holes()
  {
    view_fixture f(false);
    PCB_pad_via_filled = true;
    colour_table[colour_pcb_background].colour = QColor(1, 2, 3);
    add_pad(f, type_pad, {-10000, 0}, layer_copper_top, layer_copper_bottom);
    add_pad(f, type_pad, {0, 0}, layer_copper_bottom, layer_copper_bottom);
    add_pad(f, type_via, {10000, 0}, layer_copper_top, layer_copper_bottom);
    paint_canvas c(400, 300, scale);
    paint_all(f, c);
    QCOMPARE(c.colour(-10000 + 2000, 0), layer_table[layer_copper_top].colour);
    QCOMPARE(c.colour(-10000, 0), QColor(1, 2, 3));
    QCOMPARE(c.colour(0, 0), layer_table[layer_copper_bottom].colour);
    QCOMPARE(c.colour(10000, 2000), layer_table[layer_copper_top].colour);
    QCOMPARE(c.colour(10000, 0), QColor(1, 2, 3));

    // With the top layer hidden, the through pad's ring is drawn in the bottom layer's colour.
    f.view.layer_visible[layer_copper_top] = false;
    paint_canvas bottom_only(400, 300, scale);
    paint_all(f, bottom_only);
    QCOMPARE(bottom_only.colour(-10000 + 2000, 0), layer_table[layer_copper_bottom].colour);
  }

  // Draft pads are outlines whose colour depends on the pad kind: through, top only, bottom only,
  // or via. The outline is sampled near y - 3000, half of the 6000-unit size, and the unfilled
  // centre stays black.
  void pads_in_draft_mode_are_outlines_by_kind()
  {
    view_fixture f(false);
    PCB_pad_via_filled = false;
    const QColor through(10, 20, 30), top(40, 50, 60), bottom(70, 80, 90), via(100, 110, 120);
    colour_table[colour_pad_through].colour = through;
    colour_table[colour_pad_top].colour = top;
    colour_table[colour_pad_bottom].colour = bottom;
    colour_table[colour_via].colour = via;
    const QList<QPoint> at{{-15000, 0}, {-5000, 0}, {5000, 0}, {15000, 0}};
    add_pad(f, type_pad, at[0], layer_copper_top, layer_copper_bottom);
    add_pad(f, type_pad, at[1], layer_copper_top, layer_copper_top);
    add_pad(f, type_pad, at[2], layer_copper_bottom, layer_copper_bottom);
    add_pad(f, type_via, at[3], layer_copper_top, layer_copper_bottom);
    paint_canvas c(500, 300, scale);
    paint_all(f, c);
    const QList<QColor> expected{through, top, bottom, via};
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(c.colour_near(at[i].x(), at[i].y() - 3000), expected[i]);
      QCOMPARE(c.colour(at[i].x(), at[i].y()), QColor(Qt::black));
    }
  }

  // Both marked objects are painted plain when highlighting is off and lighter(150) when it is on.
  // The print path shows the plain top colour in both cases.
  void marked_copper_is_lighter_while_nets_are_highlighted()
  {
    view_fixture f(false);
    PCB_pad_via_filled = true;
    myObject* track = add_track(f, layer_copper_top, {-10000, 0}, {10000, 0});
    myObject* pad = add_pad(f, type_pad, {0, 5000}, layer_copper_bottom, layer_copper_bottom);
    track->mark = true;
    pad->mark = true;
    const QColor top = layer_table[layer_copper_top].colour;
    const QColor bottom = layer_table[layer_copper_bottom].colour;
    for (const bool on : {false, true}) {
      net_highlight_on = on;
      paint_canvas c(400, 300, scale);
      paint_all(f, c);
      QCOMPARE(c.colour(-5000, 0).rgb(), (on ? top.lighter(150) : top).rgb());
      QCOMPARE(c.colour(0, 7000).rgb(), (on ? bottom.lighter(150) : bottom).rgb());
      // Printing shows no highlight.
      paint_canvas printed(400, 300, scale);
      paint_for_print(f, printed);
      QCOMPARE(printed.colour(-5000, 0), top);
    }
  }

  // Draft mode and a non-default screen background are set first, so the test can check that
  // printing fills pads with copper and paints drills white regardless. It also checks that a
  // selected track prints in its layer colour, and that a non-printable silk box leaves the canvas
  // black.
  void print_fills_pads_with_white_drills_and_no_selection()
  {
    view_fixture f(false);
    PCB_pad_via_filled = false;
    const QColor screen_background(5, 5, 5);
    colour_table[colour_pcb_background].colour = screen_background;
    add_pad(f, type_pad, {0, 0}, layer_copper_top, layer_copper_bottom);
    myObject* track = add_track(f, layer_copper_bottom, {-10000, 8000}, {10000, 8000});
    track->selected = true;
    myObject* silk = add_box(f, layer_silk_top, {-10000, -10000, 2000, 2000});
    f.view.layer_printable[layer_silk_top] = false;
    paint_canvas c(400, 300, scale);
    paint_for_print(f, c);
    QCOMPARE(c.colour(2000, 0), layer_table[layer_copper_top].colour);
    QCOMPARE(c.colour(0, 0), QColor(Qt::white));
    QCOMPARE(c.colour(0, 8000), layer_table[layer_copper_bottom].colour);
    QCOMPARE(c.colour(-9000, -9000), QColor(Qt::black));
    QVERIFY(silk->bounds.contains(-9000, -9000));
    // Printing must leave the draft setting and the screen background as they were.
    QVERIFY(!PCB_pad_via_filled);
    QCOMPARE(colour_table[colour_pcb_background].colour, screen_background);
  }

  // owner marks a node held by a pin, wires is how many wires meet at it, and mark is the expected
  // drawing. From the rows, a pin with one wire draws nothing, like two bare wires, while a pin
  // with two wires draws a dot, like three.
  void junctions_data()
  {
    QTest::addColumn<bool>("owner");
    QTest::addColumn<int>("wires");
    QTest::addColumn<bool>("moving");
    QTest::addColumn<QString>("mark");
    QTest::newRow("open end") << false << 1 << false << "cross";
    QTest::newRow("two wires") << false << 2 << false << "none";
    QTest::newRow("three wires") << false << 3 << false << "dot";
    QTest::newRow("isolated") << false << 0 << false << "none";
    QTest::newRow("pin, one wire") << true << 1 << false << "none";
    QTest::newRow("pin, two wires") << true << 2 << false << "dot";
    QTest::newRow("moving junction") << false << 3 << true << "none";
  }
  // The same wire pointer is appended wires times, because only the count of links matters to the
  // marks. The objects live on the stack only for the duration of this paint.
  void junctions()
  {
    QFETCH(bool, owner);
    QFETCH(int, wires);
    QFETCH(bool, moving);
    QFETCH(QString, mark);
    view_fixture f(true);
    myObject pin(type_pin);
    myObject wire(type_wire);
    node_data* n = f.view.new_node();
    f.view.nodes << n;
    n->owner = owner ? &pin : nullptr;
    n->moving = moving;
    for (int i = 0; i < wires; ++i)
      n->wires << &wire;
    paint_canvas c(200, 200, scale);
    // A coloured pen is set so the marks differ from the black canvas that lit() compares against.
    paint_pen.setColor(Qt::red);
    QPainter painter(&c.image);
    f.view.paint_junctions(&painter, &c.matrix);
    painter.end();
    // A dot is 4000 units square; a cross reaches 500 units along both diagonals.
    QCOMPARE(c.lit(0, 0), mark != "none");
    // The point (400, -400) lies on a cross diagonal and also inside a dot, which reaches 2000
    // units each way. The point (1500, 0) is inside a dot but off both diagonals, so it separates
    // the two marks.
    QCOMPARE(c.lit(400, -400), mark != "none");
    QCOMPARE(c.lit(1500, 0), mark == "dot");
  }

  // Three pads are checked: through at x -10000, top only at 0, and bottom only at 10000. The
  // through pad is selected.
  void layer_pads_only_on_copper_and_not_selected()
  {
    view_fixture f(false);
    myObject* through = add_pad(f, type_pad, {-10000, 0}, layer_copper_top, layer_copper_bottom);
    add_pad(f, type_pad, {0, 0}, layer_copper_top, layer_copper_top);
    add_pad(f, type_pad, {10000, 0}, layer_copper_bottom, layer_copper_bottom);
    PCB_pad_via_filled = true;
    through->selected = true;
    auto paint_pads = [&](int layer, bool on_screen) {
      paint_canvas c(400, 300, scale);
      QPainter painter(&c.image);
      f.view.paint_layer_pads(&painter, &c.matrix, on_screen, layer);
      painter.end();
      return QList<bool>{c.lit(-10000, 0), c.lit(0, 0), c.lit(10000, 0)};
    };
    // On screen, the selected through pad is left out. For printing it is included, and silk gets
    // no pads at all.
    QCOMPARE(paint_pads(layer_copper_top, true), (QList<bool>{false, true, false}));
    QCOMPARE(paint_pads(layer_copper_top, false), (QList<bool>{true, true, false}));
    QCOMPARE(paint_pads(layer_copper_bottom, false), (QList<bool>{true, false, true}));
    QCOMPARE(paint_pads(layer_silk_top, false), (QList<bool>{false, false, false}));
  }

  // The rows and columns below sample the 5-pixel handles. The left and top handles sit 5 pixels
  // outside the frame's edges. The right and bottom handles start on the edges. The middle column
  // and row are offset 3 pixels before the centre. Each handle has a black outline at its corners
  // and a white interior at +2, and the next pixel at +5 is untouched.
  void selection_handles()
  {
    view_fixture f(true);
    // The frame comes upside down from selection_rect_in_view: centre (100, 80), 30 x 20 half.
    QRect frame;
    frame.setCoords(70, 100, 130, 60);
    QImage image(200, 160, QImage::Format_RGB32);
    const QColor grey(128, 128, 128);
    image.fill(grey);
    QPainter painter(&image);
    f.view.paint_selection_handles(&painter, frame);
    painter.end();
    const int columns[3] = {65, 97, 130};
    const int rows[3] = {55, 77, 100};
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r) {
        // Handles sit at the four corners and at the four edge midpoints. The centre cell has
        // none.
        const bool handle = c != 1 || r != 1;
        const QColor outline = image.pixelColor(columns[c], rows[r]);
        QCOMPARE(outline, handle ? QColor(Qt::black) : grey);
        QCOMPARE(image.pixelColor(columns[c] + 4, rows[r] + 4), outline);
        QCOMPARE(image.pixelColor(columns[c] + 2, rows[r] + 2), handle ? QColor(Qt::white) : grey);
        QCOMPARE(image.pixelColor(columns[c] + 5, rows[r] + 2), grey);
      }
    // Just inside the frame's edges, nothing.
    QCOMPARE(image.pixelColor(70, 80), grey);
    QCOMPARE(image.pixelColor(100, 60), grey);

    // An empty frame must paint nothing at all, so the image still equals one that was only
    // filled.
    QImage untouched(200, 160, QImage::Format_RGB32);
    untouched.fill(grey);
    QPainter second(&untouched);
    f.view.paint_selection_handles(&second, QRect());
    second.end();
    QImage plain(200, 160, QImage::Format_RGB32);
    plain.fill(grey);
    QCOMPARE(untouched, plain);
  }

  void title_block_rows_data()
  {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("docnum");
    QTest::addColumn<int>("rows");
    QTest::newRow("all rows") << "A"
                              << "A" << 4;
    QTest::newRow("no title") << ""
                              << "A" << 3;
    QTest::newRow("no number or revision") << "A"
                                           << "" << 3;
  }
  // The revision text is empty in every row. The rows in the data show that an empty title removes
  // one row, and an empty number together with the empty revision removes one more.
  void title_block_rows()
  {
    QFETCH(QString, title);
    QFETCH(QString, docnum);
    QFETCH(int, rows);
    view_fixture f(true);
    f.view.title_text->text = title;
    f.view.docnum_text->text = docnum;
    f.view.rev_text->text = "";
    // At 0.001 pixels per unit, the 1200-pixel canvas covers 1200000 units, which is wide enough
    // for the 1169289-unit page.
    const double s = 0.001;
    paint_canvas c(1200, 900, s, Qt::white);
    QPainter painter(&c.image);
    f.view.draw_title_block(&painter, &c.matrix);
    painter.end();
    // The frame lies 39370 units inside each edge of a 1169289 by 826770 page centred on the
    // origin. The four lit_near checks find its edges.
    const int right = 1169289 / 2 - 39370;
    const int bottom = 826770 / 2 - 39370;
    QVERIFY(c.lit_near(-right, 0));
    QVERIFY(c.lit_near(right, 0));
    QVERIFY(c.lit_near(0, -bottom));
    QVERIFY(c.lit_near(0, bottom));
    // Rows of 24000 stack up from the frame's corner; the block's top ends them.
    for (int row = 1; row <= 5; ++row)
      QCOMPARE(c.lit_near(right - 1500, bottom - 24000 * row), row <= rows);
    // Halfway between the corner and the first row line, nothing is drawn.
    QVERIFY(!c.lit_near(right - 1500, bottom - 12000));
  }

  // The icon is requested at size 20, but the only size it offers is 16 by 16, and it is filled
  // edge to edge with the layer's colour.
  void layer_colour_icon_is_a_filled_square()
  {
    layer_table[layer_silk_top].colour = QColor(12, 34, 56);
    const QIcon icon = myGraphicsView::layer_colour_icon(layer_silk_top, 20);
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16)}));
    const QImage image = icon.pixmap(16, 16).toImage();
    QCOMPARE(image.pixelColor(0, 0), QColor(12, 34, 56));
    QCOMPARE(image.pixelColor(15, 15), QColor(12, 34, 56));
  }

  // Landscape and portrait orientations of the same paper give the same index. A size that matches
  // nothing gives 30.
  void paper_size_index_data()
  {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("index");
    QTest::newRow("A4 landscape") << 1169289 << 826770 << 3;
    QTest::newRow("A4 portrait") << 826770 << 1169289 << 3;
    QTest::newRow("no such paper") << 1000000 << 1000000 << 30;
  }
  void paper_size_index()
  {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, index);
    view_fixture f(true);
    f.view.pagewidth = width;
    f.view.pageheight = height;
    QCOMPARE(f.view.paper_size_index(), index);
  }
};

QTEST_MAIN(test_scene_paint)
#include "test_scene_paint.moc"
