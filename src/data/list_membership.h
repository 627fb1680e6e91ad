#pragma once

#include <QList>

// Puts an item into a selection list once, or takes every occurrence out.
template <typename T> void set_membership(QList<T*>& list, T* item, bool member)
{
  if (!member)
    list.removeAll(item);
  else if (!list.contains(item))
    list.append(item);
}
