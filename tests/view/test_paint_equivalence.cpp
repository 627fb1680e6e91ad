#include <QRandomGenerator>
#include <QtTest>

#include "data/my_object.h"
#include "data/paint_style.h"
#include "data/settings_tables.h"
#include "fixtures.h"
#include "paint_canvas.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "test_support.h"
#include "view/paint_index.h"

// The board painters skip work that cannot reach a pixel; these compare their pictures with
// plain reference paints that do all of it.

// 100 units are one pixel.
constexpr double scale = 0.01;

namespace {

const QColor board_colour(90, 120, 150);

void show_only_copper(view_fixture& f)
{
  for (int layer = layer_board; layer <= layer_help; ++layer)
    f.view.layer_visible[layer] = layer_table[layer].copper;
}

// Tracks of many widths and angles and texts on both copper layers, crowding past the
// edges of a canvas that shows `area`.
void crowd_copper(view_fixture& f, quint32 seed, QRect area)
{
  QRandomGenerator random(seed);
  const QRect spread = area.adjusted(-5000, -5000, 5000, 5000);
  auto x = [&] { return spread.left() + int(random.bounded(spread.width())); };
  auto y = [&] { return spread.top() + int(random.bounded(spread.height())); };
  for (int i = 0; i < 80; ++i) {
    const quint8 layer = i % 2 ? layer_copper_top : layer_copper_bottom;
    const double width = 100 + random.bounded(4000);
    if (i % 4 == 0)
      f.track(x(), y(), x(), y(), width, layer);
    else if (i % 4 == 1)
      f.track(x(), area.top() + i * 100, x(), area.top() + i * 100, width, layer);
    else
      f.track(area.left() + i * 150, y(), area.left() + i * 150, y(), width, layer);
  }
  for (int i = 0; i < 10; ++i)
    f.text(x(), y(), "A?A", 10 + i, i % 2, i % 2 ? layer_copper_top : layer_copper_bottom);
  // Pixels on the first and last columns and rows.
  f.track(area.left(), area.top(), area.left(), area.bottom(), 100, layer_copper_top);
  f.track(area.right(), area.top(), area.right(), area.bottom(), 100, layer_copper_bottom);
  f.track(area.left(), area.bottom(), area.right(), area.bottom(), 100, layer_copper_top);
}

QRect canvas_area(const paint_canvas& c)
{
  return c.matrix.inverted().mapRect(c.image.rect());
}

// Draft Mode's copper as first built: each visible copper layer painted into a cleared image
// of the whole canvas and composed over it whole by Exclusion.
void compose_copper_whole(view_fixture& f, paint_canvas& c)
{
  f.scene.index_layers();
  QPainter painter(&c.image);
  QImage layer_image(c.image.size(), QImage::Format_ARGB32_Premultiplied);
  for (int layer = layer_help; layer >= layer_board; --layer) {
    if (!f.view.layer_visible[layer])
      continue;
    layer_image.fill(0);
    QPainter copper(&layer_image);
    f.scene.paint_layer(&copper, &c.matrix, canvas_area(c), true, layer);
    copper.end();
    painter.setCompositionMode(QPainter::CompositionMode_Exclusion);
    painter.drawImage(0, 0, layer_image);
  }
}

void paint_all(view_fixture& f, paint_canvas& c)
{
  QPainter painter(&c.image);
  f.scene.paint_all(&painter, &c.matrix);
}

// The same paint through a view transform that maps nothing, which paints every pad.
void paint_all_unskipped(view_fixture& f, paint_canvas& c)
{
  QPainter painter(&c.image);
  painter.setWindow(c.image.rect());
  painter.setViewport(c.image.rect());
  f.scene.paint_all(&painter, &c.matrix);
}

// The screen paint as first built, with plain loops over every object and node, and nothing
// left out for lying off the canvas.
void reference_layer(view_fixture& f, QPainter* painter, QMatrix* m, int layer)
{
  const QColor colour = layer_table[layer].colour;
  auto shade = [&](const QColor& c, const myObject* o) {
    return net_highlight_on && o->mark ? c.lighter(150) : c;
  };
  if (PCB_pad_via_filled && (layer == layer_copper_top || layer == layer_copper_bottom))
    for (const node_data* n : f.view.nodes) {
      const myObject* o = n->owner;
      if (!o || !o->on_layers(qint8(layer), qint8(layer)) || o->selected)
        continue;
      set_paint_colour(shade(colour, o));
      o->paint(painter, m);
    }
  for (const myObject* o : f.scene.objects) {
    if (o->type == type_pad || o->type == type_via || o->layer != layer || o->selected)
      continue;
    set_paint_colour(shade(colour, o));
    o->paint(painter, m);
  }
}

void reference_pads_and_vias(view_fixture& f, QPainter* painter, QMatrix* m)
{
  for (const node_data* n : f.view.nodes) {
    const myObject* o = n->owner;
    if (!o || o->selected)
      continue;
    int row = colour_via;
    if (o->type == type_pad)
      row = o->layer != o->layerto            ? colour_pad_through
            : o->layer == layer_copper_top    ? colour_pad_top
            : o->layer == layer_copper_bottom ? colour_pad_bottom
                                              : colour_via;
    const QColor c = colour_table[row].colour;
    set_paint_colour(net_highlight_on && o->mark ? c.lighter(150) : c);
    o->paint(painter, m);
  }
}

void reference_drills(view_fixture& f, QPainter* painter, QMatrix* m)
{
  painter->setPen(Qt::NoPen);
  painter->setBrush(QBrush(colour_table[colour_pcb_background].colour, Qt::SolidPattern));
  for (const node_data* n : f.view.nodes) {
    const myObject* o = n->owner;
    if (!o || o->layer == o->layerto)
      continue;
    const QPoint at = o->moving ? o->node1->point + drag_offset : o->node1->point;
    const int r = int(o->drill * m->m11() * 0.5);
    painter->drawEllipse(m->map(at), r, r);
  }
}

void reference_paint_all(view_fixture& f, paint_canvas& c)
{
  QPainter painter(&c.image);
  QMatrix* m = &c.matrix;
  QImage copper_image(c.image.size(), QImage::Format_ARGB32_Premultiplied);
  for (int layer = layer_help; layer >= layer_board; --layer) {
    if (!f.view.layer_visible[layer])
      continue;
    if (PCB_pad_via_filled || !layer_table[layer].copper) {
      reference_layer(f, &painter, m, layer);
      continue;
    }
    copper_image.fill(0);
    QPainter copper(&copper_image);
    reference_layer(f, &copper, m, layer);
    copper.end();
    painter.setCompositionMode(QPainter::CompositionMode_Exclusion);
    painter.drawImage(0, 0, copper_image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  if (PCB_pad_via_filled)
    reference_drills(f, &painter, m);
  else
    reference_pads_and_vias(f, &painter, m);
  set_paint_colour(selection_colour);
  for (const myObject* o : f.scene.objects)
    if (o->selected)
      o->paint(&painter, m);
}

// A board spread over nine times the canvas's area: tracks between shared nodes, pads of
// every shape, vias, texts, shapes and an outline. A fifth of the free objects are
// selected, and a third marked.
void crowd_board(view_fixture& f, quint32 seed, QRect area)
{
  QRandomGenerator random(seed);
  const QRect spread = area.adjusted(-area.width(), -area.height(), area.width(), area.height());
  auto x = [&] { return spread.left() + int(random.bounded(spread.width())); };
  auto y = [&] { return spread.top() + int(random.bounded(spread.height())); };
  auto copper = [&] { return quint8(random.bounded(2) ? layer_copper_top : layer_copper_bottom); };
  f.polygon(QPolygon(spread.adjusted(500, 500, -500, -500)), false, 500, layer_board);
  // A filled ground plane: its fill lines, or its outline dotted while the fills are stale.
  myObject* plane = f.polygon(QPolygon(area.adjusted(-3000, 2000, 3000, -2000)), false, 0,
                              layer_copper_bottom, type_groundplane);
  plane->width = 300;
  for (int y = area.top() + 2000; y < area.bottom() - 2000; y += 700)
    plane->lines << QPoint(area.left() - 3000, y) << QPoint(area.right() + 3000, y);
  QList<node_data*> ends;
  for (int i = 0; i < 120; ++i) {
    const int size = 800 + int(random.bounded(4000));
    const quint8 shape = quint8(random.bounded(3));
    myObject* o = nullptr;
    switch (i % 4) {
    case 0:
      o = f.pad(x(), y(), size, size / 2 + 400, shape, layer_copper_top, layer_copper_bottom);
      break;
    case 1: {
      const quint8 side = copper();
      o = f.pad(x(), y(), size, size, shape, side, side);
      break;
    }
    default:
      o = f.via(x(), y(), size);
      break;
    }
    ends.append(o->node1);
  }
  for (int i = 0; i < 40; ++i)
    ends.append(f.node(x(), y()));
  for (int i = 0; i < 300; ++i) {
    node_data* a = ends[int(random.bounded(ends.size()))];
    node_data* b = ends[int(random.bounded(ends.size()))];
    if (a != b)
      f.track(a, b, 100 + random.bounded(3000), copper());
  }
  for (int i = 0; i < 30; ++i) {
    f.text(x(), y(), "A?A", 10 + i % 20, i % 2, i % 3 ? copper() : quint8(layer_silk_top));
    f.shape(i % 2 ? type_rectangle : type_ellipse, x(), y(), int(random.bounded(20000)),
            int(random.bounded(20000)), i % 3 == 0, 200 + random.bounded(1000),
            i % 2 ? copper() : quint8(layer_silk_bottom));
  }
  for (myObject* o : f.scene.objects) {
    o->mark = random.bounded(3) == 0;
    if (o->type != type_polygon && random.bounded(5) == 0)
      o->set_selected(true);
  }
  // Selected pads drilled wider than their copper: only their drills show them moving.
  for (int i = 0; i < 4; ++i)
    f.drilled(type_pad, pad_round, area.center() + QPoint(i * 6000 - 9000, i * 3000 - 4500),
              QSize(1500, 1500), 4000, layer_copper_top, layer_copper_bottom)
        ->set_selected(true);
}

// Between steps of a move: another still object selected in place of one, the planes drawn as
// outlines, a layer's colour.
void change_between_steps(view_fixture& f, int step)
{
  if (step == 3) {
    myObject* selected = nullptr;
    myObject* other = nullptr;
    for (myObject* o : f.scene.objects)
      if (!o->moving && o->type == type_wire)
        (o->selected ? selected : other) = o;
    if (selected && other) {
      selected->set_selected(false);
      other->set_selected(true);
    }
  } else if (step == 5) {
    f.view.planes_stale = true;
  } else if (step == 7) {
    layer_table[layer_copper_top].colour = QColor(200, 60, 40);
  }
}

// The first differing pixel, for the failure message.
QString first_difference(const QImage& a, const QImage& b)
{
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y))
        return QString("(%1, %2): %3 instead of %4")
            .arg(x)
            .arg(y)
            .arg(a.pixel(x, y), 8, 16)
            .arg(b.pixel(x, y), 8, 16);
  return QString();
}

} // namespace

class test_paint_equivalence : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  void init()
  {
    test_reset();
    load_factory_settings();
    add_test_font();
    file_type = file_project;
    PCB_pad_via_filled = false;
  }

  void draft_copper_matches_whole_image_composition_data()
  {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("400 x 300") << QSize(400, 300) << 1u;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 6u;
    QTest::newRow("columns not a multiple of the scan step") << QSize(397, 211) << 2u;
    QTest::newRow("one column") << QSize(1, 120) << 3u;
    QTest::newRow("two columns") << QSize(2, 120) << 4u;
    QTest::newRow("one row") << QSize(300, 1) << 5u;
  }

  void draft_copper_matches_whole_image_composition()
  {
    QFETCH(QSize, size);
    QFETCH(quint32, seed);
    view_fixture f(false);
    show_only_copper(f);
    paint_canvas reference(size.width(), size.height(), scale, board_colour);
    crowd_copper(f, seed, canvas_area(reference));
    compose_copper_whole(f, reference);

    paint_canvas c(size.width(), size.height(), scale, board_colour);
    paint_all(f, c);
    QVERIFY2(c.image == reference.image, qPrintable(first_difference(c.image, reference.image)));

    // The next paint starts from a clear copper image: nothing of this one shows through.
    f.view.layer_visible[layer_copper_top] = false;
    paint_canvas bottom(size.width(), size.height(), scale, board_colour);
    compose_copper_whole(f, bottom);
    paint_canvas again(size.width(), size.height(), scale, board_colour);
    paint_all(f, again);
    QVERIFY2(again.image == bottom.image, qPrintable(first_difference(again.image, bottom.image)));
  }

  void pads_by_the_canvas_edges_paint_as_before_data()
  {
    QTest::addColumn<bool>("gerber");
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("drag");
    for (const bool drag : {false, true})
      for (const bool gerber : {false, true}) {
        const char* mode = gerber ? "Gerber Mode" : "Draft Mode";
        const char* frame = drag ? ", a drag's frame" : "";
        QTest::addRow("%s, round%s", mode, frame) << gerber << int(pad_round) << drag;
        QTest::addRow("%s, rectangle%s", mode, frame) << gerber << int(pad_rect) << drag;
        QTest::addRow("%s, rounded rectangle%s", mode, frame)
            << gerber << int(pad_rounded_rect) << drag;
      }
  }

  void pads_by_the_canvas_edges_paint_as_before()
  {
    QFETCH(bool, gerber);
    QFETCH(int, shape);
    QFETCH(bool, drag);
    PCB_pad_via_filled = gerber;
    view_fixture f(false);
    paint_canvas reference(300, 200, scale, board_colour);
    const QRect area = canvas_area(reference);
    // Pads of 30 pixels whose centres step over each edge a third of a pixel at a time,
    // from well inside to clear outside.
    const int size = 3000;
    for (int d = -2500; d <= 2500; d += 33) {
      const int along = (d + 2500) * 4;
      f.pad(area.left() + d - size / 2, area.top() + along, size, size, quint8(shape),
            layer_copper_top, layer_copper_bottom);
      f.pad(area.right() - d + size / 2, area.top() + along, size, size / 2, quint8(shape),
            layer_copper_top, layer_copper_top);
      f.pad(area.left() + along, area.top() + d - size / 2, size / 2, size, quint8(shape),
            layer_copper_bottom, layer_copper_bottom);
      f.via(area.left() + along + 1500, area.bottom() - d + size / 2, size);
    }
    paint_all_unskipped(f, reference);
    // With nothing selected, the drag's index holds every pad as still.
    if (drag)
      f.view.mark_moving('D');
    paint_canvas c(300, 200, scale, board_colour);
    paint_all(f, c);
    QVERIFY2(c.image == reference.image, qPrintable(first_difference(c.image, reference.image)));
    f.view.mark_moving('R');
  }

  void scene_paints_as_the_plain_loops_data()
  {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("gerber");
    QTest::addColumn<bool>("highlight");
    QTest::addColumn<char>("drag");
    for (const quint32 seed : {1u, 2u, 3u, 4u, 5u})
      for (const bool gerber : {false, true})
        for (const bool highlight : {false, true})
          for (const char drag : {' ', 'D', 'M'})
            QTest::addRow("seed %u, %s%s, %s", seed, gerber ? "Gerber Mode" : "Draft Mode",
                          highlight ? ", a highlighted net" : "",
                          drag == ' '   ? "still"
                          : drag == 'D' ? "dragging"
                                        : "moving")
                << seed << gerber << highlight << drag;
  }

  void scene_paints_as_the_plain_loops()
  {
    QFETCH(quint32, seed);
    QFETCH(bool, gerber);
    QFETCH(bool, highlight);
    QFETCH(char, drag);
    PCB_pad_via_filled = gerber;
    view_fixture f(false);
    for (int layer = layer_board; layer <= layer_help; ++layer)
      f.view.layer_visible[layer] = true;
    selection_colour = Qt::yellow;
    paint_canvas reference(400, 300, scale, board_colour);
    crowd_board(f, seed, canvas_area(reference));
    net_highlight_on = highlight;
    if (drag != ' ') {
      f.view.collect_selected_nodes();
      f.view.mark_moving(drag);
      // A move of the select tool: its steps paint over pictures of the still records.
      operation_running = true;
    }
    // One still frame or some of the move, at random offsets and the last one back where it
    // started; tracks on moving nodes stretch.
    QList<QPoint> offsets{QPoint()};
    if (drag != ' ') {
      QRandomGenerator random(seed);
      offsets = {QPoint(4300, -2900), QPoint(-23000, 17000)};
      for (int i = 0; i < 6; ++i)
        offsets.append(QPoint(random.bounded(-40000, 40000), random.bounded(-30000, 30000)));
      offsets.append(QPoint());
    }
    bool pictured = false;
    for (int i = 0; i < offsets.size(); ++i) {
      // What the pictures were painted for changes between steps.
      if (drag != ' ')
        change_between_steps(f, i);
      drag_offset = offsets[i];
      paint_canvas expected(400, 300, scale, board_colour);
      reference_paint_all(f, expected);
      paint_canvas c(400, 300, scale, board_colour);
      paint_all(f, c);
      QVERIFY2(c.image == expected.image, qPrintable(first_difference(c.image, expected.image)));
      const drag_pictures* p = drag != ' ' ? f.view.drag_index->pictures.get() : nullptr;
      pictured = pictured || (p && (!p->frame.isNull() || !p->stages.empty()));
    }
    // Without a highlighted net the steps used pictures.
    if (drag != ' ' && !highlight)
      QVERIFY(pictured);
    // Once the move ends, a paint sees what changed after it.
    operation_running = false;
    f.view.mark_moving('R');
    f.track(-5000, -5000, 5000, 5000, 2000, layer_copper_top);
    paint_canvas expected(400, 300, scale, board_colour);
    reference_paint_all(f, expected);
    paint_canvas c(400, 300, scale, board_colour);
    paint_all(f, c);
    QVERIFY2(c.image == expected.image, qPrintable(first_difference(c.image, expected.image)));
  }

  void a_drag_index_is_not_used_once_the_lists_change_data()
  {
    QTest::addColumn<QString>("change");
    QTest::newRow("tracks taken out") << "shortened";
    QTest::newRow("a track added") << "lengthened";
    QTest::newRow("a track taken out and another put between its nodes") << "replaced";
  }

  // Nothing should change the lists while a move holds its index; should anything do, the
  // paint takes the lists as they are.
  void a_drag_index_is_not_used_once_the_lists_change()
  {
    QFETCH(QString, change);
    view_fixture f(false);
    for (int layer = layer_board; layer <= layer_help; ++layer)
      f.view.layer_visible[layer] = true;
    selection_colour = Qt::yellow;
    paint_canvas expected(400, 300, scale, board_colour);
    crowd_board(f, 1, canvas_area(expected));
    f.view.collect_selected_nodes();
    f.view.mark_moving('M');
    drag_offset = QPoint(4300, -2900);
    QList<myObject*> taken;
    for (myObject* o : QList<myObject*>(f.scene.objects))
      if (o->type == type_wire && change != "lengthened" &&
          (change == "shortened" || taken.isEmpty())) {
        f.scene.remove_object(o);
        taken.append(o);
      }
    if (change == "lengthened")
      f.track(-5000, -5000, 5000, 5000, 2000, layer_copper_top);
    else if (change == "replaced")
      f.track(taken.first()->node1, taken.first()->node2, 2000, layer_copper_top);
    reference_paint_all(f, expected);
    paint_canvas c(400, 300, scale, board_colour);
    paint_all(f, c);
    QVERIFY2(c.image == expected.image, qPrintable(first_difference(c.image, expected.image)));
    f.view.mark_moving('R');
    for (myObject* o : taken)
      f.scene.add_object(o);
  }

  // The press of a select-tool move keeps its own frame for the steps, only where it painted
  // the whole device: elsewhere the device holds older pixels.
  void a_press_keeps_its_frame_only_when_painted_whole()
  {
    view_fixture f(false);
    for (int layer = layer_board; layer <= layer_help; ++layer)
      f.view.layer_visible[layer] = true;
    selection_colour = Qt::yellow;
    paint_canvas c(400, 300, scale, board_colour);
    crowd_copper(f, 3, canvas_area(c));
    for (myObject* o : f.scene.objects)
      if (o->type == type_text)
        o->set_selected(true);
    f.view.collect_selected_nodes();
    f.view.mark_moving('M');
    operation_running = true;
    {
      QPainter painter(&c.image);
      painter.setClipRect(QRect(0, 0, 200, 300));
      f.scene.paint_all(&painter, &c.matrix);
    }
    QVERIFY(!f.view.drag_index->pictures);
    paint_canvas whole(400, 300, scale, board_colour);
    paint_all(f, whole);
    QVERIFY(f.view.drag_index->pictures && !f.view.drag_index->pictures->frame.isNull());
    drag_offset = QPoint(4300, -2900);
    paint_canvas expected(400, 300, scale, board_colour);
    reference_paint_all(f, expected);
    paint_canvas step(400, 300, scale, board_colour);
    paint_all(f, step);
    QVERIFY2(step.image == expected.image,
             qPrintable(first_difference(step.image, expected.image)));
    operation_running = false;
    f.view.mark_moving('R');
  }
};

QTEST_MAIN(test_paint_equivalence)
#include "test_paint_equivalence.moc"
