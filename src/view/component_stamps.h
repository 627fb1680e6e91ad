#pragma once

// Older and hand-made projects hold components without a stamp (idstamp 0). Opening gives
// each the stamp the program would have given it when placed, from component_serial, so that
// everything after the open tells components apart by their stamp alone:
// - every one-part sheet component gets a stamp of its own;
// - the parts of one multi-part ident share one, in sheet then list order, until a part
//   number comes again, which starts the next component of that ident;
// - a board footprint takes the stamp of the one sheet component of its ident, unless
//   another footprint has it; otherwise it stays a footprint placed by hand.
// The records change directly: the project is not marked modified, and Save writes them.
void stamp_unstamped_components();
