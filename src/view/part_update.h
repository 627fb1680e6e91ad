#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

struct myComponent;
class myGraphicsView;

// The parts of one component share its idstamp. Unstamped parts, as older or hand-made files
// have them, share their ident instead, so that no two unstamped components pass as one.
using part_key = QPair<int, QString>;
part_key part_key_of(const myComponent* component);

// Copies a component's shared properties to its other parts on every sheet, those of the
// key, and refreshes them; the other parts change outside the undo stack.
void part_update_all(myComponent* component, const part_key& parts);

// The sheets' components by part key, taken once, so that Update Netlist hands on the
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
  QHash<part_key, QVector<placed_part>> by_key;
};
