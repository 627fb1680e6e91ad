/*
 * Copies a component's shared properties to its other parts, those with the same idstamp, on every
 * sheet. part_update_all walks every sheet's components on each call. part_groups groups them by
 * idstamp once, in its constructor, so each update_all reaches only that group. Both copy through
 * copy_part, which switches to the part's sheet, copies the fields, then refreshes each object's
 * geometry and the part's bounds.
 */
#include "view/part_update.h"

#include "data/my_component.h"
#include "data/my_object.h"
#include "state/document_switch.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace {

// The part is laid out for the sheet that holds it, whichever document is current.
void copy_part(const myComponent* comp, myComponent* c, myGraphicsView* sheet)
{
  const document_switch on_sheet(sheet, sheet->scene);
  c->counterpart = comp->counterpart;
  c->alias = comp->alias;
  c->name = comp->name;
  c->value = comp->value;
  c->footprintlink = comp->footprintlink;
  c->ungatedpins = comp->ungatedpins;
  c->devices = comp->devices;
  c->pinnumbervisible = comp->pinnumbervisible;
  c->pinnamevisible = comp->pinnamevisible;
  for (myObject* o : c->objects)
    o->update_own_geometry();
  c->update_bounds();
}

} // namespace

void part_update_all(myComponent* comp)
{
  for (myGraphicsView* sheet : sheet_views)
    for (myComponent* c : sheet->components)
      if (c != comp && c->idstamp == comp->idstamp)
        copy_part(comp, c, sheet);
}

part_groups::part_groups()
{
  for (myGraphicsView* sheet : sheet_views)
    for (myComponent* c : sheet->components)
      by_idstamp[c->idstamp].append({c, sheet});
}

void part_groups::update_all(myComponent* comp) const
{
  // An idstamp absent when the groups were taken has no entry, so nothing is copied.
  const auto group = by_idstamp.constFind(comp->idstamp);
  if (group == by_idstamp.constEnd())
    return;
  for (const placed_part& p : *group)
    if (p.component != comp)
      copy_part(comp, p.component, p.sheet);
}
