/*
 * Makes its own board scene and view current for its lifetime: the constructor points current_view
 * and current_scene at them, and the destructor sets both to null without restoring earlier
 * values.
 */
#pragma once

#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

// A board document made current while it lives.
struct board_document {
  myGraphicsScene scene;
  myGraphicsView view{&scene, nullptr, false, "Board"};
  board_document()
  {
    current_view = &view;
    current_scene = &scene;
  }
  ~board_document()
  {
    current_view = nullptr;
    current_scene = nullptr;
  }
  board_document(const board_document&) = delete;
  board_document& operator=(const board_document&) = delete;
};
