#pragma once

class QUndoCommand;
struct myComponent;
struct myObject;
struct node_data;

// Whether records lie on the canvas as the reader checks them: a node by its point, an
// object by its own points and its nodes, a component by its anchor and all its objects.
bool node_on_canvas(const node_data* node);
bool object_on_canvas(const myObject* object);
bool component_on_canvas(const myComponent* component);
// Whether every record that the step's commands created or changed lies on the canvas.
bool step_on_canvas(const QUndoCommand* step);
