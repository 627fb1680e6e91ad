#pragma once

#include <QPoint>
#include <QPolygon>
#include <QRect>

struct myObject;

// One object reduced for the clearance test; only the members of its kind are filled.
struct clearance_primitive {
  QPoint p1; // circle centre, first segment end
  QPoint p2; // second segment end
  QPolygon points;
  bool closed = false;
  bool filled = false;
  QPolygon dots;
  QPolygon strokes; // stroke ends in pairs
};

// Scratch state of the test being run: the first and second object's primitives and the
// required distance, first the clearance plus both half widths, then its square.
extern clearance_primitive clearance_a;
extern clearance_primitive clearance_b;
extern qint64 clearance_distance;

bool objects_clear(const myObject* first, const myObject* second);

// The bounds the rejection tests: a filled polygon's copper reaches half its pen past the
// vertices that its cached bounds enclose.
QRect clearance_bounds(const myObject* object);

// The cached bounds alone keep the objects apart by more than the clearance. Right and
// bottom are inclusive and so one unit short of the copper.
bool bounds_apart(const QRect& first, const QRect& second, int clearance);

// Primitive letter 'C', 'L', 'P' or 'T' of an object, or 0 for none; fills the first or
// second scratch primitive and adds the object's half width to clearance_distance.
char clearance_shape_a(const myObject* object);
char clearance_shape_b(const myObject* object);

bool segments_intersect(QPoint a1, QPoint a2, QPoint b1, QPoint b2);

// Pair tests on the scratch primitives, the first object's kind named first; true when clear.
bool clear_circle_circle();
bool clear_circle_segment();
bool clear_segment_circle();
bool clear_segment_segment();
bool clear_points_points();
bool clear_circle_points();
bool clear_points_circle();
bool clear_segment_points();
bool clear_points_segment();
bool clear_circle_text();
bool clear_text_circle();
bool clear_text_segment();
bool clear_segment_text();
bool clear_text_points();
bool clear_points_text();
bool clear_text_text();

void reset_clearance_scratch();
