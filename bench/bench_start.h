#pragma once

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>

#include "app/win_main.h"
#include "data/font_char.h"
#include "data/font_file.h"
#include "data/settings_tables.h"
#include "state/globals.h"

// Offscreen unless another platform is asked for, and the settings in the run's own home, so
// that a benchmark needs no display and leaves the user's settings alone.
inline void bench_environment(const QTemporaryDir& home)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
}

// Loads the stroke font (from argv[1] or the runtime folder beside the build) and the
// factory settings; false when there is no font to measure with.
inline bool bench_load_font_and_settings(int argc, char** argv)
{
  const QString font_folder =
      argc > 1 ? QString(argv[1])
               : QCoreApplication::applicationDirPath() + "/../runtime/Internal_Vector_Font";
  load_vector_font(font_folder);
  if (vector_font.isEmpty()) {
    std::printf("no stroke font in %s\n", qPrintable(font_folder));
    return false;
  }
  settings_restore_defaults();
  settings_to_globals();
  fill_layer_and_colour_tables();
  return true;
}

// Works from the runtime folder beside the build, with the paths and versions the program
// sets at start, and never traces the reader, whatever the environment asks.
inline void bench_program_paths()
{
  QLoggingCategory::setFilterRules("vimaro.reader.debug=false");
  QDir::setCurrent(QCoreApplication::applicationDirPath() + "/../runtime");
  program_version = "1.4.0";
  state_version = 140;
  symbol_directory = QDir::currentPath() + "/Library/SDT";
  footprint_directory = QDir::currentPath() + "/Library/PCB";
  font_directory = QDir::currentPath() + "/Internal_Vector_Font";
}

// The main window at a desktop size, shown and settled, as a user first sees it.
inline void bench_show_window(win_main& window)
{
  main_window = &window;
  window.resize(1920, 1080);
  window.show();
  QApplication::processEvents();
}
