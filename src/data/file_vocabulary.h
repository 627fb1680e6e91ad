#pragma once

#include <QPoint>
#include <QPolygon>
#include <QString>

// The texts of design-file attribute values and their readers. Readers never show a
// message: a text outside their table sets the attribute-error state and they return
// their fallback, and the file reader turns that into its error.
extern bool attribute_error;
extern QString attribute_error_text;

// Records an unrecognised text; the file reader reports it after the element.
void set_attribute_error(const QString& text);
void reset_file_vocabulary();

QString yes_no_text(bool flag);
QString number_text(double x);
QString layer_name(int layer);
QString point_text(const QPoint& p);
QString points_text(const QPolygon& list);
QString object_type_text(quint8 type);
QString side_text(char side);
QString pin_shape_text(quint8 shape);
QString port_shape_text(quint8 shape);
QString power_shape_text(quint8 shape);
QString pad_shape_text(quint8 shape);
QString pen_width_text(int width, bool schematic);

bool yes_no_from_text(const QString& text);
double number_from_text(const QString& text);
quint8 layer_from_name(const QString& text);
quint8 object_type_from_text(const QString& text);
char side_from_text(const QString& text);
quint8 pin_shape_from_text(const QString& text);
quint8 port_shape_from_text(const QString& text);
quint8 power_shape_from_text(const QString& text);
quint8 pad_shape_from_text(const QString& text);
int pen_width_from_text(const QString& text, bool schematic);
// False for a whole number too large for an int; any other text fits (unreadable numbers
// read as 0).
bool int_fits(const QString& text);
// Every comma-separated item of the text fits.
bool ints_fit(const QString& list);

// Appends "." + extension unless the name already ends in it; a null name stays null.
QString add_extension(const QString& name, const QString& extension);
