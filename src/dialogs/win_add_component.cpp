#include "dialogs/win_add_component.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCursor>
#include <QDirIterator>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExp>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/prompt.h"
#include "app/win_main.h"
#include "data/device_list.h"
#include "data/footprint_path.h"
#include "dialogs/dialog_layout.h"
#include "state/document_switch.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/clipboard.h"
#include "view/my_graphics_view.h"
#include "view/preview_document.h"

namespace {

QLabel* new_preview_label(QWidget* parent)
{
  auto* label = new QLabel(parent);
  label->setFixedSize(preview_size());
  return label;
}

void show_with_family(QTreeWidgetItem* item)
{
  for (QTreeWidgetItem* up = item; up; up = up->parent())
    up->setHidden(false);
  QList<QTreeWidgetItem*> below = {item};
  while (!below.isEmpty()) {
    QTreeWidgetItem* next = below.takeLast();
    next->setHidden(false);
    for (int i = 0; i < next->childCount(); ++i)
      below << next->child(i);
  }
}

bool is_device_row(const QTreeWidgetItem* item)
{
  return item->parent() && !item->parent()->text(2).isEmpty();
}

// The folder's entries in the order of its listing by name, at most `most` of them, so that
// a folder of millions of entries is not read to its end.
QFileInfoList listing(const QString& directory, int most)
{
  QList<QPair<QString, QFileInfo>> named;
  QDirIterator it(directory, QDir::AllEntries | QDir::NoDotAndDotDot);
  while (named.size() < most && it.hasNext()) {
    it.next();
    named.append({it.fileName().toLower(), it.fileInfo()});
  }
  std::sort(named.begin(), named.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  QFileInfoList entries;
  entries.reserve(named.size());
  for (const auto& entry : named)
    entries.append(entry.second);
  return entries;
}

} // namespace

win_add_component::win_add_component(QWidget* parent, Qt::WindowFlags flags, bool choose_footprint,
                                     int row_bound, int file_bound)
    : QDialog(parent, flags), footprint_mode(choose_footprint),
      symbol_mode(!choose_footprint && current_view && current_view->is_schematic),
      symbol_dir(symbol_directory), footprint_dir(footprint_directory)
{
  rows_left = rows_bound = row_bound;
  files_left = files_bound = file_bound;
  library = symbol_mode ? &symbol_dir : &footprint_dir;
  setWindowTitle(footprint_mode ? tr("Choose a footprint")
                                : main_window->add_component_action->text());
  setModal(true);
  QGridLayout* grid = new_dialog_grid(this);
  grid->addWidget(build_part_group(), 0, 0);
  grid->addWidget(build_preview_group(), 0, 1);

  QHBoxLayout* buttons = new_button_row();
  ok_button = new QPushButton(footprint_mode ? tr("Ok") : tr("Add"), this);
  ok_button->setAutoDefault(false);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setAutoDefault(false);
  connect(ok_button, &QPushButton::clicked, this, &win_add_component::accept);
  connect(cancel, &QPushButton::clicked, this, &win_add_component::reject);
  buttons->addWidget(ok_button);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 1, 0, 1, 2);
  update_preview();
}

QWidget* win_add_component::build_part_group()
{
  auto* group = new QGroupBox(tr("Part"), this);
  auto* column = new QVBoxLayout(group);
  tree = new QTreeWidget(group);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  if (symbol_mode) {
    tree->setColumnCount(2);
    tree->setHeaderLabels({tr("Symbol"), tr("Footprint")});
    tree->header()->resizeSection(0, 300);
    tree->header()->setStretchLastSection(true);
  } else {
    tree->setColumnCount(1);
    tree->setHeaderLabels({tr("Footprint")});
  }
  tree->setFixedWidth(500);
  group->setMinimumHeight(QGuiApplication::primaryScreen()->size().height() / 2);
  library_root = library->canonicalPath();
  read_library(nullptr, library->path());
  // Added at once: one by one, each row would be announced to the view.
  tree->addTopLevelItems(top_rows);
  top_rows.clear();
  tree->sortItems(0, Qt::AscendingOrder);
  tell_unreadable();
  connect(tree, &QTreeWidget::currentItemChanged, this, &win_add_component::component_changed);

  auto* filter_row = new QHBoxLayout;
  filter_box = new QCheckBox(tr("Filter components whose names contain"), group);
  pattern_edit = new QLineEdit("*", group);
  pattern_edit->setEnabled(false);
  connect(pattern_edit, &QLineEdit::editingFinished, this,
          qOverload<>(&win_add_component::apply_filter));
  connect(filter_box, &QCheckBox::stateChanged, this,
          qOverload<int>(&win_add_component::apply_filter));
  filter_row->addWidget(filter_box);
  filter_row->addWidget(pattern_edit);
  column->addWidget(tree);
  if (cut_short) {
    cut_short_note = new QLabel(cut_short_text, group);
    cut_short_note->setObjectName("cut_short_note");
    column->addWidget(cut_short_note);
  }
  column->addLayout(filter_row);
  return group;
}

QWidget* win_add_component::build_preview_group()
{
  auto* group = new QGroupBox(tr("Preview"), this);
  auto* column = new QVBoxLayout(group);
  symbol_preview = new_preview_label(group);
  footprint_preview = new_preview_label(group);
  column->addWidget(symbol_preview);
  column->addWidget(footprint_preview);
  return group;
}

void win_add_component::read_library(QTreeWidgetItem* parent, const QString& directory)
{
  const QDir dir(directory);
  // A link to a folder already read would otherwise recurse without end, and one out of the
  // library would read whatever it leads to, the whole disk or /proc as well.
  const QString canonical = dir.canonicalPath();
  if (canonical.isEmpty() || visited.contains(canonical) || !inside_library(canonical))
    return;
  visited.insert(canonical);
  // One entry past the rows left shows that the list is cut short.
  for (const QFileInfo& entry : listing(dir.path(), rows_left + 1)) {
    read_entry(parent, entry);
    if (cut_short)
      return;
  }
}

// The entry's row, with its folder's rows or its devices; none of them, and the walk cut
// short, where they would pass the bound on rows or on files read.
void win_add_component::read_entry(QTreeWidgetItem* parent, const QFileInfo& entry)
{
  if (rows_left == 0)
    return stop_reading(false);
  const bool is_dir = entry.isDir();
  if (symbol_mode && !is_dir && files_left == 0)
    return stop_reading(true);
  --rows_left;
  auto* item = new QTreeWidgetItem;
  if (is_dir) {
    item->setText(0, entry.fileName());
    attach(parent, item);
    read_library(item, entry.filePath());
    return;
  }
  item->setText(0, entry.completeBaseName());
  item->setText(2, library->relativeFilePath(entry.filePath()));
  if (symbol_mode) {
    --files_left;
    const int listed = items.size();
    xml_sax_handler_read_devices reader;
    const QString error = reader.read_devices(entry.filePath(), item, items);
    if (items.size() - listed > rows_left) {
      items.erase(items.begin() + listed, items.end());
      delete item;
      return stop_reading(false);
    }
    rows_left -= items.size() - listed;
    if (!error.isEmpty())
      mark_unreadable(item, error);
  }
  attach(parent, item);
  items << item;
}

void win_add_component::attach(QTreeWidgetItem* parent, QTreeWidgetItem* item)
{
  if (parent)
    parent->addChild(item);
  else
    top_rows << item;
}

void win_add_component::stop_reading(bool at_file_bound)
{
  cut_short = true;
  cut_short_text =
      at_file_bound
          ? tr("More than %L1 files in the library: the rest is not listed.").arg(files_bound)
          : tr("More than %L1 entries in the library: the rest is not listed.").arg(rows_bound);
}

// A file that cannot be read stays listed, greyed, with the reason as its tip; the first
// reason waits for the one box of this opening.
void win_add_component::mark_unreadable(QTreeWidgetItem* item, const QString& reason)
{
  if (!item->toolTip(0).isEmpty())
    return;
  item->setForeground(0, palette().brush(QPalette::Disabled, QPalette::Text));
  item->setToolTip(0, reason);
  note_unreadable(reason);
}

void win_add_component::note_unreadable(const QString& reason)
{
  if (unreadable_count++ == 0)
    first_unreadable = reason;
}

// One box for every file of the library found unreadable so far, once per opening: a
// damaged library would otherwise cost a click per file.
void win_add_component::tell_unreadable()
{
  if (told || unreadable_count == 0)
    return;
  told = true;
  QString text = first_unreadable;
  if (unreadable_count > 1)
    text += "\n\n" + tr("%L1 files of the library cannot be read; they are shown in grey.")
                         .arg(unreadable_count);
  prompt_message(this, QMessageBox::Warning, tr("Error"), text);
}

bool win_add_component::inside_library(const QString& canonical) const
{
  const QString below = library_root.endsWith('/') ? library_root : library_root + '/';
  return canonical == library_root || canonical.startsWith(below);
}

QString win_add_component::current_path() const
{
  const QTreeWidgetItem* item = tree->currentItem();
  return item ? item->text(2) : QString();
}

void win_add_component::select_footprint(QString path)
{
  if (path.isEmpty())
    return;
  if (footprint_path(path).isEmpty()) {
    prompt_message(nullptr, QMessageBox::Warning, tr("Warning"),
                   tr("%1\nnot found in PCB footprints directory.").arg(path));
    return;
  }
  for (QTreeWidgetItem* item : items)
    if (item->text(2) == path) {
      tree->setCurrentItem(item);
      return;
    }
}

void win_add_component::component_changed(QTreeWidgetItem*, QTreeWidgetItem*)
{
  update_preview();
}

void win_add_component::apply_filter(int state)
{
  pattern_edit->setEnabled(state == Qt::Checked);
  apply_filter();
}

// Folders are never hidden; a match shows its folders and its device rows with
// it.
void win_add_component::apply_filter()
{
  const bool filtering = filter_box->isChecked();
  for (QTreeWidgetItem* item : items)
    item->setHidden(filtering);
  if (filtering) {
    const QRegExp pattern(pattern_edit->text(), Qt::CaseInsensitive, QRegExp::Wildcard);
    for (QTreeWidgetItem* item : items)
      if (item->isHidden() && pattern.exactMatch(item->text(0)))
        show_with_family(item);
  }
  update_preview();
}

void win_add_component::update_preview()
{
  const QTreeWidgetItem* item = tree->currentItem();
  if (!item || item->isHidden() || item->text(2).isEmpty()) {
    render_preview(QString(), footprint_preview, false);
    render_preview(QString(), symbol_preview, symbol_mode);
    ok_button->setEnabled(false);
    return;
  }
  // The row of the file shown above: a device row shows its symbol there.
  QTreeWidgetItem* file_row = tree->currentItem();
  QString footprint_failure;
  QString failure;
  bool shown = false;
  if (!symbol_mode) {
    shown = render_preview(library->filePath(item->text(2)), symbol_preview, false, &failure);
  } else if (is_device_row(item)) {
    file_row = file_row->parent();
    // The footprint first: placing copies whatever the preview read last, the
    // symbol.
    render_preview(footprint_path(item->text(2)), footprint_preview, false, &footprint_failure);
    shown = render_preview(library->filePath(file_row->text(2)), symbol_preview, true, &failure);
  } else {
    render_preview(QString(), footprint_preview, false);
    shown = render_preview(library->filePath(item->text(2)), symbol_preview, true, &failure);
  }
  if (!failure.isEmpty())
    mark_unreadable(file_row, failure);
  if (!footprint_failure.isEmpty())
    note_unreadable(footprint_failure);
  tell_unreadable();
  // A file that reads without giving one part has nothing to place.
  ok_button->setEnabled(shown && preview_view->components.size() == 1);
}

void win_add_component::accept()
{
  if (!ok_button->isEnabled())
    return;
  if (!footprint_mode)
    place_previewed_part();
  QDialog::accept();
}

void win_add_component::reject()
{
  // The opener switched to placement without the window noting it: the tool remembered for
  // this kind of document comes back.
  if (!footprint_mode && current_view)
    current_view->restore_tool();
  QDialog::reject();
}

// Places what the preview read last; for a device row that is the symbol.
void win_add_component::place_previewed_part()
{
  myGraphicsView* view = current_view;
  operation_running = true;
  view->setUpdatesEnabled(false);
  view->deselect_all();
  view->mark_moving('R');
  {
    const document_switch on_preview(preview_view, preview_scene);
    preview_view->select_all();
    preview_view->copy_selection_to_clipboard();
  }
  myComponent* part = clipboard_components.first();
  const QTreeWidgetItem* item = tree->currentItem();
  if (symbol_mode && is_device_row(item)) {
    part->value = item->text(0);
    part->footprintlink = item->text(2);
  }
  end_point = view->mapToScene(view->mapFromGlobal(QCursor::pos())).toPoint();
  const QPoint at = view->round_to_grid(end_point);
  view->move_clipboard_to(at.x(), at.y(), true);
  if (part->partcount < 2) {
    view->renumber_clipboard();
  } else {
    // Past the last part, so that next_part starts at part A with a fresh ident.
    view->multi_part_placement = true;
    view->chosen_part_only = false;
    part->part = 1000;
    view->next_part();
  }
  placement_kind = 'A';
  view->setUpdatesEnabled(true);
}
