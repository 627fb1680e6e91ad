/*
 * Builds the widgets of the component properties dialog. The constructor copies the component's
 * properties into values, then builds a General tab and, on a schematic view only, an Ungated pins
 * tab. Which groups appear depends on the view and on whether a project is open: an alias combo or
 * an ident row, a value row only in a project, and on a schematic either the footprint link
 * (project) or the device table (otherwise). Widgets not built stay null, and accept checks the
 * optional ones before reading them. The pair-table helpers turn "a;b;c;d" text into sorted
 * two-column rows and back.
 */
#include "dialogs/win_component_prop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/dialog_layout.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace {

// With no current view the dialog builds as for a board: no Show group and no Ungated pins tab.
bool on_schematic()
{
  return current_view && current_view->is_schematic;
}

// Outside a project there is no value row, the device table replaces the footprint link, and
// ungated pins may be added and removed.
bool in_project()
{
  return file_type == file_project;
}

// Rows are picked whole, one at a time, and never edited in place; the Edit buttons open separate
// editors. Sorting stays off so that setting column 0 of a new row cannot move it before column 1
// is set; fill_pair_table and store_pair_row sort once, after the row is complete.
QTableWidget* new_pair_table(QWidget* parent, const QString& first, const QString& second)
{
  auto* table = new QTableWidget(0, 2, parent);
  table->setHorizontalHeaderLabels({first, second});
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Nothing is connected: the table offers no context menu.
  table->setContextMenuPolicy(Qt::CustomContextMenu);
  table->setSortingEnabled(false);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

// Auto-raise keeps the button flat until the pointer is over it.
QToolButton* new_tool_button(QWidget* parent, const QString& icon)
{
  auto* button = new QToolButton(parent);
  button->setIcon(QIcon(icon));
  button->setAutoRaise(true);
  return button;
}

// The Add, Remove and Edit column at the right of a pair table.
QVBoxLayout* table_buttons(QWidget* parent, QPushButton** add, QPushButton** remove,
                           QPushButton** edit)
{
  // The caller receives the three buttons through the out-parameters to connect them; the stretch
  // keeps them at the top of the column.
  auto* column = new QVBoxLayout;
  *add = new QPushButton(QIcon(":/Resources/add.png"), QObject::tr("Add"), parent);
  *remove = new QPushButton(QIcon(":/Resources/delete.png"), QObject::tr("Remove"), parent);
  *edit = new QPushButton(QIcon(":/Resources/textfield_rename.png"), QObject::tr("Edit"), parent);
  column->addWidget(*add);
  column->addWidget(*remove);
  column->addWidget(*edit);
  column->addStretch(1);
  return column;
}

// The alias choices. alias_index_changed keeps only the text before the first space, so "C
// (Capacitor)" is stored as "C". QT_TRANSLATE_NOOP only marks the strings; build_component_group
// translates them with tr() in the same context.
const char* const alias_entries[] = {
    QT_TRANSLATE_NOOP("win_component_prop", "C   (Capacitor)"),
    QT_TRANSLATE_NOOP("win_component_prop", "D   (Diode)"),
    QT_TRANSLATE_NOOP("win_component_prop", "F   (Fuse)"),
    QT_TRANSLATE_NOOP("win_component_prop", "H   (Header)"),
    QT_TRANSLATE_NOOP("win_component_prop", "L   (Inductor)"),
    QT_TRANSLATE_NOOP("win_component_prop", "Q   (Fet)"),
    QT_TRANSLATE_NOOP("win_component_prop", "R   (Resistor)"),
    QT_TRANSLATE_NOOP("win_component_prop", "S   (Switch)"),
    QT_TRANSLATE_NOOP("win_component_prop", "T   (Transistor)"),
    QT_TRANSLATE_NOOP("win_component_prop", "U   (IC)"),
    QT_TRANSLATE_NOOP("win_component_prop", "V   (Battery)"),
    QT_TRANSLATE_NOOP("win_component_prop", "X   (Crystal)"),
    QT_TRANSLATE_NOOP("win_component_prop", "K   (Relay)"),
};

} // namespace

// values is filled from the component before any widget exists, so fields without a widget keep
// the component's values through accept.
win_component_prop::win_component_prop(QWidget* parent, Qt::WindowFlags flags, myComponent* c,
                                       bool alias)
    : QDialog(parent, flags), component(c), alias_mode(alias), values(props_of(c))
{
  // Every builder below dereferences component; the assertion only catches a null in debug builds.
  Q_ASSERT(component);
  setWindowTitle(tr("Properties"));
  setModal(true);
  QGridLayout* grid = new_dialog_grid(this);
  tabs = new QTabWidget(this);
  tabs->setUsesScrollButtons(false);
  grid->addWidget(tabs, 1, 0);
  build_general_tab();
  if (on_schematic())
    build_ungated_pins_tab();

  QHBoxLayout* buttons = new_button_row();
  auto* ok = new QPushButton(tr("Ok"), this);
  ok->setAutoDefault(true);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  connect(ok, &QPushButton::clicked, this, &win_component_prop::accept);
  connect(cancel, &QPushButton::clicked, this, &win_component_prop::reject);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 2, 0);
}

void win_component_prop::build_general_tab()
{
  general_tab = new QWidget(tabs);
  auto* grid = new QGridLayout(general_tab);
  build_component_group(grid);
  // This must match the schematic test in accept, which reads pin_numbers_check, pin_names_check
  // and ungated_pins_table without null checks.
  if (on_schematic()) {
    auto* show = new QGroupBox(tr("Show"), general_tab);
    auto* column = new QVBoxLayout(show);
    pin_numbers_check = new QCheckBox(tr("Pin numbers are visible"), show);
    pin_numbers_check->setChecked(component->pinnumbervisible);
    pin_names_check = new QCheckBox(tr("Pin names are visible (IC style)"), show);
    pin_names_check->setChecked(component->pinnamevisible);
    column->addWidget(pin_numbers_check);
    column->addWidget(pin_names_check);
    grid->addWidget(show, 1, 0);
    if (in_project())
      build_footprint_group(grid);
    else
      build_devices_group(grid);
  } else if (component->idstamp > 0) {
    // A footprint linked to the schematic takes its ident and value from there.
    general_tab->setEnabled(false);
  }
  tabs->addTab(general_tab, tr("General"));
}

void win_component_prop::build_component_group(QGridLayout* grid)
{
  auto* group = new QGroupBox(tr("Component"), general_tab);
  auto* rows = new QGridLayout(group);
  if (alias_mode) {
    alias_combo = new QComboBox(group);
    alias_combo->setEditable(true);
    for (const char* entry : alias_entries)
      alias_combo->addItem(tr(entry));
    // The stored alias is set as free text, not as a list index, so currentIndexChanged fires only
    // when an entry is picked.
    alias_combo->setEditText(component->alias);
    // qOverload selects the int form of currentIndexChanged.
    connect(alias_combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &win_component_prop::alias_index_changed);
    rows->addWidget(new QLabel(tr("Alias"), group), 0, 0);
    rows->addWidget(alias_combo, 0, 1, 1, 2);
  } else {
    // The ident row shares row 0 with the alias combo; the dialog shows one or the other.
    ident_edit = add_text_row(rows, 0, tr("Ident"), component->name,
                              &win_component_prop::unicode_input_ident_pressed);
  }
  // Outside a project value_edit stays null and accept leaves values.value as copied.
  if (in_project())
    value_edit = add_text_row(rows, 1, tr("Value"), component->value,
                              &win_component_prop::unicode_input_value_pressed);
  grid->addWidget(group, 0, 0);
}

// Lays out caption, edit and keyboard button on one grid row, parenting them to the widget that
// owns the grid, and connects the button to the given member slot.
QLineEdit* win_component_prop::add_text_row(QGridLayout* grid, int row, const QString& caption,
                                            const QString& text, void (win_component_prop::*slot)())
{
  QWidget* group = grid->parentWidget();
  auto* edit = new QLineEdit(text, group);
  QToolButton* keyboard = new_tool_button(group, ":/Resources/keyboard.png");
  connect(keyboard, &QToolButton::clicked, this, slot);
  grid->addWidget(new QLabel(caption, group), row, 0);
  grid->addWidget(edit, row, 1);
  grid->addWidget(keyboard, row, 2);
  return edit;
}

void win_component_prop::build_footprint_group(QGridLayout* grid)
{
  auto* group = new QGroupBox(tr("Footprint"), general_tab);
  auto* row = new QHBoxLayout(group);
  // The link text can be typed freely; browse replaces it only after the pad check passes.
  footprint_edit = new QLineEdit(component->footprintlink, group);
  QToolButton* folder = new_tool_button(group, ":/Resources/folder.png");
  connect(folder, &QToolButton::clicked, this, &win_component_prop::browse);
  row->addWidget(footprint_edit, 1);
  row->addWidget(folder);
  grid->addWidget(group, 2, 0);
}

void win_component_prop::build_devices_group(QGridLayout* grid)
{
  auto* group = new QGroupBox(tr("Devices"), general_tab);
  auto* row = new QHBoxLayout(group);
  devices_table = new_pair_table(group, tr("Device"), tr("Footprint"));
  // component->devices holds "device;footprint;..." pairs.
  fill_pair_table(devices_table, component->devices);
  QPushButton *add, *remove, *edit;
  row->addWidget(devices_table);
  row->addLayout(table_buttons(group, &add, &remove, &edit));
  connect(add, &QPushButton::clicked, this, &win_component_prop::devices_add);
  connect(remove, &QPushButton::clicked, this, &win_component_prop::devices_remove);
  connect(edit, &QPushButton::clicked, this, &win_component_prop::devices_edit);
  grid->addWidget(group, 2, 0);
}

void win_component_prop::build_ungated_pins_tab()
{
  auto* page = new QWidget(tabs);
  auto* row = new QHBoxLayout(page);
  ungated_pins_table = new_pair_table(page, tr("Pin"), tr("Net"));
  fill_pair_table(ungated_pins_table, component->ungatedpins);
  // Only Add and Remove are kept as members, because only their enabled state changes afterwards.
  QPushButton* edit;
  row->addWidget(ungated_pins_table);
  row->addLayout(table_buttons(page, &ungated_add_button, &ungated_remove_button, &edit));
  connect(ungated_add_button, &QPushButton::clicked, this, &win_component_prop::ungated_pins_add);
  connect(ungated_remove_button, &QPushButton::clicked, this,
          &win_component_prop::ungated_pins_remove);
  connect(edit, &QPushButton::clicked, this, &win_component_prop::ungated_pins_edit);
  // In a project only the net of an ungated pin may change.
  ungated_add_button->setEnabled(!in_project());
  ungated_remove_button->setEnabled(!in_project());
  tabs->addTab(page, tr("Ungated pins"));
}

// Clears the table, splits on ';' dropping empty parts, and takes the parts two at a time, so a
// trailing odd part is ignored. Each pair is inserted at row 0, then one ascending sort orders the
// rows by first column as strings: "2;VCC;1;GND" gives (1, GND), (2, VCC), and "10" sorts before
// "2".
void fill_pair_table(QTableWidget* table, const QString& text)
{
  table->setRowCount(0);
  const QStringList parts = text.split(';', Qt::SkipEmptyParts);
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    table->insertRow(0);
    put_pair_row(table, 0, parts[i], parts[i + 1]);
  }
  table->sortItems(0, Qt::AscendingOrder);
}

// Overwrites both cells of an existing row; the row must already exist.
void put_pair_row(QTableWidget* table, int row, const QString& first, const QString& second)
{
  table->setItem(row, 0, new QTableWidgetItem(first));
  table->setItem(row, 1, new QTableWidgetItem(second));
  table->resizeRowToContents(row);
}

// Joins the rows in their current display order, so the text follows the first-column sort. Every
// row needs items in both cells, which put_pair_row always sets.
QString pair_table_text(const QTableWidget* table)
{
  QStringList parts;
  for (int row = 0; row < table->rowCount(); ++row)
    parts << table->item(row, 0)->text() << table->item(row, 1)->text();
  return parts.join(';');
}
