#pragma once

#include <QRect>
#include <QVector>

class QImage;
class QPainter;

// Draft Mode paints each copper layer into a transparent image of the device's size and
// composes it over the screen by Exclusion, so that the layers show through.
QVector<QRect> painted_rects(const QImage& image);
void compose_exclusion(QPainter* painter, const QImage& image, const QVector<QRect>& rects);
void compose_copper(QPainter* painter, QImage& image);
QImage& copper_image_for(QPainter* painter);
