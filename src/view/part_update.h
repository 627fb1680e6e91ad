#pragma once

struct myComponent;

// Copies a component's shared properties to its other parts on every sheet and refreshes
// them; the other parts change outside the undo stack.
void part_update_all(myComponent* component);
