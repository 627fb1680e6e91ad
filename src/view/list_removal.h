#pragma once

#include <QList>
#include <QSet>
#include <algorithm>
#include <vector>

// Takes every item of `gone` out of the list in one pass; the rest keep their order.
template <typename T> void remove_all_of(QList<T*>& list, const QSet<T*>& gone)
{
  if (!gone.isEmpty())
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](T* item) { return gone.contains(item); }),
        list.end());
}

// Takes the items at these positions, ascending and each once, out of the list; the rest keep
// their order.
template <typename T> void remove_places(QList<T*>& list, const std::vector<int>& places)
{
  if (places.empty())
    return;
  const auto items = list.begin();
  int to = places.front();
  size_t next = 0;
  for (int from = places.front(); from < list.size(); ++from) {
    if (next < places.size() && places[next] == from) {
      ++next;
      continue;
    }
    items[to++] = items[from];
  }
  list.erase(list.begin() + to, list.end());
}
