/*
 * Paints the current scene onto a print page in horizontal strips. Each strip is drawn into one
 * reused image, which is then copied onto the page at the strip's offset.
 */
#include "outputs/print_bands.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "state/globals.h"
#include "view/my_graphics_scene.h"

bool paint_in_bands(QPaintDevice* page, const QMatrix& matrix, int band_rows)
{
  // The band is never taller than the page, so a short page takes a single band.
  QImage band(page->width(), std::min(band_rows, page->height()),
              QImage::Format_ARGB32_Premultiplied);
  if (band.isNull())
    return false;
  QPainter page_painter;
  if (!page_painter.begin(page))
    return false;
  for (int top = 0; top < page->height(); top += band.height()) {
    band.fill(Qt::transparent);
    // A whole-pixel shift keeps every band's pixels those of one page image.
    QMatrix shifted = matrix * QMatrix(1, 0, 0, 1, 0, -top);
    QPainter painter(&band);
    current_scene->paint_for_print(&painter, &shifted);
    painter.end();
    // The last band can stick out below the page: with a 1000-row page and 300-row bands, the band
    // at top 900 copies only 100 rows.
    const int rows = std::min(band.height(), page->height() - top);
    page_painter.drawImage(QPoint(0, top), band, QRect(0, 0, band.width(), rows));
  }
  return page_painter.end();
}
