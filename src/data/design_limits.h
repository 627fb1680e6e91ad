#pragma once

#include <QPoint>
#include <QString>
#include <QVariant>

class myObject;

// The limits a design file must keep to. The reader refuses what breaks them, and the
// editor, the dialogs, the settings load and the writer keep to the same rule, so whatever
// the program saves, it opens again.

// The fixed canvas runs from -canvas_limit to canvas_limit on both axes.
constexpr int canvas_limit = 2000000;
// The largest length that fits on the canvas.
constexpr int max_length = 2 * canvas_limit;
// The number fields take up to four digits.
constexpr int max_pin_number = 9999;
// The part-select dialog offers up to 16 parts.
constexpr int max_part_count = 16;
// Text heights are kept in 8 bits.
constexpr int max_text_height = 127;
// The page dialog's largest custom size.
constexpr int max_page_size = 10000000;

constexpr int mebibyte = 1024 * 1024;
// Far above any real design (the 50,000-object benchmark project unpacks to 7 MB), and
// low enough that a small file cannot unpack into a text that exhausts memory or time.
constexpr int max_unpacked_size = 64 * mebibyte;
// Files are read whole, so a link to a device or an outsized file would freeze the program.
constexpr qint64 max_design_file_size = 16 * mebibyte;
// The writer puts some 60 attributes on an element; a file with thousands takes the parser
// seconds and the window's memory.
constexpr int max_attribute_count = 1000;
// The XML editor holds and colours its whole text at once; it shows a long line in pieces,
// and an info text is one long line.
constexpr int max_editor_text_size = 16 * mebibyte;
constexpr int max_editor_line_length = 4 * mebibyte;
// A character file holds a few hundred bytes.
constexpr qint64 max_character_file_size = mebibyte;
// Strokes and dots of one character: the largest generated character has 32, and a font
// folder of files of 100,000 each would take the start 20 s and 600 MB.
constexpr int max_character_elements = 500;

// The writer nests elements four deep, and the toolkit's parser recurses once per level,
// so a few hundred bytes nested tens of thousands deep overflow the stack.
constexpr int max_element_depth = 100;
// Far above any real part; a symbol of millions of devices costs a minute and gigabytes
// in the part chooser.
constexpr int max_device_count = 1000;
// Far above any real library, and few enough rows that the part chooser opens at once: a
// folder of 1,000 symbols of 999 devices each would cost it a minute and 600 MB every time.
constexpr int max_library_rows = 100000;
// Each symbol file is read for its devices when the chooser opens, some 0.1 ms apiece: a
// folder of 100,000 tiny symbols would cost it 10 s every time.
constexpr int max_library_files = 10000;

bool coordinate_on_canvas(qint64 v);
bool point_on_canvas(const QPoint& p);
bool length_allowed(qint64 v);
// Number 0 is read, since files saved before the dialog refused it hold it; new pins and
// pads take 1 and up.
bool number_readable(int n);
bool number_allowed(int n);
bool page_size_allowed(qint64 v);
// The points of its own that the reader checks for an object: its first point, or its
// outline and fill lines. Objects on nodes are checked by their nodes.
bool object_points_on_canvas(const myObject* o);
// Later code keeps text extents in 32 bits, so no text may be wider than the layout holds.
// A text wider than the canvas, such as 60 letters at the largest height, is the user's.
bool text_fits_layout(const myObject* o, const QString& text);
// Whether a drawing setting's stored value is one the reader takes in a project.
bool setting_in_range(int row, const QVariant& v);

// The reader's structural rules, which the save's guard applies with the reader's own texts,
// so that no file the program writes meets one of them.

// Pins, pads, vias, ports and power symbols stand on a node, one on each.
bool stands_on_node(quint8 type);
// Pads and vias stand on the top copper, the bottom copper or both: other spans would count
// as copper but meet no layer. Gives the attribute that breaks the rule, "layerfrom" or
// "layerto", or null for an allowed span.
const char* copper_span_fault(int from, int to);
QString wrong_attribute_text(const QString& attribute);
QString shared_node_text(const QString& index);
QString node_index_text(const QString& attribute);
QString second_board_text();
// `missing` is "document", "symbol" or "footprint".
QString holds_none_text(const char* missing);

// The grids are written with six decimals, so a grid must be allowed both as it is and as
// its text reads back: 0.0002541 mm is just above one unit, its text 0.000254 just below.
bool sheet_grid_allowed(double step);
bool board_grid_allowed(double size, bool thou);
