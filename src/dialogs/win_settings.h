#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QTimer;
class QWidget;
class layout_font;
class layout_length;
class layout_pad_via;

// The drawing settings: mode 0 edits the stored defaults for new documents on eight tabs,
// modes 1 to 8 one page of the current document's settings. Split over win_settings.cpp
// (pages), win_settings_values.cpp (showing and taking back the values) and
// win_settings_colours.cpp (the colour tables and their hover highlight).
class win_settings : public QDialog {
  Q_OBJECT

public:
  win_settings(QWidget* parent, Qt::WindowFlags flags, char mode);
  ~win_settings() override;

  void load_widgets();

  QTabWidget* tabs = nullptr;
  QTableWidget* sch_workspace_table = nullptr;
  QTableWidget* sch_layers_table = nullptr;
  QTableWidget* pcb_workspace_table = nullptr;
  QTableWidget* pcb_layers_table = nullptr;
  QTimer* hover_timer = nullptr;
  // SCH drawing style.
  layout_length* sch_pen = nullptr;
  QCheckBox* sch_fill = nullptr;
  layout_font* sch_font = nullptr;
  // SCH artistic grid.
  QComboBox* artistic_combo = nullptr;
  // SCH workspace.
  layout_length* wire_pen = nullptr;
  layout_length* frame_pen = nullptr;
  // PCB drawing style: copper, silk, paste, mask, board and help pens.
  layout_length* pcb_pens[6] = {};
  layout_pad_via* pad_panel = nullptr;
  layout_pad_via* via_panel = nullptr;
  QCheckBox* pcb_fill = nullptr;
  layout_font* pcb_font = nullptr;
  // PCB grid; the snap radios in the order None, Grid, Objects or Grid.
  QCheckBox* grid_visible = nullptr;
  QComboBox* grid_size_combo = nullptr;
  QComboBox* grid_unit_combo = nullptr;
  QRadioButton* snap_radios[3] = {};
  // PCB workspace.
  QRadioButton* gerber_radio = nullptr;
  QRadioButton* draft_radio = nullptr;
  char mode = 0;
  QTableWidget* highlighted_table = nullptr;
  int highlighted_row = 0;

public slots:
  void grid_UM_changed(int index);
  void accept() override;
  void load_factory_settings();
  void load_general_default_settings();
  void change_color(QTableWidgetItem* item);
  void timeout();

private:
  bool shows(char page) const;
  QWidget* sch_style_page();
  QWidget* sch_artistic_grid_page();
  QWidget* sch_colours_page();
  QWidget* sch_workspace_page();
  QWidget* pcb_style_page();
  QWidget* pcb_grid_page();
  QWidget* pcb_colours_page();
  QWidget* pcb_workspace_page();
  QWidget* page(char number);
  QWidget* page_contents(char number);
  void button_row(QGridLayout* grid);
  QTableWidget* colour_group(QWidget* page, QGridLayout* grid, int column, const QString& title,
                             bool layers, bool schematic);
  QList<QTableWidget*> colour_tables() const;
  int first_settings_row(const QTableWidget* table) const;
  void load_colours();
  void load_pcb_style();
  void load_grid();
  bool values_invalid();
  bool grid_size_invalid();
  void read_colours();
  void read_pcb_style();
  void read_grid();
  void read_values();
  bool ask_to_replace_all_tabs();
};
