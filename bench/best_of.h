#pragma once

#include <QElapsedTimer>
#include <algorithm>

// How long one run of f takes, in milliseconds.
template <typename F> double milliseconds(F&& f)
{
  QElapsedTimer t;
  t.start();
  f();
  return t.nsecsElapsed() / 1e6;
}

// The fastest of `runs` runs of f, in milliseconds.
template <typename F> double best_of(int runs, F f)
{
  double best = 1e9;
  for (int i = 0; i < runs; ++i)
    best = std::min(best, milliseconds(f));
  return best;
}
