#pragma once

#include <QDialog>

class QAction;
class QListWidget;
class QMenu;
class QPushButton;

// "Documents Manager": adds, removes, renames and reorders the project's documents. It acts
// on the window's tabs at once; OK only closes it.
class win_doc_manager : public QDialog {
  Q_OBJECT

public:
  win_doc_manager(QWidget* parent, Qt::WindowFlags flags);

  QListWidget* documents = nullptr;
  QPushButton* add_button = nullptr;
  QPushButton* up_button = nullptr;
  QPushButton* down_button = nullptr;
  QAction* add_action = nullptr;
  QAction* remove_action = nullptr;
  QAction* rename_action = nullptr;
  QAction* up_action = nullptr;
  QAction* down_action = nullptr;
  QMenu* context_menu = nullptr;

public slots:
  void refill_list();
  void changed_row(int row);
  void popup_menu(QPoint pos);
  void add();
  void remove_doc();
  void rename_doc();
  void up_doc();
  void down_doc();

private:
  QPushButton* new_button(const QString& text, const char* icon);
  void create_actions();
};
