#pragma once

class myGraphicsView;

// Text, pin, pad or via, port and power: one object placed per click, after the properties
// dialog.
void object_press(myGraphicsView* view);
