#pragma once

#include <QImage>
#include <QRegion>

class QWidget;

// What the screen shows of a widget once the updates asked for are painted: the window's
// backing store, not a new paint.
QImage screen_of(QWidget* widget);

// The pixels within `area`, or anywhere for none, where two pictures of one size differ.
int count_differing_pixels(const QImage& a, const QImage& b, const QRegion& area = QRegion());
