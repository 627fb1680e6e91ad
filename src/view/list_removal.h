#pragma once

#include <QList>
#include <QSet>
#include <algorithm>

// Takes every item of `gone` out of the list in one pass; the rest keep their order.
template <typename T> void remove_all_of(QList<T*>& list, const QSet<T*>& gone)
{
  if (!gone.isEmpty())
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](T* item) { return gone.contains(item); }),
        list.end());
}
