#include "view/preview_document.h"

#include <QLabel>
#include <QPixmap>

#include "data/xml_sax_handler.h"
#include "state/document_switch.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

myGraphicsView* preview_view = nullptr;
myGraphicsScene* preview_scene = nullptr;

namespace {

// The reader works on the current document and file type, so both point at the preview
// for the read and come back on every way out.
class preview_switch {
public:
  explicit preview_switch(bool is_schematic)
      : own(preview_view, preview_scene), saved_type(file_type)
  {
    // Only a project read gives the component its objects, whatever the caller's file.
    file_type = file_project;
    preview_view->is_schematic = is_schematic;
  }
  ~preview_switch() { file_type = saved_type; }
  preview_switch(const preview_switch&) = delete;
  preview_switch& operator=(const preview_switch&) = delete;

private:
  document_switch own;
  const quint8 saved_type;
};

// With `failure`, the reader's message goes there instead of into a box.
bool read_into_preview(const QString& path, QString* failure)
{
  if (failure)
    failure->clear();
  preview_view->setUpdatesEnabled(false);
  preview_scene->clear();
  preview_view->clear_lists();
  if (path.isEmpty())
    return false;
  // A failed read takes back what it built.
  xml_sax_handler reader;
  reader.quiet = failure != nullptr;
  const bool read = reader.open_file(path, true);
  if (failure && !read)
    *failure = reader.quiet_message;
  return read;
}

} // namespace

void create_preview_view()
{
  if (preview_view)
    return;
  preview_scene = new myGraphicsScene;
  preview_view = new myGraphicsView(preview_scene, nullptr, true, QString());
  preview_view->setFrameStyle(QFrame::StyledPanel);
  preview_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  preview_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  preview_view->is_preview = true;
  preview_view->setEnabled(false);
  preview_view->setFixedSize(preview_size());
  // The reader zooms to the part, which needs the viewport laid out at its final size;
  // a widget that was never shown has not done that yet.
  preview_view->setAttribute(Qt::WA_DontShowOnScreen);
  preview_view->setAttribute(Qt::WA_QuitOnClose, false);
  preview_view->show();
  preview_view->hide();
}

bool load_preview_file(const QString& path, bool is_schematic)
{
  create_preview_view();
  preview_switch to_preview(is_schematic);
  return read_into_preview(path, nullptr);
}

bool render_preview(const QString& path, QLabel* label, bool is_schematic, QString* failure)
{
  create_preview_view();
  preview_switch to_preview(is_schematic);
  const bool read = read_into_preview(path, failure);
  preview_view->setUpdatesEnabled(true);
  QWidget* port = preview_view->viewport();
  label->setPixmap(read ? port->grab(port->rect()) : QPixmap());
  return read;
}

QSize preview_size()
{
  return QSize(300, 300);
}

void reset_preview_document()
{
  delete preview_view;
  delete preview_scene;
  preview_view = nullptr;
  preview_scene = nullptr;
}
