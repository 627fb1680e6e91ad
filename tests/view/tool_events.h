#pragma once

#include <QApplication>
#include <QPoint>
#include <QStringList>
#include <functional>

#include "fixtures.h"
#include "paint_canvas.h"
#include "view/my_graphics_view.h"
#include "view/tools/tool_host.h"
#include "view_mouse.h"

// Answers the tools' questions the way a test sets, and counts what they asked.
struct scripted_host : tool_host {
  bool accept_dialog = true;
  bool pad_not_via = true;
  int dialogs = 0;
  int warnings = 0;
  int detaches = 0;
  int popups = 0;
  QStringList messages;
  tool_popup last_popup = tool_popup::sheet_edit;
  // Runs in place of the window's cut of connections at the start of a move.
  std::function<void()> on_detach;

  bool edit_new_object(myObject*, const QString&) override
  {
    ++dialogs;
    return accept_dialog;
  }
  bool ask_pad_not_via() override { return pad_not_via; }
  void warn_cant_finish() override { ++warnings; }
  void detach_moving_selection() override
  {
    ++detaches;
    if (on_detach)
      on_detach();
  }
  void show_message(const QString& text) override { messages << text; }
  void show_popup(tool_popup menu, QPoint) override
  {
    ++popups;
    last_popup = menu;
  }
};

// A shown document at 0.01 pixel per unit, centred on the origin, with a scripted host and a
// grid step of 2540 units on boards.
struct tool_view : view_fixture {
  scripted_host host;

  explicit tool_view(bool schematic) : view_fixture(schematic)
  {
    load_factory_settings();
    PCB_grid_size = 100.0;
    PCB_grid_thou = true;
    snap_mode = 'G';
    view.host = &host;
    view.resize(800, 600);
    view.show();
    QApplication::processEvents();
    view.setTransform(QTransform::fromScale(0.01, 0.01));
    view.centerOn(0, 0);
  }
  ~tool_view() { view.host = no_tool_host(); }

  void send(QEvent::Type type, QPoint scene, Qt::MouseButton button, Qt::MouseButtons held,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    view_mouse{&view}.send(type, scene, button, held, modifiers);
  }
  void press(QPoint scene, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             Qt::MouseButton button = Qt::LeftButton)
  {
    send(QEvent::MouseButtonPress, scene, button, button, modifiers);
  }
  void move(QPoint scene, Qt::MouseButtons held = Qt::LeftButton,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    send(QEvent::MouseMove, scene, Qt::NoButton, held, modifiers);
  }
  void release(QPoint scene, Qt::MouseButton button = Qt::LeftButton)
  {
    send(QEvent::MouseButtonRelease, scene, button, Qt::NoButton);
  }
  void click(QPoint scene, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    move(scene, Qt::NoButton);
    press(scene, modifiers);
    release(scene);
  }
  void drag(QPoint from, QPoint to)
  {
    move(from, Qt::NoButton);
    press(from);
    move((from + to) / 2);
    move(to);
    release(to);
  }
  void right_click(QPoint scene)
  {
    press(scene, Qt::NoModifier, Qt::RightButton);
    release(scene, Qt::RightButton);
  }
  // The grid step of the current tool, in units.
  int step() const { return int(view.grid_step()); }
};
