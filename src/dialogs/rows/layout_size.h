#pragma once

#include <QGridLayout>

class QComboBox;
class QLabel;
class QRadioButton;
class layout_length;

// A paper format with its width and height and an optional portrait/landscape choice. The
// owner reads paper_index and the two rows' values.
class layout_size : public QGridLayout {
  Q_OBJECT

public:
  layout_size(int paper_index, int width, int height, bool with_orientation);

  int paper_index_given = 0;
  int width_given = 0;
  int height_given = 0;
  QComboBox* paper_combo = nullptr;
  layout_length* width_row = nullptr;
  layout_length* height_row = nullptr;
  QRadioButton* portrait_button = nullptr;
  QRadioButton* landscape_button = nullptr;
  QLabel* picture = nullptr;
  int paper_index = 0;
  bool landscape = false;

public slots:
  void change_page_size(int index);
  void change_page_orientation(bool);
};
