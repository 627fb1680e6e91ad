/*
 * Tests printing and PDF export from the main window. Each test drives the print dialog and file
 * prompts through the prompt script. Written PDFs are inspected with poppler's pdfinfo and
 * pdftoppm, and the dark pixels near the page centre show where a drawing landed and how large it
 * is. Other tests check that painting in bands matches painting one image, that the dialog labels
 * are right, and how files are replaced. A failed export leaves the old file, links are kept, and
 * file modes and read-only refusal follow set rules. For file-size limits, main reruns this binary
 * as a child that calls print_under_limit. A fresh window fixture is made in init and deleted in
 * cleanup.
 */
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/prompt.h"
#include "data/my_object.h"
#include "data/settings_tables.h"
#include "dialogs/rows/layout_length.h"
#include "dialogs/rows/layout_size.h"
#include "dialogs/rows/my_layers.h"
#include "fixtures.h"
#include "outputs/print_bands.h"
#include "outputs/printers.h"
#include "outputs/win_pdf_print_dialog.h"
#include "outputs/win_print.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "window_fixture.h"

namespace {

// At 300 dpi a 20000-unit square (0.2 inch) is 60 pixels wide.
constexpr int render_dpi = 300;
// Board units are 100000 per inch, which is about 3937.008 per mm.
constexpr double units_per_mm = 100000 / 25.4;

// A filled square of the given side on a layer of the current document, centred at c.
void add_square(QPoint c, int side, quint8 layer)
{
  auto* box = new myObject(type_rectangle);
  box->layer = box->layerto = layer;
  // point1 is the corner, so the square spans c minus side/2 to c plus side/2.
  box->point1 = c - QPoint(side / 2, side / 2);
  box->width = box->height = side;
  box->fillpolygon = true;
  // The geometry is updated before the object is added to the scene, so it is added with its final
  // shape.
  box->update_geometry();
  current_scene->add_object(box);
}

// The page size in points as the file states it.
QSizeF media_box(const QString& path)
{
  QProcess info;
  info.start("pdfinfo", {path});
  info.waitForFinished();
  // Reads the "Page size" line of pdfinfo. An empty size means the line was missing or pdfinfo
  // gave no output.
  const QRegularExpression size(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)");
  const QRegularExpressionMatch m = size.match(QString::fromLatin1(info.readAllStandardOutput()));
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// The current data row's name as a file name.
QString picture_tag()
{
  return QString(QTest::currentDataTag()).replace(' ', '_');
}

// Page 1 rendered to a PNG beside the build's other pictures.
QImage render_page(const QString& pdf, const QString& name)
{
  const QString prefix = test_build_dir() + "/" + name;
  // With -singlefile, pdftoppm writes prefix.png without a page number, which is the file loaded
  // below.
  QProcess::execute("pdftoppm", {"-r", QString::number(render_dpi), "-f", "1", "-l", "1", "-png",
                                 "-singlefile", pdf, prefix});
  return QImage(prefix + ".png");
}

// The dark pixels' bounding box within a window around the page centre.
QRect dark_box_near_centre(const QImage& page, int reach)
{
  const QPoint c(page.width() / 2, page.height() / 2);
  QRect box;
  // Scans a square of side 2*reach+1 around the centre, counting pixels with gray below 128 as
  // dark. The page must reach at least that far from its centre.
  for (int y = c.y() - reach; y <= c.y() + reach; ++y)
    for (int x = c.x() - reach; x <= c.x() + reach; ++x)
      if (qGray(page.pixel(x, y)) < 128)
        box = box.united(QRect(x, y, 1, 1));
  // The box is relative to the centre. A 60-pixel square centred on the page gives (-30, -30, 60,
  // 60).
  return box.translated(-c);
}

// Given as the first argument, the test program runs as the child that prints one PDF under
// a file-size limit.
const char* const limited_child = "--print-pdf-under-limit";
// Far below any complete PDF the tests print.
constexpr rlim_t limited_file_size = 1024;

// A write past the limit kills the child there, as a kill from outside would.
void kill_self(int)
{
  // Installed for SIGXFSZ, so the first write past the limit ends the child with a crash exit.
  raise(SIGKILL);
}

// Runs this program as the child that prints `source` into `pdf` under the file-size limit.
void run_limited_child(QProcess& child, const QString& source, const QString& pdf)
{
  // The child's settings store is its own.
  QTemporaryDir config;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The temporary config folder exists until this function returns, which is after the child has
  // finished, so the child never touches the user's settings.
  environment.insert("XDG_CONFIG_HOME", config.path());
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), {limited_child, source, pdf});
  // A generous timeout, because the child builds a whole window and prints.
  QVERIFY(child.waitForFinished(240000));
}

QByteArray file_bytes(const QString& path)
{
  QFile file(path);
  // Returns an empty array when the file cannot be opened.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write_bytes(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QStringList files_in(const QTemporaryDir& dir)
{
  return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// The page count as the file states it.
int page_count(const QString& path)
{
  QProcess info;
  info.start("pdfinfo", {path});
  info.waitForFinished();
  const QRegularExpression pages(R"(Pages:\s+(\d+))");
  const QRegularExpressionMatch m = pages.match(QString::fromLatin1(info.readAllStandardOutput()));
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

class test_print : public QObject {
  Q_OBJECT

  // Runs Print to PDF with the dialog set up by `setup`, into `path`; `page_setup` answers
  // a PDF Page Setup that `setup` opens.
  bool print_to_pdf(const QString& path, const std::function<void(win_print*)>& setup = {},
                    const std::function<int(QDialog*)>& page_setup = {})
  {
    // The dialog answer is queued before the trigger. Inside it, accept() runs the print. accepted
    // is true only when the dialog really ended Accepted, which a failed print prevents.
    bool accepted = false;
    prompt_script_dialog([&](QDialog* d) {
      auto* dialog = static_cast<win_print*>(d);
      if (setup)
        setup(dialog);
      dialog->accept();
      accepted = dialog->result() == QDialog::Accepted;
      return dialog->result();
    });
    // The page setup answer is queued after the dialog answer and before the file name, following
    // the order the prompts come in.
    if (page_setup)
      prompt_script_dialog(page_setup);
    // An empty path gives the no-file case that no_pdf_name_prints_nothing checks.
    prompt_script_answer(path);
    w->print_pdf_action->trigger();
    return accepted;
  }

  // Runs Print with the paper printer writing into `path`, as a printer would print it;
  // `fails` answers the error box.
  bool print_on_paper(const QString& path, bool fails = false)
  {
    bool accepted = false;
    prompt_script_dialog([&](QDialog* d) {
      auto* dialog = static_cast<win_print*>(d);
      // The paper printer is pointed at a file, so its pages can be read back as a PDF.
      dialog->printer->setOutputFileName(path);
      if (fails)
        prompt_script_answer(int(QMessageBox::Ok));
      dialog->accept();
      accepted = dialog->result() == QDialog::Accepted;
      return dialog->result();
    });
    w->print_action->trigger();
    return accepted;
  }

  void show_board()
  {
    w->file_new_prj();
    w->project_tabs->setCurrentWidget(board_view);
    // New projects open on another tab, so the board view is made current by hand.
    QCOMPARE(current_view, board_view);
  }

  // An info text exported to `path`; `fails` answers the error box.
  void print_info_text(const QString& path, bool fails, const QString& text = "Notes")
  {
    w->file_new_prj();
    w->project_tabs->setCurrentWidget(info_editors[0]);
    current_info_editor->setPlainText(text);
    // The file name answer comes before the optional Ok for an error box, which is the order the
    // export asks for them.
    prompt_script_answer(path);
    if (fails)
      prompt_script_answer(int(QMessageBox::Ok));
    w->print_pdf_action->trigger();
  }

public:
  // The child's work: prints `source` to `path` with files limited to a size no PDF fits in,
  // answers any box with Ok and writes every box's title and text on its output.
  int print_under_limit(const QString& source, const QString& path)
  {
    // Runs in the child, with no QTest slots, so the fixture is made here and deleted before
    // returning.
    fixture = new window_fixture;
    w = fixture->window;
    // Prompt faults are printed as warnings instead of failing a test that is not running.
    prompt_script_report_faults([](const QString& fault) { qWarning("%s", qPrintable(fault)); });
    const bool killed = source == "killed info text";
    // When SIGXFSZ is ignored, a write past the limit fails with an error the program can report.
    // In the killed case, the signal ends the process instead.
    signal(SIGXFSZ, killed ? kill_self : SIG_IGN);
    const rlimit limit{limited_file_size, limited_file_size};
    // Both the soft and the hard limit are set, so nothing in the child can raise them again.
    setrlimit(RLIMIT_FSIZE, &limit);
    bool accepted = false;
    if (source == "drawing") {
      show_board();
      add_square(QPoint(0, 0), 20000, layer_copper_top);
      // The Ok answer for the error box is queued when the dialog opens.
      accepted = print_to_pdf(path, [](win_print*) { prompt_script_answer(int(QMessageBox::Ok)); });
    } else {
      // Pages enough that the writes pass the limit while the text is still being printed.
      print_info_text(path, true, killed ? QString("Notes\n").repeated(2000) : "Notes");
    }
    QTextStream out(stdout);
    // Each message box is written as a title line, then a text line, for the parent to match with
    // startsWith.
    for (const prompt_call& call : prompt_script_log())
      if (call.kind == "message")
        out << call.title << "\n" << call.text << "\n";
    if (accepted)
      out << "accepted\n";
    delete fixture;
    test_reset();
    // Returns 0 even when the print fails, so a normal exit code 0 in the parent means the child
    // handled the failure without crashing.
    return 0;
  }

private slots:
  void init()
  {
    fixture = new window_fixture;
    w = fixture->window;
    // Every PDF check needs these two tools.
    for (const char* tool : {"pdftoppm", "pdfinfo"})
      QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
               "poppler-utils is installed by scripts/install-deps.sh");
  }
  void cleanup()
  {
    delete fixture;
    test_done();
  }
  void cleanupTestCase() { test_reset(); }

  // At 300 dpi a 20000-unit square is 60 pixels and an offset of 10000 units 30 pixels.
  void board_pdf_centres_its_objects_data()
  {
    QTest::addColumn<int>("offset_x");
    QTest::addColumn<bool>("double_size");
    QTest::addColumn<QRect>("box");
    // The square sits at 50000,20000, yet with no offset it is centred on the page. An x offset of
    // 10000 units moves it 30 pixels right, and double size doubles it to 120 pixels.
    QTest::newRow("real size") << 0 << false << QRect(-30, -30, 60, 60);
    QTest::newRow("offset") << 10000 << false << QRect(0, -30, 60, 60);
    QTest::newRow("double size") << 0 << true << QRect(-60, -60, 120, 120);
  }

  void board_pdf_centres_its_objects()
  {
    QFETCH(int, offset_x);
    QFETCH(bool, double_size);
    QFETCH(QRect, box);
    show_board();
    add_square(QPoint(50000, 20000), 20000, layer_copper_top);
    kept_printer(true)->setPageSize(QPageSize(QPageSize::A4));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("board.pdf");
    QVERIFY(print_to_pdf(pdf, [&](win_print* d) {
      d->x_row->set_value(offset_x);
      d->double_size_radio->setChecked(double_size);
    }));
    // An A4 page in portrait is 595 by 842 points.
    QCOMPARE(media_box(pdf).toSize(), QSize(595, 842));
    const QImage page = render_page(pdf, "print_board_" + picture_tag());
    const QRect found = dark_box_near_centre(page, 200);
    // Each edge of the square may be off by up to 2 pixels, allowing for rendering edges.
    for (int d : {found.left() - box.left(), found.top() - box.top(), found.right() - box.right(),
                  found.bottom() - box.bottom()})
      QVERIFY2(qAbs(d) <= 2, qPrintable(QString("found %1,%2 %3x%4")
                                            .arg(found.x())
                                            .arg(found.y())
                                            .arg(found.width())
                                            .arg(found.height())));
  }

  // A project's sheet is centred on the design origin and turned to its own orientation.
  void sheet_pdf_fills_the_page()
  {
    w->file_new_prj();
    add_square(QPoint(0, 0), 20000, layer_normal);
    kept_printer(true)->setPageSize(QPageSize(QPageSize::A4));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    QVERIFY(print_to_pdf(pdf));
    // The sheet is printed in landscape, 842 by 595 points, even though the printer's page size
    // was set to A4.
    QCOMPARE(media_box(pdf).toSize(), QSize(842, 595));
    const QImage page = render_page(pdf, "print_sheet");
    const QRect found = dark_box_near_centre(page, 200);
    QVERIFY(qAbs(found.center().x()) <= 2 && qAbs(found.center().y()) <= 2);
    QVERIFY(qAbs(found.width() - 60) <= 2);
  }

  void custom_pdf_page_has_the_size_set_up()
  {
    show_board();
    add_square(QPoint(0, 0), 20000, layer_copper_top);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("custom.pdf");
    QVERIFY(print_to_pdf(
        pdf, [](win_print* d) { d->printer_dialog(); },
        [](QDialog* setup) {
          auto* panel = static_cast<win_pdf_print_dialog*>(setup)->size_panel;
          // Setting the index does not emit activated, so the signal is sent by hand to run the
          // same handling as a user's choice.
          panel->paper_combo->setCurrentIndex(22);
          emit panel->paper_combo->activated(22);
          panel->width_row->set_value(int(100 * units_per_mm));
          panel->height_row->set_value(int(150 * units_per_mm));
          setup->accept();
          return setup->result();
        }));

    const QSizeF size = media_box(pdf);
    // 100 x 150 mm is 283.46 x 425.2 pt; the toolkit writes whole points.
    QVERIFY2(qAbs(size.width() - 283.46) < 1 && qAbs(size.height() - 425.2) < 1,
             qPrintable(QString("%1 x %2").arg(size.width()).arg(size.height())));
  }

  // Black printing borrows the colour tables; a print that fails must give them back too.
  void failed_print_keeps_the_dialog_and_the_colours()
  {
    show_board();
    add_square(QPoint(0, 0), 20000, layer_copper_top);
    const QColor top = layer_table[layer_copper_top].colour;
    const QColor background = colour_table[colour_pcb_background].colour;
    QTemporaryDir dir;
    // The first print succeeds. The second, to a folder that does not exist, must fail, leave the
    // dialog unaccepted, and show the error box.
    QVERIFY(print_to_pdf(dir.filePath("black.pdf")));
    const QString unwritable = "/nonexistent/dir/board.pdf";
    QVERIFY(
        !print_to_pdf(unwritable, [](win_print*) { prompt_script_answer(int(QMessageBox::Ok)); }));
    QVERIFY(prompt_script_log().last().text.startsWith("Cannot write file " + unwritable + ":\n"));
    QCOMPARE(prompt_script_log().last().title, QString("Vimaro"));
    // The colour tables must be as they were after both prints.
    QCOMPARE(layer_table[layer_copper_top].colour, top);
    QCOMPARE(colour_table[colour_pcb_background].colour, background);
  }

  void opens_from_the_file_menu_data()
  {
    QTest::addColumn<bool>("board");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<QString>("title");
    QTest::newRow("sheet on paper") << false << false << "Print";
    QTest::newRow("sheet to PDF") << false << true << "Print to PDF";
    QTest::newRow("board on paper") << true << false << "Print";
    QTest::newRow("board to PDF") << true << true << "Print to PDF";
  }
  void opens_from_the_file_menu()
  {
    QFETCH(bool, board);
    QFETCH(bool, pdf);
    QFETCH(QString, title);
    if (board)
      show_board();
    else
      w->file_new_prj();
    prompt_script_dialog([&](QDialog* d) {
      auto* print = static_cast<win_print*>(d);
      d->show();
      d->grab().save(test_build_dir() + "/print_dialog_" + picture_tag() + ".png");
      // QCOMPARE and QVERIFY return from the function they are in. The inner lambda returns void,
      // so a failed check cannot end the outer answer, which must still return an int.
      [&] {
        QCOMPARE(d->windowTitle(), title);
        QVERIFY(d->isModal());
        QCOMPARE(print->to_pdf, pdf);
        QCOMPARE(print->printer, kept_printer(pdf));
        QCOMPARE(print->layers != nullptr, board);
        if (board)
          QCOMPARE(print->layers->mode, 'P');
        QCOMPARE(print->x_row != nullptr, board);
        QCOMPARE(print->fit_label != nullptr, !board);
      }();
      // Rejecting closes the dialog without printing. The last logged call is then the dialog's
      // exec.
      return int(QDialog::Rejected);
    });
    (pdf ? w->print_pdf_action : w->print_action)->trigger();
    QCOMPARE(prompt_script_log().last().kind, QString("exec"));
  }

  // Paper goes through page images a band at a time: the bands must add up to one image.
  void bands_paint_what_one_image_paints_data()
  {
    QTest::addColumn<int>("band_rows");
    QTest::newRow("one row") << 1;
    QTest::newRow("uneven bands") << 37;
    QTest::newRow("one band") << 400;
    QTest::newRow("band past the page") << 1000;
  }
  void bands_paint_what_one_image_paints()
  {
    QFETCH(int, band_rows);
    show_board();
    record_builder b(*current_view);
    b.track(-30000, -20000, 30000, 25000, 1500);
    b.pad(0, 0, 8000, 6000, pad_round, layer_copper_top, layer_copper_bottom);
    b.via(15000, -10000, 4000);
    b.text(-20000, 10000, "R1", 8, false, layer_silk_top);
    add_square(QPoint(-15000, -15000), 9000, layer_copper_bottom);
    // A scale of 0.004 with fractional offsets makes band edges fall between device pixels.
    const QMatrix matrix(0.004, 0, 0, 0.004, 150.5, 200.25);
    QImage whole(300, 400, QImage::Format_ARGB32_Premultiplied);
    // The whole image starts transparent and is then drawn over white, to match a page that starts
    // white.
    whole.fill(Qt::transparent);
    QPainter painter(&whole);
    QMatrix m = matrix;
    current_scene->paint_for_print(&painter, &m);
    painter.end();
    QImage expected(300, 400, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    painter.begin(&expected);
    painter.drawImage(0, 0, whole);
    painter.end();
    QImage page(300, 400, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    // A band of 37 rows does not divide 400 evenly, and 1000 is taller than the page, so the last
    // band is cut short in both cases.
    QVERIFY(paint_in_bands(&page, matrix, band_rows));
    QVERIFY(page != QImage(300, 400, QImage::Format_ARGB32_Premultiplied));
    QCOMPARE(page, expected);
  }

  void paper_print_centres_its_objects()
  {
    show_board();
    add_square(QPoint(50000, 20000), 20000, layer_copper_top);
    kept_printer(false)->setPageSize(QPageSize(QPageSize::A4));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("paper.pdf");
    QVERIFY(print_on_paper(pdf));
    const QImage page = render_page(pdf, "print_paper");
    const QRect found = dark_box_near_centre(page, 200);
    // The square is off origin on the board, yet its left edge lands 30 pixels left of the centre
    // and it is 60 wide, so it is centred.
    QVERIFY2(qAbs(found.left() + 30) <= 2 && qAbs(found.width() - 60) <= 2,
             qPrintable(QString("found %1 %2").arg(found.left()).arg(found.width())));
    QVERIFY(!print_on_paper("/nonexistent/dir/paper.pdf", true));
    // On paper, a failed print gives only this short message.
    QCOMPARE(prompt_script_log().last().text, QString("Print error."));
  }

  void no_pdf_name_prints_nothing()
  {
    w->file_new_prj();
    // An empty file name answer prints nothing and leaves the dialog unaccepted.
    QVERIFY(!print_to_pdf(QString()));
  }

  void sheet_labels_data()
  {
    QTest::addColumn<int>("width_mm");
    QTest::addColumn<int>("height_mm");
    QTest::addColumn<int>("paper");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("fit");
    QTest::addColumn<QString>("destination");
    QTest::newRow("A4 on A4") << 297 << 210 << int(QPageSize::A4) << "A4"
                              << "100%"
                              << "A4";
    QTest::newRow("A4 upright on A4") << 210 << 297 << int(QPageSize::A4) << "A4"
                                      << "100%"
                                      << "A4";
    // 297/420 is about 0.707, which gives 70%. For A4 on Letter, 279.4/297 gives 94%. A4 on A0,
    // with 1189/297, gives 400%.
    QTest::newRow("A3 on A4") << 420 << 297 << int(QPageSize::A4) << "A3"
                              << "70%"
                              << "A4";
    QTest::newRow("A4 on Letter") << 297 << 210 << int(QPageSize::Letter) << "A4"
                                  << "94%"
                                  << "Letter";
    QTest::newRow("unlisted sheet") << 400 << 300 << int(QPageSize::A4) << "Custom (mm)"
                                    << "70%"
                                    << "A4";
    QTest::newRow("unlisted paper") << 297 << 210 << int(QPageSize::A0) << "A4"
                                    << "400%"
                                    << "";
  }

  void sheet_labels()
  {
    QFETCH(int, width_mm);
    QFETCH(int, height_mm);
    QFETCH(int, paper);
    QFETCH(QString, source);
    QFETCH(QString, fit);
    QFETCH(QString, destination);
    w->file_new_prj();
    // 3937 units per mm is close to the exact 3937.008.
    current_view->pagewidth = width_mm * 3937;
    current_view->pageheight = height_mm * 3937;
    kept_printer(true)->setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
    win_print d(w, {}, true);
    QCOMPARE(d.source_label->text(), "Original format: " + source);
    QCOMPARE(d.fit_label->text(), fit);
    QCOMPARE(d.destination_label->text(), "Destination format: " + destination);
  }

  // The offsets start in the unit of the board's own sheet.
  void board_offset_unit_data()
  {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("unit");
    // 1169289 by 826770 is A4 landscape, and 1100000 by 850000 is Letter, 11 by 8.5 inches.
    QTest::newRow("A4") << 1169289 << 826770 << 0;
    QTest::newRow("Letter") << 1100000 << 850000 << 1;
    QTest::newRow("unlisted") << 2000000 << 1000000 << 0;
  }

  void board_offset_unit()
  {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, unit);
    show_board();
    current_view->pagewidth = width;
    current_view->pageheight = height;
    win_print d(w, {}, true);
    QCOMPARE(int(d.x_row->unit), unit);
    QCOMPARE(int(d.y_row->unit), unit);
    QVERIFY(d.layers != nullptr);
    // A board print shows no destination format.
    QCOMPARE(d.destination_label->text(), QString());
  }

  // A PDF that cannot be finished says so and leaves the file it was to replace as it was,
  // with nothing of its own beside it.
  void unfinished_pdf_keeps_the_old_file_data()
  {
    QTest::addColumn<QString>("source");
    QTest::newRow("drawing") << "drawing";
    QTest::newRow("info text") << "info text";
  }
  void unfinished_pdf_keeps_the_old_file()
  {
    QFETCH(QString, source);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    show_board();
    add_square(QPoint(0, 0), 20000, layer_copper_top);
    // Writes a first PDF, larger than the child's limit, which the child's failed export must
    // leave untouched.
    QVERIFY(print_to_pdf(pdf));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();
    QVERIFY(old.size() > qint64(limited_file_size));

    QProcess child;
    run_limited_child(child, source, pdf);
    const QString reported = QString::fromUtf8(child.readAllStandardOutput());
    // Exit code 0 with a normal exit means the failure was reported through the box and did not
    // crash the child.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAllStandardError().constData());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});
    // The report starts with the box's title line, then the message naming the path.
    QVERIFY2(reported.startsWith("Vimaro\nCannot write file " + pdf + ":\n"), qPrintable(reported));
    QVERIFY2(!reported.contains("accepted"), qPrintable(reported));
  }

  // An info text export killed on the way leaves the old file whole and nothing beside it.
  void killed_info_text_export_keeps_the_old_file()
  {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    write_bytes(pdf, "%PDF-1.4 old");
    QProcess child;
    run_limited_child(child, "killed info text", pdf);
    // The SIGKILL from kill_self shows as a crash exit.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(file_bytes(pdf), QByteArray("%PDF-1.4 old"));
    QCOMPARE(files_in(dir), QStringList{"out.pdf"});
  }

  // Both PDF exports write into the file at the end of a chain of links and keep the links.
  void pdf_replaces_the_end_of_a_link_chain_data()
  {
    QTest::addColumn<bool>("info_text");
    QTest::newRow("drawing") << false;
    QTest::newRow("info text") << true;
  }
  void pdf_replaces_the_end_of_a_link_chain()
  {
    QFETCH(bool, info_text);
    QTemporaryDir dir;
    write_bytes(dir.filePath("c.pdf"), "old");
    // The chain runs i.pdf to b.pdf to c.pdf, and the export is given i.pdf.
    QVERIFY(QFile::link("c.pdf", dir.filePath("b.pdf")));
    QVERIFY(QFile::link("b.pdf", dir.filePath("i.pdf")));
    const QString pdf = dir.filePath("i.pdf");
    if (info_text) {
      print_info_text(pdf, false);
    } else {
      show_board();
      QVERIFY(print_to_pdf(pdf));
    }
    QCOMPARE(QFileInfo(dir.filePath("i.pdf")).symLinkTarget(), dir.filePath("b.pdf"));
    QCOMPARE(QFileInfo(dir.filePath("b.pdf")).symLinkTarget(), dir.filePath("c.pdf"));
    QVERIFY(file_bytes(dir.filePath("c.pdf")).startsWith("%PDF"));
    QCOMPARE(files_in(dir), (QStringList{"b.pdf", "c.pdf", "i.pdf"}));
  }

  // A new PDF gets what the umask leaves of 0666; a replaced one keeps its mode.
  void pdf_mode_data()
  {
    QTest::addColumn<bool>("info_text");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("old_mode");
    QTest::addColumn<int>("mode");
    for (bool info_text : {false, true}) {
      const char* source = info_text ? "info text" : "drawing";
      // A new file gets 0666 less the umask: 077 gives 0600, 022 gives 0644, and 002 gives 0664.
      // An old_mode of -1 means there is no file beforehand.
      QTest::addRow("%s, new, umask 077", source) << info_text << 077 << -1 << 0600;
      QTest::addRow("%s, new, umask 022", source) << info_text << 022 << -1 << 0644;
      QTest::addRow("%s, new, umask 002", source) << info_text << 002 << -1 << 0664;
      QTest::addRow("%s, replaced 0640, umask 077", source) << info_text << 077 << 0640 << 0640;
      QTest::addRow("%s, replaced 0604, umask 022", source) << info_text << 022 << 0604 << 0604;
    }
  }
  void pdf_mode()
  {
    QFETCH(bool, info_text);
    QFETCH(int, mask);
    QFETCH(int, old_mode);
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    if (old_mode >= 0) {
      write_bytes(pdf, "old");
      QCOMPARE(::chmod(QFile::encodeName(pdf).constData(), mode_t(old_mode)), 0);
    }
    // The umask applies to the whole process, so it is put back before the checks, which may
    // return early.
    const mode_t kept_mask = ::umask(mode_t(mask));
    if (info_text) {
      print_info_text(pdf, false);
    } else {
      show_board();
      print_to_pdf(pdf);
    }
    ::umask(kept_mask);
    struct stat written;
    QCOMPARE(::stat(QFile::encodeName(pdf).constData(), &written), 0);
    QCOMPARE(int(written.st_mode & 07777), mode);
    QVERIFY(file_bytes(pdf).startsWith("%PDF"));
  }

  // A read-only PDF in a writable folder is refused before anything is printed, with the
  // other writers' message, and stays as it was.
  void read_only_pdf_is_refused_data()
  {
    QTest::addColumn<bool>("info_text");
    QTest::newRow("drawing") << false;
    QTest::newRow("info text") << true;
  }
  void read_only_pdf_is_refused()
  {
    QFETCH(bool, info_text);
    // Root ignores the missing write permission, so the refusal could not be seen.
    if (::geteuid() == 0)
      QSKIP("Root may write a read-only file, so its refusal cannot be seen.");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    write_bytes(pdf, "old");
    QVERIFY(QFile::setPermissions(pdf, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ReadOther));
    if (info_text) {
      print_info_text(pdf, true);
    } else {
      show_board();
      QVERIFY(!print_to_pdf(pdf, [](win_print*) { prompt_script_answer(int(QMessageBox::Ok)); }));
    }
    QCOMPARE(prompt_script_log().last().title, QString("Vimaro"));
    // The text after the colon names the file that exists but is not writable.
    QCOMPARE(prompt_script_log().last().text,
             "Cannot write file " + pdf + ":\nExisting file " + pdf + " is not writable");
    QCOMPARE(file_bytes(pdf), QByteArray("old"));
    QCOMPARE(files_in(dir), QStringList{"out.pdf"});
  }

  // The export breaks a long text into the pages that the printer gives it.
  void info_text_pdf_has_the_printer_pages()
  {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("notes.pdf");
    print_info_text(pdf, false, QString("Notes\n").repeated(300));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printer.pdf"));
    // The same text printed straight to a high-resolution printer gives the page count and page
    // size the export must match.
    current_info_editor->document()->print(&printer);
    const int pages = page_count(printer.outputFileName());
    QVERIFY(pages > 1);
    QCOMPARE(page_count(pdf), pages);
    QCOMPARE(media_box(pdf), media_box(printer.outputFileName()));
  }

  void info_text_to_pdf_data()
  {
    QTest::addColumn<bool>("writable");
    QTest::newRow("written") << true;
    QTest::newRow("unwritable") << false;
  }

  void info_text_to_pdf()
  {
    QFETCH(bool, writable);
    QTemporaryDir dir;
    // An unwritable path lies in a folder that does not exist.
    const QString path = writable ? dir.filePath("notes.pdf") : "/nonexistent/dir/notes.pdf";
    print_info_text(path, !writable);
    if (writable) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QVERIFY(file.read(4) == "%PDF");
      QCOMPARE(page_count(path), 1);
      QCOMPARE(media_box(path).toSize(), QSize(595, 842));
      // Made as a temporary file, it is still readable by others, and nothing is left of it.
      QVERIFY(file.permissions().testFlag(QFileDevice::ReadOther));
      QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"notes.pdf"});
    } else {
      QVERIFY(prompt_script_log().last().text.startsWith("Cannot write file " + path + ":\n"));
    }
  }

private:
  window_fixture* fixture = nullptr;
  win_main* w = nullptr;
};

int main(int argc, char** argv)
{
  // The application must exist before the test object and its windows, and 96 dpi keeps widget
  // sizes the same on every machine.
  QApplication app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  test_print test;
  // Given the child argument together with a source and a path, the program prints once under the
  // limit and exits without running the tests.
  if (argc == 4 && QByteArray(argv[1]) == limited_child)
    return test.print_under_limit(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}
#include "test_print.moc"
