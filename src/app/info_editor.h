#pragma once

#include <QTextEdit>

// The editor of an info text: its document loads nothing from outside, and Paste and drop
// take rich text only as the reader rebuilds it and refuse, with a message, a text the reader
// would refuse, so that what is pasted can be saved and opened again.
class info_editor : public QTextEdit {
  Q_OBJECT
public:
  explicit info_editor(QWidget* parent);

protected:
  void insertFromMimeData(const QMimeData* source) override;
};
