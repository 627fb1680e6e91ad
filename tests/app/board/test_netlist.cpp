/*
 * Checks build_netlist and the not-connected report on projects made by test_project from a short
 * text of pins, wires, ports, power symbols and ungated pins, with "|" between sheets. The row
 * tests compare netlist_rows() with a name=net string. Other tests look up nets by name, read the
 * nets written to sheet nodes, and follow component counterparts to footprint pads. The report
 * tests script an Ok answer and read the single prompt that documents_report shows.
 */
#include <QtTest>

#include "../../support/window_fixture.h"
#include "app/prompt.h"
#include "board_fixture.h"
#include "sheet_fixture.h"

class test_netlist : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  // In rows, each entry is a row name and its net number, in table order.
  void rows_data()
  {
    QTest::addColumn<QString>("sheets");
    QTest::addColumn<QString>("rows");
    QTest::newRow("a pin with no wire is a net of its own") << "R1.1=a R1.2=b"
                                                            << "R1.1=1 R1.2=2";
    QTest::newRow("a group without rows still takes a net") << "a-b R1.1=c"
                                                            << "R1.1=2";
    QTest::newRow("a wire joins a pin and a port") << "R1.1=a >IN=b a-b"
                                                   << "R1.1=1 IN=1";
    QTest::newRow("same-named ports on two sheets share a net")
        << "R1.1=a >A=b a-b | R2.1=a >A=b a-b"
        << "R1.1=1 A=1 R2.1=1 A=1";
    // Port B joins A on the first sheet and R1.1 on the second, so every row ends under net 1 and
    // the name A.
    QTest::newRow("the earlier name spreads to other sheets") << ">A=a >B=b a-b | >B=a R1.1=b a-b"
                                                              << "A=1 A=1 A=1 R1.1=1";
    QTest::newRow("a later name can win: GND collected first") << ">GND=a | >AGND=a >GND=b a-b"
                                                               << "AGND=1 AGND=1 AGND=1";
    QTest::newRow("a later name can win: AGND collected first") << ">GND=a | >GND=a >AGND=b a-b"
                                                                << "GND=1 GND=1 GND=1";
    // The bracket pairs numbers with names: 3 with VCC and 4 with GND. U1.3 then shares net 2 with
    // the VCC power symbol.
    QTest::newRow("ungated pins in pairs join their power nets")
        << "U1.1=a U1[3;VCC;4;GND] ^VCC=b"
        << "U1.1=1 VCC=2 U1.3:VCC=2 U1.4:GND=4";
    // 4 has no name after it, so only U1.3:VCC becomes a row.
    QTest::newRow("a trailing ungated number is dropped") << "U1[3;VCC;4]"
                                                          << "U1.3:VCC=1";
    QTest::newRow("ungated rows come once per placed part")
        << "U1.1=a U1[7;GND] | U1.2=a U1[7;GND]"
        << "U1.1=1 U1.2=2 U1.7:GND=3 U1.7:GND=3";
    QTest::newRow("a power symbol names its net like a port") << "R1.2=a ^GND=b a-b | >GND=a"
                                                              << "R1.2=1 GND=1 GND=1";
  }

  void rows()
  {
    QFETCH(QString, sheets);
    QFETCH(QString, rows);
    window_fixture w;
    test_project project(sheets);
    w.window->build_netlist();
    QCOMPARE(netlist_rows(), rows);
  }

  // Whichever name the merge leaves, a plane finds its net by the name it was drawn with;
  // an empty name matches nothing, not the pins' empty names.
  void plane_names_find_their_net_in_either_order_data()
  {
    QTest::addColumn<QString>("sheets");
    QTest::newRow("GND first") << ">GND=a | >AGND=a >GND=b a-b R1.1=c";
    QTest::newRow("AGND first") << ">GND=a | >GND=a >AGND=b a-b R1.1=c";
  }

  // netlist_net_of gives 0 when no name matches, and it reports found as false for both the empty
  // name and VCC.
  void plane_names_find_their_net_in_either_order()
  {
    QFETCH(QString, sheets);
    window_fixture w;
    test_project project(sheets);
    w.window->build_netlist();
    bool found = false;
    QCOMPARE(netlist_net_of("GND", &found), 1);
    QVERIFY(found);
    QCOMPARE(netlist_net_of("AGND"), 1);
    QCOMPARE(netlist_net_of("", &found), 0);
    QVERIFY(!found);
    QCOMPARE(netlist_net_of("VCC", &found), 0);
    QVERIFY(!found);
  }

  // The 7 written into the first node is replaced by its group's net 1; the second sheet's node
  // takes net 3.
  void sheet_nodes_take_their_group_nets()
  {
    window_fixture w;
    test_project project("a-b R1.1=c | R2.1=a");
    project.sheets[0].view.nodes[0]->net = 7;
    w.window->build_netlist();
    QCOMPARE(nets_of(project.sheets[0].view.nodes), QString("1 1 2"));
    QCOMPARE(nets_of(project.sheets[1].view.nodes), QString("3"));
  }

  // The project is destroyed at the closing brace, so the second build runs over nothing and must
  // empty the table.
  void an_empty_project_empties_the_table()
  {
    window_fixture w;
    {
      test_project project("R1.1=a");
      w.window->build_netlist();
      QCOMPARE(netlist_table.size(), 1);
    }
    w.window->build_netlist();
    QVERIFY(netlist_table.isEmpty());
  }

  // The last pad of the number wins; an ungated number is read as an integer.
  void rows_name_the_footprint_pads()
  {
    // R1 has pads numbered 1, 2 and 2. Its row for pin 2 must point at the later pad, at x=10000.
    // U1's ungated "03" must match the chip's pad 3.
    window_fixture w;
    test_board board;
    test_project project("R1.1=a R1.2=b R2.1=c U1[03;VCC]");
    auto numbered_pad = [&](myComponent* footprint, int number, int x) {
      myObject* p =
          board.pad(x, 0, 1000, 1000, pad_round, layer_copper_top, layer_copper_top, 0, footprint);
      p->number = number;
      return p;
    };
    myComponent* resistor = board.footprint(true);
    myObject* one = numbered_pad(resistor, 1, 0);
    numbered_pad(resistor, 2, 5000);
    myObject* last_two = numbered_pad(resistor, 2, 10000);
    myComponent* chip = board.footprint(true);
    myObject* three = numbered_pad(chip, 3, 20000);
    project.component(0, "R1")->counterpart = resistor;
    project.component(0, "U1")->counterpart = chip;
    w.window->build_netlist();
    QCOMPARE(netlist_table[0].pad, one);
    QCOMPARE(netlist_table[1].pad, last_two);
    QCOMPARE(netlist_table[2].pad, nullptr); // R2 has no footprint
    QCOMPARE(netlist_table[3].pad, three);

    // Without a board the links may point at freed footprints: they are not followed.
    board_view = nullptr;
    w.window->build_netlist();
    for (const netlist_entry& row : netlist_table)
      QCOMPARE(row.pad, nullptr);
  }

  void report_data()
  {
    QTest::addColumn<QString>("sheets");
    QTest::addColumn<QString>("message");
    QTest::newRow("every pin wired") << "R1.1=a R2.1=b a-b R1.2=c R2.2=d c-d"
                                     << "All pins connected.";
    QTest::newRow("a port or power symbol alone does not connect")
        << "R1.1=a >IN=b a-b R1.2=c ^GND=d c-d | >IN=a"
        << "Not connected pins:\nR1 (1,2)\n";
    QTest::newRow("two pins of one component connect") << "R1.1=a R1.2=b a-b"
                                                       << "All pins connected.";
    QTest::newRow("idents sort as text") << "U2.1=a U10.1=b R1.1=c"
                                         << "Not connected pins:\nR1 (1)\nU10 (1)\nU2 (1)\n";
    QTest::newRow("an ungated pin joins another component by name") << "U1[7;GND] R1.1=a ^GND=b a-b"
                                                                    << "All pins connected.";
    QTest::newRow("an ungated pin next to a power symbol only")
        << "U1.1=a R1.1=b a-b U1[7;GND] ^GND=c"
        << "Not connected pins:\nU1 (7)\n";
    // The two parts' rows of one ungated pin are the same pin of the same chip.
    QTest::newRow("a chip's own ungated twin does not connect")
        << "U1.1=a R1.1=b a-b U1[14;VCC] | U1.2=a R2.1=b a-b U1[14;VCC]"
        << "Not connected pins:\nU1 (14)\n";
    QTest::newRow("the largest pin number") << "R1.9999=a R1.1=b"
                                            << "Not connected pins:\nR1 (1,9999)\n";
  }

  // One prompt must appear, titled "Report NC", and its text must be "Sheet" and a blank line
  // followed by the message.
  void report()
  {
    QFETCH(QString, sheets);
    QFETCH(QString, message);
    window_fixture w;
    test_project project(sheets);
    const document_switch sheet(&project.sheets[0].view, &project.sheets[0].scene);
    prompt_script_answer(int(QMessageBox::Ok));
    w.window->documents_report();
    QCOMPARE(prompt_script_log().size(), 1);
    QCOMPARE(prompt_script_log()[0].title, QString("Report NC"));
    QCOMPARE(prompt_script_log()[0].text, "Sheet\n\n" + message);
  }

  // A part-pin of a gate this part does not show is left to the sheet that shows the gate;
  // a pin number far beyond any loop's reach costs nothing.
  void report_walks_only_the_numbers_present()
  {
    // A part-pin numbered 5 is placed on U1, and R1's last object gets number 2147483647. The
    // report must list only R1 with that number, and U1's pin 5 must not appear.
    window_fixture w;
    test_project project("U1.1=a R1.1=b a-b R1.2=c");
    myComponent* chip = project.component(0, "U1");
    auto* part_pin = new myObject(type_partpin);
    part_pin->number = 5;
    record_builder(project.sheets[0].view).place(part_pin, chip);
    project.component(0, "R1")->objects.last()->number = 2147483647;
    const document_switch sheet(&project.sheets[0].view, &project.sheets[0].scene);
    prompt_script_answer(int(QMessageBox::Ok));
    w.window->documents_report();
    QCOMPARE(prompt_script_log()[0].text,
             QString("Sheet\n\nNot connected pins:\nR1 (2147483647)\n"));
  }
};

QTEST_MAIN(test_netlist)
#include "test_netlist.moc"
