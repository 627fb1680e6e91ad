/*
 * Builds the property page for one drawing object. The constructor first copies the object's
 * editable fields into the dialog's edit copy, then picks a title and a page by object type. Each
 * page builder creates only its own widgets, so the pointers of other pages stay null, and places
 * groups in the shared grid. Types without a page return before the button row and get a dialog
 * with no buttons. The widgets start from the object's fields, and the slots here keep a page
 * consistent: fill disables the pen width, the orientation radios swap the picture, and the
 * keyboard button opens a character picker for the text.
 */
#include "dialogs/win_object_prop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegExpValidator>
#include <QToolButton>

#include "app/prompt.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/rows/layout_font.h"
#include "dialogs/rows/layout_length.h"
#include "dialogs/rows/layout_pad_via.h"
#include "dialogs/rows/row_label.h"
#include "dialogs/win_unicode_input.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace {

// Upper bound shared by the pen width and ground plane spacing rows, whose lower bound is 0.
constexpr int largest_pen = 1000000;

bool on_schematic()
{
  // False when there is no current view, so such pages use the layout settings: no pen mode, and
  // the mirror check shown.
  return current_view && current_view->is_schematic;
}

QComboBox* code_combo(QWidget* parent, const QStringList& entries, int current)
{
  auto* combo = new QComboBox(parent);
  combo->addItems(entries);
  // The entries' order must match the object's stored codes, because the selected index is the
  // code itself.
  combo->setCurrentIndex(current);
  return combo;
}

} // namespace

win_object_prop::win_object_prop(QWidget* parent, Qt::WindowFlags flags, myObject* o)
    : QDialog(parent, flags), object(o)
{
  Q_ASSERT(object);
  setModal(true);
  grid = new_dialog_grid(this);
  // Runs before the switch, so the edit copy holds the object's values even for types that get no
  // page.
  copy_object();
  switch (object->type) {
  case type_wire:
    setWindowTitle(tr("Wire Properties"));
    // Wires never use pen mode and never offer fill, whatever the view.
    build_pen_page(tr("Track"), false, false);
    break;
  case type_polyline:
    setWindowTitle(tr("Polyline Properties"));
    // Only the closed shapes (circle, rectangle, polygon) pass true for the fill check.
    build_pen_page(tr("Polyline"), on_schematic(), false);
    break;
  case type_ellipse:
    setWindowTitle(tr("Circle Properties"));
    build_pen_page(tr("Circle"), on_schematic(), true);
    break;
  case type_rectangle:
    setWindowTitle(tr("Rectangle Properties"));
    build_pen_page(tr("Rect"), on_schematic(), true);
    break;
  case type_polygon:
    setWindowTitle(tr("Polygon Properties"));
    build_pen_page(tr("Polygon"), on_schematic(), true);
    break;
  case type_text:
    setWindowTitle(tr("Text Properties"));
    build_text_page();
    break;
  case type_pin:
  case type_partpin:
    setWindowTitle(tr("Pin Properties"));
    build_pin_page();
    break;
  case type_pad:
    setWindowTitle(tr("Pad Properties"));
    build_pad_page();
    break;
  case type_via:
    setWindowTitle(tr("Via Properties"));
    build_via_page();
    break;
  case type_port:
    setWindowTitle(tr("Module Port Properties"));
    build_port_page();
    break;
  case type_power:
    setWindowTitle(tr("Power Port Properties"));
    build_power_page();
    break;
  case type_groundplane:
    setWindowTitle(tr("Ground Properties"));
    build_ground_plane_page();
    break;
  default:
    // Idents, values and edit polygons have nothing to edit here: the dialog only closes.
    return;
  }
  // Placed after the page so the button row lands below the page's last grid row.
  add_button_row();
}

void win_object_prop::copy_object()
{
  // Every field is copied whatever the type, so fields a page does not show keep the object's
  // values.
  penwidth = object->penwidth;
  fillpolygon = object->fillpolygon;
  text = object->text;
  textposition = object->textposition;
  textmirror = object->textmirror;
  text_height = object->text_height;
  bold = object->bold;
  italic = object->italic;
  shape = object->shape;
  width = object->width;
  height = object->height;
  layer = object->layer;
  layerto = object->layerto;
  drill = object->drill;
  number = object->number;
}

void win_object_prop::build_pen_page(const QString& title, bool pen_mode, bool with_fill)
{
  auto* group = new QGroupBox(title, this);
  auto* g = new QGridLayout(group);
  // The double pen width is truncated for the row, so 12.7 starts the row at 12.
  pen_row = new layout_length(QString(), int(object->penwidth), 0, largest_pen, pen_mode);
  g->addWidget(row_label(tr("Pen Width:"), group), 0, 0);
  g->addLayout(pen_row, 0, 1);
  if (with_fill) {
    fill_check = new QCheckBox(tr("Fill Polygon?"), group);
    fill_check->setChecked(object->fillpolygon);
    connect(fill_check, &QCheckBox::stateChanged, this, &win_object_prop::change_fill_polygon);
    // Matches change_fill_polygon: a filled shape starts with its pen width disabled.
    pen_row->set_disabled(object->fillpolygon);
    g->addWidget(fill_check, 1, 1);
  }
  grid->addWidget(group, 0, 0);
}

void win_object_prop::build_text_page()
{
  auto* font_group = new QGroupBox(tr("Font Properties"), this);
  font_row = new layout_font(object->text_height, object->bold, object->italic);
  font_group->setLayout(font_row);
  grid->addWidget(font_group, 0, 0);

  auto* text_group = new QGroupBox(tr("Text"), this);
  auto* g = new QGridLayout(text_group);
  text_edit = new QLineEdit(object->text, text_group);
  keyboard_button = new QToolButton(text_group);
  keyboard_button->setIcon(QIcon(":/Resources/keyboard.png"));
  keyboard_button->setAutoRaise(true);
  connect(keyboard_button, &QToolButton::clicked, this, &win_object_prop::unicode_input_pressed);
  g->addWidget(text_edit, 0, 0);
  g->addWidget(keyboard_button, 0, 1);
  // Mirroring is offered only off the schematic, so mirror_check stays null there.
  if (!on_schematic()) {
    mirror_check = new QCheckBox(tr("Mirror?"), text_group);
    mirror_check->setChecked(object->textmirror);
    g->addWidget(mirror_check, 1, 0);
  }
  grid->addWidget(text_group, 1, 0);
  // Focus goes to the text so the user can edit it at once.
  text_edit->setFocus();
}

QLineEdit* win_object_prop::number_line_edit(QWidget* parent)
{
  auto* edit = new QLineEdit(QString::number(object->number), parent);
  // Typing is limited by the rx_pin_number pattern; the validator is parented to the edit, which
  // deletes it.
  edit->setValidator(new QRegExpValidator(rx_pin_number, edit));
  return edit;
}

void win_object_prop::build_pin_page()
{
  auto* group = new QGroupBox(tr("General"), this);
  auto* g = new QGridLayout(group);
  number_edit = number_line_edit(group);
  name_edit = new QLineEdit(object->text, group);
  shape_combo = code_combo(group, {tr("None"), tr("Line"), tr("Clock"), tr("Dot"), tr("Dot Clock")},
                           object->shape);
  g->addWidget(row_label(tr("Number:"), group), 0, 0);
  g->addWidget(number_edit, 0, 1);
  g->addWidget(row_label(tr("Name:"), group), 1, 0);
  g->addWidget(name_edit, 1, 1);
  g->addWidget(row_label(tr("Shape:"), group), 2, 0);
  g->addWidget(shape_combo, 2, 1);
  g->addItem(new_expanding_spacer(), 2, 2);
  grid->addWidget(group, 0, 0);
  grid->addWidget(orientation_group(), 2, 0);
}

void win_object_prop::build_pad_page()
{
  auto* general = new QGroupBox(tr("General"), this);
  auto* g = new QGridLayout(general);
  number_edit = number_line_edit(general);
  // A component's pads are numbered by its footprint.
  number_edit->setDisabled(file_type == file_project && object->owner);
  g->addWidget(row_label(tr("Number:"), general), 0, 0);
  g->addWidget(number_edit, 0, 1);
  grid->addWidget(general, 0, 0);

  auto* options = new QGroupBox(tr("Shape and drill options"), this);
  // The first argument is true for pads and false for vias; shape and layers are narrowed to char
  // for the panel.
  pad_panel = new layout_pad_via(true, char(object->shape), object->width, object->height,
                                 char(object->layer), char(object->layerto), object->drill);
  options->setLayout(pad_panel);
  grid->addWidget(options, 1, 0);
}

void win_object_prop::build_via_page()
{
  auto* options = new QGroupBox(tr("Shape and drill options"), this);
  via_panel = new layout_pad_via(false, char(object->shape), object->width, object->height,
                                 char(object->layer), char(object->layerto), object->drill);
  options->setLayout(via_panel);
  grid->addWidget(options, 0, 0);
}

void win_object_prop::build_port_page()
{
  auto* group = new QGroupBox(tr("General"), this);
  auto* g = new QGridLayout(group);
  name_edit = new QLineEdit(object->text, group);
  shape_combo = code_combo(group, {tr("Generic"), tr("Input"), tr("Output"), tr("Bidirectional")},
                           object->shape);
  g->addWidget(row_label(tr("Name:"), group), 0, 0);
  g->addWidget(name_edit, 0, 1);
  g->addWidget(row_label(tr("Shape:"), group), 1, 0);
  g->addWidget(shape_combo, 1, 1);
  g->addItem(new_expanding_spacer(), 1, 2);
  grid->addWidget(group, 0, 0);
  grid->addWidget(orientation_group(), 2, 0);
}

void win_object_prop::build_power_page()
{
  auto* group = new QGroupBox(tr("General"), this);
  auto* g = new QGridLayout(group);
  name_edit = new QLineEdit(object->text, group);
  shape_combo = code_combo(group,
                           {tr("Power Ground"), tr("Signal Ground"), tr("Earth Ground"),
                            tr("Circle Power"), tr("Bar Power")},
                           object->shape);
  show_name_check = new QCheckBox(tr("Show Name?"), group);
  // For power objects the Show Name state is kept in the fillpolygon field.
  show_name_check->setChecked(object->fillpolygon);
  g->addWidget(row_label(tr("Name:"), group), 0, 0);
  g->addWidget(name_edit, 0, 1);
  g->addWidget(row_label(tr("Shape:"), group), 1, 0);
  g->addWidget(shape_combo, 1, 1);
  g->addItem(new_expanding_spacer(), 1, 2);
  g->addWidget(show_name_check, 2, 1);
  grid->addWidget(group, 0, 0);
}

void win_object_prop::build_ground_plane_page()
{
  auto* group = new QGroupBox(tr("Ground Plane"), this);
  auto* g = new QGridLayout(group);
  name_edit = new QLineEdit(object->text, group);
  pen_row = new layout_length(QString(), int(object->penwidth), 0, largest_pen, false);
  // A width of 2500 selects entry 1 and 5000 entry 2; any other width, such as 1000, falls back to
  // entry 0.
  const int grid_entry = object->width == 2500 ? 1 : object->width == 5000 ? 2 : 0;
  grid_combo = code_combo(group, {tr("10 thou"), tr("25 thou"), tr("50 thou")}, grid_entry);
  // The style index is the object's shape code.
  style_combo = code_combo(group, {tr("Full"), tr("Medium"), tr("Thin")}, object->shape);
  g->addWidget(row_label(tr("Net:"), group), 0, 0);
  g->addWidget(name_edit, 0, 1);
  g->addWidget(row_label(tr("Spacing:"), group), 1, 0);
  g->addLayout(pen_row, 1, 1);
  g->addWidget(row_label(tr("Grid:"), group), 2, 0);
  g->addWidget(grid_combo, 2, 1);
  g->addWidget(row_label(tr("Style:"), group), 3, 0);
  g->addWidget(style_combo, 3, 1);
  grid->addWidget(group, 0, 0);
}

QGroupBox* win_object_prop::orientation_group()
{
  auto* group = new QGroupBox(tr("Orientation"), this);
  auto* g = new QGridLayout(group);
  top_radio = new QRadioButton(group);
  bottom_radio = new QRadioButton(group);
  left_radio = new QRadioButton(group);
  right_radio = new QRadioButton(group);
  orientation_picture = new QLabel(group);
  // Spacers in columns 0 and 4 center the cross: top and bottom in column 2, left in column 1,
  // right in column 3, and the picture in the middle.
  g->addItem(new_expanding_spacer(), 1, 0);
  g->addWidget(top_radio, 0, 2, Qt::AlignHCenter);
  g->addWidget(left_radio, 1, 1);
  g->addWidget(orientation_picture, 1, 2, Qt::AlignCenter);
  g->addWidget(right_radio, 1, 3);
  g->addWidget(bottom_radio, 2, 2, Qt::AlignHCenter);
  g->addItem(new_expanding_spacer(), 1, 4);
  // This order must match the picture arrays and the "TBLR" string in change_orientation. A
  // textposition outside these letters leaves every radio unchecked.
  const char letters[] = {'T', 'B', 'L', 'R'};
  QRadioButton* radios[] = {top_radio, bottom_radio, left_radio, right_radio};
  for (int i = 0; i < 4; ++i) {
    radios[i]->setChecked(object->textposition == letters[i]);
    // toggled fires for the radio switching off as well as the one switching on; the handler
    // ignores the flag and reads whichever is checked.
    connect(radios[i], &QRadioButton::toggled, this, &win_object_prop::change_orientation);
  }
  // Shows the picture for the initial orientation, since setChecked ran before the connections
  // existed.
  change_orientation(true);
  return group;
}

void win_object_prop::add_button_row()
{
  QHBoxLayout* buttons = new_button_row();
  auto* ok = new QPushButton(tr("Ok"), this);
  ok->setAutoDefault(true);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setAutoDefault(false);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  connect(ok, &QPushButton::clicked, this, &win_object_prop::accept);
  connect(cancel, &QPushButton::clicked, this, &win_object_prop::reject);
  // rowCount gives the first free row: the pin page fills rows 0 and 2, so its buttons go in row
  // 3.
  grid->addLayout(buttons, grid->rowCount(), 0);
}

void win_object_prop::change_fill_polygon(int state)
{
  // stateChanged gives 0 for Unchecked, so only clearing the fill re-enables the pen width.
  pen_row->set_enabled(state == Qt::Unchecked);
}

void win_object_prop::change_orientation(bool)
{
  static const QString pin_pictures[] = {":/Resources/pin_t.png", ":/Resources/pin_b.png",
                                         ":/Resources/pin_l.png", ":/Resources/pin_r.png"};
  static const QString port_pictures[] = {":/Resources/port_t.png", ":/Resources/port_b.png",
                                          ":/Resources/port_l.png", ":/Resources/port_r.png"};
  // A letter outside "TBLR", such as when no radio is checked, gives -1 and keeps the current
  // picture.
  const int index = QString("TBLR").indexOf(QChar(checked_orientation()));
  if (index < 0)
    return;
  // Ports use the port pictures; pins and part pins share the pin pictures.
  orientation_picture->setPixmap(
      QPixmap(object->type == type_port ? port_pictures[index] : pin_pictures[index]));
}

void win_object_prop::unicode_input_pressed()
{
  // The character picker is given the text edit directly, so only the text page's keyboard button
  // can reach this slot.
  pick_character(this, text_edit);
}
