#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <random>

#include "../../support/window_fixture.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "record_builder.h"
#include "state/document_switch.h"
#include "view/commands/creation_commands.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/preview_document.h"

namespace {

// The footprint command as it was when Update Netlist pushed one per footprint; the board's
// pairing makes its links.
class one_footprint : public view_command {
public:
  explicit one_footprint(myComponent* schematic) : footprint(preview_view->components.first())
  {
    myGraphicsView* preview = preview_view;
    footprint->name = schematic->name;
    footprint->value = schematic->value;
    footprint->footprintlink = schematic->footprintlink;
    footprint->idstamp = schematic->idstamp;
    footprint_nodes = preview->take_nodes();
    preview->components.removeFirst();
    preview->scene->remove_objects(
        QSet<myObject*>(footprint->objects.begin(), footprint->objects.end()));
  }
  myComponent* adopted() const { return footprint; }

protected:
  void apply() override
  {
    view->restore_component(footprint);
    view->restore_nodes(footprint_nodes);
    flag_changes();
  }
  void revert() override
  {
    view->retire_nodes(footprint_nodes);
    view->retire_component(footprint);
    flag_changes();
  }

private:
  myComponent* footprint;
  QList<node_data*> footprint_nodes;
};

// Parts of one component share its stamp.
bool plain_same_component(const myComponent* a, const myComponent* b)
{
  return a->idstamp == b->idstamp;
}

// Part hand-on as it was, one pass over the sheets for each component.
void plain_part_update_all(myComponent* comp)
{
  for (myGraphicsView* sheet : sheet_views)
    for (myComponent* c : sheet->components) {
      if (c == comp || !plain_same_component(c, comp))
        continue;
      c->counterpart = comp->counterpart;
      c->alias = comp->alias;
      c->name = comp->name;
      c->value = comp->value;
      c->footprintlink = comp->footprintlink;
      c->ungatedpins = comp->ungatedpins;
      c->devices = comp->devices;
      c->pinnumbervisible = comp->pinnumbervisible;
      c->pinnamevisible = comp->pinnamevisible;
      for (myObject* o : c->objects)
        o->update_own_geometry();
      c->update_bounds();
    }
}

// A project of random components on two sheets and the board: idstamps repeat, some
// components have two parts, and the board pairs what it can. Some are saved without a stamp,
// with idents that repeat too, and get theirs as the project opens again.
struct random_project : window_fixture {
  QList<myComponent*> all; // sheets, board, then the footprints added
  QList<myComponent*> missing;
  int made = 0;

  explicit random_project(unsigned seed)
  {
    std::mt19937 random(seed);
    window->file_new_prj();
    window->add_document(document_sheet, "Second");
    for (myGraphicsView* sheet : sheet_views)
      for (int i = 0; i < 12; ++i) {
        const int parts = 1 + int(random() % 2);
        myComponent* c = component(sheet, int(random() % 7), parts, int(random() % 3));
        c->part = 1 + int(random() % unsigned(parts));
      }
    for (int i = 0; i < 6; ++i)
      component(board_view, int(random() % 7), 1, 0);
    QTemporaryDir dir;
    const QString path = dir.filePath("random.vmp");
    QVERIFY(window->save_file(path));
    QVERIFY(window->open_file(path));
    for (const myGraphicsView* sheet : sheet_views)
      all += sheet->components;
    all += board_view->components;
    // One footprint per component, as Update Netlist reads them.
    for (myComponent* c : QList<myComponent*>(all.mid(0, 24))) {
      const bool read = std::any_of(missing.begin(), missing.end(), [c](const myComponent* m) {
        return plain_same_component(c, m);
      });
      if (!c->counterpart && !read && random() % 4 != 0)
        missing.append(c);
    }
  }

  // An unstamped component takes one of a few idents.
  myComponent* component(myGraphicsView* v, int idstamp, int parts, int ident)
  {
    const document_switch drawing(v, v->scene);
    const QString name = idstamp > 0 ? QString("C%1").arg(made) : QString("U%1").arg(ident);
    myComponent* c = record_builder(*v).component(name);
    c->idstamp = idstamp;
    c->partcount = parts;
    c->value = QString("V%1").arg(made++);
    return c;
  }

  // Loads the footprint into the preview, as Update Netlist reads it.
  void read_footprint()
  {
    QVERIFY(load_preview_file(footprint_directory + "/passive/r0805.pff", false));
    all.append(preview_view->components.first());
  }

  // Every link as positions in `all` with the names and values handed on, then the board's
  // records in their order.
  QStringList state() const
  {
    QStringList out;
    for (const myComponent* c : all)
      out << QString::number(all.indexOf(c->counterpart)) + c->name + c->value;
    for (myComponent* c : board_view->components)
      out << "b" + QString::number(all.indexOf(c));
    for (const node_data* n : board_view->nodes)
      out << QString("n%1,%2").arg(n->point.x()).arg(n->point.y());
    for (const myObject* o : board_view->scene->objects)
      out << QString("o%1,%2").arg(o->layer).arg(all.indexOf(o->owner));
    return out;
  }
};

// The states after the footprints came, after undo and after redo.
QList<QStringList> run(random_project& p, bool batch)
{
  const document_switch on_board(board_view, board_view->scene);
  add_footprint* command = nullptr;
  QList<one_footprint*> singles;
  for (myComponent* c : p.missing) {
    p.read_footprint();
    if (!batch)
      singles.append(new one_footprint(c));
    else if (command)
      command->take(c);
    else
      command = new add_footprint(c);
  }
  board_view->begin_macro("Update Netlist");
  if (batch) {
    if (command) {
      push_command(command);
      command->link_parts();
    }
  } else {
    for (one_footprint* single : singles)
      push_command(single);
    // Each symbol takes its own footprint's link and hands it on to its parts.
    for (int i = 0; i < singles.size(); ++i) {
      p.missing[i]->counterpart = singles[i]->adopted();
      if (p.missing[i]->partcount > 1)
        plain_part_update_all(p.missing[i]);
    }
  }
  board_view->end_macro();
  QList<QStringList> states{p.state()};
  board_view->undo_stack.undo();
  states << p.state();
  board_view->undo_stack.redo();
  states << p.state();
  return states;
}

} // namespace

class test_footprint_batch : public QObject {
  Q_OBJECT

private slots:
  void cleanupTestCase() { test_reset(); }
  void cleanup() { test_done(); }

  // Footprints brought in as one command link, undo and redo as one command each did.
  void a_batch_links_as_one_command_each()
  {
    for (unsigned seed = 1; seed <= 40; ++seed) {
      QList<QStringList> expected, actual;
      {
        random_project p(seed);
        expected = run(p, false);
      }
      {
        random_project p(seed);
        actual = run(p, true);
      }
      for (int phase = 0; phase < 3; ++phase)
        QVERIFY2(actual[phase] == expected[phase],
                 qPrintable(QString("seed %1, phase %2").arg(seed).arg(phase)));
    }
  }
};

QTEST_MAIN(test_footprint_batch)
#include "test_footprint_batch.moc"
