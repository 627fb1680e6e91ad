/*
 * Checks records against the canvas, building from node to object to component. It also walks an
 * undo step's command tree, so one command off the canvas anywhere fails the whole step.
 */
#include "view/canvas_check.h"

#include "data/design_limits.h"
#include "data/my_component.h"
#include "data/my_object.h"
#include "view/commands/view_command.h"

bool node_on_canvas(const node_data* node)
{
  // A null node counts as on the canvas, so an object whose second node is null passes on that
  // end.
  return !node || point_on_canvas(node->point);
}

bool object_on_canvas(const myObject* object)
{
  return object_points_on_canvas(object) && node_on_canvas(object->node1) &&
         node_on_canvas(object->node2);
}

bool component_on_canvas(const myComponent* component)
{
  if (!point_on_canvas(component->anchorpoint))
    return false;
  for (const myObject* o : component->objects)
    if (!object_on_canvas(o))
      return false;
  return true;
}

bool step_on_canvas(const QUndoCommand* step)
{
  // A step that is not a view_command has nothing of its own to check; only its children are
  // looked at.
  const auto* command = dynamic_cast<const view_command*>(step);
  if (command && !command->records_on_canvas())
    return false;
  for (int i = 0; i < step->childCount(); ++i)
    if (!step_on_canvas(step->child(i)))
      return false;
  return true;
}
