#pragma once

#include <QDialog>
#include <QString>

#include "data/my_component.h"
#include "view/commands/properties_commands.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QWidget;

// "Properties" of one component: ident prefix or ident, value, pin visibility,
// ungated pins and the footprint link or the device list. The dialog never
// changes the component: OK fills the edit copy, and the opener pushes
// change_component_prop with it. Built in win_component_prop.cpp (tabs) and
// win_component_prop_slots.cpp (OK and the buttons).
class win_component_prop : public QDialog {
  Q_OBJECT

public:
  win_component_prop(QWidget* parent, Qt::WindowFlags flags, myComponent* component,
                     bool alias_mode);

  bool is_changed() const;
  // The symbol as the tables now describe it, for the device editor's footprint
  // check; the real component changes only through the opener's command.
  myComponent update_symbol() const;

  myComponent* component = nullptr;
  bool alias_mode = false;

  QTabWidget* tabs = nullptr;
  QWidget* general_tab = nullptr;
  QComboBox* alias_combo = nullptr;
  QLineEdit* ident_edit = nullptr;
  QLineEdit* value_edit = nullptr;
  QCheckBox* pin_numbers_check = nullptr;
  QCheckBox* pin_names_check = nullptr;
  QLineEdit* footprint_edit = nullptr;
  QTableWidget* devices_table = nullptr;
  QTableWidget* ungated_pins_table = nullptr;
  QPushButton* ungated_add_button = nullptr;
  QPushButton* ungated_remove_button = nullptr;

  // The edit copy; fields the dialog does not show keep the component's values.
  component_props values;

public slots:
  void accept() override;
  void alias_index_changed(int);
  void unicode_input_ident_pressed();
  void unicode_input_value_pressed();
  void ungated_pins_add();
  void ungated_pins_edit();
  void ungated_pins_remove();
  void devices_add();
  void devices_edit();
  void devices_remove();
  void browse();

private:
  void build_general_tab();
  void build_component_group(QGridLayout* grid);
  void build_footprint_group(QGridLayout* grid);
  void build_devices_group(QGridLayout* grid);
  void build_ungated_pins_tab();
  QLineEdit* add_text_row(QGridLayout* grid, int row, const QString& caption, const QString& text,
                          void (win_component_prop::*slot)());
  bool ident_taken(const QString& ident) const;
  bool devices_have_footprints() const;
  bool warn_devices_have_footprints() const;
  void edit_device_row(int row);
  void edit_ungated_row(int row);
};

// The pair tables of the dialog: "a;b;c;d" as rows (a, b) and (c, d), and back.
void fill_pair_table(QTableWidget* table, const QString& text);
QString pair_table_text(const QTableWidget* table);
void put_pair_row(QTableWidget* table, int row, const QString& first, const QString& second);
