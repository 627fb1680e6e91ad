#pragma once

class QPrinter;

// The paper and the PDF printer, made on first use and kept so that their settings carry
// over from one print to the next.
QPrinter* kept_printer(bool to_pdf);
void reset_printers();
// The last paper format row the printer's page size is, or -1.
int printer_paper_row(const QPrinter* printer);
