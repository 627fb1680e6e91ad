/*
 * Drives the Layers dialog through the window's layers action. prompt_script_dialog hands each
 * opened dialog to a test lambda, and that lambda's return value stands as the dialog's result.
 * One test checks the dialog's title, modality and view-mode table, and saves a screenshot. The
 * other picks a new layer in the table, then checks that the view's active layer and the enabled
 * drawing tools follow it for the OK, Escape and close-button exits.
 */
#include <QAction>
#include <QTest>

#include "app/prompt.h"
#include "dialogs/rows/my_layers.h"
#include "dialogs/win_edit_layers.h"
#include "view/my_graphics_view.h"
#include "window_fixture.h"

// The Layers dialog opened from the window: its table and the tool rule on every way out.
class test_edit_layers : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { test_done(); }
  void cleanupTestCase() { test_reset(); }
  void dialog_shows_the_view_table();
  void tool_rule_follows_every_close_data();
  void tool_rule_follows_every_close();
};

namespace {

// Clicks the centre of column 1 on each table row whose row_layer entry equals the given layer; if
// no row matches, nothing is clicked.
void click_pen_column(win_edit_layers* d, int layer)
{
  My_Layers* t = d->layers;
  for (int r = 0; r < t->rowCount(); ++r)
    if (t->row_layer[r] == layer)
      QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                        t->visualItemRect(t->item(r, 1)).center());
}

} // namespace

void test_edit_layers::dialog_shows_the_view_table()
{
  window_fixture f;
  f.window->file_new_prj();
  f.window->change_document(1);
  prompt_script_dialog([](QDialog* d) {
    auto* layers = static_cast<win_edit_layers*>(d);
    d->show();
    // QCOMPARE and QVERIFY return from the enclosing function on failure, which only compiles in a
    // void function. The inner lambda gives them one, so a failed check still reaches accept and
    // the int return below.
    [&] {
      QCOMPARE(d->windowTitle(), QString("Layers"));
      QVERIFY(d->isModal());
      QCOMPARE(layers->layers->mode, 'V');
      QCOMPARE(layers->layers->columnCount(), 3);
      // The table is short enough here to be held at its natural height.
      QCOMPARE(layers->layers->height(), layers->layers->table_extent().y());
      QImage shot = d->grab().toImage();
      shot.save(test_build_dir() + "/layers_dialog.png");
    }();
    d->accept();
    return int(QDialog::Accepted);
  });
  f.window->layers_action->trigger();
  // Zero pending scripts and a last log entry of kind exec show that the action really opened the
  // scripted dialog.
  QCOMPARE(prompt_script_pending(), 0);
  QCOMPARE(prompt_script_log().last().kind, QString("exec"));
}

void test_edit_layers::tool_rule_follows_every_close_data()
{
  QTest::addColumn<QString>("close");
  QTest::newRow("ok") << "ok";
  QTest::newRow("escape") << "escape";
  QTest::newRow("close button") << "close";
}

void test_edit_layers::tool_rule_follows_every_close()
{
  QFETCH(QString, close);
  window_fixture f;
  f.window->file_new_prj();
  f.window->change_document(1);
  // The test starts on copper top, where connections are enabled and polylines are not; the checks
  // after the dialog expect the reverse.
  current_view->active_layer = layer_copper_top;
  f.window->update_layer_tools();
  QVERIFY(f.window->connection_action->isEnabled());
  QVERIFY(!f.window->polyline_action->isEnabled());
  prompt_script_dialog([close](QDialog* d) {
    auto* layers = static_cast<win_edit_layers*>(d);
    d->show();
    click_pen_column(layers, layer_silk_top);
    if (close == "ok")
      d->accept();
    else if (close == "escape")
      QTest::keyClick(d, Qt::Key_Escape);
    else
      d->close();
    return d->result();
  });
  f.window->layers_action->trigger();
  QCOMPARE(int(current_view->active_layer), int(layer_silk_top));
  QVERIFY(!f.window->connection_action->isEnabled());
  QVERIFY(!f.window->ground_plane_action->isEnabled());
  QVERIFY(f.window->polyline_action->isEnabled());
}

QTEST_MAIN(test_edit_layers)
#include "test_edit_layers.moc"
