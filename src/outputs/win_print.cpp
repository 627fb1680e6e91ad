/*
 * Builds the print dialog for the current view in one of two layouts. A board gets orientation, a
 * 1:1, 2:1 or 1:2 scale, x and y offsets, and a layer table beside them. A schematic sheet instead
 * gets a read-only scale that fits the sheet to the paper. Both layouts share the printer box and
 * the colour mode. The radio-button slots keep landscape, scale and colormode in step with the
 * buttons. After the print setup dialog is accepted, the destination text is refreshed and, for
 * sheets, the fit scale is recomputed from the printer's new paper.
 */
#include "outputs/win_print.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/prompt.h"
#include "data/settings_tables.h"
#include "data/units.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/rows/layout_length.h"
#include "dialogs/rows/my_layers.h"
#include "outputs/printers.h"
#include "outputs/win_pdf_print_dialog.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace {

// This is the same row that the PDF page setup treats as a custom size in millimetres.
constexpr int custom_mm_row = 22;

// A sheet of no listed size is shown as a custom one in millimetres.
int document_paper_row()
{
  const int row = current_view->paper_size_index();
  return row >= 0 && row < paper_format_count ? row : custom_mm_row;
}

QLabel* picture_label(const QString& resource)
{
  auto* label = new QLabel;
  label->setPixmap(QPixmap(resource));
  return label;
}

QRadioButton* radio(QGroupBox* group, const QString& text, bool checked)
{
  auto* button = new QRadioButton(text, group);
  button->setChecked(checked);
  return button;
}

} // namespace

// board is fixed when the dialog is built: every view that is not a schematic is printed as a
// board.
win_print::win_print(QWidget* parent, Qt::WindowFlags flags, bool pdf)
    : QDialog(parent, flags), to_pdf(pdf), board(!current_view->is_schematic)
{
  setWindowTitle(to_pdf ? tr("Print to PDF") : tr("Print"));
  setModal(true);
  if (board) {
    layers = new My_Layers;
    layers->mode = 'P';
    layers->load_layers();
    const int natural = layers->table_extent().y();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the table's height is left free; otherwise it is fixed only when it
    // is under two thirds of the screen height.
    if (screen && natural < 2 * screen->geometry().height() / 3)
      layers->setFixedHeight(natural);
  }
  printer = kept_printer(to_pdf);
  // The native format is set first every time the dialog opens; PDF output then uses the full page
  // and the PDF format on top of that.
  printer->setOutputFormat(QPrinter::NativeFormat);
  if (to_pdf) {
    printer->setFullPage(true);
    printer->setOutputFormat(QPrinter::PdfFormat);
  }

  auto* column = new QVBoxLayout;
  column->addWidget(printer_group());
  if (board) {
    column->addWidget(orientation_group());
    column->addWidget(board_scale_group());
    column->addWidget(offset_group());
    column->addStretch();
  } else {
    column->addWidget(sheet_scale_group());
  }
  column->addWidget(colour_group());
  // Sheet mode relies on destination_label and fit_label, which printer_group and
  // sheet_scale_group create above, so these calls must come after those groups are built.
  if (!board) {
    destination_label->setText(destination_format_text());
    update_fit_scale();
  }

  auto* grid = new_dialog_grid(this);
  grid->addLayout(column, 0, 0);
  if (board) {
    auto* side = new QVBoxLayout;
    side->addWidget(layers);
    side->addStretch();
    grid->addLayout(side, 0, 1);
  }
  auto* buttons = new_button_row();
  auto* ok = new QPushButton(tr("Ok"), this);
  connect(ok, &QPushButton::clicked, this, &win_print::accept);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  // The button row spans both columns whenever the layer table sits in column 1.
  grid->addLayout(buttons, 2, 0, 1, board ? 2 : 1);
}

QGroupBox* win_print::printer_group()
{
  auto* group = new QGroupBox(tr("Printer"), this);
  auto* grid = new QGridLayout(group);
  printer_label =
      to_pdf ? picture_label(":/Resources/pdf.png") : new QLabel(printer->printerName());
  grid->addWidget(printer_label, 0, 0, 1, 2);
  destination_label = new QLabel(group);
  // destination_label is created in every mode but is placed here only for boards; for sheets,
  // sheet_scale_group puts it in the Scale box instead.
  if (board)
    grid->addWidget(destination_label, 1, 0, 1, 2);
  setup_button = new QPushButton(tr("Print Setup"), group);
  // Turning off auto-default stops the focused setup button from taking the Enter key.
  setup_button->setAutoDefault(false);
  connect(setup_button, &QPushButton::clicked, this, &win_print::printer_dialog);
  grid->addItem(new_expanding_spacer(), 2, 0);
  grid->addWidget(setup_button, 2, 1);
  return group;
}

QGroupBox* win_print::sheet_scale_group()
{
  auto* group = new QGroupBox(tr("Scale"), this);
  auto* grid = new QGridLayout(group);
  source_label = new QLabel(tr("Original format: ") + paper_table[document_paper_row()].name);
  fit_label = new QLabel;
  grid->addWidget(source_label, 1, 0, Qt::AlignCenter);
  grid->addWidget(picture_label(":/Resources/arrow_down.png"), 2, 0, Qt::AlignCenter);
  grid->addWidget(fit_label, 3, 0, Qt::AlignCenter);
  grid->addWidget(picture_label(":/Resources/arrow_down.png"), 4, 0, Qt::AlignCenter);
  grid->addWidget(destination_label, 5, 0, Qt::AlignCenter);
  return group;
}

QGroupBox* win_print::orientation_group()
{
  auto* group = new QGroupBox(tr("Orientation"), this);
  auto* grid = new QGridLayout(group);
  orientation_picture = picture_label(":/Resources/portrait.png");
  portrait_radio = radio(group, tr("Portrait"), true);
  landscape_radio = radio(group, tr("Landscape"), false);
  grid->addWidget(orientation_picture, 0, 0, 2, 1);
  grid->addWidget(portrait_radio, 0, 1);
  grid->addWidget(landscape_radio, 1, 1);
  for (QRadioButton* b : {portrait_radio, landscape_radio})
    connect(b, &QRadioButton::toggled, this, &win_print::change_page_orientation);
  return group;
}

QGroupBox* win_print::board_scale_group()
{
  auto* group = new QGroupBox(tr("Scale"), this);
  auto* box = new QVBoxLayout(group);
  real_size_radio = radio(group, tr("1:1 - Real size"), true);
  double_size_radio = radio(group, tr("2:1 - Double size"), false);
  half_size_radio = radio(group, tr("1:2 - Half size"), false);
  // scale starts at 1 to match the checked real-size button, because the toggled slot only runs on
  // later changes.
  scale = 1.0;
  for (QRadioButton* b : {real_size_radio, double_size_radio, half_size_radio}) {
    box->addWidget(b);
    connect(b, &QRadioButton::toggled, this, &win_print::change_pcb_scale);
  }
  return group;
}

QGroupBox* win_print::offset_group()
{
  auto* group = new QGroupBox(tr("Offset"), this);
  auto* box = new QVBoxLayout(group);
  x_row = new layout_length(tr("x:"), 0, -1000000, 1000000, false);
  y_row = new layout_length(tr("y:"), 0, -1000000, 1000000, false);
  // Offsets start in inches (unit 1) when the document's paper format is imperial and in
  // millimetres (unit 0) otherwise.
  const int unit = paper_table[document_paper_row()].imperial ? 1 : 0;
  for (layout_length* row : {x_row, y_row}) {
    row->set_unit(unit);
    box->addLayout(row);
  }
  return group;
}

QGroupBox* win_print::colour_group()
{
  auto* group = new QGroupBox(tr("Color Mode"), this);
  auto* box = new QVBoxLayout(group);
  colour_radio = radio(group, tr("Color"), false);
  grayscale_radio = radio(group, tr("Grayscale"), false);
  black_radio = radio(group, tr("All colors as black"), true);
  // colormode starts at 'B' to match the initially checked black button.
  colormode = 'B';
  for (QRadioButton* b : {colour_radio, grayscale_radio, black_radio}) {
    box->addWidget(b);
    connect(b, &QRadioButton::toggled, this, &win_print::change_colormode);
  }
  return group;
}

void win_print::printer_dialog()
{
  bool accepted = false;
  if (to_pdf) {
    win_pdf_print_dialog dialog(printer, this, windowFlags());
    accepted = prompt_exec(&dialog) == QDialog::Accepted;
  } else {
    QPrintDialog dialog(printer, this);
    accepted = prompt_exec(&dialog) == QDialog::Accepted;
    if (accepted)
      printer_label->setText(printer->printerName());
  }
  // Both dialogs edit the printer in place; if the dialog is cancelled, the labels and the fit
  // scale are left as they were.
  if (!accepted)
    return;
  destination_label->setText(destination_format_text());
  if (!board)
    update_fit_scale();
}

void win_print::change_page_orientation(bool)
{
  // The slot reads the button state rather than its argument, so it gives the same result
  // whichever of the two buttons fired it.
  landscape = landscape_radio->isChecked();
  orientation_picture->setPixmap(
      QPixmap(landscape ? ":/Resources/landscape.png" : ":/Resources/portrait.png"));
}

void win_print::change_pcb_scale(bool)
{
  // A toggle fires once for the button being unchecked and once for the one being checked; because
  // the slot tests the checked states, both calls end on the same value.
  if (real_size_radio->isChecked())
    scale = 1.0;
  else if (double_size_radio->isChecked())
    scale = 2.0;
  else if (half_size_radio->isChecked())
    scale = 0.5;
}

void win_print::change_colormode(bool)
{
  if (colour_radio->isChecked())
    colormode = 'C';
  else if (grayscale_radio->isChecked())
    colormode = 'G';
  else if (black_radio->isChecked())
    colormode = 'B';
}

QString win_print::destination_format_text()
{
  // When the printer's paper matches no listed format, the label shows no format name and the
  // offset units are left unchanged.
  const int row = printer_paper_row(printer);
  if (row < 0)
    return tr("Destination format: ");
  if (board)
    for (layout_length* offset : {x_row, y_row})
      offset->set_unit(paper_table[row].imperial ? 1 : 0);
  return tr("Destination format: ") + paper_table[row].name;
}

// The printer's orientation does not change the factor: the sheet is turned to the paper.
void win_print::update_fit_scale()
{
  // sx and sy are the sheet's size in printer pixels at 100%, with page sizes in units of 100000
  // per inch; for example, a width of 1100000 at 300 dpi gives 3300 px.
  const double sx = printer->logicalDpiX() * double(current_view->pagewidth) / 100000;
  const double sy = printer->logicalDpiY() * double(current_view->pageheight) / 100000;
  const QRect paper = printer->pageLayout().fullRectPixels(printer->resolution());
  const double pw = paper.width();
  const double ph = paper.height();
  // When the sheet and the paper have their long sides the same way, width is matched to width;
  // otherwise the sheet is turned a quarter turn. For example, a 3300 x 2550 sheet on 2550 x 3300
  // portrait paper takes the else branch: min(2550/2550, 3300/3300) = 1.
  if ((sy >= sx) == (pw <= ph))
    scale = std::min(ph / sy, pw / sx);
  else
    scale = std::min(pw / sy, ph / sx);
  // The label shows the factor as a whole percentage.
  fit_label->setText(QString::number(round_to_int(scale * 100)) + "%");
}
