/*
 * Sets up and tears down a document view and answers small lookups on it. The constructor fixes
 * the view's defaults: render hints, layers shown and printed, and page size, and, depending on
 * the document, design rules, a library component and title block texts. The destructor frees what
 * it made, together with every node handed out by new_node. The pin, pad and paper lookups walk
 * their lists and return the first match.
 */
#include "view/my_graphics_view.h"

#include <QBitmap>
#include <QLabel>

#include "data/design_limits.h"
#include "data/design_rules.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/paint_index.h"
#include "view/tools/tool_host.h"

namespace {

myObject* new_title_text(const QString& text)
{
  myObject* t = new myObject(type_text);
  t->layer = layer_frame;
  t->layerto = layer_frame;
  t->text_height = 10;
  t->textposition = 'R';
  t->text = text;
  return t;
}

} // namespace

myGraphicsView::myGraphicsView(myGraphicsScene* document_scene, QWidget* parent, bool schematic,
                               QString document_name)
    : QGraphicsView(document_scene, parent), scene(document_scene), host(no_tool_host())
{
  // A hover or edit record may leave the document with any step of the history.
  connect(&undo_stack, &QUndoStack::indexChanged, this, [this] { clear_edit_fields(); });
  panning = false;
  // These are the same four hints that render_hints_off turns off for each scene paint.
  setRenderHint(QPainter::Antialiasing, false);
  setRenderHint(QPainter::HighQualityAntialiasing, false);
  setRenderHint(QPainter::TextAntialiasing, false);
  setRenderHint(QPainter::SmoothPixmapTransform, false);
  setSceneRect(-canvas_limit, -canvas_limit, max_length, max_length);

  build_zoom_cursor();
  name = document_name;
  is_schematic = schematic;
  active_layer = schematic ? layer_normal : layer_copper_top;
  is_preview = false;
  pagewidth = 1169289;
  pageheight = 826770;

  if (!schematic)
    reset_design_rules();
  // Outside a project the view owns a component of its own, which the destructor deletes.
  if (file_type != file_project) {
    library_component = new myComponent;
    library_component->alias = "U";
    library_component->name = "U***";
    library_component->value = "Value";
  }

  for (int i = 0; i < layer_count; ++i) {
    layer_visible[i] = true;
    layer_printable[i] = true;
    layer_gerber[i] = false;
  }
  drag_offset = QPoint(0, 0);
  dynamic_ratsnest_on = false;
  planes_stale = true;
  ratsnest_dirty = true;
  origin = QPoint(0, 0);
  setMouseTracking(true);

  // Title block texts exist only on schematic views; each is a frame-layer text the destructor
  // deletes.
  if (schematic) {
    organization_text = new_title_text(tr("Organization"));
    title_text = new_title_text(tr("Title"));
    docnum_text = new_title_text(tr("Doc. Num."));
    rev_text = new_title_text(tr("Rev."));
    page_text = new_title_text(QString());
    date_text = new_title_text(QString());
  }

  probe_wire = new myObject(type_wire);
  // Parented to the view, so Qt deletes the label with it; the destructor leaves it alone.
  ruler_label = new QLabel(this);
  ruler_label->hide();
  ruler_label->setMargin(5);
  ruler_label->setAutoFillBackground(true);
  ruler_label->setBackgroundRole(QPalette::ToolTipBase);
  ruler_label->setFrameStyle(QFrame::Box | QFrame::Plain);
}

myGraphicsView::~myGraphicsView()
{
  // The window must not hear from a stack whose view is going.
  undo_stack.disconnect();
  // The project's lists may still hold documents closed before this one.
  undo_stack.clear();
  delete_retired();
  clear_lists();
  delete library_component;
  delete organization_text;
  delete title_text;
  delete docnum_text;
  delete rev_text;
  delete date_text;
  delete page_text;
  delete probe_wire;
  // Shapes still being drawn belong to no document yet.
  delete new_wire;
  delete new_polyline;
  delete new_polygon;
  delete new_shape;
  qDeleteAll(node_store);
}

node_data* myGraphicsView::new_node()
{
  // Every node is kept in node_store, which the destructor deletes whole, so lists holding a node
  // never own it.
  node_data* node = new node_data;
  node_store.insert(node);
  return node;
}

void myGraphicsView::clear_lists()
{
  selected_objects.clear();
  selected_components.clear();
  selected_nodes.clear();
  // Components are deleted here, while the selections and the node list are only emptied: nodes
  // live on in node_store.
  qDeleteAll(components);
  components.clear();
  nodes.clear();
}

int myGraphicsView::paper_size_index() const
{
  for (int i = 0; i < paper_format_count; ++i) {
    const paper_format& p = paper_table[i];
    // Either orientation matches, so a landscape page finds the same entry as its portrait form;
    // with no match the caller gets no_paper_index.
    if ((p.short_side == pagewidth && p.long_side == pageheight) ||
        (p.short_side == pageheight && p.long_side == pagewidth))
      return i;
  }
  return no_paper_index;
}

myObject* myGraphicsView::find_pin(int number) const
{
  // Pins and part-pins are matched alike; the first in the scene's layer order wins.
  for (myObject* o : scene->objects)
    if ((o->type == type_pin || o->type == type_partpin) && o->number == number)
      return o;
  return nullptr;
}

myObject* myGraphicsView::find_pad(int number) const
{
  for (myObject* o : scene->objects)
    if (o->type == type_pad && o->number == number)
      return o;
  return nullptr;
}

void myGraphicsView::build_zoom_cursor()
{
  static const char* const rows[16] = {
      "-----xxxx-------", "---xx    xx-----", "--x  xxxx  x----", "-x xx----xx x---",
      "-x x------x x---", "x x--------x x--", "x x--------x x--", "x x--------x x--",
      "x x--------x x--", "-x x------x x---", "-x xx----xx x---", "--x  xxxx   x---",
      "---xx    xxx x--", "-----xxxx---x x-", "-------------x x", "--------------x-"};
  QImage image(16, 16, QImage::Format_MonoLSB);
  QImage mask(16, 16, QImage::Format_MonoLSB);
  // QImage leaves new pixel data unset, so both pictures are cleared before bits are set.
  image.fill(0);
  mask.fill(0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // An 'x' sets a bit in both image and mask, a space only in the mask, and a '-' in neither.
      const char c = rows[y][x];
      if (c == 'x')
        image.setPixel(x, y, 1);
      if (c != '-')
        mask.setPixel(x, y, 1);
    }
  zoom_cursor = QCursor(QBitmap::fromImage(image), QBitmap::fromImage(mask), 8, 8);
}
