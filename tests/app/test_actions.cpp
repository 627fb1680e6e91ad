/*
 * Checks the main window's actions, menus and toolbars with Qt Test. Each test slot builds a fresh
 * window_fixture and compares what it finds against expected values; the `_data` slots supply
 * those values as rows. The helpers in the anonymous namespace look up actions, menus and toolbars
 * by short string keys, so the data tables can stay as plain strings. enter_state maps state
 * labels onto the window's new-file and change_document calls, and the enabling and document-menu
 * tests depend on those labels matching it exactly. Some tests write globals such as recent_files
 * and edit_node_all_layers while the window is alive.
 */
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/prompt.h"
#include "app/win_main.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "view/my_graphics_view.h"
#include "window_fixture.h"

namespace {

// Collects the menu bar's top-level entry texts in order, with '&' mnemonics kept, so the enabling
// table can state exactly which menus are present in a state and in what order.
QStringList menu_titles(win_main* w)
{
  QStringList titles;
  for (QAction* a : w->menuBar()->actions())
    titles << a->text();
  return titles;
}

// Maps the short keys used in the enabling table to the window's action members. The lookup result
// is used directly, so every key written in enabling_rules_data must appear here, or value()
// returns a null pointer.
QHash<QString, QAction*> actions_by_name(win_main* w)
{
  return {{"close", w->close_action},
          {"save", w->save_action},
          {"save_as", w->save_as_action},
          {"print", w->print_action},
          {"print_pdf", w->print_pdf_action},
          {"zoom", w->zoom_action},
          {"zoom_to_all", w->zoom_to_all_action},
          {"select", w->select_action},
          {"hand", w->hand_action},
          {"edit_node", w->edit_node_action},
          {"polyline", w->polyline_action},
          {"circle", w->circle_action},
          {"rectangle", w->rectangle_action},
          {"polygon", w->polygon_action},
          {"text", w->text_action},
          {"connection", w->connection_action},
          {"ground_plane", w->ground_plane_action},
          {"pin", w->pin_action},
          {"padvia", w->padvia_action},
          {"add_component", w->add_component_action},
          {"find_component", w->find_component_action},
          {"port", w->port_action},
          {"power", w->power_action},
          {"edit_component", w->edit_component_action},
          {"set_origin", w->set_origin_action},
          {"ruler", w->ruler_action},
          {"update_netlist", w->update_netlist_action},
          {"clean_up", w->clean_up_action},
          {"realtime_drc", w->realtime_drc_action},
          {"insulation_check", w->insulation_check_action},
          {"bom", w->bom_action},
          {"gerber", w->gerber_action},
          {"drill", w->drill_action},
          {"board_and_drills", w->board_and_drills_action},
          {"user_manual", w->user_manual_action}};
}

// An entry as the user sees it: "-" for a separator, a submenu by its title.
QStringList entry_texts(const QList<QAction*>& actions)
{
  QStringList texts;
  for (QAction* a : actions)
    texts << (a->isSeparator() ? QString("-") : a->text());
  return texts;
}

// Finds a submenu by the exact visible text of the action that owns it, mnemonic included, so
// "New" would not match "&New". Returns null when no action carries a menu with that text.
QMenu* submenu(QMenu* menu, const QString& title)
{
  for (QAction* a : menu->actions())
    if (a->menu() && a->text() == title)
      return a->menu();
  return nullptr;
}

QMenu* menu_named(win_main* w, const QString& name)
{
  // The table is rebuilt on every call, so the New and Open entries are resolved against the File
  // menu as it is now. An unknown name yields null from value(), which action_keys_and_icons uses
  // to fall back to a toolbar.
  const QHash<QString, QMenu*> menus = {{"file", w->file_menu},
                                        {"new", submenu(w->file_menu, "New")},
                                        {"open", submenu(w->file_menu, "Open")},
                                        {"edit", w->edit_menu},
                                        {"transform", w->transform_menu},
                                        {"output", w->output_menu},
                                        {"tools", w->tools_menu},
                                        {"help", w->help_menu},
                                        {"sheet popup", w->sheet_edit_popup},
                                        {"board popup", w->board_edit_popup},
                                        {"info edit", w->info_edit_menu},
                                        {"wire popup", w->wire_popup},
                                        {"track popup", w->track_popup},
                                        {"drag mode", w->drag_mode_menu},
                                        {"node edit mode", w->node_edit_mode_menu},
                                        {"document", w->document_menu}};
  return menus.value(name);
}

QToolBar* toolbar_named(win_main* w, const QString& name)
{
  // Any name other than "standard" or "zoom", including "drawing", selects the drawing toolbar.
  return name == "standard" ? w->standard_toolbar
         : name == "zoom"   ? w->zoom_toolbar
                            : w->drawing_toolbar;
}

// Puts the window into one of the states of the enabling table.
void enter_state(win_main* w, const QString& state)
{
  // "no file" leaves the freshly built window exactly as the fixture created it.
  if (state == "no file")
    return;
  if (state.startsWith("project")) {
    w->file_new_prj();
    // Every project state starts a new project and then picks a document by index. "project sheet"
    // gives 0 and "project board" gives 1. Any other project label, which in the tables is
    // "project info", gives 2.
    w->change_document(state == "project sheet" ? 0 : state == "project board" ? 1 : 2);
  } else if (state == "symbol") {
    // Registers a callback that accepts the dialog it is handed and reports Accepted. Any dialog
    // routed through the prompt helper during file_new_ssf is then answered without user input.
    prompt_script_dialog([](QDialog* d) {
      d->accept();
      return int(QDialog::Accepted);
    });
    w->file_new_ssf();
  } else {
    // Every remaining label, which in the tables is "footprint", goes to file_new_pff.
    w->file_new_pff();
  }
}

} // namespace

// Actions, menus and toolbars, and the rules that enable them per file type and document.
class test_actions : public QObject {
  Q_OBJECT

private slots:
  // Qt Test calls cleanup after each test function, once per data row for data-driven ones. It
  // calls cleanupTestCase once after the last function.
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }
  // Qt Test pairs each `_data` slot with the slot of the same name without the suffix, and runs
  // that slot once per row.
  void enabling_rules_data();
  void enabling_rules();
  void shortcuts_data();
  void shortcuts();
  void toolbars_have_state_names();
  void tool_groups_are_exclusive();
  void recent_entries_hidden_when_empty();
  void node_edit_button_follows_document();
  void document_menu_per_document_data();
  void document_menu_per_document();
  void info_tab_hides_drawing_toolbars();
  void menu_entries_in_order_data();
  void menu_entries_in_order();
  void toolbar_buttons_in_order_data();
  void toolbar_buttons_in_order();
  void tool_group_order();
  void window_keys();
  void action_keys_and_icons_data();
  void action_keys_and_icons();
};

// Each row gives a state, the exact ordered menu bar titles expected there, and two lists of
// action keys that must be enabled or disabled. An action named in neither list is not checked in
// that state. For example, find_component is not checked in the "no file" row.
void test_actions::enabling_rules_data()
{
  QTest::addColumn<QString>("state");
  QTest::addColumn<QStringList>("menus");
  QTest::addColumn<QStringList>("on");
  QTest::addColumn<QStringList>("off");
  // With no file open, only File, Tools and Help stay in the menu bar. The "on" list is empty and
  // every listed tool must be off.
  QTest::newRow("no file") << "no file" << QStringList{"&File", "&Tools", "&Help"} << QStringList{}
                           << QStringList{"close",          "save",
                                          "save_as",        "print",
                                          "print_pdf",      "zoom",
                                          "zoom_to_all",    "select",
                                          "hand",           "edit_node",
                                          "polyline",       "circle",
                                          "rectangle",      "polygon",
                                          "text",           "connection",
                                          "ground_plane",   "pin",
                                          "padvia",         "add_component",
                                          "port",           "power",
                                          "edit_component", "set_origin",
                                          "ruler",          "update_netlist",
                                          "realtime_drc",   "insulation_check",
                                          "user_manual"};
  // Right after a new project, the sheet document has save_as on but save off. Board-side actions
  // such as padvia, gerber and clean_up are off.
  QTest::newRow("project sheet")
      << "project sheet"
      << QStringList{"&File", "&Edit", "&Project", "&Document", "&Output", "&Tools", "&Help"}
      << QStringList{"close",         "save_as",        "print",   "print_pdf", "zoom",
                     "zoom_to_all",   "select",         "hand",    "edit_node", "polyline",
                     "circle",        "rectangle",      "polygon", "text",      "ruler",
                     "add_component", "find_component", "port",    "power",     "edit_component",
                     "bom",           "connection"}
      << QStringList{"save",
                     "pin",
                     "set_origin",
                     "padvia",
                     "clean_up",
                     "update_netlist",
                     "realtime_drc",
                     "insulation_check",
                     "gerber",
                     "drill",
                     "board_and_drills",
                     "ground_plane",
                     "user_manual"};
  // The board row checks the opposite split: board tools are on, and schematic-only ones such as
  // port, power and bom are off.
  QTest::newRow("project board")
      << "project board"
      << QStringList{"&File", "&Edit", "&Project", "&Document", "&Output", "&Tools", "&Help"}
      << QStringList{"edit_component", "set_origin",       "padvia",           "clean_up",
                     "update_netlist", "realtime_drc",     "insulation_check", "gerber",
                     "drill",          "board_and_drills", "connection",       "ground_plane",
                     "add_component"}
      << QStringList{"pin", "port", "power", "bom", "polyline", "user_manual"};
  // The info document drops Document and Output from the menu bar and keeps only close and save_as
  // among the checked actions.
  QTest::newRow("project info") << "project info"
                                << QStringList{"&File", "&Edit", "&Project", "&Tools", "&Help"}
                                << QStringList{"close", "save_as"}
                                << QStringList{"realtime_drc", "insulation_check", "user_manual"};
  // Symbol editing adds "&Symbol" and a "Part" menu; the latter has no mnemonic, and the titles
  // are compared exactly.
  QTest::newRow("symbol") << "symbol"
                          << QStringList{"&File", "&Edit", "&Symbol", "Part", "&Tools", "&Help"}
                          << QStringList{"pin", "bom", "polyline", "close", "save_as"}
                          << QStringList{"save",       "add_component", "find_component",
                                         "port",       "power",         "edit_component",
                                         "set_origin", "padvia",        "update_netlist",
                                         "gerber",     "connection",    "ground_plane",
                                         "user_manual"};
  // The footprint row enables output actions such as gerber and drill while keeping netlist and
  // component actions off.
  QTest::newRow("footprint")
      << "footprint" << QStringList{"&File", "&Edit", "&Footprint", "&Tools", "&Help"}
      << QStringList{"set_origin", "padvia", "gerber", "drill", "board_and_drills", "polyline"}
      << QStringList{"add_component",  "pin",      "port", "power",      "edit_component",
                     "update_netlist", "clean_up", "bom",  "connection", "ground_plane",
                     "user_manual"};
}

void test_actions::enabling_rules()
{
  QFETCH(QString, state);
  QFETCH(QStringList, menus);
  QFETCH(QStringList, on);
  QFETCH(QStringList, off);
  window_fixture f;
  enter_state(f.window, state);
  // Menu titles are compared as one ordered list, so an extra, missing or reordered menu fails the
  // row.
  QCOMPARE(menu_titles(f.window), menus);
  const QHash<QString, QAction*> actions = actions_by_name(f.window);
  // QVERIFY2 prints the action key on failure, so the report names the action that broke the rule.
  for (const QString& name : on)
    QVERIFY2(actions.value(name)->isEnabled(), qPrintable(name));
  for (const QString& name : off)
    QVERIFY2(!actions.value(name)->isEnabled(), qPrintable(name));
}

void test_actions::shortcuts_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("key");
  // An empty key column means the action must have no shortcut, because an empty QKeySequence
  // converts to an empty string.
  QTest::newRow("save as") << "Save &As..."
                           << "Ctrl+A";
  QTest::newRow("select all has none") << "Select All"
                                       << "";
  QTest::newRow("new project") << "Project"
                               << "Ctrl+N";
  QTest::newRow("zoom") << "Zoom"
                        << "Ctrl+H";
  QTest::newRow("exit") << "E&xit"
                        << "Ctrl+Q";
  QTest::newRow("user manual") << "User Manual"
                               << "F1";
}

void test_actions::shortcuts()
{
  QFETCH(QString, text);
  QFETCH(QString, key);
  window_fixture f;
  QAction* found = nullptr;
  // Several actions share a text; "Project" exists in both New and Open. Only the first match in
  // findChildren order is kept. The row expects Ctrl+N, so it depends on the New entry being found
  // first.
  for (QAction* a : f.window->findChildren<QAction*>())
    if (a->text() == text && !found)
      found = a;
  QVERIFY(found);
  QCOMPARE(found->shortcut().toString(), key);
}

void test_actions::toolbars_have_state_names()
{
  window_fixture f;
  // Object names are checked exactly because QMainWindow uses them to save and restore toolbar
  // state.
  QCOMPARE(f.window->standard_toolbar->objectName(), QString("S"));
  QCOMPARE(f.window->zoom_toolbar->objectName(), QString("Z"));
  QCOMPARE(f.window->drawing_toolbar->objectName(), QString("D"));
  const QList<QAction*> standard = f.window->standard_toolbar->actions();
  QCOMPARE(standard, (QList<QAction*>{f.window->new_project_action, f.window->open_project_action,
                                      f.window->save_action, f.window->print_action}));
  // The drawing toolbar holds sixteen actions ending with Update Netlist, the same list
  // toolbar_buttons_in_order_data spells out.
  QCOMPARE(f.window->drawing_toolbar->actions().size(), 16);
  QCOMPARE(f.window->drawing_toolbar->actions().last(), f.window->update_netlist_action);
  // widgetForAction returns the widget the toolbar made for the action. The qobject_cast yields
  // null if that widget is not a QToolButton, which the QVERIFY then catches.
  auto* select_button = qobject_cast<QToolButton*>(
      f.window->drawing_toolbar->widgetForAction(f.window->select_action));
  QVERIFY(select_button);
  // DelayedPopup opens the attached drag-mode menu only on press-and-hold, so a plain click still
  // selects the tool.
  QCOMPARE(select_button->popupMode(), QToolButton::DelayedPopup);
  QCOMPARE(f.window->select_action->menu(), f.window->drag_mode_menu);
}

void test_actions::tool_groups_are_exclusive()
{
  window_fixture f;
  // Nineteen tools share one exclusive group, the same list tool_group_order checks by text.
  QCOMPARE(f.window->tools_group->actions().size(), 19);
  QVERIFY(f.window->tools_group->isExclusive());
  // Checking Move Mode must uncheck Drag Mode, and checking Active layer must uncheck All layers,
  // so each of these pairs behaves as an exclusive choice.
  f.window->move_mode_action->setChecked(true);
  QVERIFY(!f.window->drag_mode_action->isChecked());
  f.window->active_layer_action->setChecked(true);
  QVERIFY(!f.window->all_layers_action->isChecked());
}

void test_actions::recent_entries_hidden_when_empty()
{
  window_fixture f;
  // Slots 0 and 2 are filled while 1 and 3 stay empty, so visibility is checked on both sides of a
  // gap. Only the file name is expected as the entry text: "/somewhere/alpha.vmp" shows as
  // "alpha.vmp".
  recent_files[0] = "/somewhere/alpha.vmp";
  recent_files[2] = "/elsewhere/gamma.ssf";
  // Both calls run before any check, so the test does not separate which of them sets the texts
  // and which sets the visibility.
  f.window->update_recent_files();
  f.window->menu_file_open();
  QCOMPARE(f.window->recent_file_actions[0]->text(), QString("alpha.vmp"));
  QCOMPARE(f.window->recent_file_actions[2]->text(), QString("gamma.ssf"));
  QVERIFY(f.window->recent_file_actions[0]->isVisible());
  QVERIFY(!f.window->recent_file_actions[1]->isVisible());
  QVERIFY(f.window->recent_file_actions[2]->isVisible());
  QVERIFY(!f.window->recent_file_actions[3]->isVisible());
}

void test_actions::node_edit_button_follows_document()
{
  window_fixture f;
  f.window->file_new_prj();
  // Icons are compared as rendered 16-pixel images because QIcon has no equality operator.
  const QImage plain = QIcon(":/Resources/chart_line.png").pixmap(16).toImage();
  const QImage active = QIcon(":/Resources/chart_line2.png").pixmap(16).toImage();
  // On the board (index 1) the node-edit action carries the layer-mode menu and the plain icon.
  f.window->change_document(1);
  QCOMPARE(f.window->edit_node_action->menu(), f.window->node_edit_mode_menu);
  QCOMPARE(f.window->edit_node_action->icon().pixmap(16).toImage(), plain);
  // The flag is cleared while the board is current, and then the sheet is shown. The sheet has no
  // layer menu and keeps the plain icon. Only on returning to the board does the other icon
  // appear, so the icon is expected to follow the flag when the document changes.
  edit_node_all_layers = false;
  f.window->change_document(0);
  QVERIFY(!f.window->edit_node_action->menu());
  QCOMPARE(f.window->edit_node_action->icon().pixmap(16).toImage(), plain);
  f.window->change_document(1);
  QCOMPARE(f.window->edit_node_action->icon().pixmap(16).toImage(), active);
  // The menu comes back as a press-and-hold menu, not a separate arrow.
  auto* button = qobject_cast<QToolButton*>(
      f.window->drawing_toolbar->widgetForAction(f.window->edit_node_action));
  QVERIFY(button);
  QCOMPARE(button->popupMode(), QToolButton::DelayedPopup);
}

void test_actions::document_menu_per_document_data()
{
  QTest::addColumn<QString>("state");
  QTest::addColumn<QStringList>("entries");
  QTest::newRow("project sheet") << "project sheet" << QStringList{"Artistic Grid",
                                                                   "Style",
                                                                   "",
                                                                   "Colours",
                                                                   "Workspace",
                                                                   "Page Format and Labelling",
                                                                   "",
                                                                   "Report NC"};
  QTest::newRow("project board") << "project board" << QStringList{"Layers",
                                                                   "",
                                                                   "Grid",
                                                                   "Style",
                                                                   "",
                                                                   "Colours",
                                                                   "Workspace",
                                                                   "",
                                                                   "Realtime DRC",
                                                                   "Insulation Check",
                                                                   "",
                                                                   "Clean Up",
                                                                   "Update Netlist"};
  QTest::newRow("footprint") << "footprint"
                             << QStringList{"Layers",  "",          "Grid", "Style",     "",
                                            "Colours", "Workspace", "",     "Properties"};
}

void test_actions::document_menu_per_document()
{
  QFETCH(QString, state);
  QFETCH(QStringList, entries);
  window_fixture f;
  enter_state(f.window, state);
  // Entries are read only after menu_document_open has run with the current document selected.
  f.window->menu_document_open();
  QStringList texts;
  for (QAction* a : f.window->document_menu->actions())
    texts << (a->isSeparator() ? QString() : a->text());
  QCOMPARE(texts, entries);
}

void test_actions::info_tab_hides_drawing_toolbars()
{
  window_fixture f;
  f.window->file_new_prj();
  // The window must be shown, because isVisible is false for any widget whose window was never
  // shown. Without it, the check after returning to the sheet could not pass.
  f.window->show();
  // On the info document (index 2) the drawing toolbar is hidden, while the zoom toolbar is
  // expected to be disabled instead.
  f.window->change_document(2);
  QVERIFY(!f.window->drawing_toolbar->isVisible());
  QVERIFY(!f.window->zoom_toolbar->isEnabled());
  f.window->change_document(0);
  QVERIFY(f.window->drawing_toolbar->isVisible());
  QVERIFY(f.window->zoom_toolbar->isEnabled());
}

void test_actions::menu_entries_in_order_data()
{
  // Each row gives the menu_named key, the expected title and the full entry list. Separators are
  // written as "-", and submenus appear by their title.
  QTest::addColumn<QString>("menu");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QStringList>("entries");
  // The four empty entries sit between the Print to PDF separator and the Exit separator. They are
  // expected to have no text while no recent file has been set.
  QTest::newRow("file") << "file"
                        << "&File" << QStringList{"New",
                                                  "Open",
                                                  "-",
                                                  "&Close",
                                                  "-",
                                                  "&Save",
                                                  "Save &As...",
                                                  "-",
                                                  "&Print...",
                                                  "Print to PDF",
                                                  "-",
                                                  "",
                                                  "",
                                                  "",
                                                  "",
                                                  "-",
                                                  "E&xit"};
  QTest::newRow("new") << "new"
                       << "New" << QStringList{"Project", "Schematic Symbol", "PCB Footprint"};
  QTest::newRow("open") << "open"
                        << "Open" << QStringList{"Project", "Schematic Symbol", "PCB Footprint"};
  QTest::newRow("edit") << "edit"
                        << "&Edit"
                        << QStringList{"&Undo",
                                       "&Redo",
                                       "&Undo/Redo history",
                                       "-",
                                       "Cu&t",
                                       "&Copy",
                                       "&Paste",
                                       "-",
                                       "Drag Mode",
                                       "Move Mode",
                                       "-",
                                       "Select Track",
                                       "Select Connected Tracks",
                                       "Select Net",
                                       "Select All",
                                       "-",
                                       "&Delete",
                                       "Duplicate",
                                       "Edit Position",
                                       "-",
                                       "&Find Component",
                                       "-",
                                       "Transform",
                                       "-",
                                       "Change Footprint Side",
                                       "-",
                                       "Ground Planes Skecth Mode On",
                                       "-",
                                       "Properties"};
  QTest::newRow("transform") << "transform"
                             << "Transform"
                             << QStringList{"Rotate Right", "Rotate Left", "-", "Mirror Horizontal",
                                            "Mirror Vertical"};
  QTest::newRow("output") << "output"
                          << "&Output"
                          << QStringList{"Bill of Materials", "-", "Gerber", "Drill",
                                         "Board and Drills"};
  QTest::newRow("tools") << "tools"
                         << "&Tools"
                         << QStringList{"Options",    "Default settings",     "-",
                                        "XML editor", "Char editor",          "Library Info",
                                        "-",          "Length unit converter"};
  QTest::newRow("help") << "help"
                        << "&Help" << QStringList{"User Manual",  "-", "Vimaro on the web",
                                                  "E-Mail to us", "-", "&About"};
  QTest::newRow("sheet popup") << "sheet popup"
                               << "&Edit" << QStringList{"Select Track",
                                                         "Select Connected Tracks",
                                                         "Select Net",
                                                         "Select All",
                                                         "-",
                                                         "&Delete",
                                                         "Duplicate",
                                                         "Edit Position",
                                                         "-",
                                                         "Transform",
                                                         "-",
                                                         "Properties"};
  QTest::newRow("board popup") << "board popup"
                               << "&Edit"
                               << QStringList{"Select Track",
                                              "Select Connected Tracks",
                                              "Select Net",
                                              "Select All",
                                              "-",
                                              "&Delete",
                                              "Duplicate",
                                              "Edit Position",
                                              "-",
                                              "Transform",
                                              "-",
                                              "Wire Width",
                                              "-",
                                              "Change Footprint Side",
                                              "-",
                                              "Ground Planes Skecth Mode On",
                                              "-",
                                              "Properties"};
  QTest::newRow("info edit") << "info edit"
                             << "&Edit" << QStringList{"&Undo",  "&Redo", "-",     "Cu&t", "&Copy",
                                                       "&Paste", "-",     "&Find", "-",    "Style"};
  // Wire and track popups are expected to have an empty title, which is compared because it is not
  // null.
  QTest::newRow("wire popup") << "wire popup"
                              << "" << QStringList{"Finish here", "-", "Exit"};
  QTest::newRow("track popup") << "track popup"
                               << "" << QStringList{"Add Via",     "-",
                                                    "Finish here", "Finish on via",
                                                    "-",           "Wire Width",
                                                    "-",           "Exit"};
  // The button menus take their button's text from the toolkit; their own title is unused.
  QTest::newRow("drag mode") << "drag mode" << QString() << QStringList{"Drag Mode", "Move Mode"};
  QTest::newRow("node edit mode") << "node edit mode" << QString()
                                  << QStringList{"All layers", "Active layer"};
}

void test_actions::menu_entries_in_order()
{
  QFETCH(QString, menu);
  QFETCH(QString, title);
  QFETCH(QStringList, entries);
  window_fixture f;
  QMenu* m = menu_named(f.window, menu);
  QVERIFY(m);
  // A null title column skips the title check. An empty but non-null title, as for the wire and
  // track popups, is still compared.
  if (!title.isNull())
    QCOMPARE(m->title(), title);
  QCOMPARE(entry_texts(m->actions()), entries);
}

void test_actions::toolbar_buttons_in_order_data()
{
  // Button texts are the actions' own texts, so Save shows as "&Save" with its mnemonic.
  QTest::addColumn<QString>("toolbar");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QStringList>("buttons");
  QTest::newRow("standard") << "standard"
                            << "Standard"
                            << QStringList{"New Project", "Open Project", "&Save", "&Print..."};
  QTest::newRow("zoom") << "zoom"
                        << "Zoom"
                        << QStringList{"Zoom", "Zoom to All", "Hand", "Set Origin", "Ruler"};
  QTest::newRow("drawing") << "drawing"
                           << "Drawing" << QStringList{"Select",
                                                       "Node Edit",
                                                       "Insert Wire",
                                                       "Insert Text",
                                                       "Insert Polyline",
                                                       "Insert Circle",
                                                       "Insert Rectangle",
                                                       "Insert Polygon",
                                                       "Ground Plane",
                                                       "Insert Pin",
                                                       "Insert Pad/Via",
                                                       "Insert Component",
                                                       "Insert Module Port",
                                                       "Insert Power",
                                                       "Component Edit",
                                                       "Update Netlist"};
}

void test_actions::toolbar_buttons_in_order()
{
  QFETCH(QString, toolbar);
  QFETCH(QString, title);
  QFETCH(QStringList, buttons);
  window_fixture f;
  QToolBar* t = toolbar_named(f.window, toolbar);
  // The toolbar's window title is what QMainWindow lists for it in its toolbar context menu.
  QCOMPARE(t->windowTitle(), title);
  QCOMPARE(entry_texts(t->actions()), buttons);
}

void test_actions::tool_group_order()
{
  window_fixture f;
  // The group order differs from the toolbar order: Hand and Zoom are in the group but sit on the
  // zoom toolbar. That is why the group is checked as a list of its own.
  QCOMPARE(
      entry_texts(f.window->tools_group->actions()),
      (QStringList{"Select", "Node Edit", "Hand", "Zoom", "Insert Wire", "Insert Polyline",
                   "Ground Plane", "Insert Circle", "Insert Rectangle", "Insert Polygon",
                   "Insert Text", "Insert Pin", "Insert Pad/Via", "Insert Component",
                   "Insert Module Port", "Set Origin", "Ruler", "Insert Power", "Component Edit"}));
  // Every group member must be checkable, or the exclusive group could not hold it as the active
  // tool.
  for (QAction* a : f.window->tools_group->actions())
    QVERIFY2(a->isCheckable(), qPrintable(a->text()));
  // Zoom to All sits beside Zoom on the same toolbar but must not be checkable.
  QVERIFY(!f.window->zoom_to_all_action->isCheckable());
  // The two button menus each have their own group, listed in menu order.
  QCOMPARE(entry_texts(f.window->drag_mode_group->actions()),
           (QStringList{"Drag Mode", "Move Mode"}));
  QCOMPARE(entry_texts(f.window->node_edit_group->actions()),
           (QStringList{"All layers", "Active layer"}));
}

void test_actions::window_keys()
{
  window_fixture f;
  QStringList keys;
  // Actions added straight to the window must have no text, so they are reached only through their
  // keys. Their order must match the nine keys listed, from Esc to PgDown.
  for (QAction* a : f.window->actions()) {
    QVERIFY(a->text().isEmpty());
    keys << a->shortcut().toString();
  }
  QCOMPARE(keys,
           (QStringList{"Esc", "Space", "Tab", "Up", "Down", "Left", "Right", "PgUp", "PgDown"}));
}

// Where an action is shown (a menu or a toolbar), its text there, key and icon.
void test_actions::action_keys_and_icons_data()
{
  QTest::addColumn<QString>("where");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("icon");
  // Each row is named "where: text", so a failure names both the container and the entry. Empty
  // key or icon strings mean none.
  const auto row = [](const QString& where, const QString& text, const QString& key,
                      const QString& icon) {
    QTest::newRow(qPrintable(where + ": " + text)) << where << text << key << icon;
  };
  // The toolbar's "New Project" and the New menu's "Project" are expected to share the
  // page_white.png icon, but only the menu entry carries Ctrl+N.
  row("standard", "New Project", "", "page_white.png");
  row("new", "Project", "Ctrl+N", "page_white.png");
  // A row with an empty icon column asserts that the action has no icon at all.
  row("new", "Schematic Symbol", "", "");
  row("new", "PCB Footprint", "", "");
  row("standard", "Open Project", "", "folder_page_white.png");
  row("open", "Project", "Ctrl+O", "folder_page_white.png");
  row("open", "PCB Footprint", "", "");
  row("file", "&Close", "", "");
  row("file", "&Save", "Ctrl+S", "disk.png");
  row("file", "Save &As...", "Ctrl+A", "");
  row("file", "&Print...", "Ctrl+P", "printer.png");
  row("file", "Print to PDF", "", "");
  row("file", "E&xit", "Ctrl+Q", "");
  row("edit", "&Undo", "Ctrl+Z", "arrow_undo.png");
  row("edit", "&Redo", "Ctrl+Y", "arrow_redo.png");
  row("edit", "&Undo/Redo history", "", "");
  row("edit", "Cu&t", "Ctrl+X", "cut.png");
  row("edit", "&Copy", "Ctrl+C", "page_copy.png");
  row("edit", "&Paste", "Ctrl+V", "page_paste.png");
  row("edit", "Select All", "", "");
  row("edit", "&Delete", "Del", "");
  row("edit", "Duplicate", "Ctrl+D", "");
  row("edit", "Edit Position", "", "");
  row("edit", "&Find Component", "Ctrl+F", "find.png");
  row("edit", "Properties", "", "");
  // The info edit menu has its own "&Find" entry with no shortcut, separate from "&Find
  // Component", which carries Ctrl+F.
  row("info edit", "&Find", "", "find.png");
  row("info edit", "Style", "", "style.png");
  row("board popup", "Wire Width", "", "");
  row("transform", "Rotate Right", "Ctrl+R", "shape_rotate_clockwise.png");
  row("transform", "Rotate Left", "Ctrl+L", "shape_rotate_anticlockwise.png");
  row("transform", "Mirror Horizontal", "", "shape_flip_horizontal.png");
  row("transform", "Mirror Vertical", "", "shape_flip_vertical.png");
  row("drawing", "Insert Polyline", "", "draw_polyline.png");
  row("drawing", "Ground Plane", "", "ground_plane.png");
  row("drawing", "Insert Polygon", "", "draw_polygon.png");
  row("drawing", "Insert Circle", "", "draw_circle.png");
  row("zoom", "Hand", "", "hand.png");
  row("drawing", "Select", "", "cursor_blue.png");
  row("drawing", "Node Edit", "", "chart_line.png");
  row("drawing", "Insert Component", "", "chip.png");
  row("drawing", "Insert Wire", "", "wire.png");
  row("drawing", "Insert Rectangle", "", "draw_rect.png");
  row("drawing", "Insert Text", "", "font.png");
  row("drawing", "Insert Pin", "", "flag_blue.png");
  row("drawing", "Insert Pad/Via", "", "pad.png");
  row("drawing", "Insert Module Port", "", "tag_blue.png");
  row("zoom", "Set Origin", "", "set_origin.png");
  row("zoom", "Ruler", "", "ruler.png");
  row("drawing", "Insert Power", "", "power.png");
  row("drawing", "Component Edit", "", "wand.png");
  // Zoom is the one toolbar tool with a shortcut, Ctrl+H, matching the shortcuts table.
  row("zoom", "Zoom", "Ctrl+H", "magnifier.png");
  row("zoom", "Zoom to All", "", "magnifier_all.png");
  row("drawing", "Update Netlist", "", "lightning.png");
  row("output", "Gerber", "", "");
  row("tools", "Options", "", "wrench.png");
  row("tools", "Library Info", "", "");
  row("help", "User Manual", "F1", "manual.png");
  row("help", "Vimaro on the web", "", "house.png");
  row("help", "E-Mail to us", "", "email.png");
  row("help", "&About", "", "information.png");
}

void test_actions::action_keys_and_icons()
{
  QFETCH(QString, where);
  QFETCH(QString, text);
  QFETCH(QString, key);
  QFETCH(QString, icon);
  window_fixture f;
  QMenu* menu = menu_named(f.window, where);
  // Menu names are tried first. A name that is not a menu falls through to toolbar_named, which
  // resolves "standard", "zoom" and "drawing".
  const QList<QAction*> shown = menu ? menu->actions() : toolbar_named(f.window, where)->actions();
  QAction* found = nullptr;
  // The loop keeps the last match, so if a text repeated within one container, the later action
  // would be the one checked.
  for (QAction* a : shown)
    if (a->text() == text)
      found = a;
  QVERIFY(found);
  QCOMPARE(found->shortcut().toString(), key);
  if (icon.isEmpty()) {
    QVERIFY(found->icon().isNull());
  } else {
    const QIcon expected(":/Resources/" + icon);
    // The expected pixmap must be non-null. A missing resource would give two null icons, whose
    // images compare equal and would pass the check.
    QVERIFY(!expected.pixmap(16).isNull());
    QCOMPARE(found->icon().pixmap(16).toImage(), expected.pixmap(16).toImage());
  }
}

// QTEST_MAIN supplies main, creating the application object the widgets need and running the
// private slots in declaration order.
QTEST_MAIN(test_actions)
#include "test_actions.moc"
