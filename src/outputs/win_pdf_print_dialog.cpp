/*
 * Lets the user choose the PDF printer's paper format, opening on the printer's current size
 * converted to design units. On accept, the chosen size and an orientation are written back to the
 * printer. Listed formats are set through their page-size id, while the two custom rows pass the
 * size the user typed.
 */
#include "outputs/win_pdf_print_dialog.h"

#include <QGridLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>

#include "data/settings_tables.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/rows/layout_length.h"
#include "dialogs/rows/layout_size.h"
#include "outputs/printers.h"

namespace {

// These are the paper_table rows that hold a typed size, in millimetres and in inches; a printer
// size that matches no listed format opens on the millimetre row.
constexpr int custom_mm_row = 22;
constexpr int custom_inch_row = 23;
// Design units per millimetre: 100000 per inch divided by 25.4 gives about 3937.0.
constexpr double units_per_mm = 100000 / 25.4;

} // namespace

win_pdf_print_dialog::win_pdf_print_dialog(QPrinter* pdf_printer, QWidget* parent,
                                           Qt::WindowFlags flags)
    : QDialog(parent, flags), printer(pdf_printer)
{
  setWindowTitle(tr("PDF Page Setup"));
  setModal(true);
  const int row = printer_paper_row(printer);
  size_panel =
      new layout_size(row < 0 ? custom_mm_row : row, int(printer->widthMM() * units_per_mm),
                      int(printer->heightMM() * units_per_mm), true);
  auto* buttons = new_button_row();
  auto* ok = new QPushButton(tr("Ok"), this);
  connect(ok, &QPushButton::clicked, this, &win_pdf_print_dialog::accept);
  buttons->addWidget(ok);
  auto* grid = new_dialog_grid(this);
  grid->addLayout(size_panel, 0, 0);
  grid->addLayout(buttons, 1, 0);
}

// A custom format has no page-size id of its own, so its typed size is handed over in mm.
void win_pdf_print_dialog::accept()
{
  const int row = size_panel->paper_index;
  const int width = size_panel->width_row->value;
  const int height = size_panel->height_row->value;
  if (row == custom_mm_row || row == custom_inch_row) {
    // The size is passed short side first, so the page itself is portrait and only the orientation
    // turns it. For example, a typed 297 x 210 mm becomes 210 x 297 mm with Landscape.
    const double short_mm = std::min(width, height) / units_per_mm;
    const double long_mm = std::max(width, height) / units_per_mm;
    printer->setPageSize(QPageSize(QSizeF(short_mm, long_mm), QPageSize::Millimeter, QString(),
                                   QPageSize::ExactMatch));
  } else {
    printer->setPageSize(QPageSize(QPageSize::PageSizeId(paper_table[row].paper_id)));
  }
  // Equal sides count as landscape.
  printer->setPageOrientation(width >= height ? QPageLayout::Landscape : QPageLayout::Portrait);
  QDialog::accept();
}
