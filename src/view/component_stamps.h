#pragma once

// Older, hand-made and hand-edited projects hold components without a stamp (idstamp 0),
// whole or in part. Opening stamps each as if the file had stamped it, so that everything
// after the open tells components apart by their stamp alone and a save and a reopen give
// what the open gave:
// - an unstamped part of a multi-part ident takes the stamp of the one stamped component of
//   its ident while that lacks its part number; the other unstamped parts of an ident share
//   a new stamp, in sheet then list order, until a part number comes again, which starts
//   the next component of that ident;
// - every other one-part sheet component gets a new stamp of its own;
// - the one sheet component of an ident, left wholly unstamped, takes the stamp of the one
//   footprint of its ident when that is positive and no sheet component holds it;
// - an unstamped footprint takes the stamp of the one sheet component of its ident, unless
//   another footprint has it; otherwise it is a footprint placed by hand and gets a new
//   negative stamp, as a pasted footprint does, that pairs with nothing.
// Where an ident has several stamped components or several footprints, its unstamped
// records get new stamps. New stamps start past the largest stamp of the file in size,
// negative ones included, and so does component_serial after the open; where the file's
// stamps leave too little room for that, the open first gives them anew, small, each record
// keeping which others share its stamp.
// The records change directly: the project is not marked modified, and Save writes them.
void stamp_unstamped_components();
