#pragma once

#include <QGridLayout>

class QComboBox;
class QLabel;
class layout_length;

// The shape, size, layer span and drill of one pad, or the diameter and drill of one via.
// The widgets are the state the user changes; read_values copies them into the fields.
class layout_pad_via : public QGridLayout {
  Q_OBJECT

public:
  layout_pad_via(bool is_pad, char shape, int width, int height, char layer_from, char layer_to,
                 int drill);

  void read_values();
  void set_shape(char s);
  void set_width(int v);
  void set_height(int v);
  void set_drill(int v);
  void set_layer_span(int first, int last);

  bool pad = true;
  quint8 shape = 0;
  int width = 0;
  int height = 0;
  quint8 first_layer = 0;
  quint8 last_layer = 0;
  int drill = 0;
  QLabel* shape_label = nullptr;
  QComboBox* shape_combo = nullptr;
  QLabel* width_label = nullptr;
  layout_length* width_editor = nullptr;
  QLabel* height_label = nullptr;
  layout_length* height_editor = nullptr;
  QLabel* type_label = nullptr;
  QComboBox* type_combo = nullptr;
  QLabel* drill_label = nullptr;
  layout_length* drill_editor = nullptr;

public slots:
  void change_type(int index);
};
