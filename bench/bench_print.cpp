// Times Print to PDF of the board of 20,000 objects and the bill of materials of 5,000
// components, grouped by value and one row each. Run from a release build.

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "app/prompt.h"
#include "app/win_main.h"
#include "best_of.h"
#include "data/my_component.h"
#include "outputs/win_bill_of_materials.h"
#include "outputs/win_print.h"
#include "parts_board.h"
#include "state/globals.h"
#include "view/my_graphics_scene.h"
#include "view/my_graphics_view.h"

namespace {

// 5,000 components with 500 values on the project's first sheet.
void add_components()
{
  // Needs the project that main's file_new_prj opens first, because the builder writes into that
  // project's first sheet.
  record_builder b(*sheet_views[0]);
  for (int i = 0; i < 5000; ++i) {
    myComponent* c = b.component(QString("R%1").arg(i + 1));
    // i % 500 gives 500 values of ten components each: R1, R501, and so on up to R4501 all get
    // "0k".
    c->value = QString("%1k").arg(i % 500);
    c->idstamp = i + 1;
  }
}

} // namespace

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  prompt_script_begin();
  win_main window;
  main_window = &window;
  window.file_new_prj();
  add_components();
  // Only the window's construction is timed; the ungrouped run also unchecks group_check, so its
  // time covers construction with the default setting plus the change.
  const double grouped = best_of(5, [] { win_bill_of_materials bom(main_window, {}); });
  const double ungrouped = best_of(5, [] {
    win_bill_of_materials bom(main_window, {});
    bom.group_check->setChecked(false);
  });

  window.project_tabs->setCurrentWidget(board_view);
  parts_board::make_parts_board(*board_view);
  QTemporaryDir dir;
  bool printed = true;
  const double pdf = best_of(3, [&] {
    win_print print(nullptr, {}, true);
    // The path is queued before accept(), for the prompt that printing asks; each of the three
    // runs writes the same file in the temporary folder.
    prompt_script_answer(dir.filePath("board.pdf"));
    print.accept();
    // Stays true only if every run ended accepted.
    printed = printed && print.result() == QDialog::Accepted;
  });
  // Exit code 2 marks a failed print, kept apart from 1 for a missed target.
  if (!printed) {
    std::printf("cannot print into %s\n", qPrintable(dir.path()));
    return 2;
  }

  std::printf("bill of materials, 5000 components: grouped %.1f ms, one row each %.1f ms "
              "(target 100 ms)\n",
              grouped, ungrouped);
  std::printf("PDF of %d objects: %.1f ms (target 2000 ms)\n", int(current_scene->objects.size()),
              pdf);
  // A time equal to its target counts as met.
  const bool met = grouped <= 100 && ungrouped <= 100 && pdf <= 2000;
  std::printf("targets %s\n", met ? "met" : "MISSED");
  window.close_documents();
  return met ? 0 : 1;
}
