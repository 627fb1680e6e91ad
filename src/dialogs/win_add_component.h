#pragma once

#include <QDialog>
#include <QDir>
#include <QList>
#include <QSet>
#include <QString>

#include "data/design_limits.h"

class QCheckBox;
class QFileInfo;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The part libraries as a tree with a name filter and previews. Place mode
// (Insert Component) copies the previewed part to the clipboard and arms
// placement; footprint mode only closes, and the opener reads current_path.
// The tree holds at most `row_bound` rows, folders, files and devices, and on a sheet reads
// at most `file_bound` symbol files for their devices; a library with more is listed as far
// as they reach, with a note below the tree. Files that cannot be read are greyed, and one
// box per opening tells of them.
class win_add_component : public QDialog {
  Q_OBJECT

public:
  win_add_component(QWidget* parent, Qt::WindowFlags flags, bool choose_footprint,
                    int row_bound = max_library_rows, int file_bound = max_library_files);

  QString current_path() const;
  void select_footprint(QString path);

  bool footprint_mode = false;
  bool symbol_mode = false;
  QTreeWidget* tree = nullptr;
  // Every file item and device row in the order read; folders are not in it.
  QList<QTreeWidgetItem*> items;
  QDir symbol_dir;
  QDir footprint_dir;
  QDir* library = nullptr;
  QCheckBox* filter_box = nullptr;
  QLineEdit* pattern_edit = nullptr;
  QLabel* symbol_preview = nullptr;
  QLabel* footprint_preview = nullptr;
  QPushButton* ok_button = nullptr;
  // Below the tree when the library holds more rows than it lists; null otherwise.
  QLabel* cut_short_note = nullptr;

public slots:
  void accept() override;
  void reject() override;
  void component_changed(QTreeWidgetItem* current, QTreeWidgetItem* previous);
  void apply_filter();
  void apply_filter(int state);
  void update_preview();

private:
  QWidget* build_part_group();
  QWidget* build_preview_group();
  void read_library(QTreeWidgetItem* parent, const QString& directory);
  void read_entry(QTreeWidgetItem* parent, const QFileInfo& entry);
  void attach(QTreeWidgetItem* parent, QTreeWidgetItem* item);
  void stop_reading(bool at_file_bound);
  void mark_unreadable(QTreeWidgetItem* item, const QString& reason);
  void note_unreadable(const QString& reason);
  void tell_unreadable();
  bool inside_library(const QString& canonical) const;
  void place_previewed_part();

  // Canonical paths of the folders read, so that a link to a parent folder ends
  // the walk.
  QSet<QString> visited;
  // The library folder's real path: links are followed only to folders below it.
  QString library_root;
  int rows_bound = 0;
  int rows_left = 0;
  int files_bound = 0;
  int files_left = 0;
  bool cut_short = false;
  QString cut_short_text;
  // The rows of the library folder itself, added to the tree when the walk is done.
  QList<QTreeWidgetItem*> top_rows;
  // The files found unreadable, the first one's reason, and whether the box has been shown.
  int unreadable_count = 0;
  QString first_unreadable;
  bool told = false;
};
