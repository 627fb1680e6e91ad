/*
 * Runs the status bar's zoom box. Each mouse press rebuilds its list from fixed zooms, the page or
 * board zooms of a project and preset percentages, each item tagged with a code. An activated item
 * zooms current_view by its code, and show_scale then writes the view's resulting percentage back
 * into the edit field.
 */
#include "app/zoom.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QRegExpValidator>

#include "state/globals.h"
#include "view/my_graphics_view.h"

namespace {

// Item data codes; an item without data reads as 0 and falls to the typed-percent branch of
// zoom_change. The loop in mousePressEvent also gives the board width item code 106.
enum : int {
  code_all = 100,
  code_selected = 101,
  code_page = 102,
  code_page_width = 103,
  code_page_height = 104,
  code_board = 105,
  code_board_height = 107,
  code_first_percent = 108
};

const double percent_scales[] = {0.1, 0.25, 0.5, 0.75, 1.0, 2.0, 4.0};
const char* const percent_texts[] = {"10%", "25%", "50%", "75%", "100%", "200%", "400%"};

// A plain positive decimal integer: no sign, no leading zero, not zero.
bool typed_percent(QString text, int* percent)
{
  if (text.endsWith('%'))
    text.chop(1);
  bool ok = false;
  const int n = text.toInt(&ok);
  // '25%' and '25' pass; '025', '+25', '0' and '' fail, since the number written back must equal
  // the text.
  if (!ok || n <= 0 || QString::number(n) != text)
    return false;
  *percent = n;
  return true;
}

} // namespace

Zoom::Zoom(QWidget* parent) : QComboBox(parent)
{
  setEditable(true);
  setInsertPolicy(QComboBox::InsertAtBottom);
  setMaxVisibleItems(20);
  setCompleter(nullptr);
  // Clicks may focus it so a percentage can be typed; show_scale hands the focus back.
  setFocusPolicy(Qt::ClickFocus);
  item_texts[0] = tr("All Objects");
  item_texts[1] = tr("Selected Objects");
  item_texts[2] = tr("Page");
  item_texts[3] = tr("Page Width");
  item_texts[4] = tr("Page Height");
  item_texts[5] = tr("Board");
  item_texts[6] = tr("Board Width");
  item_texts[7] = tr("Board Height");
  // Headless screens report no physical resolution.
  const int dpi = physicalDpiX() > 0 ? physicalDpiX() : logicalDpiX();
  screen_factor = dpi / 25400.0;
  connect(this, QOverload<int>::of(&QComboBox::activated), this, &Zoom::zoom_change);
  addItem(QString());
  for (const QString& t : item_texts)
    addItem(t);
  lineEdit()->setValidator(new QRegExpValidator(QRegExp("(\\d{1,7})"), this));
}

Zoom::~Zoom() = default;

void Zoom::mousePressEvent(QMouseEvent* event)
{
  const QString text = currentText();
  clear();
  addItem(item_texts[0], code_all);
  addItem(item_texts[1], code_selected);
  if (file_type == file_project && current_view) {
    // With code_board the loop adds codes 105, 106 and 107, shown as item_texts[5] to [7].
    const int first = current_view->is_schematic ? code_page : code_board;
    for (int code = first; code < first + 3; ++code)
      addItem(item_texts[code - code_all], code);
  }
  for (int i = 0; i < 7; ++i)
    addItem(percent_texts[i], code_first_percent + i);
  setEditText(text);
  QComboBox::mousePressEvent(event);
}

void Zoom::zoom_change(int index)
{
  myGraphicsView* v = current_view;
  if (!v)
    return;
  const int code = itemData(index).toInt();
  const double scale = v->transform().m11();
  if (code == code_all) {
    v->zoom_to_all();
  } else if (code == code_selected) {
    v->zoom_to_selection();
  } else if (code >= code_page && code <= code_board_height) {
    // Page and board codes share the zooms: 102 and 105 give 0, the page; 103 and 106 give 1, the
    // width; 104 and 107 give 2, the height.
    const int which = (code - code_page) % 3;
    if (which == 0)
      v->zoom_page();
    else if (which == 1)
      v->zoom_page_width();
    else
      v->zoom_page_height();
  } else if (code >= code_first_percent && code < code_first_percent + 7) {
    // The factor is target scale over current scale: with m11 at 2 × screen_factor, picking 50%
    // passes 0.5 / 2 = 0.25.
    v->zoom_by(percent_scales[code - code_first_percent] * screen_factor / scale);
  } else {
    int percent = 0;
    if (typed_percent(currentText(), &percent))
      v->zoom_by(percent / 100.0 * screen_factor / scale);
  }
  show_scale();
}

void Zoom::show_scale()
{
  myGraphicsView* v = current_view;
  if (!v || v->is_preview)
    return;
  // The inverse of the percent zooms: an m11 of 0.5 × screen_factor shows 50%.
  const QString text = QString::number(v->transform().m11() * 100.0 / screen_factor, 'f', 0) + "%";
  if (currentText() != text)
    setEditText(text);
  v->setFocus();
}
