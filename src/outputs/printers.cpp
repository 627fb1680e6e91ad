/*
 * Keeps one high-resolution printer for paper and one for PDF, each made on first request. It also
 * maps a printer's page size to a row of the paper format table.
 */
#include "outputs/printers.h"

#include <QPrinter>

#include "data/settings_tables.h"

namespace {

QPrinter* paper_printer = nullptr;
QPrinter* pdf_printer = nullptr;

} // namespace

QPrinter* kept_printer(bool to_pdf)
{
  QPrinter*& printer = to_pdf ? pdf_printer : paper_printer;
  if (!printer)
    printer = new QPrinter(QPrinter::HighResolution);
  return printer;
}

void reset_printers()
{
  delete paper_printer;
  paper_printer = nullptr;
  delete pdf_printer;
  pdf_printer = nullptr;
}

int printer_paper_row(const QPrinter* printer)
{
  const int id = int(printer->pageLayout().pageSize().id());
  // The scan runs from the end, so when several rows share an id, the highest row wins.
  for (int row = paper_format_count - 1; row >= 0; --row)
    if (paper_table[row].paper_id == id)
      return row;
  return -1;
}
