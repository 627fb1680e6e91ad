/*
 * Tests myObject geometry and text placement: the initial state, the bounding rect during a drag,
 * and wire, text, port, power and pin bounds. It also covers quarter turns and mirrors of shapes,
 * node objects and text along with their textposition letters, label offsets, ellipse polygons,
 * layer membership, visibility and selection bookkeeping. init resets shared state and loads a
 * test font before every test. view_fixture picks schematic or board mode, and many expected
 * values differ between the two: letter turns, the 7200 sheet shift and the textmirror flag.
 */
#include <QtTest>

#include "data/font_char.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "fixtures.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "test_support.h"

class test_my_object : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  void init()
  {
    test_reset();
    // Text widths and bounds in later tests depend on this font: an "A" of height 10 is 3600 wide.
    add_test_font();
  }

  void new_object_has_null_bounds()
  {
    // Every type code from 0 to 15 must start with null bounds and no links.
    for (int type = 0; type < 16; ++type) {
      const myObject o{quint8(type)};
      QVERIFY2(o.bounds.isNull(), qPrintable(QString::number(type)));
      // The null rectangle here is the one with corners (0,0) and (-1,-1).
      QCOMPARE(o.bounds, QRect(QPoint(0, 0), QPoint(-1, -1)));
      QVERIFY(!o.selected && !o.moving && !o.fillpolygon && !o.textmirror);
      QVERIFY(!o.owner && !o.node1 && !o.node2);
    }
  }

  void bounding_rect_follows_drag_offset()
  {
    myObject o(type_rectangle);
    o.bounds = QRect(10, 20, 30, 40);
    // The global drag offset shifts the rect only while the object is moving.
    drag_offset = QPoint(5, -7);
    QCOMPARE(o.bounding_rect(), QRect(10, 20, 30, 40));
    o.moving = true;
    // (10+5, 20-7): the size stays 30 by 40.
    QCOMPARE(o.bounding_rect(), QRect(15, 13, 30, 40));
  }

  void wire_bounds()
  {
    view_fixture f(false);
    free_wire w(QPoint(0, 0), QPoint(10000, 0), 1000);
    QCOMPARE(w.wire.point2, QPoint(10000, 0));
    // A width of 1000 reaches 500 past each end and each side: x from -500 to 10500, y from -500
    // to 500.
    QCOMPARE(w.wire.bounds, QRect(-500, -500, 11000, 1000));
  }

  void rectangle_quarter_turns()
  {
    view_fixture f(false);
    myObject r(type_rectangle);
    r.point1 = QPoint(1000, 2000);
    r.width = 30000;
    r.height = 10000;
    // A clockwise quarter turn about the rectangle's own corner moves point1 left by the new
    // width, 1000 - 10000 = -9000, and swaps width and height.
    r.rotate(1000, 2000, true);
    QCOMPARE(r.point1, QPoint(-9000, 2000));
    QCOMPARE(r.width, 10000);
    QCOMPARE(r.height, 30000);
    // Three more turns make four, so the rectangle is back where it started.
    for (int i = 0; i < 3; ++i)
      r.rotate(1000, 2000, true);
    QCOMPARE(r.point1, QPoint(1000, 2000));
    QCOMPARE(r.width, 30000);
    // Four anticlockwise turns about another centre must also return it exactly.
    for (int i = 0; i < 4; ++i)
      r.rotate(-500, 700, false);
    QCOMPARE(r.point1, QPoint(1000, 2000));
    QCOMPARE(r.height, 10000);
  }

  void mirror_rectangle_keeps_extent()
  {
    view_fixture f(false);
    myObject r(type_ellipse);
    r.point1 = QPoint(1000, 2000);
    r.width = 3000;
    r.height = 500;
    // x spans 1000..4000, which mirrors about x = 0 to -4000..-1000, so point1 takes the new left
    // edge. The vertical mirror then takes y from 2000..2500 to -2500..-2000.
    r.mirror(0, 0, true);
    QCOMPARE(r.point1, QPoint(-4000, 2000));
    r.mirror(0, 0, false);
    QCOMPARE(r.point1, QPoint(-4000, -2500));
  }

  void letters_of_node_objects_data()
  {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("clockwise");
    QTest::addColumn<QString>("anticlockwise");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<QString>("vertical");
    // For node objects, clockwise takes B to L, R to B, T to R and L to T. Anticlockwise reverses
    // this. A horizontal mirror swaps only L and R, and a vertical one swaps only T and B.
    QTest::newRow("pin B") << int(type_pin) << "B"
                           << "L"
                           << "R"
                           << "B"
                           << "T";
    QTest::newRow("pin R") << int(type_pin) << "R"
                           << "B"
                           << "T"
                           << "L"
                           << "R";
    QTest::newRow("port T") << int(type_port) << "T"
                            << "R"
                            << "L"
                            << "T"
                            << "B";
    QTest::newRow("power L") << int(type_power) << "L"
                             << "T"
                             << "B"
                             << "R"
                             << "L";
    QTest::newRow("partpin B") << int(type_partpin) << "B"
                               << "L"
                               << "R"
                               << "B"
                               << "T";
  }

  void letters_of_node_objects()
  {
    QFETCH(int, type);
    QFETCH(QString, start);
    QFETCH(QString, clockwise);
    QFETCH(QString, anticlockwise);
    QFETCH(QString, horizontal);
    QFETCH(QString, vertical);
    view_fixture f(true);
    myObject o{quint8(type)};
    o.point1 = QPoint(100, 200);
    // Resets the letter before each edit, so each of the four edits is judged from the same
    // starting letter.
    auto letter_after = [&](auto edit) {
      o.textposition = start[0].toLatin1();
      edit();
      return QString(QChar(o.textposition));
    };
    QCOMPARE(letter_after([&] { o.rotate(0, 0, true); }), clockwise);
    QCOMPARE(letter_after([&] { o.rotate(0, 0, false); }), anticlockwise);
    QCOMPARE(letter_after([&] { o.mirror(0, 0, true); }), horizontal);
    QCOMPARE(letter_after([&] { o.mirror(0, 0, false); }), vertical);
    // Had the turns and mirrors moved point1, the two mirrors alone would leave it at (-100,
    // -200).
    QCOMPARE(o.point1, QPoint(100, 200));
  }

  void text_turns_on_sheets_and_boards_data()
  {
    QTest::addColumn<bool>("schematic");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("clockwise");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QPoint>("point");
    // Text of height 10 at (0, 0) turned about the origin; the sheet shift is 7200.
    QTest::newRow("sheet L cw") << true << "L" << true << "T" << QPoint(7200, 0);
    QTest::newRow("sheet R cw") << true << "R" << true << "B" << QPoint(7200, 0);
    QTest::newRow("sheet T cw") << true << "T" << true << "R" << QPoint(0, 0);
    QTest::newRow("sheet B ccw") << true << "B" << false << "R" << QPoint(0, 7200);
    QTest::newRow("sheet T ccw") << true << "T" << false << "L" << QPoint(0, 7200);
    QTest::newRow("sheet R ccw") << true << "R" << false << "T" << QPoint(0, 0);
    // On a board the same turns leave point1 at the origin, so the 7200 shift appears only on a
    // sheet.
    QTest::newRow("board L cw") << false << "L" << true << "T" << QPoint(0, 0);
    QTest::newRow("board B ccw") << false << "B" << false << "R" << QPoint(0, 0);
  }

  void text_turns_on_sheets_and_boards()
  {
    QFETCH(bool, schematic);
    QFETCH(QString, start);
    QFETCH(bool, clockwise);
    QFETCH(QString, letter);
    QFETCH(QPoint, point);
    view_fixture f(schematic);
    myObject t(type_text);
    t.text_height = 10;
    t.textposition = start[0].toLatin1();
    t.rotate(0, 0, clockwise);
    QCOMPARE(QString(QChar(t.textposition)), letter);
    QCOMPARE(t.point1, point);
  }

  void text_mirror_data()
  {
    QTest::addColumn<bool>("schematic");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("textmirror");
    // Text of height 10 at (1000, 2000), mirrored about x = 0 or y = 0.
    QTest::newRow("sheet R h") << true << "R" << true << "L" << QPoint(-1000, 2000) << false;
    // A horizontal mirror on a sheet keeps the letter T and lands at -1000 + 7200 = 6200.
    QTest::newRow("sheet T h") << true << "T" << true << "T" << QPoint(6200, 2000) << false;
    QTest::newRow("sheet B v") << true << "B" << false << "T" << QPoint(1000, -2000) << false;
    // Likewise vertically: -2000 + 7200 = 5200.
    QTest::newRow("sheet L v") << true << "L" << false << "L" << QPoint(1000, 5200) << false;
    // On a board the mirrors keep the letter and set textmirror instead; on a sheet textmirror
    // stays false.
    QTest::newRow("board R h") << false << "R" << true << "R" << QPoint(-1000, 2000) << true;
    QTest::newRow("board T v") << false << "T" << false << "T" << QPoint(1000, -2000) << true;
  }

  void text_mirror()
  {
    QFETCH(bool, schematic);
    QFETCH(QString, start);
    QFETCH(bool, horizontal);
    QFETCH(QString, letter);
    QFETCH(QPoint, point);
    QFETCH(bool, textmirror);
    view_fixture f(schematic);
    myObject t(type_value);
    t.text_height = 10;
    t.point1 = QPoint(1000, 2000);
    t.textposition = start[0].toLatin1();
    t.mirror(0, 0, horizontal);
    QCOMPARE(QString(QChar(t.textposition)), letter);
    QCOMPARE(t.point1, point);
    QCOMPARE(t.textmirror, textmirror);
  }

  void label_offset_data()
  {
    QTest::addColumn<bool>("schematic");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<QPoint>("offset");
    // The vector (3, 5) turned by each letter.
    QTest::newRow("sheet R") << true << "R" << false << QPoint(3, 5);
    QTest::newRow("sheet T") << true << "T" << false << QPoint(5, -3);
    // On a sheet L gives the same vector as R, and B the same as T.
    QTest::newRow("sheet L") << true << "L" << false << QPoint(3, 5);
    QTest::newRow("sheet B") << true << "B" << false << QPoint(5, -3);
    QTest::newRow("board R") << false << "R" << false << QPoint(3, 5);
    QTest::newRow("board T") << false << "T" << false << QPoint(5, -3);
    // On a board L negates the R vector and B negates the T vector; mirroring then negates x, for
    // example (3,5) becomes (-3,5).
    QTest::newRow("board L") << false << "L" << false << QPoint(-3, -5);
    QTest::newRow("board B") << false << "B" << false << QPoint(-5, 3);
    QTest::newRow("board R mirrored") << false << "R" << true << QPoint(-3, 5);
    QTest::newRow("board L mirrored") << false << "L" << true << QPoint(3, -5);
    QTest::newRow("board T mirrored") << false << "T" << true << QPoint(-5, -3);
    QTest::newRow("board B mirrored") << false << "B" << true << QPoint(5, 3);
  }

  void label_offset()
  {
    QFETCH(bool, schematic);
    QFETCH(QString, letter);
    QFETCH(bool, mirrored);
    QFETCH(QPoint, offset);
    view_fixture f(schematic);
    myObject t(type_text);
    t.textposition = letter[0].toLatin1();
    t.textmirror = mirrored;
    QCOMPARE(t.label_offset(3, 5), offset);
  }

  void text_bounds_and_anchor_data()
  {
    QTest::addColumn<bool>("schematic");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QPoint>("anchor");
    // "A" of height 10 is 3600 wide and 6000 tall; at (1000, 1000).
    QTest::newRow("sheet R") << true << "R" << QPoint(1000, 1000);
    // The anchor moves by 3601 units, not by the plain 3600 width.
    QTest::newRow("sheet L moves left by the width") << true << "L" << QPoint(1000 - 3601, 1000);
    QTest::newRow("sheet B moves down by the height") << true << "B" << QPoint(1000, 1000 + 3601);
    QTest::newRow("board L stays") << false << "L" << QPoint(1000, 1000);
  }

  void text_bounds_and_anchor()
  {
    QFETCH(bool, schematic);
    QFETCH(QString, letter);
    QFETCH(QPoint, anchor);
    view_fixture f(schematic);
    myObject t(type_text);
    t.text = "A";
    t.text_height = 10;
    t.textposition = letter[0].toLatin1();
    t.point1 = QPoint(1000, 1000);
    t.update_geometry();
    QCOMPARE(t.text_anchor, anchor);
    const QRect r = t.text_bounds("A");
    // The bounds are the text rectangle of "A" grown by 540 on each side and placed at the anchor.
    QCOMPARE(t.bounds, r.adjusted(-540, -540, 540, 540).translated(anchor));
  }

  void empty_text_and_part_letter()
  {
    view_fixture f(true);
    myObject t(type_text);
    t.text_height = 10;
    t.textposition = 'R';
    t.bounds = QRect(1, 2, 3, 4);
    t.update_geometry();
    // Empty text clears bounds set earlier.
    QVERIFY(t.bounds.isNull());

    myComponent c;
    c.name = "U7";
    c.value = "74HC00";
    c.partcount = 2;
    // With two parts, the ident shows part 2 as "U7B". Once partcount is back to 1, the name
    // stands alone.
    c.part = 2;
    myObject ident(type_ident);
    ident.text_height = 10;
    ident.textposition = 'R';
    c.add_object(&ident);
    ident.update_geometry();
    QCOMPARE(ident.text, QString("U7B"));
    QCOMPARE(c.bounds, ident.bounds);
    c.partcount = 1;
    ident.update_geometry();
    QCOMPARE(ident.text, QString("U7"));
    c.objects.clear();
  }

  void ident_without_owner_takes_library_component()
  {
    // Set before the fixture; an ident with no owner in a symbol file then shows "U***", and a
    // value shows "Value".
    file_type = file_symbol;
    view_fixture f(true);
    myObject ident(type_ident);
    ident.text_height = 10;
    ident.textposition = 'R';
    ident.update_geometry();
    QCOMPARE(ident.text, QString("U***"));
    myObject value(type_value);
    value.update_geometry();
    QCOMPARE(value.text, QString("Value"));
  }

  void ellipse_points_data()
  {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("count");
    QTest::newRow("10000 round") << 10000 << 10000 << 36;
    QTest::newRow("20000 stays coarse") << 20000 << 20000 << 36;
    QTest::newRow("25000 round") << 25000 << 25000 << 72;
    // The larger side decides the count: up to 20000 gives 36 points, 25000 to 40000 gives 72, and
    // from 40001 on it gives 180.
    QTest::newRow("tall 40000") << 1000 << 40000 << 72;
    QTest::newRow("50000 round") << 50000 << 50000 << 180;
    QTest::newRow("wide 40001") << 40001 << 1000 << 180;
  }

  void ellipse_points()
  {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, count);
    node_data node;
    node.point = QPoint(5000, -3000);
    myObject pad(type_pad);
    pad.node1 = &node;
    pad.width = width;
    pad.height = height;
    QPolygon out;
    // One point is placed first, yet the result holds exactly count points, so ellipse_points
    // replaces what the polygon held.
    out << QPoint(1, 1);
    pad.ellipse_points(out);
    QCOMPARE(out.size(), count);
    // A pad's ellipse is centred on its node, and the first point lies at angle 0, half the width
    // to the right.
    QCOMPARE(out.first(), QPoint(5000 + width / 2, -3000));
    // Clockwise on screen: the second point lies below the first.
    QVERIFY(out[1].y() > out[0].y());
  }

  void ellipse_centre_from_corner()
  {
    myObject e(type_ellipse);
    e.point1 = QPoint(-1000, 1000);
    e.width = 4001;
    e.height = 2001;
    QPolygon out;
    e.ellipse_points(out);
    QCOMPARE(out.size(), 36);
    // Here point1 is a corner: the centre is (-1000 + 4001/2, 1000 + 2001/2) = (1000, 2000) with
    // integer halves, and angle 0 adds the 2000 radius.
    QCOMPARE(out[0], QPoint(-1000 + 2000 + 2000, 1000 + 1000));
    // At 90 degrees the single-precision cosine is a hair below zero.
    QCOMPARE(out[9].y(), 3000);
    QVERIFY(qAbs(out[9].x() - 1000) <= 1);
  }

  void on_layers_data()
  {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("layer");
    QTest::addColumn<int>("layerto");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("result");
    // A pad or via spanning layer to layerto meets a range if the two overlap; via 8..8 meets
    // 7..8.
    QTest::newRow("bottom via meets copper") << int(type_via) << 8 << 8 << 7 << 8 << true;
    QTest::newRow("silk track misses copper") << int(type_wire) << 5 << 5 << 7 << 8 << false;
    QTest::newRow("through pad meets top") << int(type_pad) << 7 << 8 << 7 << 7 << true;
    QTest::newRow("top pad misses bottom") << int(type_pad) << 7 << 7 << 8 << 8 << false;
    // A pin reports true even for a range far from its layer.
    QTest::newRow("pin passes anything") << int(type_pin) << 2 << 2 << 11 << 12 << true;
    QTest::newRow("bottom track, range below") << int(type_wire) << 8 << 8 << 3 << 7 << false;
  }

  void on_layers()
  {
    QFETCH(int, type);
    QFETCH(int, layer);
    QFETCH(int, layerto);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, result);
    myObject o{quint8(type)};
    o.layer = quint8(layer);
    o.layerto = quint8(layerto);
    QCOMPARE(o.on_layers(qint8(first), qint8(last)), result);
  }

  void is_visible_follows_layer_flags()
  {
    view_fixture f(false);
    myObject pad(type_pad);
    pad.layer = 7;
    pad.layerto = 8;
    QVERIFY(pad.is_visible());
    f.view.layer_visible[7] = false;
    // A pad spanning layers 7 and 8 stays visible while either layer is visible.
    QVERIFY(pad.is_visible());
    f.view.layer_visible[8] = false;
    QVERIFY(!pad.is_visible());
  }

  void port_bounds_cover_outline_data()
  {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("shape");
    QTest::newRow("T general") << "T" << int(port_general);
    QTest::newRow("R input") << "R" << int(port_input);
    QTest::newRow("L output") << "L" << int(port_output);
    QTest::newRow("B both") << "B" << int(port_bidirectional);
  }

  void port_bounds_cover_outline()
  {
    QFETCH(QString, letter);
    QFETCH(int, shape);
    view_fixture f(true);
    myObject* port = f.add(type_port, layer_normal, f.node(100000, 50000));
    port->text = "AA";
    port->text_height = 10;
    port->shape = quint8(shape);
    port->textposition = letter[0].toLatin1();
    port->update_geometry();
    // far is the width of "AA" (2 × 3600) plus 12500, measured from the node along the text
    // direction.
    const int far = 2 * 3600 + 12500;
    const bool vertical = letter == "T" || letter == "B";
    const int sign = (letter == "T" || letter == "L") ? -1 : 1;
    // T and L point towards negative y or x, and B and R towards positive.
    const QPoint tip =
        QPoint(100000, 50000) + (vertical ? QPoint(0, sign * far) : QPoint(sign * far, 0));
    QVERIFY(port->bounds.contains(tip));
    const QPoint side = vertical ? QPoint(5000, 0) : QPoint(0, 5000);
    const QPoint near_point =
        QPoint(100000, 50000) + (vertical ? QPoint(0, sign * 7500) : QPoint(sign * 7500, 0));
    QVERIFY(port->bounds.contains(near_point + side));
    QVERIFY(port->bounds.contains(near_point - side));
    // One unit beyond the 5000 half-width at 7500 from the node lies outside the bounds; side/5000
    // is that unit step.
    QVERIFY(!port->bounds.contains(near_point + side + side / 5000));
  }

  void power_symbol_boxes_data()
  {
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QRect>("box");
    // Boxes use inclusive corners, so a right or bottom of 999 gives an edge 1000 units past the
    // origin.
    QTest::newRow("plus R") << 0 << "R" << QRect(QPoint(-6000, -6500), QPoint(6000, 999));
    QTest::newRow("earth T") << 2 << "T" << QRect(QPoint(-6500, -8000), QPoint(999, 6000));
    QTest::newRow("chassis B") << 3 << "B" << QRect(QPoint(-1000, -2000), QPoint(7000, 2000));
    QTest::newRow("bar L") << 4 << "L" << QRect(QPoint(-5000, -1000), QPoint(5000, 5000));
  }

  void power_symbol_boxes()
  {
    QFETCH(int, shape);
    QFETCH(QString, letter);
    QFETCH(QRect, box);
    view_fixture f(true);
    myObject* p = f.add(type_power, layer_normal, f.node(0, 0));
    p->shape = quint8(shape);
    p->textposition = letter[0].toLatin1();
    p->update_geometry();
    QCOMPARE(p->bounds, box);
  }

  void pin_box_and_labels()
  {
    view_fixture f(true);
    myComponent c;
    myObject* pin = f.add(type_pin, layer_normal, f.node(0, 0));
    pin->shape = pin_line;
    pin->textposition = 'R';
    pin->text_height = 8;
    pin->number = 1;
    c.add_object(pin);
    c.pinnumbervisible = false;
    c.pinnamevisible = false;
    pin->update_geometry();
    // With both labels hidden, a plain pin pointing R spans x from -1000 to 19999 and y ±1000.
    QCOMPARE(pin->bounds, QRect(QPoint(-1000, -1000), QPoint(19999, 999)));
    pin->shape = pin_clock;
    pin->update_geometry();
    // The clock shape widens the box to ±4000 vertically and out to 23999.
    QCOMPARE(pin->bounds, QRect(QPoint(-1000, -4000), QPoint(23999, 3999)));
    pin->textposition = 'T';
    pin->shape = pin_dot;
    pin->update_geometry();
    // Pointing T with a dot, the box runs up to -20000 and is ±2500 wide.
    QCOMPARE(pin->bounds, QRect(QPoint(-2500, -20000), QPoint(2499, 999)));

    c.pinnumbervisible = true;
    c.pinnamevisible = true;
    pin->text = "A";
    pin->textposition = 'L';
    pin->update_geometry();
    // Pointing L, the number is placed left by the width of "?", and the name left by the width of
    // its text plus 25000.
    QCOMPARE(pin->number_anchor, QPoint(-pin->text_width("?"), -2000));
    QCOMPARE(pin->text_anchor, QPoint(-pin->text_width("A") - 25000, 2500));
    c.objects.clear();
  }

  void partpin_outside_symbol_file_has_no_bounds()
  {
    file_type = file_project;
    view_fixture f(true);
    myObject pp(type_partpin);
    pp.shape = pin_line;
    pp.textposition = 'R';
    pp.update_geometry();
    // A partpin in a project file gets null bounds.
    QVERIFY(pp.bounds.isNull());
  }

  void selection_list_of_free_objects()
  {
    view_fixture f(false);
    myObject* o = f.add(type_polyline);
    o->set_selected(true);
    // A free object selected twice is listed once, and deselecting removes it.
    o->set_selected(true);
    QCOMPARE(f.view.selected_objects.size(), 1);
    o->set_selected(false);
    QVERIFY(f.view.selected_objects.isEmpty());

    myComponent c;
    myObject* owned = f.add(type_polyline);
    c.add_object(owned);
    owned->set_selected(true);
    QVERIFY(owned->selected);
    // An object owned by a component is marked selected but not listed in selected_objects.
    QVERIFY(f.view.selected_objects.isEmpty());
    c.objects.clear();
  }
};

QTEST_MAIN(test_my_object)
#include "test_my_object.moc"
