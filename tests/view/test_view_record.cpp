/*
 * Checks what constructing a myGraphicsView sets up for each kind of document, that a board view
 * resets the global design rules while a sheet view leaves them alone, that new_node hands back a
 * node the caller still has to register, and that clear_lists and the view's destruction leave
 * scene objects in place. Tests write globals such as file_type directly before building a view,
 * so each one starts from test_reset and ends with test_done.
 */
#include <QLabel>
#include <QtTest>

#include "data/design_rules.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "test_support.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

class test_view_record : public QObject {
  Q_OBJECT

private slots:
  // Runs before every test function; the tests below write globals such as file_type and the
  // design rules and rely on starting from test_reset.
  void init() { test_reset(); }
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  // One row per document kind: the schematic flag passed to the view, the file_type global, the
  // layer the view should start on, and whether a library component is expected. In these rows
  // sheets start on layer_normal and boards on layer_copper_top, and only symbol and footprint
  // files expect a library component.
  void construction_by_kind_data()
  {
    QTest::addColumn<bool>("schematic");
    QTest::addColumn<int>("file");
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("library");
    QTest::newRow("project sheet") << true << int(file_project) << int(layer_normal) << false;
    QTest::newRow("project board") << false << int(file_project) << int(layer_copper_top) << false;
    QTest::newRow("symbol file") << true << int(file_symbol) << int(layer_normal) << true;
    QTest::newRow("footprint file")
        << false << int(file_footprint) << int(layer_copper_top) << true;
  }
  void construction_by_kind()
  {
    QFETCH(bool, schematic);
    QFETCH(int, file);
    QFETCH(int, layer);
    QFETCH(bool, library);
    // file_type has to be set before the view is built, because the rows expect library_component
    // to follow it.
    file_type = quint8(file);
    // Non-default values, so the checks at the end show that the constructor resets both globals.
    drag_offset = QPoint(3, 4);
    dynamic_ratsnest_on = true;
    myGraphicsScene scene;
    myGraphicsView view(&scene, nullptr, schematic, "Doc");
    QCOMPARE(view.name, QString("Doc"));
    QCOMPARE(view.is_schematic, schematic);
    QCOMPARE(int(view.active_layer), layer);
    QCOMPARE(view.pagewidth, 1169289);
    QCOMPARE(view.pageheight, 826770);
    QCOMPARE(view.scene, &scene);
    QCOMPARE(int(view.tool), int(tool_select));
    QVERIFY(view.planes_stale && view.ratsnest_dirty && !view.selection_dirty);
    QVERIFY(!view.is_preview);
    for (int i = 0; i < layer_count; ++i)
      QVERIFY(view.layer_visible[i] && view.layer_printable[i] && !view.layer_gerber[i]);
    QCOMPARE(drag_offset, QPoint(0, 0));
    QVERIFY(!dynamic_ratsnest_on);
    QCOMPARE(view.sceneRect(), QRectF(-2000000, -2000000, 4000000, 4000000));
    QVERIFY(view.hasMouseTracking());
    QCOMPARE(view.probe_wire->type, quint8(type_wire));
    QVERIFY(!view.ruler_label->isVisible());
    // library_component exists only for symbol and footprint files, filled with placeholder alias,
    // name and value.
    QCOMPARE(view.library_component != nullptr, library);
    if (library) {
      QCOMPARE(view.library_component->alias, QString("U"));
      QCOMPARE(view.library_component->name, QString("U***"));
      QCOMPARE(view.library_component->value, QString("Value"));
    }
    // Only schematic views get the title-block texts; board views leave title_text null.
    QCOMPARE(view.title_text != nullptr, schematic);
    if (schematic) {
      QCOMPARE(view.organization_text->text, QString("Organization"));
      QCOMPARE(view.title_text->text, QString("Title"));
      QCOMPARE(view.docnum_text->text, QString("Doc. Num."));
      QCOMPARE(view.rev_text->text, QString("Rev."));
      QVERIFY(view.page_text->text.isEmpty() && view.date_text->text.isEmpty());
      QCOMPARE(view.page_text->layer, quint8(layer_frame));
      QCOMPARE(int(view.page_text->text_height), 10);
      QCOMPARE(view.page_text->textposition, 'R');
    }
  }

  void a_new_board_restores_the_design_rules()
  {
    // Values other than the defaults, so the checks can tell a reset from an untouched global.
    clearance_line_to_line = clearance_line_to_via = clearance_via_to_via = 123;
    insulation_line_to_line = insulation_line_to_via = insulation_via_to_via = 456;
    realtime_drc = check_low_insulation = false;
    file_type = file_project;
    myGraphicsScene sheet_scene;
    // Building a sheet view must leave the design rules exactly as they were set above.
    myGraphicsView sheet(&sheet_scene, nullptr, true, "Sheet");
    QCOMPARE(clearance_line_to_line, 123);
    QVERIFY(!realtime_drc);
    myGraphicsScene board_scene;
    myGraphicsView board(&board_scene, nullptr, false, "Board");
    // Building a board view puts all six clearance and insulation rules back to 5000 and turns
    // both checks on.
    for (const int v : {clearance_line_to_line, clearance_line_to_via, clearance_via_to_via,
                        insulation_line_to_line, insulation_line_to_via, insulation_via_to_via})
      QCOMPARE(v, 5000);
    QVERIFY(realtime_drc && check_low_insulation);
  }

  void new_node_starts_empty()
  {
    file_type = file_project;
    myGraphicsScene scene;
    myGraphicsView view(&scene, nullptr, false, "Board");
    // new_node returns a zeroed node without adding it to nodes; the caller appends it, as the
    // next test does.
    node_data* n = view.new_node();
    QCOMPARE(n->point, QPoint(0, 0));
    QCOMPARE(n->net, 0);
    QVERIFY(!n->owner && n->wires.isEmpty() && !n->moving && !n->mark && !n->copy);
    QVERIFY(!view.nodes.contains(n));
  }

  // The sanitizer build checks that nothing is used after release and nothing leaks.
  void destroying_a_view_leaves_the_scene_objects()
  {
    file_type = file_project;
    myGraphicsScene scene;
    // The body belongs to the scene and is also added to a component, so two owners see the same
    // object.
    myObject* body = new myObject(type_rectangle);
    body->text = "kept";
    scene.add_object(body);
    {
      myGraphicsView view(&scene, nullptr, true, "Sheet");
      myComponent* symbol = new myComponent;
      symbol->add_object(body);
      view.components << symbol;
      view.selected_components << symbol;
      node_data* n = view.new_node();
      view.nodes << n;
      // clear_lists empties the three lists only; the node and the component stay allocated, which
      // is why n can still be written below.
      view.clear_lists();
      QVERIFY(view.components.isEmpty() && view.nodes.isEmpty());
      QVERIFY(view.selected_components.isEmpty());
      // Cleared, not deleted: an undo command may still hold the node.
      n->point = QPoint(1, 2);
      // A component added after clearing is left for the view's destruction to release.
      view.components << new myComponent;
    }
    // The shared body survives both the clearing and the view's destruction.
    QCOMPARE(scene.objects.size(), 1);
    QCOMPARE(scene.objects.first()->text, QString("kept"));
  }
};

QTEST_MAIN(test_view_record)
#include "test_view_record.moc"
