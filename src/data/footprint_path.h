#pragma once

#include <QString>

// The footprint file that a link of a design file names (the devices attribute, a
// component's footprint link), relative to the footprint library. The only way links
// become paths: a link that leads outside the library, or to anything but a regular file,
// gives a null string.
QString footprint_path(const QString& link);
