/*
 * Declares the print dialog, which holds both the chosen settings and the widgets that set them.
 * Board printing uses the orientation, scale, offset and layer members, while sheet printing uses
 * the fit label and a scale computed from the paper. accept runs set_orientation, then either
 * print_on_paper or print_to_pdf, and both of those paint through print_page and paint_page.
 */
#pragma once

#include <QDialog>
#include <QMatrix>
#include <QString>

class My_Layers;
class QLabel;
class QGroupBox;
class QPrinter;
class QPushButton;
class QRadioButton;
class layout_length;

// Prints the current graphic document on paper or into a PDF file.
class win_print : public QDialog {
  Q_OBJECT

public:
  win_print(QWidget* parent, Qt::WindowFlags flags, bool to_pdf);

  QString destination_format_text();
  void update_fit_scale();
  // Design points to printer pixels, for the printer as it is set up now.
  QMatrix page_matrix() const;

  bool to_pdf = false;
  bool board = false;
  QPrinter* printer = nullptr;
  My_Layers* layers = nullptr;
  QLabel* printer_label = nullptr;
  QLabel* source_label = nullptr;
  QLabel* fit_label = nullptr;
  QLabel* destination_label = nullptr;
  QPushButton* setup_button = nullptr;
  // Set from the radio buttons and used only for boards; set_orientation derives the orientation
  // of symbols and sheets from their own shape.
  bool landscape = false;
  QLabel* orientation_picture = nullptr;
  QRadioButton* portrait_radio = nullptr;
  QRadioButton* landscape_radio = nullptr;
  // Print magnification: 1, 2 or 0.5 for boards, or the fit factor for sheets; page_matrix
  // multiplies it into both axes.
  double scale = 1.0;
  QRadioButton* real_size_radio = nullptr;
  QRadioButton* double_size_radio = nullptr;
  QRadioButton* half_size_radio = nullptr;
  layout_length* x_row = nullptr;
  layout_length* y_row = nullptr;
  // 'C' is colour, 'G' grayscale and 'B' all black; any value but 'C' sets the printer to
  // grayscale mode.
  char colormode = 'B';
  QRadioButton* colour_radio = nullptr;
  QRadioButton* grayscale_radio = nullptr;
  QRadioButton* black_radio = nullptr;

public slots:
  void printer_dialog();
  void change_page_orientation(bool checked);
  void change_pcb_scale(bool checked);
  void change_colormode(bool checked);
  void accept() override;

private:
  QGroupBox* printer_group();
  QGroupBox* sheet_scale_group();
  QGroupBox* orientation_group();
  QGroupBox* board_scale_group();
  QGroupBox* offset_group();
  QGroupBox* colour_group();
  void set_orientation();
  bool print_on_paper();
  bool print_to_pdf();
  bool print_page(bool& ended);
  bool paint_page(bool& ended);
};
