#include <QTabWidget>
#include <QTextEdit>

#include "app/dialog_flags.h"
#include "app/prompt.h"
#include "app/win_main.h"
#include "dialogs/win_doc_manager.h"
#include "state/globals.h"
#include "state/ratsnest.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

void win_main::project_documents_manager()
{
  if (file_type != file_project || !project_tabs)
    return;
  if (current_view && !info_tab_current())
    current_view->finish_operation();
  win_doc_manager dialog(this, dialog_flags);
  prompt_exec(&dialog);
}

// Nothing may still point at the document while it goes: its signals are cut and it leaves
// the lists before it is deleted, and the tab switch comes only afterwards.
void win_main::remove_document(int tab_index)
{
  QWidget* page = project_tabs->widget(tab_index);
  if (!page)
    return;
  const char kind = document_kind(page);
  project_tabs->setUpdatesEnabled(false);
  close_text_dialogs();
  disconnect_document(page);
  closing_documents = true;
  if (kind == document_info) {
    info_editors.removeOne(static_cast<QTextEdit*>(page));
    if (current_info_editor == page)
      current_info_editor = nullptr;
    delete page;
  } else {
    auto* view = static_cast<myGraphicsView*>(page);
    myGraphicsScene* scene = view->scene;
    sheet_views.removeOne(view);
    all_views.removeOne(view);
    if (view == board_view) {
      board_view = nullptr;
      reset_ratsnest();
    }
    if (current_view == view) {
      current_view = all_views.isEmpty() ? nullptr : all_views.first();
      current_scene = current_view ? current_view->scene : nullptr;
    }
    // The other side's links to the document's components go before these are freed.
    link_board_components();
    delete view;
    delete scene;
  }
  closing_documents = false;
  change_document(0);
  project_tabs->setUpdatesEnabled(true);
  // A footprint that lost its symbol gives up its pads' nets.
  renumber_nets();
  mark_project_modified();
}

// Page numbers follow the sheet list and the file follows the tabs, so they must agree.
void win_main::order_documents_as_tabs()
{
  QList<myGraphicsView*> sheets;
  QList<myGraphicsView*> views;
  for (int i = 0; i < project_tabs->count(); ++i) {
    QWidget* page = project_tabs->widget(i);
    const char kind = document_kind(page);
    if (kind == document_info)
      continue;
    auto* view = static_cast<myGraphicsView*>(page);
    views.append(view);
    if (kind == document_sheet)
      sheets.append(view);
  }
  sheet_views = sheets;
  all_views = views;
}
