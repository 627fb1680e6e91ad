/*
 * Tests myComponent: default fields, pin counts with ungated pins and multi-part symbols, matching
 * a symbol's pin numbers against a footprint's pads, selection bookkeeping in the view, bounds and
 * moves, and the layers a node lies on. numbered_component builds a component from numbered
 * objects and deletes them when it goes out of scope. view_fixture and the test_reset/test_done
 * slots set up and clear shared state around each test.
 */
#include <QtTest>

#include "data/my_component.h"
#include "data/my_object.h"
#include "fixtures.h"
#include "test_support.h"

namespace {

// A component holding objects of one type numbered as given; it owns them for the test.
struct numbered_component {
  myComponent c;
  numbered_component(quint8 type, const QList<int>& numbers, const QString& ungated = QString())
  {
    for (int n : numbers) {
      myObject* o = new myObject(type);
      o->number = n;
      c.add_object(o);
    }
    // ungatedpins is the ';'-separated text the pin counts read in pin_counts_data.
    c.ungatedpins = ungated;
    // A single part unless a test sets partcount itself, as pin_counts does.
    c.partcount = 1;
  }
  // Deletes whatever objects the component lists at the end, including any added after
  // construction.
  ~numbered_component() { qDeleteAll(c.objects); }
};

} // namespace

class test_my_component : public QObject {
  Q_OBJECT

private slots:
  // Each test starts from test_reset and is closed by test_done; the whole case ends with a reset
  // too.
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  void init() { test_reset(); }

  void construction()
  {
    myComponent c;
    QVERIFY(c.bounds.isNull());
    QVERIFY(c.pinnumbervisible && c.pinnamevisible);
    QCOMPARE(c.idstamp, 0);
    QVERIFY(!c.counterpart && !c.selected);
    QCOMPARE(c.partcount, 0);
  }

  void pin_counts_data()
  {
    QTest::addColumn<QList<int>>("pins");
    QTest::addColumn<int>("partcount");
    QTest::addColumn<QString>("ungated");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("highest");
    // Three pins plus "4;VCC;5;GND" count as 5 with highest 5, so each number-and-name pair adds
    // one pin.
    QTest::newRow("three pins and two ungated")
        << QList<int>{1, 2, 3} << 1 << "4;VCC;5;GND" << 5 << 5;
    // ";;4;VCC;;" adds only pin 4, so the empty items between separators are skipped: count 2,
    // highest 4.
    QTest::newRow("empty items add nothing") << QList<int>{1} << 1 << ";;4;VCC;;" << 2 << 4;
    // With partcount 2 the two pins add nothing to the count, while max_pin_number still reports
    // 2.
    QTest::newRow("multi-part counts partpins") << QList<int>{1, 2} << 2 << "" << 0 << 2;
    QTest::newRow("none") << QList<int>{} << 1 << "" << 0 << 0;
  }

  void pin_counts()
  {
    QFETCH(QList<int>, pins);
    QFETCH(int, partcount);
    QFETCH(QString, ungated);
    QFETCH(int, count);
    QFETCH(int, highest);
    numbered_component n(type_pin, pins, ungated);
    // Overrides the partcount of 1 set by the constructor.
    n.c.partcount = partcount;
    QCOMPARE(n.c.pin_count(), count);
    QCOMPARE(n.c.max_pin_number(), highest);
  }

  void fits_footprint_data()
  {
    QTest::addColumn<QList<int>>("pins");
    QTest::addColumn<QString>("ungated");
    QTest::addColumn<QList<int>>("pads");
    QTest::addColumn<bool>("fits");
    QTest::newRow("same numbers") << QList<int>{1, 3} << "" << QList<int>{3, 1} << true;
    QTest::newRow("other highest number") << QList<int>{1, 3} << "" << QList<int>{1, 2} << false;
    QTest::newRow("other count") << QList<int>{1, 3} << "" << QList<int>{1, 2, 3} << false;
    QTest::newRow("ungated pin has a pad") << QList<int>{1} << "2;GND" << QList<int>{1, 2} << true;
    // Counts (3) and highest numbers (4) agree, yet the ungated pin 2 has no pad 2, so the result
    // is false.
    QTest::newRow("ungated pin without pad")
        << QList<int>{1, 4} << "2;GND" << QList<int>{1, 3, 4} << false;
    QTest::newRow("huge pin number")
        << QList<int>{2147483647} << "" << QList<int>{2147483647} << true;
  }

  void fits_footprint()
  {
    QFETCH(QList<int>, pins);
    QFETCH(QString, ungated);
    QFETCH(QList<int>, pads);
    QFETCH(bool, fits);
    numbered_component symbol(type_pin, pins, ungated);
    numbered_component footprint(type_pad, pads);
    QCOMPARE(symbol.c.fits_footprint(&footprint.c), fits);
  }

  void selection_list()
  {
    view_fixture f(true);
    numbered_component n(type_pin, {1, 2});
    n.c.set_selected(true);
    // Selecting twice still lists the component once, and its objects are marked selected without
    // entering selected_objects.
    n.c.set_selected(true);
    QCOMPARE(f.view.selected_components.size(), 1);
    QVERIFY(n.c.objects[0]->selected && n.c.objects[1]->selected);
    QVERIFY(f.view.selected_objects.isEmpty());
    // With the component listed twice, one deselect leaves the list empty, so every occurrence is
    // removed.
    f.view.selected_components.append(&n.c);
    n.c.set_selected(false);
    QVERIFY(f.view.selected_components.isEmpty());
    QVERIFY(!n.c.objects[0]->selected);
  }

  void bounds_and_moves()
  {
    view_fixture f(false);
    myComponent c;
    myObject* a = f.add(type_rectangle);
    a->point1 = QPoint(0, 0);
    a->width = a->height = 1000;
    myObject* b = f.add(type_rectangle);
    b->point1 = QPoint(5000, 5000);
    b->width = b->height = 1000;
    c.add_object(a);
    c.add_object(b);
    // The component's bounds cover both rectangles once their geometry is updated: (0,0) to
    // (6000,6000).
    a->update_geometry();
    b->update_geometry();
    QCOMPARE(c.bounds, QRect(0, 0, 6000, 6000));
    c.move_by(100, -100);
    QCOMPARE(c.anchorpoint, QPoint(100, -100));
    QCOMPARE(b->point1, QPoint(5100, 4900));
    QVERIFY(c.is_visible());
    // Hiding layer 0 hides this component.
    f.view.layer_visible[0] = false;
    QVERIFY(!c.is_visible());
  }

  void node_layers_data()
  {
    QTest::addColumn<int>("owner_type");
    QTest::addColumn<int>("layer");
    QTest::addColumn<int>("layerto");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("top pad") << int(type_pad) << 7 << 7 << 7 << 7;
    QTest::newRow("through via") << int(type_via) << 7 << 8 << 7 << 8;
    // Pins and ports report layer 2 even though their layer fields are 0.
    QTest::newRow("pin") << int(type_pin) << 0 << 0 << 2 << 2;
    QTest::newRow("port") << int(type_port) << 0 << 0 << 2 << 2;
    // An owner type of -1 builds a node without an owner, holding one wire on layer 8.
    QTest::newRow("bare bottom junction") << -1 << 8 << 8 << 8 << 8;
  }

  void node_layers()
  {
    QFETCH(int, owner_type);
    QFETCH(int, layer);
    QFETCH(int, layerto);
    QFETCH(int, first);
    QFETCH(int, last);
    node_data node;
    // A node without an owner gets a wire that is appended to its wires instead of being set as
    // owner.
    myObject owner(owner_type < 0 ? quint8(type_wire) : quint8(owner_type));
    owner.layer = quint8(layer);
    owner.layerto = quint8(layerto);
    if (owner_type < 0)
      node.wires.append(&owner);
    else
      node.owner = &owner;
    QCOMPARE(int(node_first_layer(&node)), first);
    QCOMPARE(int(node_last_layer(&node)), last);
    QVERIFY(node_on_layers(&node, first, last));
    QVERIFY(!node_on_layers(&node, last + 1, 12));
    // The range 0 to first-1 must miss the node.
    QCOMPARE(node_on_layers(&node, 0, first - 1), false);
    QVERIFY(node_on_layers(&node, 0, 12));
  }
};

QTEST_MAIN(test_my_component)
#include "test_my_component.moc"
