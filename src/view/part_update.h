#pragma once

#include <QHash>
#include <QVector>

struct myComponent;
class myGraphicsView;

// Copies a component's shared properties to its other parts on every sheet and refreshes
// them; the other parts change outside the undo stack.
void part_update_all(myComponent* component);

// The sheets' components by idstamp, taken once, so that Update Netlist hands on the
// properties of thousands of multi-part components without a pass over the sheets for each.
// Each call does what part_update_all does, as long as no component comes or goes.
class part_groups {
public:
  part_groups();
  void update_all(myComponent* component) const;

private:
  struct placed_part {
    myComponent* component;
    myGraphicsView* sheet;
  };
  QHash<int, QVector<placed_part>> by_idstamp;
};
