#include "view/picture_memory.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <vector>

#include "view/drag_pictures.h"

namespace {

// A picture's memory, mapped from the system on its own: it comes zeroed, so no pass clears
// it. The allocator would hand a freed picture's memory to the next one, which it must clear.
struct mapped_memory {
  void* data;
  size_t bytes;
};

constexpr size_t page_bytes = 4096;

// The memory of dropped pictures, kept up to the pictures' limit for the next drag: the
// first write of each page of a fresh mapping costs more than a frame's paint, clearing a
// page that is there much less.
std::vector<mapped_memory>& spare_memory()
{
  static auto* spare = new std::vector<mapped_memory>;
  return *spare;
}

size_t spare_bytes()
{
  size_t sum = 0;
  for (const mapped_memory& m : spare_memory())
    sum += m.bytes;
  return sum;
}

void give_back(void* memory)
{
  auto* m = static_cast<mapped_memory*>(memory);
  if (spare_bytes() + m->bytes <= size_t(drag_pictures_limit))
    spare_memory().push_back(*m);
  else
    munmap(m->data, m->bytes);
  delete m;
}

// A fresh mapping, its pages there from the start: one call faults them all in, where the
// first write of each page would fault on its own.
void* map_pages(size_t bytes)
{
  void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  return data == MAP_FAILED ? nullptr : data;
}

// Memory of this size, kept or freshly mapped, and whether it is zeroed; null when there is
// none.
mapped_memory* picture_memory(size_t bytes, bool& zeroed)
{
  std::vector<mapped_memory>& spare = spare_memory();
  const auto kept = std::find_if(spare.begin(), spare.end(),
                                 [bytes](const mapped_memory& m) { return m.bytes == bytes; });
  if (kept != spare.end()) {
    auto* m = new mapped_memory(*kept);
    spare.erase(kept);
    zeroed = false;
    return m;
  }
  void* data = map_pages(bytes);
  zeroed = true;
  return data ? new mapped_memory{data, bytes} : nullptr;
}

// A picture of 32-bit pixels, rows `bytes_per_line` apart from `offset` bytes into its memory,
// transparent if asked; null when there is no memory for it.
QImage picture(QSize size, QImage::Format format, bool transparent, qsizetype bytes_per_line,
               size_t offset)
{
  const size_t bytes =
      std::max<size_t>(size_t(bytes_per_line) * size_t(std::max(size.height(), 1)) + offset, 1);
  bool zeroed = false;
  mapped_memory* memory = picture_memory(bytes, zeroed);
  if (!memory)
    return QImage();
  if (transparent && !zeroed)
    std::memset(memory->data, 0, bytes);
  return QImage(static_cast<uchar*>(memory->data) + offset, size.width(), size.height(),
                bytes_per_line, format, give_back, memory);
}

} // namespace

QImage transparent_picture(QSize size)
{
  return picture(size, QImage::Format_ARGB32_Premultiplied, true, qsizetype(size.width()) * 4, 0);
}

QImage copied_picture(const QImage& device, const QRect& area)
{
  // Each row lies where its device row lies within a page: a copy between addresses a few
  // bytes apart modulo the page size stalls on every load.
  const uchar* first = device.constScanLine(area.top()) + size_t(area.left()) * 4;
  QImage copy = picture(area.size(), device.format(), false, device.bytesPerLine(),
                        reinterpret_cast<uintptr_t>(first) % page_bytes);
  if (copy.isNull())
    return copy;
  const size_t row_bytes = size_t(area.width()) * 4;
  for (int y = 0; y < area.height(); ++y)
    std::memcpy(copy.scanLine(y), device.constScanLine(area.top() + y) + size_t(area.left()) * 4,
                row_bytes);
  return copy;
}

void release_spare_pictures()
{
  for (const mapped_memory& m : spare_memory())
    munmap(m.data, m.bytes);
  spare_memory().clear();
}
