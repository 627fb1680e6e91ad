#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/globals.h"
#include "app/prompt.h"
#include "app/win_main.h"
#include "view/editing_state.h"
#include "view/my_graphics_view.h"
#include "window_fixture.h"

namespace {

QStringList menu_titles(win_main* w)
{
  QStringList titles;
  for (QAction* a : w->menuBar()->actions())
    titles << a->text();
  return titles;
}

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

// Puts the window into one of the states of the enabling table.
void enter_state(win_main* w, const QString& state)
{
  if (state == "no file")
    return;
  if (state.startsWith("project")) {
    w->file_new_prj();
    w->change_document(state == "project sheet" ? 0 : state == "project board" ? 1 : 2);
  } else if (state == "symbol") {
    prompt_script_dialog([](QDialog* d) {
      d->accept();
      return int(QDialog::Accepted);
    });
    w->file_new_ssf();
  } else {
    w->file_new_pff();
  }
}

} // namespace

// Actions, menus and toolbars, and the rules that enable them per file type and document.
class test_actions : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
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
};

void test_actions::enabling_rules_data()
{
  QTest::addColumn<QString>("state");
  QTest::addColumn<QStringList>("menus");
  QTest::addColumn<QStringList>("on");
  QTest::addColumn<QStringList>("off");
  QTest::newRow("no file") << "no file" << QStringList{"&File", "&Tools", "&Help"}
                           << QStringList{}
                           << QStringList{"close", "save", "save_as", "print", "print_pdf",
                                          "zoom", "zoom_to_all", "select", "hand", "edit_node",
                                          "polyline", "circle", "rectangle", "polygon", "text",
                                          "connection", "ground_plane", "pin", "padvia",
                                          "add_component", "port", "power", "edit_component",
                                          "set_origin", "ruler", "update_netlist",
                                          "realtime_drc", "insulation_check", "user_manual"};
  QTest::newRow("project sheet")
      << "project sheet"
      << QStringList{"&File", "&Edit", "&Project", "&Document", "&Output", "&Tools", "&Help"}
      << QStringList{"close", "save_as", "print", "print_pdf", "zoom", "zoom_to_all", "select",
                     "hand", "edit_node", "polyline", "circle", "rectangle", "polygon", "text",
                     "ruler", "add_component", "find_component", "port", "power",
                     "edit_component", "bom", "connection"}
      << QStringList{"save", "pin", "set_origin", "padvia", "clean_up", "update_netlist",
                     "realtime_drc", "insulation_check", "gerber", "drill", "board_and_drills",
                     "ground_plane", "user_manual"};
  QTest::newRow("project board")
      << "project board"
      << QStringList{"&File", "&Edit", "&Project", "&Document", "&Output", "&Tools", "&Help"}
      << QStringList{"edit_component", "set_origin", "padvia", "clean_up", "update_netlist",
                     "realtime_drc", "insulation_check", "gerber", "drill", "board_and_drills",
                     "connection", "ground_plane", "add_component"}
      << QStringList{"pin", "port", "power", "bom", "polyline", "user_manual"};
  QTest::newRow("project info") << "project info"
                                << QStringList{"&File", "&Edit", "&Project", "&Tools", "&Help"}
                                << QStringList{"close", "save_as"}
                                << QStringList{"realtime_drc", "insulation_check", "user_manual"};
  QTest::newRow("symbol") << "symbol"
                          << QStringList{"&File", "&Edit", "&Symbol", "Part", "&Tools", "&Help"}
                          << QStringList{"pin", "bom", "polyline", "close", "save_as"}
                          << QStringList{"save", "add_component", "find_component", "port",
                                         "power", "edit_component", "set_origin", "padvia",
                                         "update_netlist", "gerber", "connection",
                                         "ground_plane", "user_manual"};
  QTest::newRow("footprint") << "footprint"
                             << QStringList{"&File", "&Edit", "&Footprint", "&Tools", "&Help"}
                             << QStringList{"set_origin", "padvia", "gerber", "drill",
                                            "board_and_drills", "polyline"}
                             << QStringList{"add_component", "pin", "port", "power",
                                            "edit_component", "update_netlist", "clean_up",
                                            "bom", "connection", "ground_plane", "user_manual"};
}

void test_actions::enabling_rules()
{
  QFETCH(QString, state);
  QFETCH(QStringList, menus);
  QFETCH(QStringList, on);
  QFETCH(QStringList, off);
  window_fixture f;
  enter_state(f.window, state);
  QCOMPARE(menu_titles(f.window), menus);
  const QHash<QString, QAction*> actions = actions_by_name(f.window);
  for (const QString& name : on)
    QVERIFY2(actions.value(name)->isEnabled(), qPrintable(name));
  for (const QString& name : off)
    QVERIFY2(!actions.value(name)->isEnabled(), qPrintable(name));
}

void test_actions::shortcuts_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("key");
  QTest::newRow("save as") << "Save &As..." << "Ctrl+A";
  QTest::newRow("select all has none") << "Select All" << "";
  QTest::newRow("new project") << "Project" << "Ctrl+N";
  QTest::newRow("zoom") << "Zoom" << "Ctrl+H";
  QTest::newRow("exit") << "E&xit" << "Ctrl+Q";
  QTest::newRow("user manual") << "User Manual" << "F1";
}

void test_actions::shortcuts()
{
  QFETCH(QString, text);
  QFETCH(QString, key);
  window_fixture f;
  QAction* found = nullptr;
  for (QAction* a : f.window->findChildren<QAction*>())
    if (a->text() == text && !found)
      found = a;
  QVERIFY(found);
  QCOMPARE(found->shortcut().toString(), key);
}

void test_actions::toolbars_have_state_names()
{
  window_fixture f;
  QCOMPARE(f.window->standard_toolbar->objectName(), QString("S"));
  QCOMPARE(f.window->zoom_toolbar->objectName(), QString("Z"));
  QCOMPARE(f.window->drawing_toolbar->objectName(), QString("D"));
  const QList<QAction*> standard = f.window->standard_toolbar->actions();
  QCOMPARE(standard, (QList<QAction*>{f.window->new_project_action, f.window->open_project_action,
                                       f.window->save_action, f.window->print_action}));
  QCOMPARE(f.window->drawing_toolbar->actions().size(), 16);
  QCOMPARE(f.window->drawing_toolbar->actions().last(), f.window->update_netlist_action);
  auto* select_button = qobject_cast<QToolButton*>(
      f.window->drawing_toolbar->widgetForAction(f.window->select_action));
  QVERIFY(select_button);
  QCOMPARE(select_button->popupMode(), QToolButton::DelayedPopup);
  QCOMPARE(f.window->select_action->menu(), f.window->drag_mode_menu);
}

void test_actions::tool_groups_are_exclusive()
{
  window_fixture f;
  QCOMPARE(f.window->tools_group->actions().size(), 19);
  QVERIFY(f.window->tools_group->isExclusive());
  f.window->move_mode_action->setChecked(true);
  QVERIFY(!f.window->drag_mode_action->isChecked());
  f.window->active_layer_action->setChecked(true);
  QVERIFY(!f.window->all_layers_action->isChecked());
}

void test_actions::recent_entries_hidden_when_empty()
{
  window_fixture f;
  recent_files[0] = "/somewhere/alpha.vmp";
  recent_files[2] = "/elsewhere/gamma.ssf";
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
  const QImage plain = QIcon(":/Resources/chart_line.png").pixmap(16).toImage();
  const QImage active = QIcon(":/Resources/chart_line2.png").pixmap(16).toImage();
  f.window->change_document(1);
  QCOMPARE(f.window->edit_node_action->menu(), f.window->node_edit_mode_menu);
  QCOMPARE(f.window->edit_node_action->icon().pixmap(16).toImage(), plain);
  edit_node_all_layers = false;
  f.window->change_document(0);
  QVERIFY(!f.window->edit_node_action->menu());
  QCOMPARE(f.window->edit_node_action->icon().pixmap(16).toImage(), plain);
  f.window->change_document(1);
  QCOMPARE(f.window->edit_node_action->icon().pixmap(16).toImage(), active);
}

void test_actions::document_menu_per_document_data()
{
  QTest::addColumn<QString>("state");
  QTest::addColumn<QStringList>("entries");
  QTest::newRow("project sheet") << "project sheet"
                                 << QStringList{"Artistic Grid", "Style", "", "Colours",
                                                "Workspace", "Page Format and Labelling", "",
                                                "Report NC"};
  QTest::newRow("project board")
      << "project board"
      << QStringList{"Layers",       "",          "Grid",          "Style",
                     "",             "Colours",   "Workspace",     "",
                     "Realtime DRC", "Insulation Check", "",       "Clean Up",
                     "Update Netlist"};
  QTest::newRow("footprint") << "footprint"
                             << QStringList{"Layers", "", "Grid", "Style", "", "Colours",
                                            "Workspace", "", "Properties"};
}

void test_actions::document_menu_per_document()
{
  QFETCH(QString, state);
  QFETCH(QStringList, entries);
  window_fixture f;
  enter_state(f.window, state);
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
  f.window->show();
  f.window->change_document(2);
  QVERIFY(!f.window->drawing_toolbar->isVisible());
  QVERIFY(!f.window->zoom_toolbar->isEnabled());
  f.window->change_document(0);
  QVERIFY(f.window->drawing_toolbar->isVisible());
  QVERIFY(f.window->zoom_toolbar->isEnabled());
}

QTEST_MAIN(test_actions)
#include "test_actions.moc"
