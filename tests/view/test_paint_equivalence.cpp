#include <QRandomGenerator>
#include <QtTest>

#include "data/my_object.h"
#include "fixtures.h"
#include "paint_canvas.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "test_support.h"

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
    for (const bool gerber : {false, true}) {
      const char* mode = gerber ? "Gerber Mode" : "Draft Mode";
      QTest::addRow("%s, round", mode) << gerber << int(pad_round);
      QTest::addRow("%s, rectangle", mode) << gerber << int(pad_rect);
      QTest::addRow("%s, rounded rectangle", mode) << gerber << int(pad_rounded_rect);
    }
  }

  void pads_by_the_canvas_edges_paint_as_before()
  {
    QFETCH(bool, gerber);
    QFETCH(int, shape);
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
    paint_canvas c(300, 200, scale, board_colour);
    paint_all(f, c);
    QVERIFY2(c.image == reference.image, qPrintable(first_difference(c.image, reference.image)));
  }
};

QTEST_MAIN(test_paint_equivalence)
#include "test_paint_equivalence.moc"
