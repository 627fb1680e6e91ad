#include "app/win_main.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTabWidget>
#include <QTextEdit>

#include "app/globals.h"
#include "data/my_component.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

void win_main::close_documents()
{
  closing_documents = true;
  if (file_type == file_project && project_tabs) {
    project_tabs->hide();
    for (int i = project_tabs->count() - 1; i >= 0; --i) {
      QWidget* page = project_tabs->widget(i);
      if (document_kind(page) == document_info) {
        current_info_editor = static_cast<QTextEdit*>(page);
        delete page;
      } else {
        current_view = static_cast<myGraphicsView*>(page);
        current_scene = current_view->scene;
        delete current_scene;
        delete current_view;
      }
    }
    delete project_tabs;
  } else if (file_type != file_project) {
    // A symbol or footprint file has one view, the central widget.
    for (myGraphicsView* v : all_views) {
      v->hide();
      delete v->scene;
      delete v;
    }
  }
  sheet_views.clear();
  all_views.clear();
  info_editors.clear();
  board_view = nullptr;
  changed_outside_undo = false;
  closing_documents = false;
  change_file_type(file_none);
}

void win_main::link_board_components()
{
  for (myGraphicsView* v : sheet_views)
    for (myComponent* c : v->components)
      c->counterpart = nullptr;
  if (!board_view)
    return;
  for (myComponent* c : board_view->components)
    c->counterpart = nullptr;
  for (myComponent* b : board_view->components)
    for (myGraphicsView* v : sheet_views)
      for (myComponent* s : v->components)
        if (s->idstamp == b->idstamp) {
          s->counterpart = b;
          b->counterpart = s;
        }
}

void win_main::add_recent_file(QString path)
{
  QStringList list = {path};
  for (const QString& entry : recent_files) {
    const QFileInfo info(entry);
    if (!info.exists())
      continue;
    bool same = false;
    for (const QString& kept : list)
      same = same || QFileInfo(kept) == info;
    if (!same)
      list.append(entry);
  }
  for (int i = 0; i < 4; ++i) {
    recent_files[i] = i < list.size() ? QDir::toNativeSeparators(list[i]) : QString("");
    app_settings->setValue(QString("recent_file_%1").arg(i + 1), recent_files[i]);
  }
  update_recent_files();
}
