#pragma once

class myGraphicsView;

// The placement tool: the clipboard follows the mouse and a left press places a copy.
void placement_press(myGraphicsView* view);
void placement_move(myGraphicsView* view);
