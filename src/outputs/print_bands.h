#pragma once

#include <QMatrix>

class QPaintDevice;

// Paints the current scene onto the page through images of `band_rows` rows each, so that
// no image of the whole page is needed. False, with nothing painted, when no band image can
// be made or the page cannot be painted on.
bool paint_in_bands(QPaintDevice* page, const QMatrix& matrix, int band_rows);
