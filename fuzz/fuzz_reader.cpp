// libFuzzer target for the design-file reader.
//
// Input: one mode byte, then the payload. Mode bit 0: the payload is the file's bytes as
// they are (container included); otherwise it is XML text that is packed into a container
// first, so mutations reach the element vocabulary. Bit 1: insert mode into a stand-in for
// the preview document, as a symbol file (bit 2 clear) or a footprint file (bit 2 set);
// otherwise a normal open through the main window.
//
// Beyond not crashing: whatever the reader accepts in a normal open, the writer must write,
// the reader must read back, and writing that again must give the same text.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <cstdint>
#include <cstdlib>

#include "app/prompt.h"
#include "app/win_main.h"
#include "data/file_container.h"
#include "data/xml_sax_handler.h"
#include "data/xml_writer.h"
#include "state/document_switch.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

win_main* window = nullptr;
QString input_path;
QString written_path;
QString rewritten_path;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

bool write_file(const QString& path, const QByteArray& bytes)
{
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray plain_text_of(const QString& path)
{
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return QByteArray();
  QByteArray block;
  if (!container_block(f.readAll(), block))
    return QByteArray();
  return uncompress_bytes(block);
}

// The toolkit's rich-text export is not a fixed point of its import, so info texts are
// left out of the comparison.
QByteArray without_info_texts(const QByteArray& xml)
{
  QList<QByteArray> kept;
  for (const QByteArray& line : xml.split('\n'))
    if (!line.contains(" type=\"txt\" html="))
      kept << line;
  return kept.join('\n');
}

void check_rewrite()
{
  const char type = char(file_type);
  xml_writer first;
  if (!first.save_file(written_path, type, program_version, window->written_documents()).isEmpty())
    abort();
  window->close_documents();
  xml_sax_handler reread;
  if (!reread.open_file(written_path, false))
    abort();
  xml_writer second;
  if (!second.save_file(rewritten_path, type, program_version, window->written_documents())
           .isEmpty())
    abort();
  if (without_info_texts(plain_text_of(written_path)) !=
      without_info_texts(plain_text_of(rewritten_path)))
    abort();
}

void insert_into_preview(bool footprint)
{
  const quint8 saved_type = file_type;
  file_type = footprint ? file_footprint : file_symbol;
  auto* scene = new myGraphicsScene;
  auto* preview = new myGraphicsView(scene, nullptr, !footprint, QString());
  preview->is_preview = true;
  {
    document_switch own(preview, scene);
    xml_sax_handler reader;
    reader.open_file(input_path, true);
  }
  file_type = saved_type;
  delete preview;
  delete scene;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QByteArray home = QDir::tempPath().toUtf8() + "/vimaro_fuzz_" +
                          QByteArray::number(QCoreApplication::applicationPid());
  qputenv("XDG_CONFIG_HOME", home);
  static int qt_argc = 1;
  static char* qt_argv[] = {(*argv)[0], nullptr};
  Q_UNUSED(argc)
  new QApplication(qt_argc, qt_argv);
  qInstallMessageHandler(quiet);
  QLoggingCategory::setFilterRules("vimaro.reader.debug=false");
  QDir().mkpath(QString::fromUtf8(home));
  input_path = QString::fromUtf8(home) + "/input";
  written_path = QString::fromUtf8(home) + "/written";
  rewritten_path = QString::fromUtf8(home) + "/rewritten";
  program_version = "1.4.0";
  font_directory = VIMARO_RUNTIME_DIR "/Internal_Vector_Font";
  prompt_script_begin();
  window = new win_main;
  main_window = window;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0)
    return 0;
  const uint8_t mode = data[0];
  QByteArray payload(reinterpret_cast<const char*>(data) + 1, int(size - 1));
  if (!(mode & 1))
    payload = container_text(compress_bytes(payload, -1));
  if (!write_file(input_path, payload))
    abort();
  // A fresh log each time: the scripted prompts answer every box and remember it.
  prompt_script_begin();
  if (mode & 2) {
    insert_into_preview(mode & 4);
    return 0;
  }
  xml_sax_handler reader;
  if (reader.open_file(input_path, false))
    check_rewrite();
  window->close_documents();
  return 0;
}
