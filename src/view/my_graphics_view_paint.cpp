/*
 * Paints a view: the background fill, page, origin axes and grid, then the foreground with the
 * scene's objects, the ratsnest, the running tool's preview and the selection handles, plus the
 * pad, drill, junction and title block painters that other code calls. drawBackground works out
 * the selection colours on each paint, and the foreground previews read them afterwards. Anything
 * marked moving is drawn shifted by drag_offset, so a drag shows without changing the records. The
 * owner painters go through each_painted_owner, which walks every node, or only the indices in
 * paint_nodes when that list is given.
 */
#include <QIcon>
#include <QLabel>
#include <QMatrix>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/design_limits.h"
#include "data/my_object.h"
#include "data/paint_style.h"
#include "data/settings_tables.h"
#include "data/units.h"
#include "state/document_switch.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "state/ratsnest.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/tools/shape_tools.h"

namespace {

// Caps the dots of one grid paint; a view needing more draws no grid at all.
constexpr qint64 max_grid_dots = 1000000;

// Node and owner records lie all over the heap, and a paint visits every node: fetch them
// a few nodes ahead. Always inlined: GCC drops calls to a function that only prefetches.
[[gnu::always_inline]] inline void prefetch_nodes(const QList<node_data*>& nodes, int i)
{
  // The node sixteen ahead is fetched first, so eight steps later its record is likely cached and
  // reading its owner pointer to fetch the owner costs little.
  if (i + 16 < nodes.size())
    __builtin_prefetch(nodes.at(i + 16));
  if (i + 8 < nodes.size())
    if (const myObject* o = nodes.at(i + 8)->owner) {
      __builtin_prefetch(o);
      __builtin_prefetch(&o->moving);
    }
}

// Calls paint for the owner of every node that the paint looks at, in node order.
template <typename Paint>
void each_painted_owner(const QList<node_data*>& nodes, const std::vector<int>* candidates,
                        Paint paint)
{
  // With no candidate list every node is visited, and nodes without an owner paint nothing.
  if (!candidates) {
    for (int i = 0; i < nodes.size(); ++i) {
      prefetch_nodes(nodes, i);
      if (const myObject* o = nodes.at(i)->owner)
        paint(o);
    }
    return;
  }
  const std::vector<int>& c = *candidates;
  // The candidates are indices into nodes, fetched ahead at the same two distances as the full
  // walk.
  for (size_t k = 0; k < c.size(); ++k) {
    if (k + 16 < c.size())
      __builtin_prefetch(nodes.at(c[k + 16]));
    if (k + 8 < c.size()) {
      const myObject* o = nodes.at(c[k + 8])->owner;
      __builtin_prefetch(o);
      __builtin_prefetch(&o->moving);
    }
    paint(nodes.at(c[k])->owner);
  }
}

QColor table_colour(int row)
{
  return colour_table[row].colour;
}

// A marked copper object paints lighter on screen while nets are highlighted.
QColor highlighted(const QColor& colour, bool on_screen, const myObject* o)
{
  // lighter(150) raises the colour's brightness by half, so a mid red (128,0,0) paints as about
  // (192,0,0).
  return on_screen && net_highlight_on && o->mark ? colour.lighter(150) : colour;
}

QPen marker_pen(const QColor& colour)
{
  // A two-pixel pen with round ends, shared by the markers and the ruler.
  return QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The 9 x 9 pixel circle that marks a node or vertex under edit.
void draw_marker(QPainter* painter, QMatrix* m, QPoint at, const QColor& colour)
{
  painter->setPen(marker_pen(colour));
  painter->setBrush(Qt::NoBrush);
  const QPoint c = m->map(at);
  // A QRect built from two corners includes both, so c−5 to c+3 spans nine pixels.
  painter->drawEllipse(QRect(QPoint(c.x() - 5, c.y() - 5), QPoint(c.x() + 3, c.y() + 3)));
}

bool wider_than_20_pixels(const myObject* o, QMatrix* m)
{
  // 20 / m11 is twenty device pixels in scene units: at a scale of 0.01 that is 2000, so only a
  // pen wider than 2000 units counts.
  return 20 / m->m11() < o->penwidth;
}

void paint_selected(QPainter* painter, QMatrix* m, const myObject* o)
{
  // set_paint_colour sets the colour that the object's own paint reads.
  set_paint_colour(selection_colour);
  o->paint(painter, m);
}

void paint_translucent(QPainter* painter, QMatrix* m, const myObject* o)
{
  // The translucent colour is the selection colour at alpha 128, set in drawBackground.
  set_paint_colour(selection_colour_translucent);
  o->paint(painter, m);
}

void preview_edit_node(myGraphicsView& v, QPainter* painter, QMatrix* m)
{
  // A wire's dragged node shows only as its marker; otherwise the whole wire paints selected, with
  // end markers in the inverse colour once it is wide enough to hold them.
  if (v.edit_wire) {
    if (v.edit_wire_node) {
      draw_marker(painter, m, v.edit_wire_node->point + drag_offset, selection_colour);
      return;
    }
    paint_selected(painter, m, v.edit_wire);
    if (wider_than_20_pixels(v.edit_wire, m)) {
      draw_marker(painter, m, v.edit_wire->node1->point + drag_offset, selection_colour_inverse);
      draw_marker(painter, m, v.edit_wire->node2->point + drag_offset, selection_colour_inverse);
    }
    return;
  }
  if (!v.edit_shape)
    return;
  const QPolygon& points = v.edit_shape->points;
  const int i = v.edit_index;
  // An index outside the outline paints nothing rather than reading past it.
  if (i < 0 || i >= points.size())
    return;
  if (v.edit_on_vertex) {
    draw_marker(painter, m, points[i] + drag_offset, selection_colour);
    return;
  }
  set_paint_colour(selection_colour);
  v.edit_shape->paint_edge(painter, m);
  if (wider_than_20_pixels(v.edit_shape, m)) {
    draw_marker(painter, m, points[i], selection_colour_inverse);
    // The edge under edit runs from the vertex before i to i, wrapping at the start: with four
    // points and i = 0 its ends are points 3 and 0.
    draw_marker(painter, m, points[i == 0 ? points.size() - 1 : i - 1], selection_colour_inverse);
  }
}

void preview_connection(myGraphicsView& v, QPainter* painter, QMatrix* m)
{
  if (!v.new_wire)
    return;
  // The unfinished wire's far end is reset on each paint to follow the pointer, or the node it
  // snaps to.
  v.new_wire->point2 = end_node ? end_node->point : end_point;
  paint_translucent(painter, m, v.new_wire);
  if (v.is_schematic) {
    painter->setPen(QPen(selection_colour_translucent, 0, Qt::DotLine));
    // On a schematic a dotted line shows the rest of the route, from the wire's end to
    // route_corner.
    painter->drawLine(m->map(v.new_wire->point2), m->map(route_corner));
  }
}

void preview_last_vertex(myObject* shape, QPainter* painter, QMatrix* m)
{
  if (!shape || shape->points.isEmpty())
    return;
  // The last vertex stands for the one being placed, so each paint moves it to the pointer.
  shape->points.last() = end_point;
  paint_translucent(painter, m, shape);
}

void preview_box(myObject* shape, QPainter* painter, QMatrix* m)
{
  if (!shape)
    return;
  // fit_box reshapes the circle or rectangle to the box from the press point to the pointer.
  fit_box(shape, start_point, end_point);
  paint_translucent(painter, m, shape);
}

void preview_ruler(myGraphicsView& v, QPainter* painter, QMatrix* m)
{
  // With no operation running the label is hidden, so it does not linger after the ruler stops.
  if (!operation_running) {
    v.ruler_label->hide();
    return;
  }
  painter->setPen(marker_pen(selection_colour));
  painter->drawLine(m->map(ruler_start), m->map(end_point));
  v.ruler_label->show();
}

void preview_edit_component(myGraphicsView& v, QPainter* painter, QMatrix* m)
{
  for (const myObject* o : {v.edit_ident, v.edit_value, v.edit_pad})
    if (o)
      paint_selected(painter, m, o);
}

// What the running tool has drawn so far, painted over the document.
void paint_tool_preview(myGraphicsView& v, QPainter* painter, QMatrix* m)
{
  // A tool draws its preview only once its first points exist, as preview_ready tells.
  const bool drawing = operation_running && v.preview_ready;
  switch (v.tool) {
  case tool_edit_node:
    preview_edit_node(v, painter, m);
    break;
  case tool_connection:
    if (drawing)
      preview_connection(v, painter, m);
    break;
  case tool_polyline:
    if (drawing)
      preview_last_vertex(v.new_polyline, painter, m);
    break;
  case tool_polygon:
  case tool_ground_plane:
    if (drawing)
      preview_last_vertex(v.new_polygon, painter, m);
    break;
  case tool_circle:
  case tool_rectangle:
    if (drawing)
      preview_box(v.new_shape, painter, m);
    break;
  case tool_ruler:
    preview_ruler(v, painter, m);
    break;
  case tool_edit_component:
    preview_edit_component(v, painter, m);
    break;
  default:
    break;
  }
}

QPoint shown_at(const node_data* n)
{
  // A moving node is drawn where the drag puts it, so ratsnest lines stretch with the drag.
  return n->moving ? n->point + drag_offset : n->point;
}

// Only the lines that reach the exposed area, in device pixels: the others paint nothing
// there, and a large board has many thousand.
void paint_ratsnest(QPainter* painter, QMatrix* m, const QRect& exposed)
{
  painter->setPen(
      QPen(table_colour(colour_ratsnest), 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // A hairline's pixels lie within two of its ends' box.
  const QRect reach = exposed.adjusted(-2, -2, 2, 2);
  for (const ratsnest_entry& e : ratsnest) {
    const QPoint a = m->map(shown_at(e.from));
    const QPoint b = m->map(shown_at(e.to));
    // A line is skipped when both its ends lie beyond one side of the reach: with both ends left
    // of reach.left() the larger x is still less than it.
    if (std::max(a.x(), b.x()) < reach.left() || std::min(a.x(), b.x()) > reach.right() ||
        std::max(a.y(), b.y()) < reach.top() || std::min(a.y(), b.y()) > reach.bottom())
      continue;
    painter->drawLine(a, b);
  }
}

void paint_dynamic_ratsnest(QPainter* painter, QMatrix* m)
{
  if (!dynamic_ratsnest_on)
    return;
  painter->setPen(
      QPen(table_colour(colour_dynamic_ratsnest), 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // Runs from the connection's target to the pointer, while a connection is being drawn.
  painter->drawLine(m->map(dynamic_ratsnest_target), m->map(end_point));
}

void draw_text_at(QPainter* painter, QMatrix* m, myObject* text, int x, int y)
{
  // The text record keeps the position it was drawn at.
  text->point1 = QPoint(x, y);
  text->update_geometry();
  text->paint(painter, m);
}

int text_width_of(const myObject* text)
{
  return text->bounds.width();
}

} // namespace

void myGraphicsView::drawBackground(QPainter* painter, const QRectF& rect)
{
  selection_colour = table_colour(is_schematic ? colour_sch_selection : colour_pcb_selection);
  // Each channel is flipped, so a red (255,0,0) selection gives cyan (0,255,255) markers.
  selection_colour_inverse = QColor(255 - selection_colour.red(), 255 - selection_colour.green(),
                                    255 - selection_colour.blue());
  selection_colour_translucent = selection_colour;
  selection_colour_translucent.setAlpha(128);

  const bool project_sheet = is_schematic && file_type == file_project;
  if (project_sheet && !is_preview) {
    painter->fillRect(rect, table_colour(colour_sch_background));
    // The page is centred on the origin: a page 297000 wide spans −148500 to 148499.
    const int left = -(pagewidth / 2);
    const int top = -(pageheight / 2);
    painter->setPen(Qt::NoPen);
    painter->setBrush(table_colour(colour_sch_page));
    painter->drawRect(QRect(QPoint(left, top), QPoint(left + pagewidth - 1, top + pageheight - 1)));
  } else if (is_schematic) {
    painter->fillRect(rect, table_colour(colour_sch_page));
  } else {
    painter->fillRect(rect, table_colour(colour_pcb_background));
  }
  if (is_preview)
    return;
  // Honoured on every paint, also where no grid is drawn.
  if (rebuild_selected_nodes) {
    collect_selected_nodes();
    rebuild_selected_nodes = false;
  }

  QPen pen(table_colour(is_schematic ? colour_sch_grid : colour_pcb_grid), 0, Qt::DashLine,
           Qt::SquareCap, Qt::BevelJoin);
  painter->setPen(pen);
  const bool library_file = file_type == file_symbol || file_type == file_footprint;
  // Library files always show axes through their origin, and a board shows them while the origin
  // is being set.
  if (library_file || (file_type == file_project && !is_schematic && tool == tool_set_origin)) {
    painter->drawLine(QPoint(-canvas_limit, origin.y()), QPoint(canvas_limit, origin.y()));
    painter->drawLine(QPoint(origin.x(), -canvas_limit), QPoint(origin.x(), canvas_limit));
  }

  // A project sheet shows its page instead of a grid, and a board's grid can be switched off.
  if (project_sheet || (!is_schematic && !PCB_grid_visible))
    return;
  const double step = is_schematic ? 10000 : grid_step();
  // floor(10 / m11) is ten pixels in scene units, so dots closer than that are not drawn: at a
  // scale of 0.001 it is 10000, which hides the schematic grid of 10000.
  if (!grid_step_allowed(step) || std::floor(10 / transform().m11()) >= step)
    return;
  const QPoint top_left = mapToScene(viewport()->rect().topLeft()).toPoint();
  const QPoint bottom_right = mapToScene(viewport()->rect().bottomRight()).toPoint();
  // Division truncates toward zero, so starting one column and row early covers the part-cell at a
  // negative left or top edge.
  const qint64 first_column = qint64(top_left.x() / step) - 1;
  const qint64 first_row = qint64(top_left.y() / step) - 1;
  // Dots at least ten pixels apart are few on any screen; the cap guards odd transforms.
  const qint64 columns = qint64((bottom_right.x() - top_left.x()) / step) + 3;
  const qint64 rows = qint64((bottom_right.y() - top_left.y()) / step) + 3;
  if (columns * rows > max_grid_dots)
    return;
  QPolygon dots;
  for (qint64 i = first_column;; ++i) {
    // Each position is worked out from its index in double, so no rounding piles up along a row.
    const int x = int(double(i) * step);
    for (qint64 j = first_row;; ++j) {
      const int y = int(step * double(j));
      dots << QPoint(x, y);
      // Rows and columns run on until they reach or pass the bottom-right corner, so the last ones
      // can lie just outside the view.
      if (y >= bottom_right.y())
        break;
    }
    if (x >= bottom_right.x())
      break;
  }
  painter->drawPoints(dots);
}

void myGraphicsView::drawForeground(QPainter* painter, const QRectF& exposed)
{
  // The object painters read the current document. A view always paints its own: the
  // globals can point at another one, e.g. when a message box lets a visible view repaint
  // while the preview document is loading.
  document_switch own(this, scene);
  // Copied before the world matrix is switched off, so the paints after it can map scene points
  // into device pixels themselves.
  QMatrix matrix = painter->matrix();
  scene->paint_all(painter, &matrix, exposed);
  if (is_preview)
    return;
  painter->setWorldMatrixEnabled(false);
  if (file_type == file_project && !is_schematic) {
    // The flag is cleared before the signal, so a handler that marks it again leaves it set for
    // the next paint.
    if (ratsnest_dirty) {
      ratsnest_dirty = false;
      emit ratsnest_due();
    }
    // The exposed area is mapped to device pixels to match the mapped line ends.
    paint_ratsnest(painter, &matrix, matrix.mapRect(exposed).toAlignedRect());
    paint_dynamic_ratsnest(painter, &matrix);
  }
  paint_tool_preview(*this, painter, &matrix);
  // A running move or placement hides the handles.
  const bool moving = operation_running && (tool == tool_select || tool == tool_placement);
  if (!moving)
    paint_selection_handles(painter, selection_rect_in_view(selection_bounds(selection_dirty)));
  painter->setWorldMatrixEnabled(true);
}

void myGraphicsView::paint_selection_handles(QPainter* painter, QRect frame)
{
  // A null frame means nothing is selected and no handles are drawn.
  if (frame.isNull())
    return;
  // The frame is stored upside down: top holds the lower edge.
  const int cx = (frame.left() + frame.right()) / 2;
  const int cy = (frame.top() + frame.bottom()) / 2;
  const int hw = (frame.right() - frame.left()) / 2;
  const int hh = (frame.top() - frame.bottom()) / 2;
  // Handles are 4 x 4 pixels at the corners and edge middles: a frame from 100 to 200 across gives
  // cx 150 and hw 50, so columns 95, 147 and 200; the centre cell is skipped, leaving eight.
  const int columns[3] = {cx - hw - 5, cx - 3, cx + hw};
  const int rows[3] = {cy - hh - 5, cy - 3, cy + hh};
  painter->setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter->setBrush(Qt::white);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r)
      if (c != 1 || r != 1)
        painter->drawRect(QRect(columns[c], rows[r], 4, 4));
}

void myGraphicsView::draw_title_block(QPainter* painter, QMatrix* matrix)
{
  // The title block is drawn in device pixels, mapping each scene point through the matrix, and
  // the frame pen scales with the zoom.
  painter->setWorldMatrixEnabled(false);
  const QColor colour = layer_table[layer_frame].colour;
  const QPen frame_pen(colour, int(SCH_pen_width_frame * matrix->m11()));
  // The frame stands 10 mm inside the page.
  const int margin = 10 * units_per_mm;
  const int right = pagewidth / 2 - margin;
  const int bottom = pageheight / 2 - margin;
  auto line = [&](int x1, int y1, int x2, int y2) {
    painter->setPen(frame_pen);
    painter->drawLine(matrix->map(QPoint(x1, y1)), matrix->map(QPoint(x2, y2)));
  };
  painter->setPen(frame_pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(QRect(matrix->map(QPoint(margin - pagewidth / 2, margin - pageheight / 2)),
                          matrix->map(QPoint(right, bottom))));

  // The texts are measured after this signal, so any change its handlers make to them is laid out.
  emit title_block_due();
  for (myObject* t : {organization_text, title_text, docnum_text, rev_text, date_text, page_text})
    t->update_geometry();
  // All spacing scales with the organization text's height: a height of 2 gives a pad of 2400 and
  // rows 4800 high.
  const int h = organization_text->text_height;
  const int pad = 1200 * h;
  const int rise = 1500 * h;
  const int row = 2400 * h;
  // The block has two columns, date and document number on the left and page and revision on the
  // right, with title and organization across both; its width is the larger of the two columns
  // together or the full rows.
  const int wa = std::max(text_width_of(docnum_text), text_width_of(date_text)) + 2 * pad;
  const int wb = std::max(text_width_of(rev_text), text_width_of(page_text)) + 2 * pad;
  const int wc = std::max(text_width_of(organization_text), text_width_of(title_text)) + 2 * pad;
  const int x0 = right - std::max(wa + wb, wc);
  const int x1 = right - wb;

  paint_pen.setColor(colour);
  // Rows stack upward from the frame's lower edge; each adds its top line and left side, so the
  // date and page row always sits lowest and empty rows above it are left out.
  int top = bottom;
  auto next_row = [&]() {
    top -= row;
    line(right, top, x0, top);
    line(x0, top + row, x0, top);
  };
  auto split_row = [&](myObject* left_text, myObject* right_text) {
    next_row();
    draw_text_at(painter, matrix, left_text, x0 + pad, top + rise);
    line(x1, top, x1, top + row);
    draw_text_at(painter, matrix, right_text, x1 + pad, top + rise);
  };
  auto full_row = [&](myObject* text) {
    next_row();
    draw_text_at(painter, matrix, text, x0 + pad, top + rise);
  };
  split_row(date_text, page_text);
  if (!docnum_text->text.isEmpty() || !rev_text->text.isEmpty())
    split_row(docnum_text, rev_text);
  if (!title_text->text.isEmpty())
    full_row(title_text);
  if (!organization_text->text.isEmpty())
    full_row(organization_text);
  painter->setWorldMatrixEnabled(true);
}

void myGraphicsView::paint_layer_pads(QPainter* painter, QMatrix* matrix, bool on_screen, int layer)
{
  // Only the two copper layers have pads drawn by layer.
  if (layer != layer_copper_top && layer != layer_copper_bottom)
    return;
  const QColor colour = layer_table[layer].colour;
  each_painted_owner(nodes, paint_nodes, [&](const myObject* o) {
    // On screen, selected owners are left out here.
    if (!o->on_layers(qint8(layer), qint8(layer)) || (on_screen && o->selected))
      return;
    set_paint_colour(highlighted(colour, on_screen, o));
    o->paint(painter, matrix);
  });
}

void myGraphicsView::paint_pads_and_vias(QPainter* painter, QMatrix* matrix, bool on_screen)
{
  each_painted_owner(nodes, paint_nodes, [&](const myObject* o) {
    if (on_screen && o->selected)
      return;
    // Skipped before its colour is set: nothing paints with that colour before the next
    // one is set.
    if (o->pad_off_device(painter, matrix))
      return;
    // Vias take the via colour; a pad spanning layers is a through pad, and a single-layer pad on
    // neither copper side keeps the via colour.
    int row = colour_via;
    if (o->type == type_pad) {
      if (o->layer != o->layerto)
        row = colour_pad_through;
      else if (o->layer == layer_copper_top)
        row = colour_pad_top;
      else if (o->layer == layer_copper_bottom)
        row = colour_pad_bottom;
    }
    set_paint_colour(highlighted(table_colour(row), on_screen, o));
    o->paint(painter, matrix);
  });
}

namespace {

void drill_brush(QPainter* painter)
{
  painter->setPen(Qt::NoPen);
  painter->setBrush(QBrush(table_colour(colour_pcb_background), Qt::SolidPattern));
}

void paint_drill(QPainter* painter, QMatrix* matrix, const myObject* o)
{
  // Only an object spanning layers has a hole.
  if (o->layer == o->layerto)
    return;
  const QPoint at = o->moving ? o->node1->point + drag_offset : o->node1->point;
  // The radius is half the drill scaled to pixels: a drill of 1000 at a scale of 0.02 gives 10.
  const int r = int(o->drill * matrix->m11() * 0.5);
  painter->drawEllipse(matrix->map(at), r, r);
}

} // namespace

void myGraphicsView::paint_drills(QPainter* painter, QMatrix* matrix)
{
  if (!PCB_pad_via_filled)
    return;
  drill_brush(painter);
  each_painted_owner(nodes, paint_nodes, [&](const myObject* o) {
    // With still_drills_only set, moving owners are left to paint_moving_drills.
    if (!still_drills_only || !o->moving)
      paint_drill(painter, matrix, o);
  });
}

// All drills have one colour, so their order among themselves does not show.
void myGraphicsView::paint_moving_drills(QPainter* painter, QMatrix* matrix)
{
  if (!PCB_pad_via_filled || is_schematic)
    return;
  drill_brush(painter);
  for (const myObject* o : marked_moving)
    if (o->node1 && o->node1->owner == o)
      paint_drill(painter, matrix, o);
}

void myGraphicsView::paint_junctions(QPainter* painter, QMatrix* matrix)
{
  // An owned node shows a junction dot from two wires, a free one from three, and a free node with
  // one wire a small cross 500 units out each way; moving nodes are skipped.
  const double scale = matrix->m11();
  const double d = 500 * scale;
  for (const node_data* n : nodes) {
    if (n->moving)
      continue;
    const int wires = n->wires.size();
    const bool dot = n->owner ? wires >= 2 : wires >= 3;
    const QPointF at = matrix->map(n->point);
    if (dot) {
      // The dot is a point drawn with a pen 4000 scene units wide, scaled to pixels.
      paint_pen.setWidth(int(4000 * scale));
      painter->setPen(paint_pen);
      painter->drawPoint(at);
    } else if (!n->owner && wires == 1) {
      paint_pen.setWidth(0);
      painter->setPen(paint_pen);
      painter->drawLine(at + QPointF(-d, -d), at + QPointF(d, d));
      painter->drawLine(at + QPointF(d, -d), at + QPointF(-d, d));
    }
  }
}

QIcon myGraphicsView::layer_colour_icon(int layer, int size)
{
  // The swatch is four pixels smaller than the icon size it is asked for.
  QPixmap pixmap(size - 4, size - 4);
  pixmap.fill(layer_table[layer].colour);
  return QIcon(pixmap);
}
