/*
 * Tests the settings table, the layer and colour tables and the paper table from settings_tables,
 * using an INI file in a temporary directory as the application's settings store. init empties the
 * file, then opens it through open_store, which also points the global app_settings at it. It then
 * fills the layer and colour tables, restores factory values and copies them into the globals, so
 * every test starts from factory state. Values move between the table rows and the globals through
 * settings_to_globals and settings_from_globals, and between the rows and the store through
 * settings_save and settings_load. Tests sync the store and reopen it so that they read back what
 * was written to the file.
 */
#include <QPagedPaintDevice>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "data/settings_tables.h"
#include "state/globals.h"
#include "test_support.h"

// The tables as the main window leaves them at start, with an INI file as the settings store.
class test_settings_tables : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  // This owns the QSettings that app_settings points at; cleanup sets app_settings to null before
  // resetting this pointer.
  std::unique_ptr<QSettings> store;

  QString store_path() const { return dir.filePath("settings.ini"); }

  // Replacing the store destroys the previous QSettings, so callers sync first to make the new
  // object read what was written; app_settings is repointed each time.
  void open_store()
  {
    store = std::make_unique<QSettings>(store_path(), QSettings::IniFormat);
    app_settings = store.get();
  }

  // A row's factory value as the row's type, which is how loading and collecting hold it.
  static QVariant factory_as_type(const setting_entry& e)
  {
    QVariant v = e.factory;
    // After the conversion, the expected value passes the same type check that compare_all_rows_to
    // applies to the row itself.
    v.convert(e.type);
    return v;
  }

  // Each row must hold a value of exactly its declared type that equals the expected value at the
  // same index; the row's key names any row that fails.
  static void compare_all_rows_to(const QList<QVariant>& values)
  {
    for (int row = 0; row < settings_count; ++row) {
      const setting_entry& e = settings_table[row];
      QVERIFY2(e.value.userType() == e.type, qPrintable(e.key));
      QVERIFY2(e.value == values[row], qPrintable(e.key));
    }
  }

  static QList<QVariant> factories()
  {
    QList<QVariant> values;
    for (const setting_entry& e : settings_table)
      values.append(factory_as_type(e));
    return values;
  }

  // A linear search by key that returns -1 when no row has the key.
  static int row_of(const QString& key)
  {
    for (int row = 0; row < settings_count; ++row)
      if (settings_table[row].key == key)
        return row;
    return -1;
  }

private slots:
  void init()
  {
    test_reset();
    QVERIFY(dir.isValid());
    QFile::remove(store_path());
    open_store();
    fill_layer_and_colour_tables();
    settings_restore_defaults();
    settings_to_globals();
  }

  void cleanup()
  {
    test_done();
    app_settings = nullptr;
    store.reset();
  }

  // The rows are first filled with junk, so the test shows that loading from an empty store writes
  // the factory value into every row rather than leaving what was there.
  void empty_store_loads_factory_values()
  {
    for (setting_entry& e : settings_table)
      e.value = QVariant(QStringLiteral("junk"));
    settings_load();
    compare_all_rows_to(factories());
  }

  // Every row gets a non-factory value of its type, goes through the file and comes back.
  void store_round_trip()
  {
    QList<QVariant> saved;
    for (int row = 0; row < settings_count; ++row) {
      setting_entry& e = settings_table[row];
      // Colour rows get a colour built from the row index so that each differs; bool rows are
      // flipped and numeric rows are stepped off their factory value. Rows of any other type keep
      // their value.
      switch (e.type) {
      case QMetaType::QColor:
        e.value = QColor(row, 255 - row, 3 * row);
        break;
      case QMetaType::Bool:
        e.value = !e.factory.toBool();
        break;
      case QMetaType::Int:
        e.value = e.factory.toInt() + 1;
        break;
      case QMetaType::Double:
        e.value = e.factory.toDouble() + 0.25;
        break;
      }
      saved.append(e.value);
    }
    // The snap row holds a letter code. A stepped factory letter may be one that loading refuses,
    // as it refuses 'A', so 'N' (78) is used instead.
    settings_table[row_of("PCB_grid_snap")].value = int('N');
    saved[row_of("PCB_grid_snap")] = int('N');
    // Pads and vias take only copper spans: a bottom pad and a top via.
    for (const auto& [key, layer] : {std::pair<const char*, int>{"PCB_pad_layer_from", 8},
                                     std::pair<const char*, int>{"PCB_pad_layer_to", 8},
                                     std::pair<const char*, int>{"PCB_via_layer_from", 7},
                                     std::pair<const char*, int>{"PCB_via_layer_to", 7}}) {
      settings_table[row_of(key)].value = layer;
      saved[row_of(key)] = layer;
    }
    settings_save();
    store->sync();
    // Restoring defaults before loading ensures the compared values come from the file, not from
    // what the rows still held.
    open_store();
    settings_restore_defaults();
    settings_load();
    compare_all_rows_to(saved);
  }

  // INI files give bools back as text, so saving and reloading factory values checks that loading
  // restores each row's type; the two bool rows are also checked directly.
  void factory_bools_load_back_as_bools()
  {
    settings_save();
    store->sync();
    open_store();
    settings_load();
    compare_all_rows_to(factories());
    QCOMPARE(settings_table[row_of("PCB_grid_visible")].value, QVariant(true));
    QCOMPARE(settings_table[row_of("SCH_fill_polygon")].value, QVariant(false));
  }

  // Collecting after init has applied the factory values must reproduce every row, and the tables
  // keep their factory colours; layer 8 is CopperBottom.
  void collecting_after_applying_keeps_every_row()
  {
    settings_from_globals();
    compare_all_rows_to(factories());
    QCOMPARE(colour_table[0].colour, QColor(100, 100, 100));
    QCOMPARE(layer_table[8].colour, QColor(255, 0, 0));
  }

  void values_through_the_variables_data()
  {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::newRow("PCB font height 100") << "PCB_font_height" << 100;
    QTest::newRow("SCH font height 127") << "SCH_font_height" << 127;
    QTest::newRow("pad layer 12") << "PCB_pad_layer_from" << 12;
    QTest::newRow("via layer 12") << "PCB_via_layer_to" << 12;
    QTest::newRow("pad shape 2") << "PCB_pad_shape" << 2;
    QTest::newRow("snap N") << "PCB_grid_snap" << 78;
    QTest::newRow("snap G") << "PCB_grid_snap" << 71;
    QTest::newRow("largest pen width") << "PCB_pen_width_help" << 4000000;
  }

  // A value is set in the row, applied to its global, cleared from the row and collected again,
  // and it must come back unchanged. This includes the 4000000 pen width and the snap letters 'N'
  // (78) and 'G' (71).
  void values_through_the_variables()
  {
    QFETCH(QString, key);
    QFETCH(int, value);
    const int row = row_of(key);
    settings_table[row].value = value;
    settings_to_globals();
    settings_table[row].value = QVariant();
    settings_from_globals();
    QCOMPARE(settings_table[row].value, QVariant(value));
  }

  void snap_mode_is_the_letter()
  {
    // Row 58 is expected to be the snap row; applying 78 gives 'N', and the font height global
    // keeps its factory value of 10.
    settings_table[58].value = 78;
    settings_to_globals();
    QCOMPARE(snap_mode, 'N');
    QCOMPARE(PCB_font_height, qint8(10));
  }

  // Signed 8-bit variables sign-extend, layer bounds zero-extend.
  void collecting_widens_8_bit_variables()
  {
    // Each compared row is expected to hold the variable set here, in the same order. The values
    // -5 and -1 must stay negative, 200 must not wrap to a negative number, and char(-3) must come
    // back as -3.
    PCB_font_height = -5;
    PCB_pad_shape = -1;
    PCB_via_layer_from = 200;
    snap_mode = char(-3);
    settings_from_globals();
    QCOMPARE(settings_table[41].value, QVariant(-5));
    QCOMPARE(settings_table[44].value, QVariant(-1));
    QCOMPARE(settings_table[51].value, QVariant(200));
    QCOMPARE(settings_table[58].value, QVariant(-3));
  }

  // Bad values of a settings store or a project file: what the reader would refuse in a
  // project gets the factory value.
  void bad_values_data()
  {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("bad");
    QTest::addColumn<QVariant>("kept");
    // Each row gives a value to load or apply and what the row must hold afterwards. Out-of-range
    // shapes, layers and font heights fall back to the factory value, as do negative widths, grids
    // that are not positive and finite, unknown snap letters and invalid colours. In-range values,
    // including 0 for the wire pen, are kept.
    QTest::newRow("pad shape 3") << "PCB_pad_shape" << QVariant(3) << QVariant(0);
    QTest::newRow("pad shape -1") << "PCB_pad_shape" << QVariant(-1) << QVariant(0);
    QTest::newRow("pad shape 1 kept") << "PCB_pad_shape" << QVariant(1) << QVariant(1);
    QTest::newRow("pad layer 13") << "PCB_pad_layer_from" << QVariant(13) << QVariant(7);
    QTest::newRow("pad layer 300") << "PCB_pad_layer_to" << QVariant(300) << QVariant(8);
    QTest::newRow("via layer -1") << "PCB_via_layer_from" << QVariant(-1) << QVariant(7);
    QTest::newRow("via layer 255") << "PCB_via_layer_to" << QVariant(255) << QVariant(8);
    QTest::newRow("via top layer kept") << "PCB_via_layer_to" << QVariant(7) << QVariant(7);
    QTest::newRow("font height 0") << "SCH_font_height" << QVariant(0) << QVariant(10);
    QTest::newRow("font height -3") << "SCH_font_height" << QVariant(-3) << QVariant(10);
    QTest::newRow("font height 200") << "PCB_font_height" << QVariant(200) << QVariant(10);
    QTest::newRow("font height text") << "PCB_font_height" << QVariant("abc") << QVariant(10);
    QTest::newRow("font height 127 kept") << "PCB_font_height" << QVariant(127) << QVariant(127);
    QTest::newRow("pen width -5") << "SCH_pen_width_normal" << QVariant(-5) << QVariant(1000);
    QTest::newRow("help pen width -5") << "PCB_pen_width_help" << QVariant(-5) << QVariant(500);
    QTest::newRow("copper pen -1") << "PCB_pen_width_copper" << QVariant(-1) << QVariant(1500);
    QTest::newRow("pad width -5511") << "PCB_pad_width" << QVariant(-5511) << QVariant(5511);
    QTest::newRow("pad drill 999999999")
        << "PCB_pad_drill" << QVariant(999999999) << QVariant(3149);
    QTest::newRow("via drill -1") << "PCB_via_drill" << QVariant(-1) << QVariant(3149);
    // 4000001 is one more than the largest size kept, which the pad height row shows to be
    // 4000000.
    QTest::newRow("via width past the canvas")
        << "PCB_via_width" << QVariant(4000001) << QVariant(5511);
    QTest::newRow("pad height 4000000 kept")
        << "PCB_pad_height" << QVariant(4000000) << QVariant(4000000);
    QTest::newRow("pen width 0 kept") << "SCH_pen_width_wire" << QVariant(0) << QVariant(0);
    QTest::newRow("board grid 0") << "PCB_grid_size" << QVariant(0.0) << QVariant(50.0);
    QTest::newRow("board grid -1") << "PCB_grid_size" << QVariant(-1.0) << QVariant(50.0);
    QTest::newRow("board grid nan") << "PCB_grid_size" << QVariant("nan") << QVariant(50.0);
    QTest::newRow("board grid inf") << "PCB_grid_size" << QVariant("inf") << QVariant(50.0);
    QTest::newRow("board grid 0.5 kept") << "PCB_grid_size" << QVariant(0.5) << QVariant(0.5);
    QTest::newRow("sheet grid -2500")
        << "SCH_artistic_grid" << QVariant(-2500.0) << QVariant(2500.0);
    QTest::newRow("snap A") << "PCB_grid_snap" << QVariant(int('A')) << QVariant(int('I'));
    QTest::newRow("snap 0") << "PCB_grid_snap" << QVariant(0) << QVariant(int('I'));
    QTest::newRow("snap G kept") << "PCB_grid_snap" << QVariant(int('G')) << QVariant(int('G'));
    QTest::newRow("page colour") << "SCH_colour_page" << QVariant("no colour")
                                 << QVariant(QColor(255, 255, 255));
    QTest::newRow("copper colour")
        << "PCB_colour_copper1" << QVariant(QColor()) << QVariant(QColor(0, 255, 0));
  }

  // Loading from the store and applying directly are checked against the same rows.
  void bad_values_from_store_data() { bad_values_data(); }

  void bad_values_from_store()
  {
    QFETCH(QString, key);
    QFETCH(QVariant, bad);
    QFETCH(QVariant, kept);
    // The bad value is written to the file behind the table, and the store is reopened so that
    // settings_load reads it back.
    store->setValue(key, bad);
    store->sync();
    open_store();
    settings_load();
    QCOMPARE(settings_table[row_of(key)].value, kept);
  }

  // A project file's root attributes go into the rows unchecked; applying them checks.
  void bad_values_applied_data() { bad_values_data(); }

  void bad_values_applied()
  {
    QFETCH(QString, key);
    QFETCH(QVariant, bad);
    QFETCH(QVariant, kept);
    const int row = row_of(key);
    // The row takes the bad value directly, so the check happens in settings_to_globals, and the
    // collected row shows what the global kept.
    settings_table[row].value = bad;
    settings_to_globals();
    settings_from_globals();
    QCOMPARE(settings_table[row].value, kept);
  }

  // A stored grid whose step the settings dialog would refuse gets the factory grid; the
  // board grid's unit flag decides its step.
  void stored_grids_checked_as_the_dialog_checks_data()
  {
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("stored");
    QTest::addColumn<bool>("thou");
    QTest::addColumn<double>("kept");
    QTest::newRow("board step below a unit in thou") << "PCB_grid_size" << 0.001 << true << 50.0;
    QTest::newRow("board step below a unit in mm") << "PCB_grid_size" << 0.0001 << false << 50.0;
    QTest::newRow("board step past the canvas in mm") << "PCB_grid_size" << 2000.0 << false << 50.0;
    QTest::newRow("board step past the canvas in thou")
        << "PCB_grid_size" << 50000.0 << true << 50.0;
    QTest::newRow("2000 thou kept") << "PCB_grid_size" << 2000.0 << true << 2000.0;
    QTest::newRow("0.05 mm kept") << "PCB_grid_size" << 0.05 << false << 0.05;
    QTest::newRow("board step whose text reads below a unit")
        << "PCB_grid_size" << 0.0002541 << false << 50.0;
    QTest::newRow("board step just above a unit whose text reads below")
        << "PCB_grid_size" << 0.0002540001 << false << 50.0;
    QTest::newRow("board step whose text reads above a unit kept in full")
        << "PCB_grid_size" << 0.0002546 << false << 0.0002546;
    QTest::newRow("sheet step below a unit") << "SCH_artistic_grid" << 0.5 << true << 2500.0;
    QTest::newRow("sheet step past the canvas")
        << "SCH_artistic_grid" << 5000000.0 << true << 2500.0;
    QTest::newRow("sheet 625 kept") << "SCH_artistic_grid" << 625.0 << true << 625.0;
  }

  void stored_grids_checked_as_the_dialog_checks()
  {
    QFETCH(QString, key);
    QFETCH(double, stored);
    QFETCH(bool, thou);
    QFETCH(double, kept);
    // The unit flag is stored along with the step because it decides the step's limits; the
    // checked value must reach both the row and the global.
    store->setValue(key, stored);
    store->setValue("PCB_grid_thou", thou);
    store->sync();
    open_store();
    settings_load();
    QCOMPARE(settings_table[row_of(key)].value.toDouble(), kept);
    settings_to_globals();
    QCOMPARE(key == "PCB_grid_size" ? PCB_grid_size : SCH_artistic_grid, kept);
  }

  // A stored pad or via span that the reader refuses in pads and vias takes both factory
  // layers, CopperTop..CopperBottom; the three copper spans are kept.
  void stored_copper_spans_data()
  {
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("kept_from");
    QTest::addColumn<int>("kept_to");
    for (const char* object : {"pad", "via"}) {
      // Each row starts with the object's name, so the same cases run for pads and for vias.
      const auto row = [object](const char* what) -> QTestData& {
        return QTest::addRow("%s %s", object, what) << QString(object);
      };
      // Layer 7 is CopperTop and layer 8 is CopperBottom; a span that starts or ends on layer 0, 5
      // or 12, or that runs from bottom to top, is refused.
      row("from SilkTop") << 5 << 8 << 7 << 8;
      row("from Normal") << 0 << 8 << 7 << 8;
      row("from Help") << 12 << 8 << 7 << 8;
      row("to Normal") << 7 << 0 << 7 << 8;
      row("to SilkTop") << 7 << 5 << 7 << 8;
      row("to Help") << 7 << 12 << 7 << 8;
      row("bottom to top") << 8 << 7 << 7 << 8;
      row("top only kept") << 7 << 7 << 7 << 7;
      row("bottom only kept") << 8 << 8 << 8 << 8;
    }
  }

  void stored_copper_spans()
  {
    QFETCH(QString, object);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, kept_from);
    QFETCH(int, kept_to);
    // The keys are PCB_pad_layer_ or PCB_via_layer_ followed by from and to.
    const QString key = "PCB_" + object + "_layer_";
    store->setValue(key + "from", from);
    store->setValue(key + "to", to);
    store->sync();
    open_store();
    settings_load();
    QCOMPARE(settings_table[row_of(key + "from")].value, QVariant(kept_from));
    QCOMPARE(settings_table[row_of(key + "to")].value, QVariant(kept_to));
  }

  void no_store_does_nothing()
  {
    // With app_settings null, saving and loading leave the rows unchanged, so the 20 put in row 41
    // survives.
    app_settings = nullptr;
    settings_table[41].value = 20;
    settings_save();
    settings_load();
    QCOMPARE(settings_table[41].value, QVariant(20));
  }

  // Layer keys are the words of the design files; the flags decide copper tests and sides.
  void layer_keys_and_flags_data()
  {
    QTest::addColumn<int>("layer");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("schematic");
    QTest::addColumn<bool>("copper");
    const char* keys[13] = {"Normal",     "Frame",       "Wire",      "Board",        "PasteTop",
                            "SilkTop",    "MaskTop",     "CopperTop", "CopperBottom", "MaskBottom",
                            "SilkBottom", "PasteBottom", "Help"};
    // Only the first three layers are schematic layers, and the copper layers are Wire, CopperTop
    // and CopperBottom.
    for (int i = 0; i < 13; ++i)
      QTest::newRow(keys[i]) << i << keys[i] << (i <= 2) << (i == 2 || i == 7 || i == 8);
  }

  void layer_keys_and_flags()
  {
    QFETCH(int, layer);
    QFETCH(QString, key);
    QFETCH(bool, schematic);
    QFETCH(bool, copper);
    QCOMPARE(layer_table[layer].key, key);
    QVERIFY(!layer_table[layer].name.isEmpty());
    QCOMPARE(layer_table[layer].schematic, schematic);
    QCOMPARE(layer_table[layer].copper, copper);
  }

  void colour_items_by_side()
  {
    // The first four colour items are schematic items, and no colour item counts as copper.
    for (int i = 0; i < colour_item_count; ++i) {
      QCOMPARE(colour_table[i].schematic, i < 4);
      QVERIFY(!colour_table[i].copper);
    }
    QCOMPARE(colour_table[12].key, QString("Dynamic Ratsnest"));
  }

  void reset_returns_to_static_contents()
  {
    // After reset_settings_state every row's value is empty while its factory value remains, the
    // layer and colour tables are blank, and the globals are zero; init's filling steps are what
    // bring them back.
    reset_settings_state();
    for (const setting_entry& e : settings_table) {
      QVERIFY(!e.value.isValid());
      QVERIFY(e.factory.isValid());
    }
    QVERIFY(!layer_table[7].colour.isValid());
    QVERIFY(layer_table[7].key.isEmpty() && !layer_table[7].copper);
    QVERIFY(colour_table[0].name.isEmpty() && !colour_table[0].schematic);
    QCOMPARE(PCB_font_height, qint8(0));
    QCOMPARE(PCB_pad_layer_to, quint8(0));
    QCOMPARE(PCB_grid_size, 0.0);
    QCOMPARE(snap_mode, char(0));
    QVERIFY(!PCB_grid_visible);
  }

  // Metric sizes are whole millimetres, imperial ones whole half inches.
  void paper_sizes_are_whole_units()
  {
    for (const paper_format& p : paper_table) {
      // One millimetre is 3937 units and half an inch is 50000 units; every size must also give
      // its long side first.
      const int step = p.imperial ? 50000 : 3937;
      QVERIFY2(p.long_side % step == 0 && p.short_side % step == 0, qPrintable(p.name));
      QVERIFY2(p.long_side >= p.short_side, qPrintable(p.name));
    }
    QCOMPARE(paper_table[3].name, QString("A4"));
    // Row 23 is expected to be the custom size, tagged with Qt's Custom paper id.
    QCOMPARE(paper_table[23].paper_id, int(QPagedPaintDevice::Custom));
  }
};

QTEST_MAIN(test_settings_tables)
#include "test_settings_tables.moc"
