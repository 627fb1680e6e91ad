#include "app/program.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <csignal>

#include "app/prompt.h"
#include "app/win_main.h"
#include "dialogs/win_help_about.h"
#include "state/globals.h"

int run_program(int& argc, char** argv)
{
  // A write past a file-size limit then fails with its reason, as on a full disk, instead
  // of ending the program with every unsaved document.
  std::signal(SIGXFSZ, SIG_IGN);
  program_version = "1.4.0";
  state_version = 140;
  QApplication app(argc, argv);

  // The libraries and the font follow the working directory, not the program's.
  const QString here = QDir::currentPath();
  symbol_directory = here + "/Library/SDT";
  footprint_directory = here + "/Library/PCB";
  font_directory = here + "/Internal_Vector_Font";
  if (!QDir(font_directory).exists()) {
    prompt_message(nullptr, QMessageBox::Critical, "Vimaro",
                   QApplication::translate("main", "Can't load internal vector font in:\n%1")
                       .arg(font_directory));
    // Without its font the program cannot run, and whoever started it should see that.
    return 1;
  }

  // With no main window yet the about dialog is the splash, and closes itself.
  main_window = nullptr;
  {
    win_help_about splash(nullptr, Qt::SplashScreen);
    prompt_exec(&splash);
  }
  win_main window;
  main_window = &window;
  window.show();
  QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
  system_clipboard = QApplication::clipboard();
  QApplication::setWindowIcon(QIcon(":/Vimaro.ico"));
  return app.exec();
}
