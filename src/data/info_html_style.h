#pragma once

#include <QPair>
#include <QSet>
#include <QString>
#include <QVector>

// The attributes and style properties an info text keeps: those the toolkit's own rich-text
// export writes, each value parsed and written back in one form, every length and count
// clamped to a range whose layout stays cheap. Whatever is not on the lists is left out.

using html_attributes = QVector<QPair<QString, QString>>;

// Lengths, padding, margins, spacing and indents, in pixels or points.
constexpr double max_info_length = 10000;
// Font sizes, in points (pixels a third more).
constexpr double max_info_font_size = 200;
// Line height in per cent of the line.
constexpr double max_info_line_height = 1000;
// Block and list indents, in steps.
constexpr int max_info_indent = 100;
// The text before and after a list item's number.
constexpr int max_info_list_affix = 16;
// A font family's name.
constexpr int max_info_family_name = 256;

// The element's attributes as kept, in the order given: names in lower case, values
// canonical. `families` gains every font family named, in lower case.
html_attributes kept_attributes(const QString& element, const html_attributes& given,
                                QSet<QString>& families);

// The style sheet rules of the toolkit's export that the text keeps, from a style element.
QStringList kept_style_rules(const QString& sheet);
