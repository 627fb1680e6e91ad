#include "app/win_main.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

#include "app/dialog_flags.h"
#include "app/info_editor.h"
#include "app/prompt.h"
#include "app/zoom.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "dialogs/win_edit_layers.h"
#include "state/clock.h"
#include "state/document_switch.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/free_numbers.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// How many documents the empty menu can list itself and still fit the screen's height with
// three rows more: the submenu of the others, the separator and Documents Manager.
int documents_fitting(QMenu* menu)
{
  QAction probe(QStringLiteral("Xg"));
  menu->addAction(&probe);
  const int row = std::max(1, menu->actionGeometry(&probe).height());
  menu->removeAction(&probe);
  // One row more for the menu's frame.
  return std::max(1, menu->screen()->availableGeometry().height() / row - 4);
}

bool name_used(const QString& name, const QWidget* except)
{
  for (const myGraphicsView* v : all_views)
    if (v != except && v->name == name)
      return true;
  for (const QTextEdit* e : info_editors)
    if (e != except && e->objectName() == name)
      return true;
  return false;
}

} // namespace

myGraphicsView* win_main::add_view(char kind, const QString& name)
{
  const bool schematic = kind == document_sheet;
  (schematic ? last_tool_sheet : last_tool_board) = tool_select;
  // Closing a document deletes its scene, and the window closes its documents as it dies.
  // The scene is no child of the window: a page read from a file is laid out as the window's
  // newest child, and each layout passes over the window's children.
  auto* scene = new myGraphicsScene;
  auto* view = new myGraphicsView(scene, this, schematic, name);
  view->host = this;
  connect(&view->undo_stack, &QUndoStack::canUndoChanged, this, &win_main::edit_can_undo_changed);
  connect(&view->undo_stack, &QUndoStack::canRedoChanged, this, &win_main::edit_can_redo_changed);
  connect(&view->undo_stack, &QUndoStack::indexChanged, this, &win_main::renumber_stale_nets);
  connect(view, &myGraphicsView::tool_applied, this,
          [this, schematic](char tool) { (schematic ? last_tool_sheet : last_tool_board) = tool; });
  connect(view, &myGraphicsView::title_block_due, this, &win_main::update_title_blocks);
  if (!schematic)
    connect(view, &myGraphicsView::ratsnest_due, this, &win_main::refresh_ratsnest);
  connect(view, &myGraphicsView::selection_changed, this, &win_main::change_selection);
  connect(view, &myGraphicsView::operation_finished, this, [this] {
    if (status_bar)
      status_bar->clearMessage();
  });
  connect(view, &myGraphicsView::edit_refused, this, [this] {
    if (status_bar)
      status_bar->showMessage(myGraphicsView::off_canvas_message());
  });
  connect(view, &myGraphicsView::zoom_changed, this, [this, view] {
    if (view == current_view && zoom_box)
      zoom_box->show_scale();
  });
  connect(view, &myGraphicsView::position_changed, this, &win_main::sb_show_position);
  current_scene = scene;
  current_view = view;
  if (schematic)
    sheet_views.append(view);
  else
    board_view = view;
  all_views.append(view);
  return view;
}

void win_main::add_document(char kind, QString name)
{
  if (file_type != file_project) {
    myGraphicsView* view = add_view(kind, name);
    view->setUpdatesEnabled(false);
    setCentralWidget(view);
    view->show();
    view->zoom_default();
    return;
  }
  create_project_tabs();
  QWidget* page = new_project_page(kind, name);
  add_project_tab(page);
  project_tabs->show();
  project_tabs->setCurrentIndex(project_tabs->count() - 1);
  if (kind != document_info)
    static_cast<myGraphicsView*>(page)->zoom_default();
}

// Making each tab current would switch the document and lay out every tab once per
// document read. The reader switches once, at the end of the file, and the tabs stay
// hidden until the file is in (open_file shows them), since a visible tab widget lays out
// every tab for each one added. A document other than the first gets its tab only when it
// has been read (end_read_document).
void win_main::add_read_document(char kind, QString name)
{
  create_project_tabs();
  QWidget* page = new_project_page(kind, name);
  if (project_tabs->count() == 0) {
    {
      // The first tab added would become current on its own.
      const QSignalBlocker quiet(project_tabs);
      add_project_tab(page);
    }
    // The first page learns the size the tab widget gives every page it shows.
    project_tabs->show();
    project_tabs->hide();
  } else {
    lay_out_like_first_page(page);
    page_being_read = page;
  }
  if (kind != document_info)
    static_cast<myGraphicsView*>(page)->zoom_default();
}

// The zooms of a sheet or board, and the build of an info text, left the layout of its
// scroll bars, and for a sheet or board a zero timer on each scroll bar, for the event loop.
// Among all the pages of the tabs each such layout would pass over every other page, so it
// is done before the page joins them; the toolkit looks for a layout request of the same
// page among all the events waiting, and kills each timer by a search of all of them, so
// they are handled page by page instead of thousands at once. Input waits for the event
// loop.
void win_main::end_read_document()
{
  if (!page_being_read)
    return;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  add_project_tab(page_being_read);
  page_being_read = nullptr;
}

// Every page, from the last tab to the first, then the tab widget. Tab by tab, the tab bar
// would walk all its tabs for each one removed and lay them out again for each one made
// current, the stack would show each page that becomes current, and its layout would search
// its pages from the first for each one that goes. So the layout lets go of the pages first,
// without a word to the tab widget, from the last one to the current one and then from the
// first one on, so that the current one stays current until it goes too. A parent searches
// its children from the first for each one that goes, so the pages then leave the stack in
// the order of its children (it lowers each page it gets: they stand in reverse tab order)
// and wait in small groups. Then they are deleted in tab order from the last, and the tabs go
// with the tab widget at once. No document is current while they go.
void win_main::delete_project_tabs()
{
  constexpr int group_size = 64;
  project_tabs->hide();
  QList<QWidget*> pages;
  for (int i = 0; i < project_tabs->count(); ++i)
    pages << project_tabs->widget(i);
  QList<QWidget*> groups;
  auto* stack = project_tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
  if (stack && !pages.isEmpty()) {
    disconnect(stack, nullptr, project_tabs, nullptr);
    QLayout* layout = stack->layout();
    while (layout->count() > stack->currentIndex() + 1)
      delete layout->takeAt(layout->count() - 1);
    while (layout->count() > 0)
      delete layout->takeAt(0);
    int placed = 0;
    const QObjectList children = stack->children();
    for (QObject* child : children) {
      auto* page = qobject_cast<QWidget*>(child);
      if (!page)
        continue;
      if (placed++ % group_size == 0)
        groups << new QWidget(this);
      page->setParent(groups.last());
    }
  }
  for (int i = pages.size() - 1; i >= 0; --i)
    delete_document(pages[i]);
  qDeleteAll(groups);
  // A read that failed inside a document leaves it without its tab.
  if (page_being_read)
    delete_document(page_being_read);
  page_being_read = nullptr;
  delete project_tabs;
}

void win_main::create_project_tabs()
{
  if (project_tabs)
    return;
  project_tabs = new QTabWidget(this);
  project_tabs->setIconSize(QSize(24, 22));
  connect(project_tabs, &QTabWidget::currentChanged, this, &win_main::change_document);
  project_tabs->setUpdatesEnabled(false);
  setCentralWidget(project_tabs);
}

// A new document of the project, the current document from now on, still without its tab.
QWidget* win_main::new_project_page(char kind, const QString& name)
{
  if (kind != document_info)
    return add_view(kind, name);
  auto* editor = new info_editor(this);
  current_info_editor = editor;
  const QFont font("Arial", 12, QFont::Normal);
  editor->setCurrentFont(font);
  editor->setFont(font);
  editor->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(editor, &QWidget::customContextMenuRequested, this, &win_main::TE_popup_menu);
  connect(editor, &QTextEdit::undoAvailable, this, &win_main::edit_can_undo_changed);
  connect(editor, &QTextEdit::redoAvailable, this, &win_main::edit_can_redo_changed);
  editor->setObjectName(name);
  info_editors.append(editor);
  return editor;
}

void win_main::add_project_tab(QWidget* page)
{
  const char kind = document_kind(page);
  static const char* const files[] = {":/Resources/schematic.png", ":/Resources/board.png",
                                      ":/Resources/script.png"};
  QIcon& icon = document_icons[int(kind)];
  if (icon.isNull())
    icon = QIcon(files[int(kind)]);
  const QString name =
      kind == document_info ? page->objectName() : static_cast<myGraphicsView*>(page)->name;
  project_tabs->addTab(page, icon, name);
}

// Gives a page read behind the hidden tabs the size the tab widget gives every page it
// shows, and lays out its inside as showing at a new size would, since the reader zooms at
// the viewport's size.
void win_main::lay_out_like_first_page(QWidget* page)
{
  const QRect shown = project_tabs->widget(0)->geometry();
  if (page->geometry() == shown)
    return;
  const QSize before = page->size();
  page->setGeometry(shown);
  QResizeEvent resized(page->size(), before);
  QCoreApplication::sendEvent(page, &resized);
}

QString win_main::default_document_name(char kind) const
{
  const QString base = kind == document_sheet   ? tr("Schematic")
                       : kind == document_board ? tr("Board")
                                                : tr("Info");
  if (!project_tabs)
    return base + " 1";
  for (int n = 1;; ++n) {
    const QString name = base + " " + QString::number(n);
    if (!name_used(name, nullptr))
      return name;
  }
}

bool win_main::check_document_name(QString name, int tab_index)
{
  const QWidget* self = project_tabs && tab_index >= 0 ? project_tabs->widget(tab_index) : nullptr;
  if (!name_used(name, self))
    return true;
  prompt_message(this, QMessageBox::Warning, tr("Error"),
                 tr("This name is already used in another document"));
  return false;
}

char win_main::document_kind(QWidget* page) const
{
  if (board_view && page == board_view)
    return document_board;
  // Every other view of a project is a sheet. The view says so itself: a search of the
  // sheets for each page made going over all the pages grow with their square.
  const auto* view = qobject_cast<const myGraphicsView*>(page);
  return view && view->is_schematic ? document_sheet : document_info;
}

QString win_main::unique_component_ident(QString prefix, bool also_clipboard) const
{
  return unique_ident(prefix, also_clipboard);
}

int win_main::first_free_pin_number(bool also_clipboard) const
{
  return free_pin_number(also_clipboard);
}

int win_main::first_free_pad_number(bool also_clipboard) const
{
  return free_pad_number(also_clipboard);
}

void win_main::update_title_blocks()
{
  const int count = sheet_views.size();
  for (int i = 0; i < count; ++i) {
    myGraphicsView* v = sheet_views[i];
    // The texts' geometry depends on the kind of the current document.
    document_switch own(v, v->scene);
    if (v->date_text->text.isEmpty())
      v->date_text->text = today_date_text();
    v->page_text->text = tr("Page %1/%2").arg(i + 1).arg(count);
    v->date_text->update_geometry();
    v->page_text->update_geometry();
  }
}

void win_main::remove_isolated_nodes_all()
{
  if (file_type != file_project) {
    if (current_view)
      current_view->remove_isolated_nodes();
    return;
  }
  if (!project_tabs)
    return;
  for (int i = 0; i < project_tabs->count(); ++i)
    if (document_kind(project_tabs->widget(i)) != document_info)
      static_cast<myGraphicsView*>(project_tabs->widget(i))->remove_isolated_nodes();
}

void win_main::change_document(int tab_index)
{
  if (closing_documents)
    return;
  // Making another tab current comes back here through currentChanged.
  if (file_type == file_project && project_tabs && tab_index >= 0 &&
      tab_index < project_tabs->count() && tab_index != project_tabs->currentIndex()) {
    project_tabs->setCurrentIndex(tab_index);
    return;
  }
  net_highlight_on = false;
  // Clicks on the document left must not count as the first clicks of an operation here;
  // the tool stays, so its own change cannot clear them.
  click_count = 0;
  // current_view is still the document being left.
  if (operation_running && current_view)
    current_view->finish_operation();
  close_text_dialogs();
  menuBar()->clear();
  menuBar()->addMenu(file_menu);
  if (file_type == file_project) {
    if (!project_tabs || project_tabs->count() == 0 || tab_index < 0)
      return;
    if (document_kind(project_tabs->widget(tab_index)) == document_info) {
      current_info_editor = static_cast<QTextEdit*>(project_tabs->widget(tab_index));
      show_info_document();
      menuBar()->addMenu(help_menu);
      sb_refresh();
      return;
    }
  }
  if (file_type == file_none)
    return;
  show_graphic_document(tab_index);
  menuBar()->addMenu(help_menu);
  update_layer_tools();
  sb_refresh();
  sb_grid_tooltip();
  sb_style_tooltip();
  zoom_box->show_scale();
}

void win_main::documents_layers()
{
  if (!current_view)
    return;
  current_view->finish_operation();
  win_edit_layers dialog(this, dialog_flags);
  prompt_exec(&dialog);
}

void win_main::show_info_document()
{
  for (QToolBar* t : {zoom_toolbar, drawing_toolbar}) {
    t->setEnabled(false);
    t->hide();
  }
  realtime_drc_action->setEnabled(false);
  insulation_check_action->setEnabled(false);
  project_menu_dirty = true;
  menuBar()->addMenu(info_edit_menu);
  menuBar()->addMenu(project_menu);
  menuBar()->addMenu(tools_menu);
  undo_action->setText(tr("Undo"));
  redo_action->setText(tr("Redo"));
  undo_action->setEnabled(current_info_editor->document()->isUndoAvailable());
  redo_action->setEnabled(current_info_editor->document()->isRedoAvailable());
}

void win_main::show_graphic_document(int tab_index)
{
  for (QToolBar* t : {zoom_toolbar, drawing_toolbar}) {
    t->setEnabled(true);
    t->show();
  }
  ruler_action->setEnabled(true);
  if (file_type == file_project) {
    current_view = static_cast<myGraphicsView*>(project_tabs->widget(tab_index));
    current_scene = current_view->scene;
  }
  if (!current_view)
    return;
  apply_document_rules(current_view->is_schematic);
  project_menu_dirty = true;
  current_view->selection_dirty = true;
  // The tool and its checked action are this kind of document's, not the last document's.
  current_view->restore_tool();
  const QUndoStack& stack = current_view->undo_stack;
  undo_action->setEnabled(stack.canUndo());
  redo_action->setEnabled(stack.canRedo());
  menuBar()->addMenu(edit_menu);
  if (file_type == file_project) {
    menuBar()->addMenu(project_menu);
    menuBar()->addMenu(document_menu);
    menuBar()->addMenu(output_menu);
  } else {
    menuBar()->addMenu(document_menu);
    if (file_type == file_symbol)
      menuBar()->addMenu(part_menu);
  }
  menuBar()->addMenu(tools_menu);
  edit_can_undo_changed(stack.canUndo());
  edit_can_redo_changed(stack.canRedo());
}

void win_main::menu_project_open()
{
  if (!project_menu_dirty)
    return;
  project_menu_dirty = false;
  project_menu->clear();
  more_documents_menu->clear();
  if (file_type != file_project || !project_tabs)
    return;
  const int listed_here = documents_fitting(project_menu);
  QMenu* entries = project_menu;
  for (int i = 0; i < project_tabs->count(); ++i) {
    if (i == listed_here)
      entries = project_menu->addMenu(more_documents_menu)->menu();
    QAction* a = entries->addAction(project_tabs->tabText(i));
    a->setData(i);
    if (i == project_tabs->currentIndex()) {
      a->setCheckable(true);
      a->setChecked(true);
    } else {
      connect(a, &QAction::triggered, this, &win_main::menu_project_esegui_voce);
    }
  }
  project_menu->addSeparator();
  project_menu->addAction(documents_manager_action);
}

void win_main::menu_project_esegui_voce()
{
  const auto* a = qobject_cast<QAction*>(sender());
  if (!a || !project_tabs)
    return;
  project_tabs->setCurrentIndex(a->data().toInt());
  project_menu_dirty = true;
}

void win_main::menu_part_update()
{
  if (!current_view || !current_view->library_component)
    return;
  myComponent* c = current_view->library_component;
  c->partcount = symbol_part_count;
  c->part = 1;
  qDeleteAll(part_menu->findChildren<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly));
  part_menu->clear();
  if (file_type == file_symbol) {
    auto* group = new QActionGroup(part_menu);
    for (int i = 1; i <= c->partcount; ++i) {
      QAction* a = part_menu->addAction(QString(QChar(64 + i)));
      a->setData(i);
      a->setCheckable(true);
      a->setChecked(i == 1);
      group->addAction(a);
      connect(a, &QAction::triggered, this, &win_main::menu_part_esegui_voce);
    }
  }
  part_menu->setEnabled(part_menu->actions().size() > 1);
}

void win_main::menu_part_esegui_voce()
{
  auto* a = qobject_cast<QAction*>(sender());
  if (!a || !current_view || !current_view->library_component)
    return;
  current_view->finish_operation();
  current_view->library_component->part = a->data().toInt();
  a->setChecked(true);
  // The part-pins drawn are those of the current part. They are not rebuilt into pins here:
  // pins made in the symbol would be saved with it.
  current_view->viewport()->update();
}

void win_main::TE_popup_menu(QPoint)
{
  info_edit_menu->popup(QCursor::pos());
}

// A dying view's stack, or a dying editor, signals as it clears; the window must not hear it.
void win_main::disconnect_document(QWidget* page)
{
  disconnect(page, nullptr, this, nullptr);
  // Works whether or not the view is still listed.
  if (auto* view = dynamic_cast<myGraphicsView*>(page))
    disconnect(&view->undo_stack, nullptr, this, nullptr);
}

bool win_main::info_tab_current() const
{
  return file_type == file_project && project_tabs &&
         document_kind(project_tabs->currentWidget()) == document_info;
}

// The document whose undo stack or editor sent the signal; the current document for direct
// calls; null for a view no longer listed, which may be half destroyed.
QWidget* win_main::undo_signal_document() const
{
  QObject* source = sender();
  if (qobject_cast<QUndoStack*>(source)) {
    for (myGraphicsView* v : all_views)
      if (&v->undo_stack == source)
        return v;
    return nullptr;
  }
  if (auto* editor = qobject_cast<QTextEdit*>(source))
    return info_editors.contains(editor) ? editor : nullptr;
  if (file_type == file_project)
    return project_tabs ? project_tabs->currentWidget() : nullptr;
  return current_view;
}

// The Undo action follows the current document; the tab mark follows the one that changed.
void win_main::edit_can_undo_changed(bool can)
{
  if (file_type == file_none || closing_documents)
    return;
  QWidget* page = undo_signal_document();
  if (!page)
    return;
  const bool info = document_kind(page) == document_info && file_type == file_project;
  const bool current =
      file_type == file_project ? page == project_tabs->currentWidget() : page == current_view;
  if (current && info) {
    undo_action->setEnabled(current_info_editor->document()->isUndoAvailable());
  } else if (current) {
    undo_action->setEnabled(can);
    undo_action->setText(tr("Undo") + " " + current_view->undo_stack.undoText());
  }
  // While an operation's macro is open nothing can be undone, yet the steps before it are
  // still unsaved changes.
  if (!info)
    can = static_cast<myGraphicsView*>(page)->undo_stack.index() > 0;
  if (file_type != file_project) {
    setWindowModified(can || changed_outside_undo);
    return;
  }
  const int index = project_tabs->indexOf(page);
  if (index < 0)
    return;
  const QString name = info ? page->objectName() : static_cast<myGraphicsView*>(page)->name;
  if (can) {
    project_tabs->setTabText(index, name + "*");
    setWindowModified(true);
    return;
  }
  project_tabs->setTabText(index, name);
  setWindowModified(some_tab_marked() || changed_outside_undo);
}

// A document may itself be named with a trailing "*", so the mark is what differs from it.
bool win_main::some_tab_marked() const
{
  for (int i = 0; i < project_tabs->count(); ++i) {
    QWidget* page = project_tabs->widget(i);
    const QString name = document_kind(page) == document_info
                             ? page->objectName()
                             : static_cast<myGraphicsView*>(page)->name;
    if (project_tabs->tabText(i) != name)
      return true;
  }
  return false;
}

void win_main::edit_can_redo_changed(bool)
{
  if (file_type == file_none || closing_documents || !undo_signal_document())
    return;
  if (info_tab_current()) {
    redo_action->setEnabled(current_info_editor->document()->isRedoAvailable());
  } else if (current_view) {
    redo_action->setEnabled(current_view->undo_stack.canRedo());
    redo_action->setText(tr("Redo") + " " + current_view->undo_stack.redoText());
  }
}

void win_main::mark_project_modified()
{
  if (file_type == file_none)
    return;
  changed_outside_undo = true;
  setWindowModified(true);
}
