#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QVector>

#include "app/file_dialogs.h"
#include "app/prompt.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "dialogs/rows/layout_length.h"
#include "outputs/output_file.h"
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
  if (to_pdf ? print_to_pdf() : print_on_paper())
    QDialog::accept();
}

bool win_print::print_on_paper()
{
  printer->setResolution(300);
  bool ended = false;
  return print_page(ended) && ended;
}

// The PDF is written beside the chosen file and replaces it only once complete.
bool win_print::print_to_pdf()
{
  const QString path = ask_pdf_file(this, QString());
  if (path.isEmpty())
    return false;
  pdf_output_file file(path);
  QString error = file.open();
  if (error.isEmpty()) {
    printer->setOutputFileName(file.printer_path());
    printer->setResolution(1200);
    bool ended = false;
    if (!print_page(ended))
      return false;
    error = file.commit(ended);
  }
  if (error.isEmpty())
    return true;
  prompt_message(this, QMessageBox::Warning, "Vimaro", error);
  return false;
}

// False, with the error shown, when the painter could not begin; `ended` tells whether it
// finished the page.
bool win_print::print_page(bool& ended)
{
  printer->setColorMode(colormode == 'C' ? QPrinter::Color : QPrinter::GrayScale);
  bool begun = false;
  {
    const black_print_colours colours(colormode == 'B');
    const QTransform view_transform = current_view->transform();
    begun = paint_page(ended);
    current_view->setTransform(view_transform);
  }
  if (!begun)
    prompt_message(this, QMessageBox::Warning, tr("Error"), tr("Print error."));
  return begun;
}

// Paper is painted as images, a band of the page at a time.
bool win_print::paint_page(bool& ended)
{
  QMatrix matrix = page_matrix();
  if (!to_pdf) {
    ended = paint_in_bands(printer, matrix, print_band_rows);
    return ended;
  }
  QPainter painter;
  if (!painter.begin(printer))
    return false;
  current_scene->paint_for_print(&painter, &matrix);
  ended = painter.end();
  return true;
}
