#include <QRandomGenerator>
#include <QtTest>

#include <vector>

#include "view/paint_index.h"

// The grid answers what a scan of every kept rectangle answers: the ones that meet the area,
// in ascending position, each once.

namespace {

QRect normal(const QRect& r)
{
  return QRect(QPoint(std::min(r.left(), r.right()), std::min(r.top(), r.bottom())),
               QPoint(std::max(r.left(), r.right()), std::max(r.top(), r.bottom())));
}

std::vector<int> plain_meeting(const std::vector<QRect>& rects, const std::vector<int>& members,
                               const QRect& area)
{
  const QRect a = normal(area);
  std::vector<int> out;
  for (int i : members) {
    const QRect& r = rects[size_t(i)];
    if (a.left() <= r.right() && r.left() <= a.right() && a.top() <= r.bottom() &&
        r.top() <= a.bottom())
      out.push_back(i);
  }
  return out;
}

// Mostly small rectangles, some long thin ones, a few spanning everything, and some with
// their edges the wrong way round, as an empty text has; every fourth position is left out.
void random_rects(quint32 seed, int count, int span, std::vector<QRect>& rects,
                  std::vector<int>& members)
{
  QRandomGenerator random(seed);
  auto at = [&] { return int(random.bounded(2 * span)) - span; };
  for (int i = 0; i < count; ++i) {
    const int x = at(), y = at();
    const int kind = int(random.bounded(20));
    QRect r;
    if (kind == 0)
      r = QRect(-span, -span, 2 * span, 2 * span);
    else if (kind < 3)
      r = QRect(x, y, int(random.bounded(span)), 50);
    else if (kind < 5)
      r = QRect(QPoint(x, y), QPoint(x - int(random.bounded(300)), y - 1));
    else
      r = QRect(x, y, int(random.bounded(1, 400)), int(random.bounded(1, 400)));
    rects.push_back(normal(r));
    if (i % 4 != 3)
      members.push_back(i);
  }
}

} // namespace

class test_paint_index : public QObject {
  Q_OBJECT

private slots:
  void grid_matches_a_plain_scan_data()
  {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("span");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("none") << 0 << 1000 << 1u;
    QTest::newRow("one") << 1 << 1000 << 2u;
    QTest::newRow("a few") << 12 << 1000 << 3u;
    QTest::newRow("crowded") << 3000 << 5000 << 4u;
    QTest::newRow("sparse") << 3000 << 1000000 << 5u;
  }

  void grid_matches_a_plain_scan()
  {
    QFETCH(int, count);
    QFETCH(int, span);
    QFETCH(quint32, seed);
    std::vector<QRect> rects;
    std::vector<int> members;
    random_rects(seed, count, span, rects, members);
    const rect_grid grid(rects, members);
    QRandomGenerator random(seed + 100);
    // Areas inside, across and wholly outside what the rectangles cover, and one holding all.
    QList<QRect> areas = {QRect(-3 * span, -3 * span, 6 * span, 6 * span)};
    for (int q = 0; q < 300; ++q) {
      const int x = int(random.bounded(4 * span)) - 2 * span;
      const int y = int(random.bounded(4 * span)) - 2 * span;
      const int w = int(random.bounded(span)) - span / 8;
      const int h = int(random.bounded(span)) - span / 8;
      areas.append(QRect(x, y, w, h));
    }
    for (const QRect& area : areas) {
      std::vector<int> found = {-1};
      grid.append_meeting(area, found);
      found.erase(found.begin());
      QCOMPARE(found, plain_meeting(rects, members, area));
    }
  }
};

QTEST_MAIN(test_paint_index)
#include "test_paint_index.moc"
