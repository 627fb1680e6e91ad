/*
 * Lists the pages of the main window's project tabs and edits them in place: adding through
 * win_add_document, removing, renaming and moving them. List row i always names tab i. refill_list
 * rebuilds the list from the tabs after add and remove, while rename and the moves update both
 * sides by hand. Choosing a row makes that tab current and sets the arrow buttons. The buttons and
 * the context menu's actions call the same slots.
 */
#include "dialogs/win_doc_manager.h"

#include <QAction>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTextEdit>

#include "app/dialog_flags.h"
#include "app/prompt.h"
#include "app/win_main.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/win_add_document.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace {

// Sheets and boards have their own icons; any other kind gets the script icon.
QIcon kind_icon(char kind)
{
  if (kind == document_sheet)
    return QIcon(":/Resources/schematic.png");
  return QIcon(kind == document_board ? ":/Resources/board.png" : ":/Resources/script.png");
}

// Graphics views hold their name in a field, and other pages use the object name; rename_doc
// writes the new name back the same way.
QString document_name(QWidget* page)
{
  if (auto* view = qobject_cast<myGraphicsView*>(page))
    return view->name;
  return page->objectName();
}

QTabWidget* tabs()
{
  return main_window->project_tabs;
}

} // namespace

win_doc_manager::win_doc_manager(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
  setWindowTitle(tr("Documents Manager"));
  setModal(true);
  QGridLayout* grid = new_dialog_grid(this);
  auto* group = new QGroupBox(tr("Documents"), this);
  auto* group_grid = new QGridLayout(group);
  documents = new QListWidget(group);
  documents->setSelectionMode(QAbstractItemView::SingleSelection);
  documents->setIconSize(QSize(24, 22));
  // The custom policy routes right-clicks to popup_menu through customContextMenuRequested.
  documents->setContextMenuPolicy(Qt::CustomContextMenu);
  group_grid->addWidget(documents, 0, 0, 8, 1);
  add_button = new_button(tr("Add"), ":/Resources/add.png");
  group_grid->addWidget(add_button, 0, 1);
  QPushButton* remove_button = new_button(tr("Remove"), ":/Resources/delete.png");
  group_grid->addWidget(remove_button, 2, 1);
  QPushButton* rename_button = new_button(tr("Rename"), ":/Resources/textfield_rename.png");
  group_grid->addWidget(rename_button, 4, 1);
  up_button = new_button(QString(), ":/Resources/arrow_up.png");
  down_button = new_button(QString(), ":/Resources/arrow_down.png");
  auto* arrows = new QHBoxLayout;
  arrows->addWidget(up_button);
  arrows->addWidget(down_button);
  group_grid->addLayout(arrows, 6, 1);
  group_grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 1);
  grid->addWidget(group, 0, 0);
  QHBoxLayout* buttons = new_button_row();
  QPushButton* ok = new_button(tr("Ok"), nullptr);
  buttons->addWidget(ok);
  grid->addLayout(buttons, 1, 0);
  create_actions();

  connect(documents, &QWidget::customContextMenuRequested, this, &win_doc_manager::popup_menu);
  connect(documents, &QListWidget::currentRowChanged, this, &win_doc_manager::changed_row);
  connect(add_button, &QPushButton::clicked, this, &win_doc_manager::add);
  connect(remove_button, &QPushButton::clicked, this, &win_doc_manager::remove_doc);
  connect(rename_button, &QPushButton::clicked, this, &win_doc_manager::rename_doc);
  connect(up_button, &QPushButton::clicked, this, &win_doc_manager::up_doc);
  connect(down_button, &QPushButton::clicked, this, &win_doc_manager::down_doc);
  connect(ok, &QPushButton::clicked, this, &win_doc_manager::accept);
  refill_list();
}

QPushButton* win_doc_manager::new_button(const QString& text, const char* icon)
{
  auto* button = new QPushButton(text, this);
  if (icon)
    button->setIcon(QIcon(icon));
  // With auto-default off, a button does not become the default one when it takes focus, so Enter
  // does not fire it.
  button->setAutoDefault(false);
  return button;
}

void win_doc_manager::create_actions()
{
  add_action = new QAction(tr("Add"), this);
  remove_action = new QAction(tr("Remove"), this);
  rename_action = new QAction(tr("Rename"), this);
  up_action = new QAction(tr("Move Up"), this);
  down_action = new QAction(tr("Move Down"), this);
  connect(add_action, &QAction::triggered, this, &win_doc_manager::add);
  connect(remove_action, &QAction::triggered, this, &win_doc_manager::remove_doc);
  connect(rename_action, &QAction::triggered, this, &win_doc_manager::rename_doc);
  connect(up_action, &QAction::triggered, this, &win_doc_manager::up_doc);
  connect(down_action, &QAction::triggered, this, &win_doc_manager::down_doc);
  context_menu = new QMenu(this);
  context_menu->addAction(add_action);
  context_menu->addSeparator();
  context_menu->addAction(remove_action);
  context_menu->addSeparator();
  context_menu->addAction(rename_action);
  context_menu->addSeparator();
  context_menu->addAction(up_action);
  context_menu->addAction(down_action);
}

void win_doc_manager::refill_list()
{
  // The blocker stops clear and the rebuild from emitting currentRowChanged, which would switch
  // tabs on every intermediate row. changed_row is called once by hand at the end instead.
  const QSignalBlocker quiet(documents);
  documents->clear();
  for (int i = 0; i < tabs()->count(); ++i) {
    QWidget* page = tabs()->widget(i);
    documents->addItem(
        new QListWidgetItem(kind_icon(main_window->document_kind(page)), document_name(page)));
  }
  // The list row follows the current tab, so the selection matches the page in front.
  documents->setCurrentRow(tabs()->currentIndex());
  changed_row(documents->currentRow());
}

void win_doc_manager::changed_row(int row)
{
  // -1 arrives when the list is empty or loses its selection, and then nothing changes.
  if (row < 0)
    return;
  // This is how selecting in the list drives the main window's tabs.
  tabs()->setCurrentIndex(row);
  up_button->setEnabled(row > 0);
  // With 3 documents, row 0 disables Up and row 2 disables Down.
  down_button->setEnabled(row < documents->count() - 1);
}

void win_doc_manager::popup_menu(QPoint)
{
  // The actions follow the same rules as the arrow buttons, and row -1 disables both moves. Add,
  // Remove and Rename stay enabled.
  const int row = documents->currentRow();
  up_action->setEnabled(row > 0);
  down_action->setEnabled(row >= 0 && row < documents->count() - 1);
  context_menu->popup(QCursor::pos());
}

void win_doc_manager::add()
{
  win_add_document dialog(this, dialog_flags);
  if (prompt_exec(&dialog) != QDialog::Accepted)
    return;
  // After an accepted dialog the list is rebuilt from the tabs rather than patched, since the new
  // page comes from another dialog.
  refill_list();
  documents->setFocus();
}

void win_doc_manager::remove_doc()
{
  // At least one document must stay, so removing the only one is refused with a warning.
  if (documents->count() == 1) {
    prompt_message(this, QMessageBox::Warning, tr("Error"), tr("Can't erase all documents"));
    documents->setFocus();
    return;
  }
  const int row = documents->currentRow();
  const QString question =
      tr("Do you want to definitively remove %1?").arg(documents->item(row)->text());
  // Only the first choice, Yes, removes the document; any other result keeps it.
  if (prompt_choice(this, QMessageBox::Warning, "Vimaro", question, {tr("&Yes"), tr("&No")}, 0,
                    -1) == 0)
    main_window->remove_document(row);
  // The list is rebuilt whether or not the document was removed, which also resets the row to the
  // current tab.
  refill_list();
  documents->setFocus();
}

void win_doc_manager::rename_doc()
{
  const int row = documents->currentRow();
  if (row < 0)
    return;
  const QString old_name = documents->item(row)->text();
  bool ok = false;
  const QString name = prompt_text(this, "Vimaro", tr("New name:"), old_name, &ok);
  // A cancelled prompt, an empty name, or a name that check_document_name refuses for this row
  // leaves everything as it was.
  if (!ok || name.isEmpty() || !main_window->check_document_name(name, row))
    return;
  QWidget* page = tabs()->widget(row);
  // A modified document keeps its mark under the new name.
  const bool marked = tabs()->tabText(row) != old_name;
  documents->item(row)->setText(name);
  // Renaming "main", shown on its tab as "main*", to "top" gives the tab text "top*".
  tabs()->setTabText(row, marked ? name + "*" : name);
  if (auto* view = qobject_cast<myGraphicsView*>(page))
    view->name = name;
  else
    page->setObjectName(name);
  main_window->mark_project_modified();
  documents->setFocus();
}

void win_doc_manager::up_doc()
{
  const int row = documents->currentRow();
  if (row <= 0)
    return;
  // The list moves first: takeItem pulls the row out and insertItem puts it one place higher. The
  // tab then repeats the same swap.
  documents->insertItem(row - 1, documents->takeItem(row));
  documents->setCurrentRow(row - 1);
  // Updates stay off across removeTab and insertTab, so the tab bar is not repainted with the page
  // missing.
  tabs()->setUpdatesEnabled(false);
  QWidget* page = tabs()->widget(row);
  const QString text = tabs()->tabText(row);
  tabs()->removeTab(row);
  // removeTab drops the tab's icon and text, so both are supplied again: the saved text and the
  // icon recomputed from the page's kind.
  tabs()->insertTab(row - 1, page, kind_icon(main_window->document_kind(page)), text);
  tabs()->setCurrentIndex(row - 1);
  tabs()->setUpdatesEnabled(true);
  // Runs once the tabs stand in their new order.
  main_window->order_documents_as_tabs();
  main_window->mark_project_modified();
}

void win_doc_manager::down_doc()
{
  const int row = documents->currentRow();
  // The last row cannot move down.
  if (row < 0 || row >= documents->count() - 1)
    return;
  // A move down is done as moving the next row up. With row 1 selected, row 2 becomes current,
  // up_doc moves it to 1, and the original document ends at 2, which is then selected again.
  tabs()->setUpdatesEnabled(false);
  // This selection also emits currentRowChanged, so the current tab moves along with it.
  documents->setCurrentRow(row + 1);
  up_doc();
  documents->setCurrentRow(row + 1);
  tabs()->setUpdatesEnabled(true);
}
