#pragma once

#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <vector>

#include "data/layers.h"

class QMatrix;
class QPainter;
struct myComponent;
struct node_data;
class plane_scan;
struct myObject;

// A plane filled earlier in the same pass: its fill lines count as copper of its net.
struct filled_plane {
  const myObject* plane;
  qint32 net;
};

// Object type codes.
enum : quint8 {
  type_wire = 0,
  type_polyline = 1,
  type_ellipse = 2,
  type_rectangle = 3,
  type_polygon = 4,
  type_text = 5,
  type_ident = 6,
  type_value = 7,
  type_pin = 8,
  type_pad = 9,
  type_via = 10,
  type_port = 11,
  type_power = 12,
  type_groundplane = 13,
  type_edit_polygon = 14,
  type_partpin = 15
};

// Shape codes.
enum : quint8 { pin_none = 0, pin_line = 1, pin_clock = 2, pin_dot = 3, pin_dot_clock = 4 };
enum : quint8 { pad_round = 0, pad_rect = 1, pad_rounded_rect = 2 };
enum : quint8 { port_general = 0, port_input = 1, port_output = 2, port_bidirectional = 3 };
enum : quint8 {
  power_plus = 0,
  power_signal = 1,
  power_earth = 2,
  power_chassis = 3,
  power_bar = 4
};

// Where a scene's index wants to hear of an object whose bounds changed; a copy of the
// object is in no scene, so copying leaves it unset.
struct bounds_watch {
  std::vector<myObject*>* moved = nullptr;

  bounds_watch() = default;
  bounds_watch(const bounds_watch&) {}
  bounds_watch& operator=(const bounds_watch&) { return *this; }
};

// One drawing object of any of the 16 types; a plain record owned by its scene.
struct myObject {
  quint8 type = 0;
  bool selected = false;
  myComponent* owner = nullptr;
  qint32 number = 0;
  qint32 net = 0;
  // A pad's: the net the netlist gave it, kept here while its footprint has no symbol.
  qint32 parked_net = 0;
  qint32 island = 0;
  quint8 layer = 0;
  quint8 layerto = 0;
  node_data* node1 = nullptr;
  node_data* node2 = nullptr;
  QPoint point1;
  QPoint point2;
  QPolygon points;
  QPolygon lines;
  bool moving = false;
  qint8 text_height = 0;
  bool bold = false;
  bool italic = false;
  double penwidth = 0.0;
  quint8 shape = 0;
  qint32 width = 0;
  qint32 height = 0;
  qint32 drill = 0;
  bool fillpolygon = false;
  QRect bounds;
  QPoint text_anchor;
  QPoint number_anchor;
  QString text;
  char textposition = 0;
  bool mark = false;
  bool textmirror = false;
  // Where the copper index keeps the object (copper_index.h); -1 for nowhere.
  int copper_slot = -1;
  bounds_watch watch;

  explicit myObject(quint8 object_type);

  QRect bounding_rect() const;
  void update_geometry();
  // The same without the owner's bounds, for callers that refresh many objects of one
  // component and then its bounds once.
  void update_own_geometry();
  void move_by(int dx, int dy);
  void rotate(int cx, int cy, bool clockwise);
  void mirror(int cx, int cy, bool horizontal);
  QPoint label_offset(int a, int b) const;
  QRect text_margin_rect(const QRect& r) const;
  void port_outline(int x, int y) const;
  void ellipse_points(QPolygon& out) const;
  bool on_layers(qint8 first, qint8 last) const;
  bool is_visible() const;
  void set_selected(bool flag);

  // Stroke-font layout, in my_object_text.cpp.
  void text_strokes(const QString& s, int x, int y, QPolygon& dots, QPolygon& strokes) const;
  // The advance of the text in units, in 64 bits: a long text can pass the int range.
  qint64 text_extent(const QString& s) const;
  // The extent held to a quarter of the int range, so that placing a text stays defined.
  int text_width(const QString& s) const;
  QRect text_bounds(const QString& s) const;
  void draw_text(QPainter* painter, QMatrix* matrix, const QString& s, int x, int y) const;

  // Painting, in my_object_paint.cpp; hit testing, in my_object_hit.cpp.
  void paint(QPainter* painter, QMatrix* matrix) const;
  void paint_edge(QPainter* painter, QMatrix* matrix);
  // A ground plane as paint draws it, with only the fill lines of the pair numbers listed,
  // ascending: the others lie where they paint nothing.
  void paint_plane(QPainter* painter, QMatrix* matrix, const std::vector<int>& shown_lines) const;
  // Whether this pad or via, painted now, would leave every pixel of the painter's device as
  // it is.
  bool pad_off_device(QPainter* painter, QMatrix* matrix) const;
  bool hit_test(int x, int y);
  bool hit_test_edge(int x, int y);

  // Ground-plane fill, in ground_plane_fill.cpp: replaces `lines` with the fill for net
  // `plane_net`, keeping clear of other nets' copper and of the lines of `filled`.
  void fill_ground_plane(qint32 plane_net, const QList<filled_plane>& filled = {});

private:
  void fill_rows(const plane_scan& scan, int y, int from, int to, int pitch);
  void fill_columns(const plane_scan& scan, int x, int from, int to, int pitch);

  void compute_geometry();
  void update_text_geometry();
  void update_port_geometry();
  void update_power_geometry();
  void update_pin_geometry();
};

// The unit vector in which an orientation letter points.
QPoint direction_of(char letter);

// The six outline points of the port laid out last by myObject::port_outline.
extern QPolygon port_outline_points;

// Straightens a device-pixel segment one pixel off 45 degrees by moving its end b.
void fix_diagonal(QPoint& a, QPoint& b);
