#pragma once

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTreeWidget>

#include "app/prompt.h"
#include "app/win_main.h"
#include "dialogs/win_add_component.h"
#include "state/globals.h"
#include "test_support.h"
#include "view/my_graphics_view.h"

// The program's paths as main sets them, and an empty settings store.
inline void set_program_paths()
{
  program_version = "1.4.0";
  state_version = 140;
  symbol_directory = test_runtime_dir() + "/Library/SDT";
  footprint_directory = test_runtime_dir() + "/Library/PCB";
  font_directory = test_runtime_dir() + "/Internal_Vector_Font";
}

inline void clear_settings_store()
{
  QSettings store("Dunel", "Vimaro");
  store.clear();
  store.sync();
}

// A main window on a fresh process state with scripted prompts, as main makes it.
struct window_fixture {
  win_main* window;

  window_fixture()
  {
    test_reset();
    set_program_paths();
    clear_settings_store();
    window = new win_main;
    main_window = window;
  }
  ~window_fixture()
  {
    window->close_documents();
    delete window;
    main_window = nullptr;
  }
  window_fixture(const window_fixture&) = delete;
  window_fixture& operator=(const window_fixture&) = delete;

  // Ends the program and starts it again on the same settings store.
  void restart()
  {
    window->close_documents();
    delete window;
    test_reset();
    set_program_paths();
    window = new win_main;
    main_window = window;
  }

  // Shows the window with the view at `scale` pixel per unit, centred on the point.
  void show_view(myGraphicsView* v, double scale = 0.002, QPoint centre = QPoint())
  {
    window->resize(1000, 800);
    window->show();
    QApplication::processEvents();
    v->setTransform(QTransform::fromScale(scale, scale));
    v->centerOn(centre);
  }

  // Insert Component with the chooser's library item of that name taken, or the item's row
  // of that device.
  void insert_component(const QString& item, const QString& device = QString())
  {
    prompt_script_dialog([item, device](QDialog* dialog) {
      auto* d = static_cast<win_add_component*>(dialog);
      QTreeWidgetItem* taken =
          d->tree->findItems(item, Qt::MatchExactly | Qt::MatchRecursive, 0).value(0);
      for (int i = 0; taken && !device.isEmpty() && i < taken->childCount(); ++i)
        if (taken->child(i)->text(0) == device)
          taken = taken->child(i);
      d->tree->setCurrentItem(taken);
      d->accept();
      return d->result();
    });
    window->add_component_action->trigger();
  }

  // An empty project, as the reader or File New leaves the window before documents come.
  void start_project()
  {
    window->close_documents();
    file_type = file_project;
    window->change_file_type(file_project);
  }
};
