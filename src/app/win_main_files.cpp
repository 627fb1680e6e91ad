/*
 * Opens, saves, creates and closes project, symbol and footprint files, and keeps the window
 * title, recent file list and undo marks in step with them. Opening and creating a file start with
 * ask_save_changes, and close_documents then frees every view and clears the document lists.
 * open_file reads through xml_sax_handler; for a project it then stamps components, pairs symbols
 * with footprints by idstamp and renumbers nets. save_file writes the pages that written_documents
 * lists through xml_writer, and only on success clears the undo stacks, the tab marks and the
 * modified flag. link_board_components pairs the two sides through two last_by_idstamp tables, one
 * lookup per component.
 */
#include "app/win_main.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTabWidget>
#include <QTextEdit>
#include <vector>

#include "app/dialog_flags.h"
#include "app/file_dialogs.h"
#include "app/prompt.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "data/xml_sax_handler.h"
#include "data/xml_writer.h"
#include "dialogs/win_part_select.h"
#include "state/globals.h"
#include "state/ratsnest.h"
#include "view/component_stamps.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// Each text set lays out the whole tab bar again, even an unchanged one, so resetting every
// tab of thousands of documents would take minutes.
void set_tab_text_if_changed(QTabWidget* tabs, int index, const QString& text)
{
  if (tabs->tabText(index) != text)
    tabs->setTabText(index, text);
}

// The last component put for each idstamp, in one flat table with open addressing: the
// pairing runs on every open and in Update Netlist, and a table of nodes would allocate one
// for every component.
class last_by_idstamp {
public:
  // Sizes the table to the smallest power of two that is at least twice count, so with no more
  // than count puts at most half is filled and find always meets an empty slot. Example: count 5
  // gives bits 4 and 16 entries; count 0 keeps bits 1 and 2 entries.
  explicit last_by_idstamp(int count)
  {
    while ((size_t(1) << bits) < 2 * size_t(count))
      ++bits;
    table.resize(size_t(1) << bits);
  }

  // A later put with the same idstamp overwrites the earlier one, which leaves the last component
  // put.
  void put(myComponent* c) { table[find(c->idstamp)] = {c->idstamp, c}; }
  // Returns nullptr for an idstamp that was never put, because find stops on an empty entry.
  myComponent* get(qint32 idstamp) const { return table[find(idstamp)].component; }

private:
  // An entry is empty while component is null. Emptiness is judged by the pointer and not by the
  // idstamp, so any idstamp value can be stored.
  struct entry {
    qint32 idstamp = 0;
    myComponent* component = nullptr;
  };

  // The entry holding idstamp, or the empty one where it belongs. The multiplier spreads
  // runs of idstamps over the whole table.
  size_t find(qint32 idstamp) const
  {
    const size_t mask = table.size() - 1;
    // The top bits of the 64-bit product pick the start slot. The cast through quint32 makes a
    // negative idstamp hash by its unsigned bit pattern.
    size_t i = size_t((quint64(quint32(idstamp)) * 0x9E3779B97F4A7C15ull) >> (64 - bits)) & mask;
    // Linear probing: the next slot, wrapping from the end back to the start through the mask.
    while (table[i].component && table[i].idstamp != idstamp)
      i = (i + 1) & mask;
    return i;
  }

  int bits = 1;
  std::vector<entry> table;
};

} // namespace

void win_main::set_file_title(const QString& path, const QString& name)
{
  current_file_path = path;
  current_file_name = name;
  // Qt shows the [*] placeholder as an asterisk only while the window is marked modified.
  setWindowTitle(name + "[*] - Vimaro");
}

// True only when the changes are saved or given up; a failed save keeps the user's work.
bool win_main::ask_save_changes()
{
  // What the running operation adds counts as a change to save.
  if (file_type != file_none && current_view)
    current_view->finish_operation();
  // An unmodified window needs no question.
  if (!isWindowModified())
    return true;
  const QString text = file_type == file_project
                           ? tr("The project %1 has been modified. Do you want to save it now?")
                           : tr("The symbol %1 has been modified. Do you want to save it now?");
  // The buttons answer 0 for Yes, 1 for No and 2 for Cancel. No discards the changes, Yes saves
  // them, and any other answer refuses.
  const int answer =
      prompt_choice(this, QMessageBox::Warning, "Vimaro", text.arg(current_file_name),
                    {tr("&Yes"), tr("&No"), tr("&Cancel")}, 0, 2);
  if (answer == 1)
    return true;
  if (answer != 0)
    return false;
  // An untitled file needs a name first; cancelling the name dialog returns false, just as a
  // failed save does.
  if (!untitled)
    return save_titled();
  const QString name = ask_new_file_name();
  return !name.isEmpty() && save_file(name);
}

QString win_main::ask_new_file_name()
{
  // Only a project remembers the directory it is saved into. Any type that is neither project nor
  // symbol gets the footprint dialog.
  if (file_type == file_project) {
    const QString name = ask_save_project(this, project_directory);
    if (!name.isEmpty())
      remember_project_directory(name);
    return name;
  }
  if (file_type == file_symbol)
    return ask_save_symbol(this, current_file_path);
  return ask_save_footprint(this, current_file_path);
}

void win_main::remember_project_directory(const QString& path)
{
  // Kept with native separators and stored under directory_prj, so the next project dialog can
  // start there.
  project_directory = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
  app_settings->setValue("directory_prj", project_directory);
}

void win_main::closeEvent(QCloseEvent* event)
{
  // The close is refused when the user cancels or the save fails.
  if (ask_save_changes())
    event->accept();
  else
    event->ignore();
}

void win_main::file_close()
{
  if (ask_save_changes())
    close_documents();
}

void win_main::delete_document(QWidget* page)
{
  disconnect_document(page);
  // The page's signals are cut before it is freed; a graphics page has its scene deleted before
  // the view itself.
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

void win_main::close_documents()
{
  // A drawing or route under way would outlive its document in the editing state.
  if (current_view)
    current_view->finish_operation();
  closing_documents = true;
  close_text_dialogs();
  // A project without tabs frees nothing here, but the lists below are still emptied.
  if (file_type == file_project && project_tabs) {
    delete_project_tabs();
  } else if (file_type != file_project) {
    // A symbol or footprint file has one view, the central widget.
    for (myGraphicsView* v : all_views) {
      disconnect_document(v);
      v->hide();
      delete v->scene;
      delete v;
    }
  }
  // The lists are emptied on every path, so none of them keeps pointers to the freed views.
  sheet_views.clear();
  all_views.clear();
  info_editors.clear();
  board_view = nullptr;
  // With the board gone, the ratsnest is reset.
  reset_ratsnest();
  changed_outside_undo = false;
  closing_documents = false;
  // After this the file type is none, so ask_save_changes no longer ends an operation.
  change_file_type(file_none);
}

// Each side's component takes the last one of the other side with its idstamp, in board
// order and in sheet then list order; every idstamp pairs, 0 and below too. Each symbol is
// read once, as the footprints are known before it.
void win_main::link_board_components()
{
  // Without a board only the symbols' links are cleared.
  if (!board_view) {
    for (myGraphicsView* v : sheet_views)
      for (myComponent* c : v->components)
        c->counterpart = nullptr;
    return;
  }
  // The footprints go in first, so that each symbol can find its footprint as it is read.
  last_by_idstamp last_footprint(board_view->components.size());
  for (myComponent* c : board_view->components)
    last_footprint.put(c);
  int symbols = 0;
  for (const myGraphicsView* v : sheet_views)
    symbols += v->components.size();
  last_by_idstamp last_symbol(symbols);
  // Example: symbols with idstamp 7 on sheet 1 and on sheet 2 both take the last board footprint
  // with idstamp 7, and that footprint takes the symbol from sheet 2, the one put last.
  for (myGraphicsView* v : sheet_views)
    for (myComponent* c : v->components) {
      c->counterpart = last_footprint.get(c->idstamp);
      last_symbol.put(c);
    }
  for (myComponent* c : board_view->components)
    c->counterpart = last_symbol.get(c->idstamp);
}

void win_main::add_recent_file(QString path)
{
  // The new path comes first; older entries follow unless their file is gone or is the same as one
  // already kept, compared as QFileInfo.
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
  // Exactly four slots are written, unused ones as empty strings, under recent_file_1 to
  // recent_file_4. A list of six keeps only its first four.
  for (int i = 0; i < 4; ++i) {
    recent_files[i] = i < list.size() ? QDir::toNativeSeparators(list[i]) : QString("");
    app_settings->setValue(QString("recent_file_%1").arg(i + 1), recent_files[i]);
  }
  update_recent_files();
}

bool win_main::open_file(QString path)
{
  // The old documents are closed before reading, so a failed read leaves no file open.
  close_documents();
  xml_sax_handler reader;
  if (!reader.open_file(path, false))
    return false;
  // Isolated nodes are removed right after reading and before the file is marked titled.
  remove_isolated_nodes_all();
  set_file_title(path, QFileInfo(path).fileName());
  untitled = false;
  save_action->setEnabled(true);
  add_recent_file(path);
  if (file_type == file_project) {
    // The reader kept the tabs hidden and their repainting off.
    if (project_tabs) {
      project_tabs->show();
      project_tabs->setUpdatesEnabled(true);
    }
    // Stamping comes before the pairing, which matches by idstamp, and nets are renumbered on the
    // new pairs.
    stamp_unstamped_components();
    link_board_components();
    renumber_nets();
  } else if (current_view) {
    current_view->setUpdatesEnabled(true);
  }
  return true;
}

void win_main::open_chosen(const QString& path)
{
  if (!path.isEmpty())
    open_file(path);
}

void win_main::file_open_prj()
{
  if (!ask_save_changes())
    return;
  const QString path = ask_open_project(this);
  if (path.isEmpty())
    return;
  open_file(path);
  remember_project_directory(path);
}

void win_main::file_open_ssf()
{
  if (ask_save_changes())
    open_chosen(ask_open_symbol(this));
}

void win_main::file_open_pff()
{
  if (ask_save_changes())
    open_chosen(ask_open_footprint(this));
}

void win_main::open_recent(int index)
{
  // index picks one of the four recent_files slots, from 0 to 3.
  if (ask_save_changes())
    open_file(recent_files[index]);
}

void win_main::file_recent_1()
{
  open_recent(0);
}

void win_main::file_recent_2()
{
  open_recent(1);
}

void win_main::file_recent_3()
{
  open_recent(2);
}

void win_main::file_recent_4()
{
  open_recent(3);
}

bool win_main::save_file(QString path)
{
  // Isolated nodes are dropped before writing, so they never reach the file.
  remove_isolated_nodes_all();
  xml_writer writer;
  const QString error =
      writer.save_file(path, char(file_type), program_version, written_documents());
  // A non-empty error string means the write failed; it is shown, and the title, undo stacks and
  // modified mark stay as they were.
  if (!error.isEmpty()) {
    prompt_message(this, QMessageBox::Warning, QStringLiteral("Vimaro"), error);
    return false;
  }
  set_file_title(path, QFileInfo(path).fileName());
  untitled = false;
  save_action->setEnabled(true);
  add_recent_file(path);
  // Undo marks are reset only after a successful write.
  reset_undo_marks();
  changed_outside_undo = false;
  setWindowModified(false);
  return true;
}

QList<QWidget*> win_main::written_documents() const
{
  QList<QWidget*> pages;
  // A symbol or footprint writes only its current view; a project writes every tab in tab order,
  // info pages included.
  if (file_type != file_project) {
    if (current_view)
      pages.append(current_view);
  } else if (project_tabs) {
    for (int i = 0; i < project_tabs->count(); ++i)
      pages.append(project_tabs->widget(i));
  }
  return pages;
}

// After a save nothing can be undone and no tab shows the modified mark.
void win_main::reset_undo_marks()
{
  if (file_type != file_project) {
    if (current_view)
      current_view->clear_undo();
    return;
  }
  if (!project_tabs)
    return;
  for (int i = 0; i < project_tabs->count(); ++i) {
    QWidget* page = project_tabs->widget(i);
    if (document_kind(page) == document_info) {
      QTextDocument* text = static_cast<QTextEdit*>(page)->document();
      // Turning undo and redo off and on again empties the QTextDocument's undo stack.
      text->setUndoRedoEnabled(false);
      text->setUndoRedoEnabled(true);
      // The tab text goes back to the bare page name, dropping any modified mark.
      set_tab_text_if_changed(project_tabs, i, page->objectName());
    } else {
      auto* view = static_cast<myGraphicsView*>(page);
      view->clear_undo();
      set_tab_text_if_changed(project_tabs, i, view->name);
    }
  }
}

bool win_main::save_titled()
{
  // Projects skip the anchor check; a symbol or footprint is saved only when the check passes or
  // the user agrees.
  if (file_type == file_project || check_anchor_inside())
    return save_file(current_file_path);
  return false;
}

void win_main::file_save()
{
  // An untitled file has nothing to save to, so the user has to use Save As.
  if (untitled)
    return;
  if (current_view)
    current_view->finish_operation();
  save_titled();
}

void win_main::file_save_as()
{
  if (current_view)
    current_view->finish_operation();
  // For a symbol or footprint, the anchor check comes before the name is asked for.
  if (file_type != file_project && !check_anchor_inside())
    return;
  QString name;
  if (file_type == file_project) {
    name = ask_save_project(this, current_file_path);
    if (!name.isEmpty())
      remember_project_directory(name);
  } else if (file_type == file_symbol) {
    name = ask_save_symbol(this, current_file_path);
  } else {
    name = ask_save_footprint(this, current_file_path);
  }
  if (!name.isEmpty())
    save_file(name);
}

bool win_main::check_anchor_inside()
{
  QRect all;
  // The union of every object's bounding rectangle in the current scene; with no scene it stays
  // empty.
  if (current_scene)
    for (const myObject* o : current_scene->objects)
      all = all.united(o->bounding_rect());
  // An empty drawing passes. Example: objects spanning (10,10) to (50,50) miss (0,0), so the user
  // is asked.
  if (all.isEmpty() || all.contains(QPoint(0, 0)))
    return true;
  // Only Yes lets the save go ahead.
  return prompt_choice(this, QMessageBox::Warning, "Vimaro",
                       tr("Anchor point is outside of the bounding rectangle including all "
                          "objects. Proceed anyway?"),
                       {tr("&Yes"), tr("&No"), tr("&Cancel")}, 0, 1) == 0;
}

void win_main::start_new_file(const QString& name, quint8 type)
{
  // The path stays empty and Save stays off until the first successful save_file gives the file a
  // path.
  set_file_title(QString(""), name);
  untitled = true;
  save_action->setEnabled(false);
  change_file_type(char(type));
}

void win_main::file_new_prj()
{
  if (!ask_save_changes())
    return;
  close_documents();
  start_new_file(tr("New Project") + ".vmp", file_project);
  add_document(document_sheet, default_document_name(document_sheet));
  settings_load();
  settings_to_globals();
  add_document(document_board, default_document_name(document_board));
  settings_load();
  settings_to_globals();
  add_document(document_info, default_document_name(document_info));
  // Switches to the first tab, the sheet.
  change_document(0);
  project_tabs->setUpdatesEnabled(true);
  // component_serial starts again at 0 for the new project.
  component_serial = 0;
}

// A free ident or value label of a new library file.
void win_main::add_label(quint8 type, quint8 layer, QPoint at)
{
  auto* label = new myObject(type);
  label->layer = layer;
  label->layerto = layer;
  label->point1 = at;
  label->text_height = 8;
  label->bold = false;
  label->italic = false;
  label->textposition = 'R';
  label->update_geometry();
  current_scene->add_object(label);
}

void win_main::file_new_ssf()
{
  // The part count is asked first, so cancelling it leaves the open file alone.
  const int previous_count = symbol_part_count;
  win_part_select dialog(this, dialog_flags, false);
  // A cancelled dialog, a part count below 1 or a declined save question restores the previous
  // count and leaves the open file alone.
  if (prompt_exec(&dialog) != QDialog::Accepted || symbol_part_count < 1 || !ask_save_changes()) {
    symbol_part_count = previous_count;
    return;
  }
  // The chosen count is held across close_documents and set again after it.
  const int count = symbol_part_count;
  close_documents();
  symbol_part_count = count;
  start_new_file(tr("New SCH Symbol") + ".ssf", file_symbol);
  add_document(document_sheet, tr("Schematic Symbol"));
  menu_part_update();
  settings_load();
  settings_to_globals();
  change_document(0);
  add_label(type_ident, layer_normal, QPoint(0, 0));
  add_label(type_value, layer_normal, QPoint(0, 10000));
  current_view->setUpdatesEnabled(true);
}

void win_main::file_new_pff()
{
  if (!ask_save_changes())
    return;
  close_documents();
  start_new_file(tr("New PCB Footprint") + ".pff", file_footprint);
  add_document(document_board, tr("PCB Footprint"));
  settings_load();
  settings_to_globals();
  change_document(0);
  add_label(type_ident, layer_silk_top, QPoint(0, 0));
  current_view->setUpdatesEnabled(true);
}
