#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QSet>

#include <memory>

#include "app/board/footprint_rows.h"
#include "app/prompt.h"
#include "app/win_main.h"
#include "data/ground_plane_fill.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "dialogs/win_report.h"
#include "state/document_switch.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "state/netlist.h"
#include "view/commands/creation_commands.h"
#include "view/commands/deletion_commands.h"
#include "view/commands/edit_scope.h"
#include "view/commands/properties_commands.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"
#include "view/preview_document.h"

namespace {

// The lines of one component come once, whichever of its parts meets the problem first.
// They go to the report at the end, since a footprint read and added may still be left out
// when its row reaches past the canvas.
class update_findings {
public:
  explicit update_findings(win_report* dialog) : report(dialog) {}

  // The line's place, for a later step to put another line there.
  int add(const QString& text, char kind)
  {
    lines.append({text, kind});
    return lines.size() - 1;
  }
  void add_once(const myComponent* c, const QString& text, char kind)
  {
    if (reported.contains(c->idstamp))
      return;
    reported.insert(c->idstamp);
    add(text, kind);
  }
  void replace(int place, const QString& text, char kind) { lines[place] = {text, kind}; }
  void show() const
  {
    for (const line& l : lines)
      report->add_message(l.text, l.kind);
  }

private:
  struct line {
    QString text;
    char kind;
  };
  win_report* report;
  QSet<int> reported;
  QList<line> lines;
};

QString no_room_text(const myComponent* c)
{
  return win_main::tr("Footprint of component %1 does not fit on the drawing area.").arg(c->name);
}

void remove_stale_footprints(win_main* window, myGraphicsView* board, update_findings& findings)
{
  for (myComponent* c : board->components) {
    if (c->idstamp <= 0)
      continue;
    if (!c->counterpart || c->footprintlink != c->counterpart->footprintlink)
      c->set_selected(true);
  }
  if (board->selected_components.isEmpty())
    return;
  // Deleting them drops the links of their symbols, so those get new footprints below.
  for (const myComponent* c : board->selected_components)
    findings.add(win_main::tr("Removed %1.").arg(c->name), 'W');
  board->collect_selected_nodes();
  // The tracks hanging on the pads of what goes go with it.
  window->push_delete_clean_up();
  board->undo_stack.push(new delete_selection);
}

void update_idents_and_values(myGraphicsView* board)
{
  for (myComponent* c : board->components) {
    const myComponent* s = c->counterpart;
    if (c->idstamp > 0 && s && (c->name != s->name || c->value != s->value))
      board->undo_stack.push(new change_component_ident_and_value(c, s->name, s->value));
  }
}

// The footprints read for schematic components, taken out of the preview, not yet on the
// board, and the one command that brings them all onto it.
struct footprints_read {
  QList<myComponent*> footprints;
  QList<const myComponent*> components;
  // The place of each footprint's "Added" line.
  QList<int> lines;
  add_footprint* command = nullptr;

  // The command takes the records out of the preview before the next read empties it.
  void take(myComponent* component, int line)
  {
    footprints.append(preview_view->components.first());
    components.append(component);
    lines.append(line);
    if (command)
      command->take(component);
    else
      command = new add_footprint(component);
  }
};

// Reads the footprint of every schematic component that has none on the board yet; a
// footprint that cannot lie on the canvas at all is reported and left out.
footprints_read read_missing_footprints(update_findings& findings)
{
  footprints_read read;
  // The parts of a component share its stamp and get one footprint.
  QSet<int> stamps_read;
  for (myGraphicsView* sheet : sheet_views)
    for (myComponent* c : sheet->components) {
      if (c->counterpart || (c->idstamp > 0 && stamps_read.contains(c->idstamp)))
        continue;
      if (c->footprintlink.isEmpty()) {
        findings.add_once(c, win_main::tr("Component %1 has no footprint.").arg(c->name), 'W');
        continue;
      }
      const QString path = footprint_directory + "/" + c->footprintlink;
      if (!QFileInfo(path).isFile()) {
        findings.add_once(c, win_main::tr("Footprint of component %1 not found.").arg(c->name),
                          'E');
        continue;
      }
      if (!load_preview_file(path, false) || preview_view->components.isEmpty()) {
        findings.add_once(c, win_main::tr("Footprint of component %1 cannot be read.").arg(c->name),
                          'E');
        continue;
      }
      myComponent* f = preview_view->components.first();
      if (!c->fits_footprint(f)) {
        findings.add_once(
            c,
            win_main::tr("Component %1 has a wrong footprint: pad numbers incompatible.")
                .arg(c->name),
            'E');
        continue;
      }
      if (!fits_on_canvas(f->bounds)) {
        findings.add_once(c, no_room_text(c), 'E');
        continue;
      }
      read.take(c, findings.add(win_main::tr("Added %1.").arg(c->name), 'W'));
      stamps_read.insert(c->idstamp);
    }
  return read;
}

// Adds the missing footprints in rows above the origin, placed before they are pushed.
void add_missing_footprints(myGraphicsView* board, QPoint origin, update_findings& findings)
{
  const footprints_read read = read_missing_footprints(findings);
  if (!read.command)
    return;
  QList<QRect> bounds;
  for (const myComponent* f : read.footprints)
    bounds.append(f->bounds);
  const QList<QPoint> offsets = footprint_offsets(board, origin, bounds);
  for (int i = 0; i < read.footprints.size(); ++i)
    move_footprint(read.footprints[i], offsets[i]);
  // Rows taller than the canvas leave out what lies past it.
  for (int i : read.command->leave_out_off_canvas())
    findings.replace(read.lines[i], no_room_text(read.components[i]), 'E');
  if (read.command->empty()) {
    delete read.command;
    return;
  }
  board->undo_stack.push(read.command);
  read.command->link_parts();
}

void fill_ground_planes(update_findings& findings)
{
  QList<filled_plane> filled;
  for (myObject* o : current_scene->objects) {
    if (o->type != type_groundplane)
      continue;
    bool found = false;
    const int net = netlist_net_of(o->text, &found);
    if (!found)
      findings.add(win_main::tr("Ground plane net %1 not found.").arg(o->text), 'W');
    if (o->width < smallest_fill_grid)
      findings.add(win_main::tr("Ground plane %1: grid too fine to fill.").arg(o->text), 'W');
    o->fill_ground_plane(net, filled);
    filled.append({o, net});
  }
}

void remove_shorts(win_main* window, myGraphicsView* board, update_findings& findings)
{
  for (myObject* o : current_scene->objects)
    if (o->net < 0) {
      if (o->owner)
        o->owner->set_selected(true);
      else
        o->set_selected(true);
    }
  if (!board->selected_objects.isEmpty())
    findings.add(
        win_main::tr("DRC error. Removed %1 object(s).").arg(board->selected_objects.size()), 'W');
  // Footprints in a short are reported, never removed.
  const QList<myComponent*> colliding = board->selected_components;
  for (myComponent* c : colliding) {
    findings.add(win_main::tr("DRC error. %1 collision.").arg(c->name), 'W');
    c->set_selected(false);
  }
  if (board->selected_objects.isEmpty())
    return;
  board->collect_selected_nodes();
  window->push_delete_clean_up();
  board->undo_stack.push(new delete_selection);
}

} // namespace

void win_main::update_pad_net_ids()
{
  myGraphicsView* board = current_view;
  for (node_data* n : board->nodes) {
    if (n->net == 0)
      continue;
    if (n->owner && n->owner->type == type_pad)
      board->undo_stack.push(new change_pad_net_id(0, n));
    n->net = 0;
  }
  for (const netlist_entry& row : netlist_table)
    if (row.pad)
      board->undo_stack.push(new change_pad_net_id(row.net, row.pad->node1));
}

void win_main::documents_update_netlist()
{
  if (!board_view)
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const document_switch board_current(board_view, board_view->scene);
  myGraphicsView* board = board_view;
  const std::unique_ptr<win_report> report(new win_report(this, {}));
  update_findings findings(report.get());
  if (operation_running)
    board->finish_operation();
  {
    const edit_scope scope(board, update_netlist_action->text());
    board->deselect_all();
    board->mark_moving('R');
    link_board_components();
    remove_stale_footprints(this, board, findings);
    update_idents_and_values(board);
    add_missing_footprints(board, placement_origin(board), findings);
    build_netlist();
    update_pad_net_ids();
    renumber_nets();
    fill_ground_planes(findings);
    // The fills changed copper outside the undo commands: the end of the step numbers the
    // whole board again.
    board->copper_nets.lose_sync();
    board->nets_stale = true;
    remove_shorts(this, board, findings);
    rebuild_ratsnest();
    board->planes_stale = false;
    board->zoom_to_all();
  }
  findings.show();
  report->update_statistics();
  prompt_exec(report.get());
}
