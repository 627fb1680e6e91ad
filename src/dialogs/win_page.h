#pragma once

#include <QDialog>

class QGridLayout;
class QLineEdit;
class layout_size;
struct myObject;

// "Page Format and Labelling": the current sheet's size and its four title-block texts.
// Unlike the other property dialogs it pushes its own command on OK.
class win_page : public QDialog {
  Q_OBJECT

public:
  win_page(QWidget* parent, Qt::WindowFlags flags);

  bool is_changed() const;

  layout_size* size_panel = nullptr;
  QLineEdit* organization_edit = nullptr;
  QLineEdit* title_edit = nullptr;
  QLineEdit* doc_num_edit = nullptr;
  QLineEdit* rev_edit = nullptr;

public slots:
  void accept() override;
  void unicode_input_organization_pressed();
  void unicode_input_title_pressed();
  void unicode_input_doc_num_pressed();
  void unicode_input_rev_pressed();

private:
  QLineEdit* add_text_row(QGridLayout* grid, int row, const QString& caption, const myObject* text,
                          void (win_page::*slot)());
};
