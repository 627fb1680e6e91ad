#pragma once

#include <QPoint>
#include <QTableWidget>

#include "data/layers.h"

class QMouseEvent;
class QResizeEvent;

// The ten board layers of the current view with clickable icon columns. Mode 'V': active
// layer and visibility; 'P': printed layers; 'G': layers written as Gerber files. Clicks
// change the view's flags at once, outside undo.
class My_Layers : public QTableWidget {
public:
  My_Layers();

  void load_layers();
  QPoint table_extent() const;

  char mode = 0;
  int row_layer[layer_count] = {};

protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  void set_column_widths();
  void set_icon(int row, int column, bool on);
  void refresh_after_click(bool repaint_view);
  void make_active(int row);
};
