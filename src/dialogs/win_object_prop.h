#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class layout_font;
class layout_length;
class layout_pad_via;
struct myObject;

// The properties of one drawing object. The dialog never changes the object: OK validates
// the page into the edit copy below, and the opener pushes the change or copies the fields.
// Built in win_object_prop.cpp (pages) and win_object_prop_accept.cpp (OK and the compare).
class win_object_prop : public QDialog {
  Q_OBJECT

public:
  win_object_prop(QWidget* parent, Qt::WindowFlags flags, myObject* object);

  bool is_changed() const;

  myObject* object = nullptr;

  // The page widgets accept reads; null where the object's page has none.
  layout_font* font_row = nullptr;
  layout_length* pen_row = nullptr;
  QCheckBox* fill_check = nullptr;
  QRadioButton* top_radio = nullptr;
  QRadioButton* bottom_radio = nullptr;
  QRadioButton* left_radio = nullptr;
  QRadioButton* right_radio = nullptr;
  QLabel* orientation_picture = nullptr;
  QComboBox* shape_combo = nullptr;
  QCheckBox* show_name_check = nullptr;
  QComboBox* grid_combo = nullptr;
  QComboBox* style_combo = nullptr;
  layout_pad_via* pad_panel = nullptr;
  layout_pad_via* via_panel = nullptr;
  QLineEdit* text_edit = nullptr;
  QLineEdit* number_edit = nullptr;
  QLineEdit* name_edit = nullptr;
  QCheckBox* mirror_check = nullptr;
  QToolButton* keyboard_button = nullptr;

  // The edit copy, named after the object's fields.
  double penwidth = 0.0;
  bool fillpolygon = false;
  QString text;
  char textposition = 0;
  bool textmirror = false;
  char text_height = 0;
  bool bold = false;
  bool italic = false;
  quint8 shape = 0;
  int width = 0;
  int height = 0;
  quint8 layer = 0;
  quint8 layerto = 0;
  int drill = 0;
  int number = 0;

public slots:
  void accept() override;
  void change_fill_polygon(int state);
  void change_orientation(bool);
  void unicode_input_pressed();

private:
  void copy_object();
  void build_pen_page(const QString& title, bool pen_mode, bool with_fill);
  void build_text_page();
  void build_pin_page();
  void build_pad_page();
  void build_via_page();
  void build_port_page();
  void build_power_page();
  void build_ground_plane_page();
  QGroupBox* orientation_group();
  QLineEdit* number_line_edit(QWidget* parent);
  void add_button_row();

  bool accept_pen_page();
  bool accept_text();
  bool accept_pin();
  bool accept_pad();
  bool accept_via();
  bool accept_port();
  bool accept_power();
  bool accept_ground_plane();
  bool number_refused(int number, myObject* holder);
  char checked_orientation() const;
  void warn(const QString& message);

  QGridLayout* grid = nullptr;
};
