#pragma once

#include <QString>

class myGraphicsView;
struct myComponent;

// A symbol on the sheet, valued "V" + ident, with pins 1..pins going down at x and linked to
// a footprint of the library, as Update Netlist takes it to the board.
myComponent* linked_symbol(myGraphicsView& sheet, const QString& ident, const QString& footprint,
                           int pins, int x, int idstamp);
