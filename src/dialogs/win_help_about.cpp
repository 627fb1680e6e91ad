/*
 * Draws a 400 x 470 canvas on every 50 ms timer tick and shows it in a label, in one of two modes
 * chosen by whether main_window exists. With main_window it is the About box: the logo and credit
 * lines scroll up with tick, and the cycle restarts at cycle_ticks. Without main_window it is a
 * splash that grows the logo and accepts itself once tick reaches splash_ticks. Each frame ends
 * with paint_frame, which draws the bands, pictures and captions over the moving content.
 */
#include "dialogs/win_help_about.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimerEvent>
#include <QVBoxLayout>

#include "dialogs/dialog_layout.h"
#include "state/globals.h"

namespace {

enum credit_font { heading, text };

struct credit_line {
  int offset; // below the version line, in pixels
  credit_font font;
  const char* text;
};

// The version line comes first, at offset 0.
const credit_line credits[] = {
    {40, text, "Schematic capture and PCB design"},
    {120, heading, "Design and programming"},
    {150, text, "Dunel"},
    {230, heading, "Toolkit"},
    {260, text, "Qt 5"},
    {340, heading, "Icons"},
    {370, text, "Silk icon set by Mark James"},
    {450, heading, "Stroke font"},
    {480, text, "Hershey fonts by Dr. A. V. Hershey"},
    {510, text, "U. S. National Bureau of Standards"},
    {590, heading, "Font data format"},
    {620, text, "James Hurt, Cognition, Inc."},
    {800, heading, "Thank you for using"},
    {830, text, "Vimaro"},
};

// Lines this far below the version line appear only after the first seconds.
const int late_offset = 800;
// After this tick a second copy of the logo rises from below, drawn at 1450 - tick.
const int logo_return_tick = 1100;
// At tick 1286 the second logo stands at 1450 - 1286 = 164, the same place the first logo starts
// (164 - 0) after tick resets, so the loop shows no jump.
const int cycle_ticks = 1286;
// At 50 ms per tick, the splash lasts about 1.5 seconds.
const int splash_ticks = 30;

// Integer division truncating toward zero, as the splash's growth is defined.
int hundredth(int v)
{
  return v / 100;
}

} // namespace

win_help_about::win_help_about(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
  product_picture = QPixmap(":/Resources/vimaro.png");
  product_logo = QPixmap(":/Resources/vimaro_logo.png");
  maker_picture = QPixmap(":/Resources/dunel.png");
  canvas = QPixmap(400, 470);
  // The colour of pixel (1, 1) of the maker picture fills the bands, and a darker shade of it
  // becomes the window background.
  background = maker_picture.toImage().pixelColor(1, 1);
  background_copy = background;

  title_font = QFont("Arial");
  title_font.setPixelSize(20);
  title_font.setBold(true);
  heading_font = QFont("Arial");
  heading_font.setPixelSize(16);
  heading_font.setBold(true);
  text_font = QFont("Arial");
  text_font.setPixelSize(14);
  text_font.setWeight(QFont::Normal);
  version_text = "Vimaro " + program_version;

  setWindowTitle(tr("About"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(6);
  layout->setContentsMargins(8, 8, 8, 8);
  canvas_label = new QLabel(this);
  canvas_label->setFixedSize(400, 470);
  layout->addWidget(canvas_label);
  if (main_window) {
    QHBoxLayout* buttons = new_button_row();
    ok_button = new QPushButton(tr("Ok"), this);
    buttons->addWidget(ok_button);
    buttons->addItem(new_expanding_spacer());
    layout->addLayout(buttons);
    connect(ok_button, &QPushButton::clicked, this, &win_help_about::accept);
  }

  QPalette p = palette();
  p.setColor(QPalette::All, QPalette::Window, background.darker(150));
  setPalette(p);
  // Every 50 ms the timer delivers an event to timerEvent.
  timer.start(50, this);
}

void win_help_about::timerEvent(QTimerEvent* event)
{
  // Events from other timers go to the base class.
  if (event->timerId() != timer.timerId()) {
    QDialog::timerEvent(event);
    return;
  }
  ++tick;
  // Each frame is repainted from white, so nothing carries over from the one before.
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform | QPainter::HighQualityAntialiasing);
  if (main_window) {
    paint_about(painter);
  } else {
    // accept is called before this tick's painting, so the last frame is still drawn.
    if (tick >= splash_ticks)
      accept();
    paint_splash(painter);
  }
  paint_frame(painter);
  painter.end();
  canvas_label->setPixmap(canvas);
}

// The logo grows from 212 x 122 at the first tick to its full 300 x 174.
void win_help_about::paint_splash(QPainter& painter)
{
  // s reaches 100 at tick 30, the tick on which the splash closes, giving a target of 50..349 by
  // 145..318.
  const int s = tick + 70;
  const QRect target(QPoint(200 + hundredth(-s * 150), 232 + hundredth(-s * 87)),
                     QPoint(199 + hundredth(s * 150), 231 + hundredth(s * 87)));
  painter.drawPixmap(target, product_logo, QRect(QPoint(0, 0), QPoint(299, 174)));
}

void win_help_about::paint_about(QPainter& painter)
{
  const QRect logo_source(0, 0, 300, 175);
  // On the first cycle the logo holds at y 144 for 20 ticks. At tick 20, 164 - 20 is also 144, so
  // the scroll starts without a jump.
  if (tick < 20 && first_cycle) {
    painter.drawPixmap(QPoint(50, 144), product_logo, logo_source);
  } else {
    painter.drawPixmap(QPoint(50, 164 - tick), product_logo, logo_source);
    first_cycle = false;
  }
  // The version line sits at 384 - tick, and each credit line is drawn its offset below it.
  const int top = 384 - tick;
  painter.setPen(Qt::black);
  painter.setFont(heading_font);
  painter.drawText(QRect(0, top, 400, 30), Qt::AlignCenter, version_text);
  for (const credit_line& line : credits) {
    // Lines at late_offset or lower stay hidden until tick passes 200.
    if (line.offset >= late_offset && tick <= 200)
      continue;
    painter.setFont(line.font == heading ? heading_font : text_font);
    painter.drawText(QRect(0, top + line.offset, 400, 30), Qt::AlignCenter,
                     QString::fromUtf8(line.text));
  }
  if (tick > logo_return_tick)
    painter.drawPixmap(QPoint(50, 1450 - tick), product_logo, logo_source);
  // The reset comes after drawing, so the next frame is tick 1.
  if (tick >= cycle_ticks)
    tick = 0;
}

void win_help_about::paint_frame(QPainter& painter)
{
  painter.setPen(Qt::NoPen);
  painter.setBrush(background);
  const QPoint top_band[] = {{0, 0}, {0, 195}, {400, 95}, {400, 0}};
  const QPoint bottom_band[] = {{400, 470}, {400, 304}, {0, 404}, {0, 470}};
  // Painted after the moving content, the bands cover the top and bottom edges of it.
  painter.drawConvexPolygon(top_band, 4);
  painter.drawConvexPolygon(bottom_band, 4);
  painter.drawPixmap(0, 0, product_picture);
  painter.drawPixmap(181, 359, maker_picture);
  painter.setPen(Qt::white);
  painter.setFont(title_font);
  painter.drawText(QRect(QPoint(15, 100), QPoint(414, 159)), Qt::AlignLeft, version_text);
  painter.setFont(heading_font);
  painter.drawText(QRect(QPoint(15, 420), QPoint(414, 479)), Qt::AlignLeft, tr("Powered by:"));
}
