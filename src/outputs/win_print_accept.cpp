#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QVector>

#include "app/file_dialogs.h"
#include "app/prompt.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "dialogs/rows/layout_length.h"
#include "outputs/print_bands.h"
#include "outputs/win_print.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// Under 60 MB of image a band, even for A0 at 300 dpi.
constexpr int print_band_rows = 1024;

// The centre of everything drawn in the current scene.
QPoint objects_centre()
{
  QRect all;
  for (const myObject* object : current_scene->objects)
    all = all.united(object->bounding_rect());
  return QPoint((all.left() + all.right()) / 2, (all.top() + all.bottom()) / 2);
}

// Every layer and canvas colour black on white paper, put back when it ends.
class black_print_colours {
public:
  explicit black_print_colours(bool active) : active(active)
  {
    if (!active)
      return;
    for (const layer_entry& e : layer_table)
      saved.append(e.colour);
    for (const layer_entry& e : colour_table)
      saved.append(e.colour);
    for (layer_entry& e : layer_table)
      e.colour = Qt::black;
    for (layer_entry& e : colour_table)
      e.colour = Qt::black;
    colour_table[colour_pcb_background].colour = Qt::white;
  }
  ~black_print_colours()
  {
    if (!active)
      return;
    int i = 0;
    for (layer_entry& e : layer_table)
      e.colour = saved[i++];
    for (layer_entry& e : colour_table)
      e.colour = saved[i++];
  }
  black_print_colours(const black_print_colours&) = delete;
  black_print_colours& operator=(const black_print_colours&) = delete;

private:
  bool active;
  QVector<QColor> saved;
};

} // namespace

// A project's sheet is centred on the design origin; symbols and boards on their objects, and
// a board moves by the offset in design units.
QMatrix win_print::page_matrix() const
{
  const double sx = printer->logicalDpiX() / 100000.0 * scale;
  const double sy = printer->logicalDpiY() / 100000.0 * scale;
  const QRect paper = printer->pageLayout().fullRectPixels(printer->resolution());
  const QPoint centre((paper.left() + paper.right()) / 2, (paper.top() + paper.bottom()) / 2);
  QPointF shift;
  if (file_type == file_symbol)
    shift = -QPointF(objects_centre());
  else if (board)
    shift = QPointF(x_row->value, y_row->value) - QPointF(objects_centre());
  return QMatrix(sx, 0, 0, sy, centre.x() + sx * shift.x(), centre.y() + sy * shift.y());
}

void win_print::set_orientation()
{
  bool wide = landscape;
  if (file_type == file_symbol)
    wide = false;
  else if (!board)
    wide = current_view->pagewidth >= current_view->pageheight;
  printer->setPageOrientation(wide ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void win_print::accept()
{
  if (board && (x_row->warn_if_invalid("X") || y_row->warn_if_invalid("Y")))
    return;
  printer->setFullPage(true);
  set_orientation();
  if (to_pdf) {
    const QString path = ask_pdf_file(this, QString());
    if (path.isEmpty())
      return;
    printer->setOutputFileName(path);
    printer->setResolution(1200);
  } else {
    printer->setResolution(300);
  }
  printer->setColorMode(colormode == 'C' ? QPrinter::Color : QPrinter::GrayScale);
  bool printed = false;
  {
    const black_print_colours colours(colormode == 'B');
    const QTransform view_transform = current_view->transform();
    printed = paint_page();
    current_view->setTransform(view_transform);
  }
  if (!printed) {
    prompt_message(this, QMessageBox::Warning, tr("Error"), tr("Print error."));
    return;
  }
  QDialog::accept();
}

// Paper is painted as images, a band of the page at a time.
bool win_print::paint_page()
{
  QMatrix matrix = page_matrix();
  if (!to_pdf)
    return paint_in_bands(printer, matrix, print_band_rows);
  QPainter painter;
  if (!painter.begin(printer))
    return false;
  current_scene->paint_for_print(&painter, &matrix);
  return painter.end();
}
