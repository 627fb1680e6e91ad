#pragma once

#include <QDialog>

class QPrinter;
class layout_size;

// Chooses the paper format of the PDF output.
class win_pdf_print_dialog : public QDialog {
  Q_OBJECT

public:
  win_pdf_print_dialog(QPrinter* printer, QWidget* parent, Qt::WindowFlags flags);

  QPrinter* printer = nullptr;
  layout_size* size_panel = nullptr;

public slots:
  void accept() override;
};
