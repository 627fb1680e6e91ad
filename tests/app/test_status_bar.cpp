/*
 * Tests the window's status bar on a new project: the coordinate and offset labels for each unit,
 * origin and axis direction, which widgets each tab shows, the layer selector, typed and listed
 * zooms, and the grid and style tooltips. Each test builds a project_fixture on one tab and sets
 * the shared globals the status bar reads, such as measure_unit, y_axis_is_up, operation_running,
 * start_point, end_point and the grid and pen settings. It then calls a status bar slot or drives
 * a widget, and compares label texts, visibility or scale. Because that state is global, init
 * resets it before every test and cleanup calls test_done after each one.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "app/win_main.h"
#include "app/zoom.h"
#include "data/settings_tables.h"
#include "data/units.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"
#include "window_fixture.h"

namespace {

// A new project with its sheet (tab 0), board (tab 1) or info text (tab 2) current.
struct project_fixture : window_fixture {
  explicit project_fixture(int tab)
  {
    // file_new_prj must run first so that the project tabs exist and a tab index can be chosen.
    window->file_new_prj();
    window->project_tabs->setCurrentIndex(tab);
  }
};

// Collects every item text in list order, so the zoom list can be compared as one comma-joined
// string.
QStringList item_texts(const QComboBox* box)
{
  QStringList out;
  for (int i = 0; i < box->count(); ++i)
    out << box->itemText(i);
  return out;
}

// Counts the events of one type that reach a widget.
class event_counter : public QObject {
public:
  // The filter is parented to the watched object, so it is deleted with it; count is a reference,
  // so the int it names must outlive the filter.
  event_counter(QObject* watched, QEvent::Type type, int& count)
      : QObject(watched), type(type), count(count)
  {
    watched->installEventFilter(this);
  }
  // Returning false passes every event on to the widget, so counting never changes what the widget
  // does.
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == type)
      ++count;
    return false;
  }

private:
  QEvent::Type type;
  int& count;
};

// Turns the view's horizontal scale back into the percentage the zoom box shows; for example, a
// screen_factor of 2 and an m11 of 1 give 50.
double percent_shown(const Zoom* zoom)
{
  return current_view->transform().m11() * 100.0 / zoom->screen_factor;
}

} // namespace

class test_status_bar : public QObject {
  Q_OBJECT

private slots:
  // Every test starts from reset globals, because the status bar reads state that earlier tests
  // change.
  void init() { test_reset(); }
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }

  // Positions are in internal units, and the rows show 3937 of them displayed as 1 mm and 100 as 1
  // thou. The point shown is (3937, 7874) and the offset runs from start_point (0, 0) to end_point
  // (7874, 3937), so in mm X = 1, Y = 2, DX = 2, DY = 1.
  void coordinates_follow_unit_origin_and_axis_data()
  {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("y_up");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QStringList>("expected");
    const QPoint none(0, 0);
    // With no operation running, the offset labels are cleared.
    QTest::newRow("mm, y down, no operation") << "mm" << false << none << int(tool_select) << false
                                              << QStringList{"X = 1", "Y = 2", "", ""};
    // With y up, both Y and DY are negated while X and DX stay as they are.
    QTest::newRow("mm, y up, drawing a polyline")
        << "mm" << true << none << int(tool_polyline) << true
        << QStringList{"X = 1", "Y = -2", "DX = 2", "DY = -1"};
    // The origin is subtracted from the position only: X = (3937 - 3937) / 100 = 0 and Y = (7874 -
    // 100) / 100 = 77.74. DX = 7874 / 100 still counts from start_point.
    QTest::newRow("thou, y down, from an origin, routing")
        << "thou" << false << QPoint(3937, 100) << int(tool_connection) << true
        << QStringList{"X = 0", "Y = 77.74", "DX = 78.74", "DY = 39.37"};
    QTest::newRow("thou, y up, from an origin, routing")
        << "thou" << true << QPoint(3937, 100) << int(tool_connection) << true
        << QStringList{"X = 0", "Y = -77.74", "DX = 78.74", "DY = -39.37"};
    // A running operation with the select tool leaves DX and DY as they were, which the preset
    // "old" text makes visible.
    QTest::newRow("a move keeps the last offsets")
        << "mm" << false << none << int(tool_select) << true
        << QStringList{"X = 1", "Y = 2", "old", "old"};
  }
  void coordinates_follow_unit_origin_and_axis()
  {
    QFETCH(QString, unit);
    QFETCH(bool, y_up);
    QFETCH(QPoint, origin);
    QFETCH(int, tool);
    QFETCH(bool, running);
    QFETCH(QStringList, expected);
    project_fixture f(0);
    win_main* w = f.window;
    // unit_index maps the unit name to the index stored in measure_unit.
    measure_unit = quint8(unit_index(unit));
    y_axis_is_up = y_up;
    current_view->origin = origin;
    // The tool is stored as a char, hence the narrowing from the int column.
    current_view->tool = char(tool);
    operation_running = running;
    start_point = QPoint(0, 0);
    end_point = QPoint(7874, 3937);
    // Both offset labels are preset so that the last row can see they were left untouched.
    w->dx_label->setText("old");
    w->dy_label->setText("old");
    w->sb_show_position(QPoint(3937, 7874));
    QCOMPARE((QStringList{w->x_label->text(), w->y_label->text(), w->dx_label->text(),
                          w->dy_label->text()}),
             expected);
  }

  // A mouse move changes the coordinates without laying out the status bar again, which
  // would cost more than the frame has; the labels still sit and look as plain labels would.
  void coordinates_change_without_a_new_layout()
  {
    // The board tab is used and the window is shown, so the labels have real geometry to compare.
    project_fixture f(1);
    win_main* w = f.window;
    w->show();
    // reference is a plain QLabel with x_label's frame and width, placed in the same status bar so
    // that its height and top edge can be compared.
    auto* reference = new QLabel(w->status_bar);
    reference->setFrameStyle(w->x_label->frameStyle());
    reference->setFixedWidth(w->x_label->width());
    w->status_bar->addPermanentWidget(reference);
    // Pending layout from adding the reference is processed before counting starts, so only
    // requests caused by the position update are counted.
    QCoreApplication::processEvents();
    int layouts = 0;
    // The counter is declared after the fixture, so it is destroyed before the window and while
    // layouts still exists.
    event_counter counter(w->status_bar, QEvent::LayoutRequest, layouts);
    current_view->tool = tool_connection;
    operation_running = true;
    start_point = QPoint(0, 0);
    // The large offset gives longer label texts than before; DY = 16.62 below is 65432 units at
    // 3937 per mm, rounded to two decimals.
    end_point = QPoint(123456, -65432);
    w->sb_show_position(end_point);
    QCoreApplication::processEvents();
    QCOMPARE(layouts, 0);
    QCOMPARE(w->dy_label->text(), QString("DY = 16.62"));
    // Giving the reference the same text lets size, position and rendered pixels be compared with
    // x_label.
    reference->setText(w->x_label->text());
    QCoreApplication::processEvents();
    QCOMPARE(w->x_label->geometry().height(), reference->geometry().height());
    QCOMPARE(w->x_label->geometry().top(), reference->geometry().top());
    QCOMPARE(w->x_label->grab().toImage(), reference->grab().toImage());
    // operation_running is a global, so it is set back before the fixture goes away.
    operation_running = false;
  }

  void an_info_tab_shows_only_the_message_area()
  {
    // On the info text tab, every status widget except the message area is hidden.
    project_fixture f(2);
    win_main* w = f.window;
    for (QWidget* widget : std::initializer_list<QWidget*>{
             w->layer_combo, w->grid_button, w->style_button, w->zoom_box, w->x_label, w->y_label,
             w->dx_label, w->dy_label, w->unit_combo})
      QVERIFY(widget->isHidden());
    // Back on the sheet, the zoom box and style button return, but the layer selector stays
    // hidden.
    w->project_tabs->setCurrentIndex(0);
    QVERIFY(w->layer_combo->isHidden());
    QVERIFY(!w->zoom_box->isHidden());
    QVERIFY(!w->style_button->isHidden());
  }

  // Refilling the layer selector neither changes the active layer nor ends an operation.
  void the_layer_selector_follows_the_board()
  {
    project_fixture f(1);
    win_main* w = f.window;
    myGraphicsView* board = current_view;
    board->active_layer = layer_copper_bottom;
    // Leaving the board and coming back refills the selector from the board's active layer.
    w->project_tabs->setCurrentIndex(0);
    w->project_tabs->setCurrentIndex(1);
    // Ten layers are listed starting at layer_board, so the item index is the layer minus
    // layer_board, as the setCurrentIndex call below also relies on.
    QCOMPARE(w->layer_combo->count(), 10);
    QCOMPARE(w->layer_combo->itemText(0), QString("Board"));
    QCOMPARE(w->layer_combo->currentText(), QString("CopperBottom"));
    QCOMPARE(board->active_layer, quint8(layer_copper_bottom));
    // sb_refresh must leave a running operation untouched.
    operation_running = true;
    w->sb_refresh();
    QVERIFY(operation_running);
    operation_running = false;

    // Choosing a hidden layer makes it active and visible.
    board->layer_visible[layer_silk_top] = false;
    w->layer_combo->setCurrentIndex(layer_silk_top - layer_board);
    QCOMPARE(board->active_layer, quint8(layer_silk_top));
    QVERIFY(board->layer_visible[layer_silk_top]);

    // What the user sees, for a look at it.
    w->resize(1400, 600);
    w->show();
    w->sb_show_position(QPoint(39370, 19685));
    QApplication::processEvents();
    w->status_bar->grab().save(test_build_dir() + "/status_bar.png");
  }

  void typed_zooms_data()
  {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("zooms");
    QTest::newRow("150") << "150" << true;
    QTest::newRow("0 would be no scale at all") << "0" << false;
    QTest::newRow("007 is not a plain integer") << "007" << false;
  }
  void typed_zooms()
  {
    QFETCH(QString, typed);
    QFETCH(bool, zooms);
    project_fixture f(0);
    Zoom* zoom = f.window->zoom_box;
    // The box shows the current scale rounded to a whole percent, followed by a % sign.
    const QString before = QString::number(percent_shown(zoom), 'f', 0) + "%";
    QCOMPARE(zoom->currentText(), before);
    zoom->lineEdit()->clear();
    // Typed text stays in the box unchanged until Return is pressed.
    QTest::keyClicks(zoom->lineEdit(), typed);
    QCOMPARE(zoom->currentText(), typed);
    QTest::keyClick(zoom->lineEdit(), Qt::Key_Return);
    // Accepted input gains a % sign, while refused input puts back the earlier text.
    QCOMPARE(zoom->currentText(), zooms ? QString(typed + "%") : before);
    if (zooms)
      QCOMPARE(qRound(percent_shown(zoom)), typed.toInt());
    // Whatever was typed, the scale stays above zero.
    QVERIFY(current_view->transform().m11() > 0);
  }

  void letters_are_refused()
  {
    project_fixture f(0);
    QLineEdit* edit = f.window->zoom_box->lineEdit();
    edit->clear();
    // Only digits survive; the letters and the % sign are dropped as they are typed.
    QTest::keyClicks(edit, "1a%b2");
    QCOMPARE(edit->text(), QString("12"));
  }

  void zoom_items_fit_the_document_data()
  {
    QTest::addColumn<int>("file");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("fitted");
    // The fitted items depend on the document kind: the page for a sheet, the board outline for a
    // board, and none for a footprint file.
    QTest::newRow("project sheet") << int(file_project) << 0 << "Page,Page Width,Page Height,";
    QTest::newRow("project board") << int(file_project) << 1 << "Board,Board Width,Board Height,";
    QTest::newRow("footprint file") << int(file_footprint) << 0 << "";
  }
  void zoom_items_fit_the_document()
  {
    QFETCH(int, file);
    QFETCH(int, tab);
    QFETCH(QString, fitted);
    window_fixture f;
    if (file == file_project) {
      f.window->file_new_prj();
      f.window->project_tabs->setCurrentIndex(tab);
    } else {
      f.window->file_new_pff();
    }
    Zoom* zoom = f.window->zoom_box;
    const QString shown = zoom->currentText();
    // The item list is checked after a press has opened the popup once, as a user would see it.
    QTest::mousePress(zoom, Qt::LeftButton);
    zoom->hidePopup();
    QCOMPARE(item_texts(zoom).join(','),
             "All Objects,Selected Objects," + fitted + "10%,25%,50%,75%,100%,200%,400%");
    // Refilling the list must not change the text shown in the box.
    QCOMPARE(zoom->currentText(), shown);

    // A listed percentage scales by the screen factor.
    zoom->zoom_change(item_texts(zoom).indexOf("50%"));
    QCOMPARE(qRound(percent_shown(zoom)), 50);
    QCOMPARE(zoom->currentText(), QString("50%"));
  }

  void tooltips_describe_grid_and_style_data()
  {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("style");
    QTest::newRow("sheet") << 0 << "mm"
                           << "Artistic Grid\n  25.4 thou"
                           << "Pen Style:\n  Width = SemiBold\n\nText Style:\n  Height = 9, bold";
    QTest::newRow("board in thou")
        << 1 << "thou"
        << "Grid\n  Visible = Y\n  Size = 12.5 thou\n  Snap = Nodes and Grid"
        << "Lines Style:\n  Copper Pen Width = 10 thou\n  Silk Pen Width = 8 thou\n"
           "  Paste Pen Width = 6 thou\n  Mask Pen Width = 4 thou\n"
           "  Board Pen Width = 2 thou\n  Help Pen Width = 1 thou\n\nText Style:\n"
           "  Height = 7, italic";
  }
  void tooltips_describe_grid_and_style()
  {
    QFETCH(int, tab);
    QFETCH(QString, unit);
    QFETCH(QString, grid);
    QFETCH(QString, style);
    project_fixture f(tab);
    win_main* w = f.window;
    // 2540 units show as 25.4 thou, the same 100 units per thou as the pen widths below, and the
    // artistic grid reads in thou even in the mm row.
    SCH_artistic_grid = 2540;
    SCH_pen_width_wire = 1600;
    SCH_font_height = 9;
    SCH_font_bold = true;
    SCH_font_italic = false;
    PCB_grid_visible = true;
    // With PCB_grid_thou set, PCB_grid_size is read as thou and shows as 12.5 thou unchanged.
    PCB_grid_size = 12.5;
    PCB_grid_thou = true;
    snap_mode = 'I';
    PCB_pen_width_copper = 1000;
    PCB_pen_width_silk = 800;
    PCB_pen_width_paste = 600;
    PCB_pen_width_mask = 400;
    PCB_pen_width_board = 200;
    PCB_pen_width_help = 100;
    PCB_font_height = 7;
    PCB_font_bold = false;
    PCB_font_italic = true;
    // Choosing the unit rewrites both tooltips and stores the unit for the next start.
    w->sb_um_change(unit_index(unit));
    QCOMPARE(w->grid_button->toolTip(), grid);
    QCOMPARE(w->style_button->toolTip(), style);
    QCOMPARE(measure_unit, quint8(unit_index(unit)));
    // The unit is stored in QSettings under its name, not its index.
    QCOMPARE(QSettings("Dunel", "Vimaro").value("measure_unit").toString(), unit);
  }
};

QTEST_MAIN(test_status_bar)
#include "test_status_bar.moc"
