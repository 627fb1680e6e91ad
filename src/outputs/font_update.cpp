/*
 * Swaps a saved character into the global vector_font, then lays out every open view's texts
 * again. refresh_view_texts makes the view and its scene current for its duration. It recomputes
 * the geometry of each text-bearing object and of whichever title texts exist, then marks the
 * selection dirty and repaints.
 */
#include "outputs/font_update.h"

#include "data/font_char.h"
#include "data/my_object.h"
#include "state/document_switch.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

bool has_text(quint8 type)
{
  switch (type) {
  case type_text:
  case type_ident:
  case type_value:
  case type_pin:
  case type_partpin:
  case type_port:
  case type_power:
    return true;
  default:
    return false;
  }
}

// The geometry code reads the current document, so each view is made current meanwhile.
void refresh_view_texts(myGraphicsView* view)
{
  document_switch own(view, view->scene);
  for (myObject* o : view->scene->objects)
    if (has_text(o->type))
      o->update_geometry();
  for (myObject* t : {view->organization_text, view->title_text, view->docnum_text, view->rev_text,
                      view->date_text, view->page_text})
    if (t)
      t->update_geometry();
  // Text bounds may have moved, so the selection's cached state is marked for recomputing.
  view->selection_dirty = true;
  view->viewport()->update();
}

} // namespace

void put_into_vector_font(const font_char& character, int code)
{
  auto* copy = new font_char(character);
  copy->code = code;
  // For a code not yet in the font, value() gives a null pointer, and deleting it does nothing.
  delete vector_font.value(code);
  vector_font.insert(code, copy);
  refresh_open_texts();
}

void refresh_open_texts()
{
  for (myGraphicsView* view : all_views)
    refresh_view_texts(view);
}
