#include "view/copper_compose.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <vector>

#include "state/editing_state.h"

namespace {

constexpr int chunk_width = 16;
// Unpainted pixels between two painted ones that are composed with them: cheaper than
// another draw call.
constexpr int joined_gap = 32;

// Whether any pixel of the row segment is painted; one pass without early exit, so that the
// compiler can vectorise it.
bool any_painted(const quint32* pixels, int count)
{
  quint32 any = 0;
  for (int i = 0; i < count; ++i)
    any |= pixels[i];
  return any != 0;
}

struct pixel_run {
  int left;
  int right;
  int top;
};

// The painted stretches of row y, left to right, found a chunk at a time.
void painted_runs(const QImage& image, int y, std::vector<pixel_run>& runs)
{
  runs.clear();
  const int width = image.width();
  const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
  for (int left = 0; left < width; left += chunk_width) {
    const int count = std::min(chunk_width, width - left);
    if (!any_painted(row + left, count))
      continue;
    int first = left;
    while (!row[first])
      ++first;
    int last = left + count - 1;
    while (!row[last])
      --last;
    if (!runs.empty() && first - runs.back().right - 1 <= joined_gap)
      runs.back().right = last;
    else
      runs.push_back({first, last, y});
  }
}

} // namespace

// Rectangles that cover every painted pixel of the copper image once: the runs of each row,
// merged with the same runs of the rows below. A rectangle is at least two pixels wide, so
// that drawing it takes the image path and not the single-colour fill; the pixel it takes
// in is unpainted, as runs lie more than joined_gap apart.
QVector<QRect> painted_rects(const QImage& image)
{
  QVector<QRect> rects;
  const int width = image.width();
  auto close = [&](const pixel_run& r, int bottom) {
    int left = r.left;
    int right = r.right;
    if (left == right && width > 1)
      right < width - 1 ? ++right : --left;
    rects.append(QRect(QPoint(left, r.top), QPoint(right, bottom)));
  };
  std::vector<pixel_run> open, row, next;
  for (int y = 0; y <= image.height(); ++y) {
    if (y < image.height())
      painted_runs(image, y, row);
    else
      row.clear();
    next.clear();
    size_t i = 0;
    for (const pixel_run& r : row) {
      while (i < open.size() && open[i].left < r.left)
        close(open[i++], y - 1);
      if (i < open.size() && open[i].left == r.left && open[i].right == r.right)
        next.push_back(open[i++]);
      else
        next.push_back(r);
    }
    while (i < open.size())
      close(open[i++], y - 1);
    open.swap(next);
  }
  return rects;
}

// Exclusion leaves an opaque pixel as it is where the copper image is transparent, so only
// the painted rectangles are composed, and cleared again for the next layer.
void compose_exclusion(QPainter* painter, const QImage& image, const QVector<QRect>& rects)
{
  painter->setCompositionMode(QPainter::CompositionMode_Exclusion);
  for (const QRect& r : rects)
    painter->drawImage(r.topLeft(), image, r);
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void compose_copper(QPainter* painter, QImage& image)
{
  const QVector<QRect> rects = painted_rects(image);
  compose_exclusion(painter, image, rects);
  for (const QRect& r : rects)
    for (int y = r.top(); y <= r.bottom(); ++y)
      std::memset(image.scanLine(y) + r.left() * 4, 0, size_t(r.width()) * 4);
}

// The copper image of Draft Mode, the size of the painter's device and transparent.
QImage& copper_image_for(QPainter* painter)
{
  const QRect device = painter->viewport();
  // Kept transparent between layers and paints.
  if (copper_layer_image.rect() != device) {
    copper_layer_image = QImage(device.size(), QImage::Format_ARGB32_Premultiplied);
    copper_layer_image.fill(0);
  }
  return copper_layer_image;
}
