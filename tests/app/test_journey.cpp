#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

#include "app/prompt.h"
#include "data/my_object.h"
#include "dialogs/win_add_component.h"
#include "dialogs/win_object_prop.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "window_fixture.h"

namespace {

// What a user has: the window's actions, and the mouse on the current document.
struct user {
  win_main* w;

  myGraphicsView* view() const { return current_view; }

  void send(QEvent::Type type, QPoint scene, Qt::MouseButton button, Qt::MouseButtons held)
  {
    myGraphicsView* v = view();
    const QPoint p = v->mapFromScene(scene);
    QMouseEvent e(type, p, v->viewport()->mapToGlobal(p), button, held, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &e);
  }
  void move(QPoint scene, Qt::MouseButtons held = Qt::NoButton)
  {
    send(QEvent::MouseMove, scene, Qt::NoButton, held);
  }
  void click(QPoint scene)
  {
    move(scene);
    send(QEvent::MouseButtonPress, scene, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, scene, Qt::LeftButton, Qt::NoButton);
  }
  void drag(QPoint from, QPoint to)
  {
    move(from);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    move((from + to) / 2, Qt::LeftButton);
    move(to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  }

  // Insert Component with the symbol's device row chosen in the dialog, then one click per
  // point (one per gate of a multi-part symbol), and Esc.
  void insert_component(const QString& symbol, const QString& device, const QList<QPoint>& at)
  {
    prompt_script_dialog([symbol, device](QDialog* dialog) {
      auto* d = static_cast<win_add_component*>(dialog);
      for (QTreeWidgetItem* item :
           d->tree->findItems(symbol, Qt::MatchExactly | Qt::MatchRecursive, 0))
        for (int i = 0; i < item->childCount(); ++i)
          if (item->child(i)->text(0) == device)
            d->tree->setCurrentItem(item->child(i));
      d->accept();
      return d->result();
    });
    w->add_component_action->trigger();
    for (const QPoint& p : at)
      click(p);
    w->escape_action->trigger();
  }

  // A power symbol or port at each point, its dialog filled in by `fill`.
  void insert_object(QAction* tool, const std::function<void(win_object_prop*)>& fill,
                     const QList<QPoint>& at)
  {
    tool->trigger();
    for (const QPoint& p : at) {
      prompt_script_dialog([fill](QDialog* d) {
        fill(static_cast<win_object_prop*>(d));
        d->accept();
        return d->result();
      });
      click(p);
    }
  }
  void insert_power(const QString& name, const QString& shape, const QList<QPoint>& at)
  {
    insert_object(
        w->power_action,
        [=](win_object_prop* d) {
          d->name_edit->setText(name);
          d->shape_combo->setCurrentText(shape);
          d->show_name_check->setChecked(true);
        },
        at);
  }
  void insert_port(const QString& name, QPoint at)
  {
    insert_object(
        w->port_action,
        [=](win_object_prop* d) {
          d->name_edit->setText(name);
          d->left_radio->setChecked(true);
        },
        {at});
  }

  // A rubber band of the zoom tool around the area.
  void zoom_to(QPoint from, QPoint to)
  {
    w->zoom_action->trigger();
    drag(from, to);
  }

  void picture(const QString& name)
  {
    QApplication::processEvents();
    const QImage shot = w->grab().toImage();
    QCOMPARE(shot.size(), QSize(1280, 800));
    shot.save(test_build_dir() + "/" + name + ".png");
  }

  // A wire or track through the points with the connection tool; it ends by itself on a
  // node.
  void connect_points(const QList<QPoint>& through)
  {
    w->connection_action->trigger();
    for (const QPoint& p : through)
      click(p);
  }
};

QString describe(const myComponent* c)
{
  QStringList pins;
  for (const myObject* o : c->objects)
    if (o->type == type_pin && o->node1)
      pins << QString("%1@%2,%3").arg(o->number).arg(o->node1->point.x()).arg(o->node1->point.y());
  return c->name + " " + c->value + " " + c->footprintlink + " " + pins.join(' ');
}

} // namespace

// One design from an empty project to the files a board house takes, driven as a user
// drives the window.
class test_journey : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  window_fixture* program = nullptr;
  user u{nullptr};

private slots:
  void initTestCase()
  {
    QVERIFY(dir.isValid());
    test_load_font();
    program = new window_fixture;
    u.w = program->window;
    // The platform's screen is smaller than the pictures' size.
    u.w->setAttribute(Qt::WA_DontShowOnScreen);
    u.w->resize(1280, 800);
    u.w->show();
    QApplication::processEvents();
  }
  void cleanupTestCase()
  {
    delete program;
    test_reset();
  }
  void cleanup() { test_done(); }

  void a_new_project()
  {
    u.w->new_prj_action->trigger();
    QCOMPARE(u.w->project_tabs->count(), 3);
    QCOMPARE(current_view, sheet_views.first());
  }

  void parts_from_the_library()
  {
    u.insert_component("resistor", "Axial", {{20000, -100000}});
    u.insert_component("led", "5 mm", {{120000, -100000}});
    u.insert_component("conn_2", "1x2", {{-150000, 0}});
    u.insert_component("capacitor", "0805", {{-30000, 0}});
    // Last, as the gates it leaves unplaced would be offered before every later part.
    u.insert_component("quad_nand", "DIP-14", {{-80000, -100000}, {-80000, 100000}});
    QStringList placed;
    for (const myComponent* c : u.view()->components)
      placed << describe(c);
    QCOMPARE(placed, (QStringList{
                         "R1 Axial passive/r_axial.pff 1@-20000,-100000 2@60000,-100000",
                         "D1 5 mm led/led_5mm.pff 1@80000,-100000 2@160000,-100000",
                         "J1 1x2 connector/header_1x2.pff 1@-180000,0 2@-180000,10000",
                         "C1 0805 passive/c0805.pff 1@-70000,0 2@10000,0",
                         "U1 DIP-14 ic/dip14.pff 1@-120000,-110000 2@-120000,-90000 3@-40000,-100000",
                         "U1 DIP-14 ic/dip14.pff 4@-120000,90000 5@-120000,110000 6@-40000,100000"}));
  }

  void wires_power_and_a_port()
  {
    u.insert_power("VCC", "Bar Power", {{-140000, -110000}, {-200000, 0}, {-90000, 0}});
    u.insert_power("GND", "Power Ground", {{180000, -100000}, {-220000, 10000}, {30000, 0}});
    u.insert_port("ENABLE", {-140000, 90000});
    const QList<QList<QPoint>> wires = {
        {{-120000, -110000}, {-140000, -110000}},
        {{-120000, -90000}, {-140000, -90000}, {-140000, -110000}},
        {{-40000, -100000}, {-20000, -100000}},
        {{60000, -100000}, {80000, -100000}},
        {{160000, -100000}, {180000, -100000}},
        {{-180000, 0}, {-200000, 0}},
        {{-180000, 10000}, {-220000, 10000}},
        {{-70000, 0}, {-90000, 0}},
        {{10000, 0}, {30000, 0}},
        {{-120000, 90000}, {-140000, 90000}},
        {{-120000, 110000}, {-140000, 110000}, {-140000, 90000}},
    };
    for (const QList<QPoint>& wire : wires) {
      u.connect_points(wire);
      QVERIFY2(!operation_running, "a wire that ends on a node ends the connection");
    }
    int count = 0;
    for (const myObject* o : u.view()->scene->objects)
      count += o->type == type_wire;
    QCOMPARE(count, 13);
    u.zoom_to({-260000, -170000}, {220000, 150000});
    u.w->select_action->trigger();
    u.picture("journey_sheet");
  }
};

QTEST_MAIN(test_journey)
#include "test_journey.moc"
