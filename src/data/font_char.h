#pragma once

#include <QHash>
#include <QList>

// One stroke-font character: font units, y growing downwards, baseline at y = 0.
struct font_stroke {
  qint8 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct font_dot {
  qint8 x = 0, y = 0;
};

struct font_char {
  qint32 code = 0;
  qint8 width = 0;
  QList<font_stroke> strokes;
  QList<font_dot> dots;
};

// The stroke font by character code, filled once at start; the records live for the run.
extern QHash<int, font_char*> vector_font;
