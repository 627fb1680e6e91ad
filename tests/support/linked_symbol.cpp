/*
 * Draws a symbol with numbered pins on a sheet, with its idstamp, value and footprint link set,
 * for Update Netlist to carry to the board.
 */
#include "linked_symbol.h"

#include "record_builder.h"
#include "state/document_switch.h"
#include "view/my_graphics_view.h"

myComponent* linked_symbol(myGraphicsView& sheet, const QString& ident, const QString& footprint,
                           int pins, int x, int idstamp)
{
  const document_switch drawing(&sheet, sheet.scene);
  record_builder b(sheet);
  myComponent* c = b.component(ident);
  c->idstamp = idstamp;
  c->value = "V" + ident;
  c->footprintlink = footprint;
  // With pins = 2 the pins sit at (x, 10000) and (x, 20000).
  for (int i = 1; i <= pins; ++i)
    b.pin(c, QPoint(x, i * 10000), 'L', pin_line, i, "");
  return c;
}
