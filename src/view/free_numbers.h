#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// The lowest ident prefix + n (n >= 1) no graphic document uses, nor, on request, the
// clipboard.
QString unique_ident(const QString& prefix, bool also_clipboard);
// The lowest number from 1 to max_pin_number no pin or part-pin (or pad) of the current view
// has, nor, on request, the clipboard; 0 when every one is taken.
int free_pin_number(bool also_clipboard);
int free_pad_number(bool also_clipboard);
// What the user is told when no number is left for a new pin or pad.
QString no_free_number_message();

// Hands out the lowest unused numbers one after the other, and 0 once none is left. Each taken
// number counts as used, so the numbers rise and the next search starts where the last one ended:
// the same numbers as searching from 1 each time, without the rescans.
class number_pool {
public:
  explicit number_pool(QSet<int> used);
  int take();

private:
  QSet<int> used;
  int next = 1;
};

// The same for idents, with a running number per prefix.
class ident_pool {
public:
  explicit ident_pool(QSet<QString> used);
  QString take(const QString& prefix);

private:
  QSet<QString> used;
  QHash<QString, int> next;
};

// The idents of every graphic document's components.
QSet<QString> document_idents();
