#pragma once

class QImage;
class QRect;
class QSize;

// The pictures of a drag live in memory mapped on its own, kept for the next drag once
// dropped: a fresh mapping comes zeroed but costs a fault for each page at first, and the
// allocator's memory would have to be cleared.
QImage transparent_picture(QSize size);
// A copy of the area of a 32-bit device image; null when there is no memory for it.
QImage copied_picture(const QImage& device, const QRect& area);
// Returns the memory kept from dropped pictures.
void release_spare_pictures();
