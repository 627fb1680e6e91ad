// Draws the program's own icons and about-box pictures into resources/drawn/.
// Run it by hand (build target draw_resources_run) after changing a picture; its output
// is committed with the sources.
//
// usage: draw_resources <output directory>

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <cstdio>
#include <functional>

namespace {

// Palette shared by the pictures below, as red, green and blue components from 0 to 255.
const QColor navy(44, 79, 140);
const QColor pale_blue(207, 224, 247);
const QColor copper(217, 160, 58);
const QColor board_green(46, 139, 62);
const QColor wire_green(30, 122, 30);
const QColor signal_red(210, 58, 42);
const QColor paper(255, 255, 255);
const QColor paper_edge(140, 140, 140);
const QColor chip_black(48, 48, 52);
const QColor pin_grey(170, 170, 176);
// The maker picture's corner pixel sets the about box's frame colour.
const QColor brand(31, 86, 138);

// QImage leaves its pixels unset, so the fill makes every pixel that no drawing touches
// transparent in the saved file.
QImage blank(int width, int height)
{
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// Every picture goes through here, so shapes and text are always antialiased; draw paints in pixel
// coordinates with the origin at the top-left corner.
QImage picture(int width, int height, const std::function<void(QPainter&)>& draw)
{
  QImage image = blank(width, height);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  draw(p);
  return image;
}

// Toolbar-sized pictures are 16 by 16 pixels.
QImage icon(const std::function<void(QPainter&)>& draw)
{
  return picture(16, 16, draw);
}

// The edge takes the fill's own hue, darkened by a factor of 1.7, so a filled shape reads as one
// object; round caps and joins keep corners soft at this size.
QPen outline(const QColor& fill, double width = 1)
{
  return QPen(fill.darker(170), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPen line(const QColor& colour, double width)
{
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The size is set in pixels rather than points, so the text takes the same number of pixels in the
// image whatever the screen resolution.
QFont sans(int pixels, bool bold)
{
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

// A sheet of paper with its top-right corner folded.
void sheet(QPainter& p, const QRectF& r, double fold)
{
  // Five corners with the top-right one cut diagonally; with fold 3 on the schematic icon's sheet
  // the cut runs from (10.5, 0.5) to (13.5, 3.5).
  QPolygonF outline_points;
  outline_points << r.topLeft() << QPointF(r.right() - fold, r.top())
                 << QPointF(r.right(), r.top() + fold) << r.bottomRight() << r.bottomLeft();
  p.setPen(outline(paper_edge.lighter(130)));
  p.setBrush(paper);
  p.drawPolygon(outline_points);
  // This triangle lies just below the diagonal cut, inside the sheet, and is drawn in grey after
  // the sheet so it shows as the folded flap.
  QPolygonF corner;
  corner << QPointF(r.right() - fold, r.top()) << QPointF(r.right() - fold, r.top() + fold)
         << QPointF(r.right(), r.top() + fold);
  p.setBrush(QColor(225, 225, 225));
  p.drawPolygon(corner);
}

void copper_pad(QPainter& p, QPointF centre, double radius)
{
  p.setPen(outline(copper));
  p.setBrush(copper);
  p.drawEllipse(centre, radius, radius);
}

QImage board()
{
  return icon([](QPainter& p) {
    p.setPen(outline(board_green));
    p.setBrush(board_green);
    // Coordinates ending in .5 put one-pixel edges on pixel centres, so the antialiased lines come
    // out sharp instead of smeared over two pixels.
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 1.5, 1.5);
    p.setPen(line(copper, 1.5));
    // Traces are drawn before the pads, so each pad covers the end of its trace.
    p.drawPolyline(QPolygonF() << QPointF(4.5, 6) << QPointF(8, 6) << QPointF(11.5, 9.5));
    p.drawLine(QPointF(4.5, 10.5), QPointF(8, 10.5));
    copper_pad(p, QPointF(4.5, 6), 1.6);
    copper_pad(p, QPointF(11.5, 9.5), 1.6);
    copper_pad(p, QPointF(4.5, 10.5), 1.6);
  });
}

QImage schematic()
{
  return icon([](QPainter& p) {
    sheet(p, QRectF(2.5, 0.5, 11, 15), 3);
    p.setPen(line(navy, 1.3));
    p.drawPolyline(QPolygonF() << QPointF(3.5, 8.5) << QPointF(5, 8.5) << QPointF(5.8, 6)
                               << QPointF(7, 11) << QPointF(8.2, 6) << QPointF(9.4, 11)
                               << QPointF(10.2, 8.5) << QPointF(12, 8.5) << QPointF(12, 12.5));
    p.drawLine(QPointF(10.2, 12.5), QPointF(13.5, 12.5));
  });
}

QImage chip()
{
  return icon([](QPainter& p) {
    p.setPen(outline(pin_grey));
    p.setBrush(pin_grey);
    // Three leads on each side, drawn before the body; they end at the body's edges at x = 4 and x
    // = 12, so the body's outline covers their inner ends.
    for (double y : {3.5, 7.0, 10.5}) {
      p.drawRect(QRectF(1.5, y, 2.5, 1.5));
      p.drawRect(QRectF(12, y, 2.5, 1.5));
    }
    p.setPen(outline(chip_black));
    p.setBrush(chip_black);
    p.drawRoundedRect(QRectF(4, 1.5, 8, 13), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 110, 116));
    // Qt takes pie angles in sixteenths of a degree, counter-clockwise from three o'clock:
    // starting at 180 degrees and sweeping 180 more gives the lower half of a circle centred at
    // (8, 1.5), a notch hanging from the top edge of the body.
    p.drawPie(QRectF(6.5, 0, 3, 3), 180 * 16, 180 * 16);
  });
}

QImage pad()
{
  return icon([](QPainter& p) {
    // Both circles go into one path; the path's default odd-even fill leaves the inner circle as a
    // hole.
    QPainterPath ring;
    ring.addEllipse(QPointF(8, 8), 6.5, 6.5);
    ring.addEllipse(QPointF(8, 8), 2.5, 2.5);
    p.setPen(outline(copper));
    p.setBrush(copper);
    p.drawPath(ring);
  });
}

QImage wire()
{
  return icon([](QPainter& p) {
    p.setPen(line(wire_green, 2));
    p.drawPolyline(QPolygonF() << QPointF(2.5, 12.5) << QPointF(7.5, 12.5) << QPointF(7.5, 3.5)
                               << QPointF(13.5, 3.5));
    p.setPen(Qt::NoPen);
    p.setBrush(wire_green.darker(140));
    p.drawEllipse(QPointF(2.5, 12.5), 1.8, 1.8);
    p.drawEllipse(QPointF(13.5, 3.5), 1.8, 1.8);
  });
}

QImage power()
{
  return icon([](QPainter& p) {
    p.setPen(line(signal_red, 2));
    p.drawLine(QPointF(3, 3.5), QPointF(13, 3.5));
    p.drawLine(QPointF(8, 3.5), QPointF(8, 12));
    p.setPen(outline(signal_red));
    p.setBrush(paper);
    p.drawEllipse(QPointF(8, 13), 1.8, 1.8);
  });
}

QImage ground_plane()
{
  return icon([](QPainter& p) {
    QPolygonF area;
    area << QPointF(1.5, 12.5) << QPointF(3.5, 2.5) << QPointF(10.5, 1.5) << QPointF(14.5, 6.5)
         << QPointF(12.5, 14.5) << QPointF(5.5, 14.5);
    QPainterPath clip;
    clip.addPolygon(area);
    // The hatch lines are drawn across the whole icon and clipped to the outline: d runs from -16
    // to 29 in steps of 3, giving 16 lines at 45 degrees.
    p.setClipPath(clip);
    p.setPen(line(copper, 1.2));
    for (int d = -16; d < 32; d += 3)
      p.drawLine(QPointF(d, 16), QPointF(d + 16, 0));
    // Clipping is switched off before the border, otherwise the clip would cut away the outer half
    // of its stroke.
    p.setClipping(false);
    p.setPen(line(copper.darker(150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(area);
  });
}

QImage grid()
{
  return icon([](QPainter& p) {
    p.setPen(outline(paper_edge.lighter(130)));
    p.setBrush(paper);
    p.drawRect(QRectF(1.5, 1.5, 12, 12));
    p.setPen(QPen(QColor(74, 120, 200), 1));
    for (double v : {4.5, 7.5, 10.5}) {
      p.drawLine(QPointF(v, 2), QPointF(v, 13));
      p.drawLine(QPointF(2, v), QPointF(13, v));
    }
  });
}

QImage drc()
{
  return icon([](QPainter& p) {
    // Two copper bars with a red double arrow between them, each arrowhead touching the gap
    // towards one bar.
    p.setPen(line(copper, 2.5));
    p.drawLine(QPointF(1.5, 2.5), QPointF(14.5, 2.5));
    p.drawLine(QPointF(1.5, 13.5), QPointF(14.5, 13.5));
    p.setPen(line(signal_red, 1.5));
    p.drawLine(QPointF(8, 6), QPointF(8, 10));
    p.setPen(line(signal_red, 1));
    p.setBrush(signal_red);
    p.drawPolygon(QPolygonF() << QPointF(8, 4.5) << QPointF(5.5, 7.5) << QPointF(10.5, 7.5));
    p.drawPolygon(QPolygonF() << QPointF(8, 11.5) << QPointF(5.5, 8.5) << QPointF(10.5, 8.5));
  });
}

QImage cursor_arrow(const QColor& fill)
{
  return icon([fill](QPainter& p) {
    QPolygonF arrow;
    // One arrow shape, used for both cursor pictures in different fills.
    arrow << QPointF(3.5, 1.5) << QPointF(3.5, 13.5) << QPointF(6.5, 10.5) << QPointF(8.8, 15)
          << QPointF(10.8, 14) << QPointF(8.6, 9.5) << QPointF(12.5, 9.5);
    p.setPen(outline(fill));
    p.setBrush(fill);
    p.drawPolygon(arrow);
  });
}

// A 3 by 3 square centred on each vertex.
void vertex_handles(QPainter& p, const QPolygonF& points)
{
  p.setPen(outline(navy));
  p.setBrush(paper);
  for (const QPointF& v : points)
    p.drawRect(QRectF(v.x() - 1.5, v.y() - 1.5, 3, 3));
}

QImage draw_circle()
{
  return icon([](QPainter& p) {
    p.setPen(line(navy, 1.5));
    p.setBrush(pale_blue);
    p.drawEllipse(QPointF(8, 8), 6, 6);
  });
}

QImage draw_rect()
{
  return icon([](QPainter& p) {
    p.setPen(line(navy, 1.5));
    p.setBrush(pale_blue);
    p.drawRect(QRectF(2, 3.5, 12, 9));
  });
}

QImage draw_polygon()
{
  return icon([](QPainter& p) {
    QPolygonF shape;
    shape << QPointF(2.5, 12) << QPointF(4.5, 3) << QPointF(12.5, 2.5) << QPointF(13.5, 11)
          << QPointF(8, 13.5);
    p.setPen(line(navy, 1.5));
    p.setBrush(pale_blue);
    p.drawPolygon(shape);
  });
}

QImage draw_polyline()
{
  return icon([](QPainter& p) {
    QPolygonF path;
    path << QPointF(2.5, 13.5) << QPointF(5.5, 3.5) << QPointF(10.5, 11.5) << QPointF(13.5, 2.5);
    p.setPen(line(navy, 1.5));
    p.drawPolyline(path);
    vertex_handles(p, path);
  });
}

QImage hand()
{
  return icon([](QPainter& p) {
    const QColor skin(242, 201, 160);
    QPainterPath h;
    h.addRoundedRect(QRectF(4, 7, 8.5, 7.5), 2.5, 2.5);
    h.addRoundedRect(QRectF(4, 3, 2, 7), 1, 1);
    h.addRoundedRect(QRectF(6.2, 1.5, 2, 8), 1, 1);
    h.addRoundedRect(QRectF(8.4, 2, 2, 8), 1, 1);
    h.addRoundedRect(QRectF(10.6, 3.5, 1.9, 6.5), 0.95, 0.95);
    QPainterPath thumb;
    thumb.moveTo(4.5, 11.5);
    thumb.lineTo(1.5, 8.2);
    thumb.lineTo(2.8, 7.2);
    thumb.lineTo(5, 9);
    thumb.closeSubpath();
    p.setPen(outline(skin));
    p.setBrush(skin);
    // united merges the palm, fingers and thumb into one outline and simplified removes the
    // overlaps, so no seams are stroked where the parts overlap.
    p.drawPath(h.united(thumb).simplified());
  });
}

QImage magnifier_all()
{
  return icon([](QPainter& p) {
    p.setPen(line(navy, 1.2));
    // a and b are the near and far edges of the frame and k the length of each arm of the four
    // corner brackets.
    const double a = 1, b = 15, k = 3.5;
    p.drawPolyline(QPolygonF() << QPointF(a, a + k) << QPointF(a, a) << QPointF(a + k, a));
    p.drawPolyline(QPolygonF() << QPointF(b - k, a) << QPointF(b, a) << QPointF(b, a + k));
    p.drawPolyline(QPolygonF() << QPointF(a, b - k) << QPointF(a, b) << QPointF(a + k, b));
    p.drawPolyline(QPolygonF() << QPointF(b - k, b) << QPointF(b, b) << QPointF(b, b - k));
    p.setPen(line(QColor(107, 74, 31), 2));
    p.drawLine(QPointF(9.5, 9.5), QPointF(12, 12));
    p.setPen(line(QColor(138, 109, 59), 1.2));
    p.setBrush(QColor(216, 236, 255));
    // The lens is drawn after the handle, so it covers the handle's inner end.
    p.drawEllipse(QPointF(7, 7), 3.3, 3.3);
  });
}

QImage set_origin()
{
  return icon([](QPainter& p) {
    p.setPen(line(navy, 1));
    p.drawLine(QPointF(8, 0.5), QPointF(8, 15.5));
    p.drawLine(QPointF(0.5, 8), QPointF(15.5, 8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 8), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(signal_red);
    p.drawEllipse(QPointF(8, 8), 2, 2);
  });
}

QImage ruler()
{
  return icon([](QPainter& p) {
    const QColor yellow(240, 200, 60);
    // The ruler is drawn along x in a frame centred on the icon and turned 45 degrees
    // counter-clockwise.
    p.translate(8, 8);
    p.rotate(-45);
    p.setPen(outline(yellow));
    p.setBrush(yellow);
    p.drawRect(QRectF(-9, -3, 18, 6));
    p.setPen(line(yellow.darker(220), 0.8));
    for (int i = -7; i <= 7; i += 2)
      p.drawLine(QPointF(i, -3), QPointF(i, i % 4 == 1 || i % 4 == -3 ? 0.5 : -1));
  });
}

// A page with a large "A", standing or lying.
QImage orientation(bool landscape)
{
  return picture(32, 32, [landscape](QPainter& p) {
    // A landscape sheet is wider than tall and a portrait one taller than wide; both are centred
    // in the 32-pixel square.
    const QRectF r = landscape ? QRectF(2.5, 7.5, 27, 17) : QRectF(7.5, 2.5, 17, 27);
    sheet(p, r, 5);
    p.setPen(navy);
    p.setFont(sans(14, true));
    p.drawText(r, Qt::AlignCenter, QStringLiteral("A"));
  });
}

// Draws the pencil lying along x in its own frame, with the point at x = -13 and the end cap from
// x = 12 to 16; callers translate and rotate first.
void pencil(QPainter& p)
{
  const QColor wood(240, 200, 120);
  const QColor body(250, 190, 40);
  p.setPen(outline(body));
  p.setBrush(body);
  p.drawRect(QRectF(-6, -3, 18, 6));
  p.setBrush(QColor(235, 130, 150));
  p.setPen(outline(QColor(235, 130, 150)));
  p.drawRoundedRect(QRectF(12, -3, 4, 6), 1, 1);
  p.setPen(outline(wood));
  p.setBrush(wood);
  p.drawPolygon(QPolygonF() << QPointF(-6, -3) << QPointF(-13, 0) << QPointF(-6, 3));
  p.setPen(Qt::NoPen);
  p.setBrush(chip_black);
  p.drawPolygon(QPolygonF() << QPointF(-10.5, -1.1) << QPointF(-13, 0) << QPointF(-10.5, 1.1));
}

QImage mode_draw()
{
  return picture(32, 32, [](QPainter& p) {
    p.setPen(line(chip_black, 2));
    p.drawLine(QPointF(3, 29), QPointF(7, 25));
    // After this translation and turn the pencil's point at (-13, 0) lands at about (7.8, 24.2),
    // next to the end of the stroke drawn at (7, 25).
    p.translate(17, 15);
    p.rotate(-45);
    pencil(p);
  });
}

QImage mode_erase()
{
  return picture(32, 32, [](QPainter& p) {
    // A dotted grey line under the eraser, left by the same translation and turn as the pencil.
    p.setPen(QPen(QColor(150, 150, 150), 2, Qt::DotLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 28), QPointF(14, 28));
    p.translate(17, 15);
    p.rotate(-45);
    const QColor rubber(240, 140, 160);
    const QColor sleeve(90, 130, 210);
    p.setPen(outline(rubber));
    p.setBrush(rubber);
    // The pink half lies at negative x, which the turn points towards the lower left, where the
    // dotted line is.
    p.drawRoundedRect(QRectF(-12, -5, 12, 10), 1.5, 1.5);
    p.setPen(outline(sleeve));
    p.setBrush(sleeve);
    p.drawRoundedRect(QRectF(0, -5, 12, 10), 1.5, 1.5);
  });
}

// Pictures for "R"; the other orientations are quarter turns of it.
QImage turned(const QImage& right, char orientation)
{
  // Qt's rotation with y growing down turns clockwise for positive angles, so 'T' turns the
  // picture a quarter turn counter-clockwise and what lay at its right edge ends at the top; any
  // other character gives 0 and the picture unchanged.
  const int angle = orientation == 'T'   ? -90
                    : orientation == 'B' ? 90
                    : orientation == 'L' ? 180
                                         : 0;
  return right.transformed(QTransform().rotate(angle));
}

QImage pin_right()
{
  return picture(48, 48, [](QPainter& p) {
    p.setPen(outline(pale_blue));
    p.setBrush(pale_blue);
    // The rectangle reaches x = 49.5 on a 48-pixel picture, so only its left part shows, cut off
    // by the right edge.
    p.drawRect(QRectF(35.5, 6.5, 14, 35));
    p.setPen(line(signal_red, 2.5));
    // The stroke runs from the rim of the circle at x = 10 to the rectangle's edge at x = 35.5.
    p.drawLine(QPointF(10, 24), QPointF(35.5, 24));
    p.setPen(line(navy, 1.5));
    p.setBrush(paper);
    p.drawEllipse(QPointF(7, 24), 3, 3);
  });
}

QImage port_right()
{
  return picture(48, 48, [](QPainter& p) {
    QPolygonF flag;
    flag << QPointF(10.5, 16.5) << QPointF(35.5, 16.5) << QPointF(43.5, 24) << QPointF(35.5, 31.5)
         << QPointF(10.5, 31.5);
    p.setPen(line(navy, 1.5));
    p.setBrush(pale_blue);
    p.drawPolygon(flag);
    p.setPen(line(navy, 2));
    p.drawLine(QPointF(16, 24), QPointF(31, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(navy);
    p.drawEllipse(QPointF(6, 24), 3, 3);
  });
}

// The emblem: an integrated circuit with its leads, inside a square of side s.
void emblem(QPainter& p, const QRectF& r, const QColor& ink, const QColor& body)
{
  // Only the width is read, so every proportion follows from s and r should be square; with s =
  // 100 the leads sit at 32, 44, 56 and 68 per cent along each side, are 6 pixels wide and 20
  // long, and the body inset of 18 covers their last 2.
  const double s = r.width();
  const double lead = s * 0.06;
  p.setPen(QPen(ink, lead, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 4; ++i) {
    const double t = r.left() + s * (0.32 + i * 0.12);
    p.drawLine(QPointF(t, r.top()), QPointF(t, r.top() + s * 0.2));
    p.drawLine(QPointF(t, r.bottom()), QPointF(t, r.bottom() - s * 0.2));
    const double u = r.top() + s * (0.32 + i * 0.12);
    p.drawLine(QPointF(r.left(), u), QPointF(r.left() + s * 0.2, u));
    p.drawLine(QPointF(r.right(), u), QPointF(r.right() - s * 0.2, u));
  }
  // The body is drawn after the leads, so it covers their inner ends.
  const QRectF core = r.adjusted(s * 0.18, s * 0.18, -s * 0.18, -s * 0.18);
  p.setPen(QPen(ink, lead));
  p.setBrush(body);
  p.drawRoundedRect(core, s * 0.06, s * 0.06);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  // A small filled dot inset from the body's top-left corner, with radius 0.04 s.
  p.drawEllipse(core.topLeft() + QPointF(s * 0.12, s * 0.12), s * 0.04, s * 0.04);
}

QImage vimaro()
{
  return picture(400, 95, [](QPainter& p) {
    // A white emblem on a transparent background; the text sits to its right.
    emblem(p, QRectF(16, 14, 62, 62), Qt::white, brand.lighter(125));
    p.setPen(Qt::white);
    p.setFont(sans(40, true));
    p.drawText(QRectF(92, 8, 300, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vimaro"));
    p.setFont(sans(14, false));
    p.drawText(QRectF(94, 56, 300, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("schematic and PCB design"));
  });
}

QImage vimaro_logo()
{
  return picture(300, 175, [](QPainter& p) {
    emblem(p, QRectF(100, 4, 100, 100), brand, QColor(232, 240, 250));
    p.setPen(brand);
    p.setFont(sans(44, true));
    p.drawText(QRectF(0, 108, 300, 62), Qt::AlignCenter, QStringLiteral("Vimaro"));
  });
}

QImage dunel()
{
  return picture(210, 100, [](QPainter& p) {
    // The whole picture is filled, so its corner pixel has the brand colour.
    p.fillRect(QRectF(0, 0, 210, 100), brand);
    p.setPen(Qt::white);
    p.setFont(sans(42, true));
    p.drawText(QRectF(0, 10, 210, 56), Qt::AlignCenter, QStringLiteral("dunel"));
    p.setFont(sans(13, false));
    p.drawText(QRectF(0, 64, 210, 22), Qt::AlignCenter, QStringLiteral("software"));
  });
}

QImage window_icon()
{
  return picture(32, 32, [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(brand);
    // With a radius of 6 the rounded square leaves its corner pixels transparent.
    p.drawRoundedRect(QRectF(0, 0, 32, 32), 6, 6);
    emblem(p, QRectF(4, 4, 24, 24), Qt::white, brand.lighter(125));
  });
}

bool save(const QImage& image, const QString& path)
{
  // QImageWriter picks the format from the file suffix, so the same call writes both the .png
  // files and the .ico file.
  QImageWriter writer(path);
  if (writer.write(image))
    return true;
  // On failure the writer's own error text is reported and the caller stops.
  std::fprintf(stderr, "draw_resources: cannot write %s: %s\n", qPrintable(path),
               qPrintable(writer.errorString()));
  return false;
}

} // namespace

int main(int argc, char** argv)
{
  // QPainter text and QFont need a QGuiApplication, so it is created before anything is drawn.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_resources OUTPUT_DIRECTORY\n");
    // Exit code 2 means wrong usage; 1 means a file or directory could not be written.
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  // mkpath creates any missing parent directories and also succeeds when the directory already
  // exists.
  if (!QDir().mkpath(dir)) {
    std::fprintf(stderr, "draw_resources: cannot create %s\n", qPrintable(dir));
    return 1;
  }
  // Every picture is rendered before any file is written; each entry pairs a file name in the
  // output directory with its image.
  const QList<QPair<QString, QImage>> pictures = {
      {"board.png", board()},
      {"schematic.png", schematic()},
      {"chip.png", chip()},
      {"pad.png", pad()},
      {"wire.png", wire()},
      {"power.png", power()},
      {"ground_plane.png", ground_plane()},
      {"grid.png", grid()},
      {"drc.png", drc()},
      {"cursor_blue.png", cursor_arrow(QColor(61, 123, 224))},
      {"cursor_red.png", cursor_arrow(QColor(224, 61, 61))},
      {"draw_circle.png", draw_circle()},
      {"draw_rect.png", draw_rect()},
      {"draw_polygon.png", draw_polygon()},
      {"draw_polyline.png", draw_polyline()},
      {"hand.png", hand()},
      {"magnifier_all.png", magnifier_all()},
      {"set_origin.png", set_origin()},
      {"ruler.png", ruler()},
      {"portrait.png", orientation(false)},
      {"landscape.png", orientation(true)},
      {"mode_draw.png", mode_draw()},
      {"mode_erase.png", mode_erase()},
      {"pin_r.png", pin_right()},
      {"pin_t.png", turned(pin_right(), 'T')},
      {"pin_l.png", turned(pin_right(), 'L')},
      {"pin_b.png", turned(pin_right(), 'B')},
      {"port_r.png", port_right()},
      {"port_t.png", turned(port_right(), 'T')},
      {"port_l.png", turned(port_right(), 'L')},
      {"port_b.png", turned(port_right(), 'B')},
      {"vimaro.png", vimaro()},
      {"vimaro_logo.png", vimaro_logo()},
      {"dunel.png", dunel()},
      {"vimaro.ico", window_icon()},
  };
  // Stops at the first failed write, so files written before it stay on disk.
  for (const auto& entry : pictures)
    if (!save(entry.second, dir + "/" + entry.first))
      return 1;
  return 0;
}
