#include "app/win_main.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include "data/font_file.h"
#include "data/settings_tables.h"
#include "data/units.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/preview_document.h"

namespace {

constexpr QSize least_window_size(400, 400);

// A damaged or outdated store may hold a size past the screen, whose backing store would take
// gigabytes, or a place off every screen: the window keeps to the available area of the
// screen at the place, or of the primary screen.
QRect fitted_to_screen(QPoint place, QSize size)
{
  const QScreen* screen = QGuiApplication::screenAt(place);
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  if (!screen)
    return QRect(place, size);
  const QRect area = screen->availableGeometry();
  const int width = qMax(least_window_size.width(), qMin(size.width(), area.width()));
  const int height = qMax(least_window_size.height(), qMin(size.height(), area.height()));
  const int x = qBound(area.left(), place.x(), area.left() + area.width() - width);
  const int y = qBound(area.top(), place.y(), area.top() + area.height() - height);
  return QRect(x, y, width, height);
}

} // namespace

win_main::win_main(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
  hide();
  // Parented to the window, which lives for the whole run; the destructor syncs it.
  own_settings = new QSettings("Dunel", "Vimaro", this);
  app_settings = own_settings;

  const QSize stored_size = app_settings->value("win_size", QSize(0, 0)).toSize();
  if (stored_size == QSize(0, 0)) {
    setWindowState(windowState() | Qt::WindowMaximized);
  } else {
    const QRect fitted =
        fitted_to_screen(app_settings->value("win_pos", QPoint(0, 0)).toPoint(), stored_size);
    resize(fitted.size());
    move(fitted.topLeft());
  }

  setWindowFlags(Qt::Window);
  setWindowTitle(tr("Vimaro"));
  setMinimumSize(least_window_size);
  operation_running = false;

  measure_unit = quint8(unit_index(app_settings->value("measure_unit", "mm").toString()));

  create_actions();
  create_menus();
  connect_edit_actions();
  create_toolbars();
  create_status_bar();
  connect_tool_slots();

  restoreState(app_settings->value("win_state", QByteArray()).toByteArray(), state_version);
  project_directory = QDir::toNativeSeparators(
      app_settings->value("directory_prj", QCoreApplication::applicationDirPath() + "/Projects")
          .toString());
  environment_language = app_settings->value("environment_language", "English").toString();
  y_axis_is_up = app_settings->value("y_axis_is_up", true).toBool();
  for (int i = 0; i < 4; ++i)
    recent_files[i] = app_settings->value(QString("recent_file_%1").arg(i + 1), "").toString();
  update_recent_files();

  fill_layer_and_colour_tables();
  settings_restore_defaults();
  settings_to_globals();

  change_file_type(file_none);
  load_vector_font();

  drag_mode = true;
  drag_mode_action->setChecked(true);
  edit_node_all_layers = true;
  all_layers_action->setChecked(true);

  help_process = nullptr;
  make_part_pins_on_load = false;
  create_preview_view();
}

win_main::~win_main()
{
  own_settings->setValue("win_pos", pos());
  own_settings->setValue("win_size", isMaximized() ? QSize(0, 0) : size());
  own_settings->setValue("win_state", saveState(state_version));
  own_settings->sync();
  // The documents go while the window is still whole, as their deletion signals it.
  close_documents();
  if (main_window == this)
    main_window = nullptr;
  // The store dies with the window's children.
  if (app_settings == own_settings)
    app_settings = nullptr;
}

void win_main::load_vector_font()
{
  ::load_vector_font(font_directory);
}
