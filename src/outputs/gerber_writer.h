#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "outputs/gerber_plot.h"

struct myObject;

// The walk over a board's objects that turns each into Gerber primitives, one layer per
// file. The writer reads only the objects and options it is given.
struct gerber_writer {
  // One file holding the board outline and every drilled pad and via as a flash of its drill.
  bool board_and_drills = false;
  // The planes' fill lines are out of date and must not be plotted.
  bool planes_stale = false;
  QString version;
  gerber_plot plot;

  QString aperture_of(const myObject* object) const;
  bool belongs(const myObject* object, int layer) const;
  void write_object(const myObject* object);
  // The whole file of one layer, objects taken in list order.
  QByteArray write_layer(const QList<myObject*>& objects, int layer);

private:
  void write_pad(const myObject* object, const QString& aperture);
};
