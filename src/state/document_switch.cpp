/*
 * Saves the current view and scene, makes the given pair current for the guard's life, and puts
 * the saved pair back when it is destroyed.
 */
#include "state/document_switch.h"

#include "state/globals.h"

document_switch::document_switch(myGraphicsView* view, myGraphicsScene* scene)
    : saved_view(current_view), saved_scene(current_scene)
{
  current_view = view;
  current_scene = scene;
}

document_switch::~document_switch()
{
  current_view = saved_view;
  current_scene = saved_scene;
}
