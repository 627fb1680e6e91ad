#pragma once

// Copper clearances read by every clearance test, and the design-rule dialog's state.
extern int clearance_line_to_line;
extern int clearance_line_to_via;
extern int clearance_via_to_via;
extern int insulation_line_to_line;
extern int insulation_line_to_via;
extern int insulation_via_to_via;
extern bool realtime_drc;
extern bool check_low_insulation;

// Every new board restores these; 5000 is 50 thou.
void reset_design_rules();
void clear_design_rules();

// Touching means not clear at clearances 0: the touch tests zero the three clearances for
// their run and put them back afterwards.
class zero_clearances {
public:
  zero_clearances();
  ~zero_clearances();
  zero_clearances(const zero_clearances&) = delete;
  zero_clearances& operator=(const zero_clearances&) = delete;

private:
  int saved[3];
};
