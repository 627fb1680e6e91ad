/*
 * Entries are sorted by name; each value is micrometres per unit, so an inch is 25400.
 */
#include "outputs/converter_unit_table.h"

const converter_unit converter_unit_table[converter_unit_count] = {
    {"cm", 10000.0f}, {"dm", 100000.0f}, {"feet", 304800.0f}, {"inch", 25400.0f},   {"metre", 1e6f},
    {"micron", 1.0f}, {"mm", 1000.0f},   {"thou", 25.4f},     {"yards", 914400.0f},
};
