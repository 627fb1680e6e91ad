/*
 * Qt Test cases for the pad and via row panel, each built inside a host widget that owns it
 * through its layout. A test puts the panel's widgets in some state, by combo index, typed text or
 * the panel's setters, then calls read_values and checks the public fields it fills: span, drill,
 * shape, width and height. Data-driven rows feed the span cases, and init and cleanup call the
 * shared test_reset and test_done around every slot.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "data/my_object.h"
#include "dialogs/rows/layout_length.h"
#include "dialogs/rows/layout_pad_via.h"
#include "test_support.h"

// The pad and via panel: span choices, drill enabling and what read_values gives back.
class test_layout_pad_via : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { test_done(); }
  void init() { test_reset(); }
  void pad_spans_data();
  void pad_spans();
  void switching_to_one_side_keeps_the_drill();
  void via_keeps_its_span_data();
  void via_keeps_its_span();
  void setters_only_show_values();
  void typed_sizes_are_clamped();
};

namespace {

struct panel_host {
  QWidget widget;
  layout_pad_via* panel;

  // Builds a panel with shape pad_rect, width 6000, height 4000 and the given drill, narrowing the
  // span to char; setLayout hands the panel to the widget, so it is deleted with the host and
  // panel stays valid only as long as h.
  panel_host(bool pad, int from, int to, int drill = 3000)
      : panel(new layout_pad_via(pad, pad_rect, 6000, 4000, char(from), char(to), drill))
  {
    widget.setLayout(panel);
  }
};

} // namespace

void test_layout_pad_via::pad_spans_data()
{
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("to");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("last");
  QTest::newRow("through") << 7 << 8 << "Through" << 7 << 8;
  QTest::newRow("top") << 7 << 7 << "Top Copper" << 7 << 7;
  QTest::newRow("bottom") << 8 << 8 << "Bottom Copper" << 8 << 8;
  // A one-sided span on neither 7 nor 8 is shown as Bottom Copper and read back as 8..8, not as
  // the layers it was built with.
  QTest::newRow("other equal span") << 5 << 5 << "Bottom Copper" << 8 << 8;
}

void test_layout_pad_via::pad_spans()
{
  QFETCH(int, from);
  QFETCH(int, to);
  QFETCH(QString, entry);
  QFETCH(int, first);
  QFETCH(int, last);
  panel_host h(true, from, to);
  layout_pad_via* p = h.panel;
  QCOMPARE(p->type_combo->currentText(), entry);
  QCOMPARE(p->shape_combo->currentIndex(), int(pad_rect));
  // The drill entry and its unit label follow the span kind, while the drill caption stays enabled
  // in every case.
  const bool through = entry == "Through";
  QCOMPARE(p->drill_editor->edit->isEnabled(), through);
  QCOMPARE(p->drill_editor->unit_label->isEnabled(), through);
  QVERIFY(p->drill_label->isEnabled());
  // Typing "2" changes the drill only where the entry is enabled: the through row reads back 7874,
  // the one-sided rows keep the built 3000.
  p->drill_editor->edit->setText("2");
  p->read_values();
  QCOMPARE(int(p->first_layer), first);
  QCOMPARE(int(p->last_layer), last);
  QCOMPARE(p->drill, through ? 7874 : 3000);
  QCOMPARE(int(p->shape), int(pad_rect));
  QCOMPARE(p->width, 6000);
  QCOMPARE(p->height, 4000);
}

void test_layout_pad_via::switching_to_one_side_keeps_the_drill()
{
  panel_host h(true, 7, 8);
  layout_pad_via* p = h.panel;
  // Index 1 is the one-sided choice; with the span 7..8 it reads back as 7..7, and text typed into
  // the greyed drill entry is not taken.
  p->type_combo->setCurrentIndex(1);
  QVERIFY(!p->drill_editor->edit->isEnabled());
  p->drill_editor->edit->setText("1");
  p->shape_combo->setCurrentIndex(pad_rounded_rect);
  p->read_values();
  QCOMPARE(int(p->first_layer), 7);
  QCOMPARE(int(p->last_layer), 7);
  QCOMPARE(p->drill, 3000);
  QCOMPARE(int(p->shape), int(pad_rounded_rect));
  // Going back to index 0 re-enables the entry, and the "1" typed while it was greyed is now read,
  // giving 3937.
  p->type_combo->setCurrentIndex(0);
  QVERIFY(p->drill_editor->edit->isEnabled());
  p->read_values();
  QCOMPARE(p->drill, 3937);
}

void test_layout_pad_via::via_keeps_its_span_data()
{
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("to");
  QTest::newRow("through") << 7 << 8;
  QTest::newRow("top") << 7 << 7;
  QTest::newRow("bottom") << 8 << 8;
}

void test_layout_pad_via::via_keeps_its_span()
{
  QFETCH(int, from);
  QFETCH(int, to);
  panel_host h(false, from, to);
  layout_pad_via* p = h.panel;
  // isVisible is only true for a shown widget, so the host is shown before the hidden type combo
  // is checked.
  h.widget.show();
  // A via panel builds no shape combo, height entry or height caption at all, so these pointers
  // are null.
  QVERIFY(!p->shape_combo && !p->height_editor && !p->height_label);
  QVERIFY(!p->type_combo->isVisible());
  QCOMPARE(p->width_label->text(), QString("diameter:"));
  QCOMPARE(p->drill_editor->edit->isEnabled(), from != to);
  p->read_values();
  // With no height entry the via reads back shape 0 and a height equal to its diameter, 6000.
  QCOMPARE(int(p->shape), 0);
  QCOMPARE(p->width, 6000);
  QCOMPARE(p->height, 6000);
  QCOMPARE(int(p->first_layer), from);
  QCOMPARE(int(p->last_layer), to);
  QCOMPARE(p->drill, 3000);
}

void test_layout_pad_via::setters_only_show_values()
{
  panel_host h(true, 7, 8);
  layout_pad_via* p = h.panel;
  // The setters change only what the entries show; the public fields keep the built values until
  // read_values runs.
  p->set_width(5511);
  p->set_height(1499);
  p->set_drill(999);
  p->set_shape(pad_round);
  QCOMPARE(p->width, 6000);
  // set_layer_span picks the combo entry for the span and re-runs the drill enabling, in both
  // directions.
  p->set_layer_span(7, 7);
  QCOMPARE(p->type_combo->currentIndex(), 1);
  QVERIFY(!p->drill_editor->edit->isEnabled());
  p->set_layer_span(7, 8);
  QVERIFY(p->drill_editor->edit->isEnabled());
  p->read_values();
  QCOMPARE(p->width, 5511);
  QCOMPARE(p->height, 1499);
  QCOMPARE(p->drill, 999);
  QCOMPARE(int(p->shape), int(pad_round));
}

void test_layout_pad_via::typed_sizes_are_clamped()
{
  panel_host h(true, 7, 8);
  layout_pad_via* p = h.panel;
  // Out-of-range text marks each entry invalid; read_values still returns values, clamped to
  // 100000 and 1.
  p->width_editor->edit->setText("30");
  p->height_editor->edit->setText("0");
  QVERIFY(!p->width_editor->valid);
  QVERIFY(!p->height_editor->valid);
  p->read_values();
  QCOMPARE(p->width, 100000);
  QCOMPARE(p->height, 1);
}

// QTEST_MAIN supplies main and the application object; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(test_layout_pad_via)
#include "test_layout_pad_via.moc"
