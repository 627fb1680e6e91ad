#include "view/part_update.h"

#include "data/my_component.h"
#include "data/my_object.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace {

void copy_part(const myComponent* comp, myComponent* c)
{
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
        copy_part(comp, c);
}

part_groups::part_groups()
{
  for (myGraphicsView* sheet : sheet_views)
    for (myComponent* c : sheet->components)
      by_idstamp[c->idstamp].append(c);
}

void part_groups::update_all(myComponent* comp) const
{
  const auto group = by_idstamp.constFind(comp->idstamp);
  if (group == by_idstamp.constEnd())
    return;
  for (myComponent* c : *group)
    if (c != comp)
      copy_part(comp, c);
}
