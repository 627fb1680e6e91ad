/*
 * Keeps the copper clearances, insulation distances and checking flags as globals shared by every
 * caller, with setters for the board defaults and for all zeros; zero_clearances zeroes the three
 * clearances for its lifetime only.
 */
#include "data/design_rules.h"

int clearance_line_to_line = 0;
int clearance_line_to_via = 0;
int clearance_via_to_via = 0;
int insulation_line_to_line = 0;
int insulation_line_to_via = 0;
int insulation_via_to_via = 0;
bool realtime_drc = false;
bool check_low_insulation = false;

void reset_design_rules()
{
  clearance_line_to_line = clearance_line_to_via = clearance_via_to_via = 5000;
  insulation_line_to_line = insulation_line_to_via = insulation_via_to_via = 5000;
  realtime_drc = true;
  check_low_insulation = true;
}

void clear_design_rules()
{
  clearance_line_to_line = clearance_line_to_via = clearance_via_to_via = 0;
  insulation_line_to_line = insulation_line_to_via = insulation_via_to_via = 0;
  realtime_drc = false;
  check_low_insulation = false;
}

// The initializer copies the current clearances before the body zeroes them, and the destructor
// restores them by index in this same order.
zero_clearances::zero_clearances()
    : saved{clearance_line_to_line, clearance_line_to_via, clearance_via_to_via}
{
  clearance_line_to_line = clearance_line_to_via = clearance_via_to_via = 0;
}

zero_clearances::~zero_clearances()
{
  clearance_line_to_line = saved[0];
  clearance_line_to_via = saved[1];
  clearance_via_to_via = saved[2];
}
