#include "app/process_state.h"

#include "app/globals.h"
#include "app/prompt.h"
#include "data/copper_clearance.h"
#include "data/design_rules.h"
#include "data/font_file.h"
#include "data/paint_style.h"
#include "data/settings_tables.h"
#include "view/editing_state.h"

void reset_process_state()
{
  reset_program_globals();
  reset_editing_state();
  reset_settings_state();
  clear_design_rules();
  reset_clearance_scratch();
  clear_vector_font();
  reset_paint_style();
  prompt_script_end();
}
