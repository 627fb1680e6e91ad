/*
 * Puts each process-wide module of the program back to its start state in one call, so tests can
 * run many times in one process. The program globals are reset first. The prompt layer's script
 * mode is ended last, which also drops its queued answers, its call log and its fault reporter.
 */
#include "app/process_state.h"

#include "app/prompt.h"
#include "data/copper_clearance.h"
#include "data/copper_index.h"
#include "data/design_rules.h"
#include "data/file_vocabulary.h"
#include "data/font_file.h"
#include "data/paint_style.h"
#include "data/settings_tables.h"
#include "data/xml_sax_handler.h"
#include "data/xml_writer.h"
#include "outputs/printers.h"
#include "outputs/win_xml_editor.h"
#include "state/clock.h"
#include "state/editing_state.h"
#include "state/globals.h"
#include "state/netlist.h"
#include "state/ratsnest.h"
#include "view/clipboard.h"
#include "view/pick_lists.h"
#include "view/picture_memory.h"
#include "view/preview_document.h"

void reset_process_state()
{
  reset_program_globals();
  reset_editing_state();
  reset_clock();
  reset_ratsnest();
  reset_netlist();
  reset_settings_state();
  clear_design_rules();
  reset_clearance_scratch();
  reset_copper_index();
  clear_vector_font();
  reset_paint_style();
  reset_file_vocabulary();
  reset_xml_writer();
  reset_xml_reader();
  reset_xml_editor_state();
  reset_selection_state();
  reset_clipboard();
  reset_preview_document();
  release_spare_pictures();
  reset_printers();
  // A later run without a script then shows the real boxes and dialogs again.
  prompt_script_end();
}
