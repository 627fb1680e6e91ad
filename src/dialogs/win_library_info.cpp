/*
 * Builds the modal "Library Info" dialog: one group box holding a block for each library directory
 * (symbols, footprints, vector font). Each block has a caption, a disabled line edit showing the
 * path with native separators, and a tool button. add_directory_block builds a block, stores its
 * edit in the dialog's field through the out-parameter, and returns the button so the constructor
 * can connect it. Each button's slot only opens its directory in the desktop's file browser. Ok
 * and Cancel just close the dialog, and nothing is written back to the directory globals.
 */
#include "dialogs/win_library_info.h"

#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "dialogs/dialog_layout.h"
#include "state/globals.h"

namespace {

// The caption, then an indented read-only path with the explorer button; returns the button.
QToolButton* add_directory_block(QVBoxLayout* layout, QWidget* parent, const QString& caption,
                                 const QString& directory, QLineEdit** edit)
{
  layout->addWidget(new QLabel(caption, parent));
  auto* row = new QHBoxLayout;
  // The fixed 30-pixel spacer indents the path under its caption; it is fixed horizontally so a
  // wide dialog does not push the path further right.
  row->addItem(new QSpacerItem(30, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
  *edit = new QLineEdit(QDir::toNativeSeparators(directory), parent);
  (*edit)->setEnabled(false);
  row->addWidget(*edit);
  auto* button = new QToolButton(parent);
  button->setIcon(QIcon(":/Resources/folder_explore.png"));
  button->setAutoRaise(true);
  // A non-checkable button acts as a one-shot click that opens the directory and does not stay
  // pressed.
  button->setCheckable(false);
  row->addWidget(button);
  layout->addLayout(row);
  return button;
}

// Built by the toolkit, so "#", "%" or "?" in a path stay part of the path.
void open_directory(const QString& directory)
{
  QDesktopServices::openUrl(QUrl::fromLocalFile(directory));
}

} // namespace

win_library_info::win_library_info(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
  setWindowTitle(tr("Library Info"));
  setModal(true);
  // primaryScreen can be null when no screen is known, and then no minimum width is set; on a
  // 1920-pixel-wide screen the dialog is at least 960 pixels wide, leaving room for long paths.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    setMinimumWidth(screen->geometry().width() / 2);
  QGridLayout* grid = new_dialog_grid(this);

  auto* group = new QGroupBox(tr("Directories"), this);
  auto* blocks = new QVBoxLayout(group);
  // The edits are stored through their addresses in ssf_edit, pff_edit and ivf_edit, while the
  // returned buttons are only needed locally for connect.
  QToolButton* ssf = add_directory_block(blocks, group, tr("Schematic symbols directory:"),
                                         symbol_directory, &ssf_edit);
  blocks->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Fixed));
  QToolButton* pff = add_directory_block(blocks, group, tr("PCB footprints directory:"),
                                         footprint_directory, &pff_edit);
  blocks->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Fixed));
  QToolButton* ivf = add_directory_block(blocks, group, tr("Internal Vector Font directory:"),
                                         font_directory, &ivf_edit);
  grid->addWidget(group, 0, 0);

  QHBoxLayout* buttons = new_button_row();
  auto* ok = new QPushButton(tr("Ok"), this);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 1, 0);

  // Despite the slot names, each button opens its own directory and changes nothing.
  connect(ssf, &QToolButton::clicked, this, &win_library_info::change_ssf_directory);
  connect(pff, &QToolButton::clicked, this, &win_library_info::change_pff_directory);
  connect(ivf, &QToolButton::clicked, this, &win_library_info::change_ivf_directory);
  connect(ok, &QPushButton::clicked, this, &win_library_info::accept);
  connect(cancel, &QPushButton::clicked, this, &win_library_info::reject);
}

// The global is read at click time, not from the disabled edit, so the browser opens whatever
// symbol_directory holds now.
void win_library_info::change_ssf_directory()
{
  open_directory(symbol_directory);
}

void win_library_info::change_pff_directory()
{
  open_directory(footprint_directory);
}

void win_library_info::change_ivf_directory()
{
  open_directory(font_directory);
}
