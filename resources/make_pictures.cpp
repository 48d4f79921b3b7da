// Draws the program's pictures: tool-bar icons, the program icon and the splash picture.
//
//   make_pictures <resources folder>
//
// Writes toolbar/NN.png (16 px) and toolbar/NN@2x.png (32 px), icons/lumivant-N.png and
// splash.jpg. The output is committed; run this again only when a picture changes.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

namespace {

namespace colour {
const QColor ink{0x34, 0x49, 0x5e};
const QColor paper{0xff, 0xff, 0xff};
const QColor paperEdge{0x7f, 0x8c, 0x99};
const QColor rule{0xb4, 0xc0, 0xcc};
const QColor blue{0x3b, 0x82, 0xc4};
const QColor blueDark{0x28, 0x5e, 0x94};
const QColor blueLight{0xd6, 0xe6, 0xf5};
const QColor teal{0x2c, 0xb5, 0xc9};
const QColor tealLight{0xa4, 0xe6, 0xee};
const QColor tealDark{0x17, 0x7a, 0x8c};
const QColor amber{0xf4, 0xb7, 0x40};
const QColor amberDark{0xc9, 0x8a, 0x12};
const QColor amberLight{0xfa, 0xd3, 0x7f};
const QColor red{0xe0, 0x55, 0x45};
const QColor redDark{0xb0, 0x3a, 0x2c};
const QColor green{0x3a, 0xa7, 0x6d};
const QColor greenDark{0x26, 0x7d, 0x4f};
const QColor gray{0x8a, 0x99, 0xa8};
const QColor grayLight{0xd5, 0xdd, 0xe5};
const QColor navy{0x12, 0x2a, 0x44};
const QColor navyDeep{0x0a, 0x18, 0x2a};
} // namespace colour

// Tool-bar pictures are drawn on a 16-unit grid; outlines are one unit wide on half-unit
// coordinates, so they fall on whole pixels at 16 px and at 32 px.
QPen outline(const QColor& c, qreal width = 1.0) {
    QPen pen(c, width);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

// Fine detail stays one device pixel wide at every size.
QPen hairline(const QColor& c) {
    QPen pen(c, 1.0);
    pen.setCosmetic(true);
    return pen;
}

void shape(QPainter& p, const QPolygonF& poly, const QColor& fill, const QColor& edge) {
    p.setPen(outline(edge));
    p.setBrush(fill);
    p.drawPolygon(poly);
}

void box(QPainter& p, const QRectF& r, const QColor& fill, const QColor& edge) {
    p.setPen(outline(edge));
    p.setBrush(fill);
    p.drawRect(r);
}

// A cut stone seen from the side: table, crown and pavilion.
void gem(QPainter& p, const QRectF& r, const QColor& edge = colour::tealDark) {
    const qreal girdle = r.top() + r.height() * 0.36;
    const qreal tableLeft = r.left() + r.width() * 0.27;
    const qreal tableRight = r.right() - r.width() * 0.27;
    const QPointF culet(r.center().x(), r.bottom());
    const QPolygonF crown{
        {tableLeft, r.top()}, {tableRight, r.top()}, {r.right(), girdle}, {r.left(), girdle}};
    const QPolygonF pavilion{{r.left(), girdle}, {r.right(), girdle}, culet};

    p.setPen(Qt::NoPen);
    p.setBrush(colour::tealLight);
    p.drawPolygon(crown);
    p.setBrush(colour::teal);
    p.drawPolygon(pavilion);
    // Shade one half of the pavilion for depth.
    p.setBrush(colour::tealDark.lighter(115));
    p.drawPolygon(QPolygonF{{r.center().x(), girdle}, {r.right(), girdle}, culet});

    p.setPen(hairline(QColor(255, 255, 255, 170)));
    p.drawLine(QPointF(tableLeft, r.top()), QPointF(r.left() + r.width() * 0.36, girdle));
    p.drawLine(QPointF(tableRight, r.top()), QPointF(r.right() - r.width() * 0.36, girdle));
    p.drawLine(QPointF(r.left() + r.width() * 0.36, girdle), culet);

    QPolygonF whole{{tableLeft, r.top()},
                    {tableRight, r.top()},
                    {r.right(), girdle},
                    culet,
                    {r.left(), girdle}};
    QPen pen = outline(edge);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(whole);
    p.drawLine(QPointF(r.left(), girdle), QPointF(r.right(), girdle));
}

// A sheet of paper with its top-right corner folded.
void page(QPainter& p, const QRectF& r, qreal fold = 3.0) {
    const QPolygonF sheet{{r.left(), r.top()},
                          {r.right() - fold, r.top()},
                          {r.right(), r.top() + fold},
                          {r.right(), r.bottom()},
                          {r.left(), r.bottom()}};
    shape(p, sheet, colour::paper, colour::paperEdge);
    const QPolygonF flap{{r.right() - fold, r.top()},
                         {r.right() - fold, r.top() + fold},
                         {r.right(), r.top() + fold}};
    shape(p, flap, colour::grayLight, colour::paperEdge);
}

// A round badge in the lower right corner, used to qualify a picture.
void badge(QPainter& p, const QPointF& centre, qreal radius, const QColor& fill) {
    p.setPen(QPen(colour::paper, 1.0));
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
}

void priceTag(QPainter& p) {
    const QPolygonF tag{{1.5, 7.5}, {5.5, 2.5}, {13.5, 2.5}, {13.5, 12.5}, {5.5, 12.5}};
    shape(p, tag, colour::amber, colour::amberDark);
    p.setPen(outline(colour::amberDark));
    p.setBrush(colour::paper);
    p.drawEllipse(QPointF(5.5, 7.5), 1.2, 1.2);
    p.setPen(outline(colour::amberDark.darker(120)));
    p.drawLine(QPointF(8.5, 5.5), QPointF(11.5, 5.5));
    p.drawLine(QPointF(8.5, 7.5), QPointF(10.5, 7.5));
}

void arrowHead(QPainter& p, const QPointF& tip, qreal dx, qreal dy, qreal size, const QColor& c) {
    // (dx, dy) is the direction the arrow points in.
    const QPointF back = tip - QPointF(dx, dy) * size;
    const QPointF side(-dy * size, dx * size);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{tip, back + side, back - side});
}

// The tool-bar pictures, in image-number order.

void drawNew(QPainter& p) {
    page(p, QRectF(2.5, 1.5, 10, 13), 3.5);
    // A sparkle for "new".
    QPainterPath star;
    const QPointF c(11.5, 11.5);
    const qreal r = 4.0, w = 1.8;
    star.moveTo(c.x(), c.y() - r);
    star.quadTo(c.x() + w * 0.3, c.y() - w * 0.3, c.x() + r, c.y());
    star.quadTo(c.x() + w * 0.3, c.y() + w * 0.3, c.x(), c.y() + r);
    star.quadTo(c.x() - w * 0.3, c.y() + w * 0.3, c.x() - r, c.y());
    star.quadTo(c.x() - w * 0.3, c.y() - w * 0.3, c.x(), c.y() - r);
    p.setPen(QPen(colour::amberDark, 0.6));
    p.setBrush(colour::amber);
    p.drawPath(star);
}

void drawOpen(QPainter& p) {
    const QPolygonF back{{1.5, 3.5},  {6.0, 3.5},   {7.5, 5.0},
                         {13.5, 5.0}, {13.5, 13.5}, {1.5, 13.5}};
    shape(p, back, colour::amberDark.lighter(125), colour::amberDark);
    box(p, QRectF(3.5, 6.5, 9, 4), colour::paper, colour::paperEdge);
    const QPolygonF front{{1.5, 13.5}, {4.0, 8.5}, {15.5, 8.5}, {13.5, 13.5}};
    shape(p, front, colour::amber, colour::amberDark);
}

void drawSave(QPainter& p) {
    const QPolygonF body{{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}};
    shape(p, body, colour::blue, colour::blueDark);
    box(p, QRectF(4.5, 1.5, 7, 4), colour::grayLight, colour::blueDark);
    p.fillRect(QRectF(9, 2, 1.5, 3), colour::blueDark);
    box(p, QRectF(3.5, 8.5, 9, 6), colour::paper, colour::blueDark);
    p.setPen(hairline(colour::rule));
    p.drawLine(QPointF(5, 10.5), QPointF(11, 10.5));
    p.drawLine(QPointF(5, 12.5), QPointF(11, 12.5));
}

void drawPrint(QPainter& p) {
    box(p, QRectF(4.5, 1.5, 7, 5), colour::paper, colour::paperEdge);
    box(p, QRectF(1.5, 5.5, 13, 6), colour::gray, colour::ink);
    p.fillRect(QRectF(11.5, 7, 1.5, 1.2), colour::green);
    box(p, QRectF(4.5, 9.5, 7, 5), colour::paper, colour::paperEdge);
    p.setPen(hairline(colour::rule));
    p.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
    p.drawLine(QPointF(6, 13), QPointF(10, 13));
}

void drawExit(QPainter& p) {
    box(p, QRectF(1.5, 1.5, 8, 13), colour::grayLight, colour::ink);
    const QPolygonF door{{1.5, 1.5}, {6.5, 3.5}, {6.5, 15.5}, {1.5, 14.5}};
    shape(p, door, colour::amberDark.lighter(115), colour::amberDark.darker(130));
    p.setPen(QPen(colour::red, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(8, 8), QPointF(12, 8));
    arrowHead(p, QPointF(15.5, 8), 1, 0, 3.5, colour::red);
}

void drawAdjustOverride(QPainter& p) {
    priceTag(p);
    badge(p, QPointF(11.5, 11.5), 4.0, colour::green);
    // A percent sign: prices move by a share or an amount.
    p.setPen(QPen(colour::paper, 1.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.8, 13.2), QPointF(13.2, 9.8));
    p.setPen(Qt::NoPen);
    p.setBrush(colour::paper);
    p.drawEllipse(QPointF(10.0, 10.0), 0.9, 0.9);
    p.drawEllipse(QPointF(13.0, 13.0), 0.9, 0.9);
}

void drawClearOverride(QPainter& p) {
    priceTag(p);
    badge(p, QPointF(11.5, 11.5), 4.0, colour::red);
    p.setPen(QPen(colour::paper, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.0, 10.0), QPointF(13.0, 13.0));
    p.drawLine(QPointF(13.0, 10.0), QPointF(10.0, 13.0));
}

void drawSingleStone(QPainter& p) {
    gem(p, QRectF(1.5, 3.5, 13, 10));
}

void drawMultipleStone(QPainter& p) {
    gem(p, QRectF(4.5, 1.5, 7, 6));
    gem(p, QRectF(0.5, 8.5, 7, 6));
    gem(p, QRectF(8.5, 8.5, 7, 6));
}

void drawAverageWeight(QPainter& p) {
    p.setPen(outline(colour::ink));
    p.drawLine(QPointF(8, 2.5), QPointF(8, 12.5));
    p.drawLine(QPointF(2.5, 3.5), QPointF(13.5, 3.5));
    box(p, QRectF(4.5, 12.5, 7, 2), colour::gray, colour::ink);
    p.setPen(hairline(colour::ink));
    for (qreal x : {2.5, 13.5}) {
        p.drawLine(QPointF(x, 3.5), QPointF(x - 2, 9));
        p.drawLine(QPointF(x, 3.5), QPointF(x + 2, 9));
    }
    p.setPen(outline(colour::ink));
    p.setBrush(colour::teal);
    for (qreal x : {2.5, 13.5}) {
        QPainterPath pan;
        pan.moveTo(x - 2.5, 9);
        pan.lineTo(x + 2.5, 9);
        pan.quadTo(x + 2.0, 11, x, 11);
        pan.quadTo(x - 2.0, 11, x - 2.5, 9);
        p.drawPath(pan);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour::ink);
    p.drawEllipse(QPointF(8, 2.5), 1.3, 1.3);
}

void drawPriceList(QPainter& p) {
    box(p, QRectF(1.5, 2.5, 13, 11), colour::paper, colour::blueDark);
    p.fillRect(QRectF(2, 3, 12, 3), colour::blue);
    p.setPen(outline(colour::blueDark));
    p.drawLine(QPointF(1.5, 5.5), QPointF(14.5, 5.5));
    p.setPen(hairline(colour::rule));
    p.drawLine(QPointF(2, 8.5), QPointF(14, 8.5));
    p.drawLine(QPointF(2, 11), QPointF(14, 11));
    p.setPen(outline(colour::blueDark));
    p.drawLine(QPointF(5.5, 3), QPointF(5.5, 13));
    p.setPen(hairline(colour::rule));
    p.drawLine(QPointF(10, 6), QPointF(10, 13));
}

void drawParcelList(QPainter& p) {
    page(p, QRectF(2.5, 1.5, 11, 13), 3.0);
    for (qreal y : {4.0, 7.5, 11.0}) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour::teal);
        p.drawPolygon(QPolygonF{{5, y - 1.5}, {6.5, y}, {5, y + 1.5}, {3.5, y}});
        p.setPen(outline(colour::gray));
        p.drawLine(QPointF(8, y + 0.5), QPointF(11, y + 0.5));
    }
}

void drawSummary(QPainter& p) {
    box(p, QRectF(2.5, 8.5, 3, 5), colour::teal, colour::tealDark);
    box(p, QRectF(6.5, 5.5, 3, 8), colour::blue, colour::blueDark);
    box(p, QRectF(10.5, 2.5, 3, 11), colour::amber, colour::amberDark);
    p.setPen(outline(colour::ink));
    p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
}

void drawSort(QPainter& p) {
    p.setPen(outline(colour::ink, 1.0));
    p.drawLine(QPointF(1.5, 3.5), QPointF(8.5, 3.5));
    p.drawLine(QPointF(1.5, 6.5), QPointF(6.5, 6.5));
    p.drawLine(QPointF(1.5, 9.5), QPointF(4.5, 9.5));
    p.drawLine(QPointF(1.5, 12.5), QPointF(2.5, 12.5));
    p.setPen(QPen(colour::blue, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(12, 2), QPointF(12, 10.5));
    arrowHead(p, QPointF(12, 14.8), 0, 1, 4.2, colour::blue);
}

void drawExchangeRate(QPainter& p) {
    p.setPen(QPen(colour::green, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(1, 5), QPointF(11, 5));
    arrowHead(p, QPointF(15, 5), 1, 0, 4.0, colour::green);
    p.setPen(QPen(colour::blue, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(5, 11), QPointF(15, 11));
    arrowHead(p, QPointF(1, 11), -1, 0, 4.0, colour::blue);
}

void drawParcelInfo(QPainter& p) {
    // A folded stone paper.
    const QPolygonF paperOuter{{1.5, 3.5}, {12.5, 3.5}, {12.5, 13.5}, {1.5, 13.5}};
    shape(p, paperOuter, colour::paper, colour::paperEdge);
    const QPolygonF flap{{1.5, 3.5}, {12.5, 3.5}, {7.0, 8.5}};
    shape(p, flap, colour::grayLight, colour::paperEdge);
    badge(p, QPointF(11.5, 11.5), 4.0, colour::blue);
    p.setPen(QPen(colour::paper, 1.4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(11.5, 10.6), QPointF(11.5, 14.0));
    p.setPen(Qt::NoPen);
    p.setBrush(colour::paper);
    p.drawEllipse(QPointF(11.5, 9.2), 0.8, 0.8);
}

void drawHelpContents(QPainter& p) {
    p.setPen(QPen(colour::blueDark, 1.0));
    p.setBrush(colour::blue);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    QPen mark(colour::paper, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    p.setPen(mark);
    p.setBrush(Qt::NoBrush);
    QPainterPath hook;
    hook.moveTo(5.6, 6.2);
    hook.cubicTo(5.6, 3.4, 10.4, 3.4, 10.4, 6.0);
    hook.cubicTo(10.4, 7.8, 8.0, 7.9, 8.0, 9.9);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(colour::paper);
    p.drawEllipse(QPointF(8, 12.0), 1.2, 1.2);
}

using Drawing = std::function<void(QPainter&)>;

const std::array<Drawing, 17> toolBarDrawings{
    drawNew,           drawOpen,           drawSave,          drawPrint,
    drawExit,          drawAdjustOverride, drawClearOverride, drawSingleStone,
    drawMultipleStone, drawAverageWeight,  drawPriceList,     drawParcelList,
    drawSummary,       drawSort,           drawExchangeRate,  drawParcelInfo,
    drawHelpContents};

QImage render(const Drawing& draw, int pixels, qreal units) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(pixels / units, pixels / units);
    draw(p);
    return image;
}

// Program icon.

// A rough diamond: an octahedral crystal with softened edges, on a 64-unit grid.
void drawCrystal(QPainter& p) {
    const QPointF top(31, 5), bottom(33, 60), left(7, 31), right(57, 29), front(28, 36);
    struct Face {
        QPolygonF corners;
        QColor fill;
    };
    const std::array<Face, 4> faces{{
        {{top, left, front}, QColor(0xd8, 0xf6, 0xfa)},
        {{top, front, right}, colour::tealLight},
        {{left, front, bottom}, colour::teal},
        {{front, right, bottom}, colour::tealDark},
    }};
    // Rounded joins in the face's own colour blunt the points, as on a natural crystal.
    for (const Face& face : faces) {
        QPen pen(face.fill, 3.0);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(face.fill);
        p.drawPolygon(face.corners);
    }
    QPen edge(QColor(255, 255, 255, 150), 1.2);
    edge.setCapStyle(Qt::RoundCap);
    p.setPen(edge);
    p.drawLine(top, front);
    p.drawLine(left, front);
    p.drawLine(front, right);
    p.drawLine(front, bottom);
}

void drawProgramIcon(QPainter& p) {
    QLinearGradient tile(0, 0, 0, 64);
    tile.setColorAt(0, colour::navy.lighter(135));
    tile.setColorAt(1, colour::navy);
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(1, 1, 62, 62), 13, 13);
    drawCrystal(p);
}

QImage renderProgramIcon(int pixels) {
    return render(drawProgramIcon, pixels, 64);
}

// Splash picture.

constexpr int splashWidth = 640;
constexpr int splashHeight = 428;

// A round brilliant seen face-up: the table, star and kite facets as straight lines.
void brilliantFaceUp(QPainter& p, const QPointF& c, qreal radius) {
    constexpr int sides = 8;
    auto at = [&](qreal r, qreal step) {
        const qreal a = (step / sides) * 2 * std::numbers::pi - std::numbers::pi / 2;
        return c + QPointF(std::cos(a), std::sin(a)) * r;
    };
    QRadialGradient glow(c, radius);
    glow.setColorAt(0, QColor(0x4f, 0xd4, 0xe4, 120));
    glow.setColorAt(1, QColor(0x2c, 0xb5, 0xc9, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, radius, radius);

    QPen line(QColor(0xb9, 0xee, 0xf4, 200), 1.4);
    line.setJoinStyle(Qt::RoundJoin);
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, radius, radius);

    QPolygonF table, stars;
    for (int i = 0; i < sides; ++i) {
        table << at(radius * 0.52, i);
        stars << at(radius * 0.52, i) << at(radius * 0.80, i + 0.5);
    }
    // Alternate light and dark star facets so the stone seems to catch the light.
    for (int i = 0; i < sides; ++i) {
        p.setBrush(QColor(0xd8, 0xf6, 0xfa, i % 2 ? 30 : 85));
        p.drawPolygon(
            QPolygonF{at(radius * 0.52, i), at(radius * 0.80, i + 0.5), at(radius * 0.52, i + 1)});
    }
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(table);
    p.drawPolygon(stars);
    for (int i = 0; i < sides; ++i) {
        p.drawLine(at(radius * 0.80, i + 0.5), at(radius, i + 0.5));
        p.drawLine(at(radius * 0.52, i), at(radius, i + 0.25));
        p.drawLine(at(radius * 0.52, i), at(radius, i - 0.25));
    }
    p.setPen(QPen(QColor(0xb9, 0xee, 0xf4, 90), 1.0));
    for (int i = 0; i < sides; ++i)
        p.drawLine(at(radius * 0.52, i), at(radius * 0.52, i + 3));
}

void sparkle(QPainter& p, const QPointF& c, qreal r) {
    QRadialGradient halo(c, r);
    halo.setColorAt(0, QColor(255, 255, 255, 230));
    halo.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, r * 0.5, r * 0.5);
    QPainterPath rays;
    rays.moveTo(c.x() - r, c.y());
    rays.lineTo(c.x() + r, c.y());
    rays.moveTo(c.x(), c.y() - r);
    rays.lineTo(c.x(), c.y() + r);
    p.setPen(QPen(QColor(255, 255, 255, 180), 1.0));
    p.drawPath(rays);
}

QImage renderSplash() {
    QImage image(splashWidth, splashHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Dark at the top, where the product name and the version are written in white.
    QLinearGradient sky(0, 0, 0, splashHeight);
    sky.setColorAt(0, colour::navyDeep);
    sky.setColorAt(0.55, colour::navy);
    sky.setColorAt(1, QColor(0x17, 0x4d, 0x64));
    p.fillRect(image.rect(), sky);

    // A faint net of facet lines across the lower part.
    p.setPen(QPen(QColor(0x9b, 0xe3, 0xec, 22), 1.0));
    for (int x = -400; x < splashWidth + 400; x += 48) {
        p.drawLine(QPointF(x, splashHeight), QPointF(x + 260, 120));
        p.drawLine(QPointF(x, splashHeight), QPointF(x - 260, 120));
    }
    QLinearGradient fade(0, 100, 0, 220);
    fade.setColorAt(0, colour::navyDeep);
    fade.setColorAt(
        1, QColor(colour::navyDeep.red(), colour::navyDeep.green(), colour::navyDeep.blue(), 0));
    p.fillRect(QRectF(0, 0, splashWidth, 220), fade);
    p.fillRect(QRectF(0, 0, splashWidth, 100), colour::navyDeep);

    // A thin rule under the title area.
    QLinearGradient ruleFill(32, 0, 608, 0);
    ruleFill.setColorAt(0, QColor(0x2c, 0xb5, 0xc9, 0));
    ruleFill.setColorAt(0.5, QColor(0x2c, 0xb5, 0xc9, 200));
    ruleFill.setColorAt(1, QColor(0x2c, 0xb5, 0xc9, 0));
    p.fillRect(QRectF(32, 96, 576, 1.5), ruleFill);

    brilliantFaceUp(p, QPointF(452, 268), 118);

    // Rough crystals scattered beside the cut stone.
    const std::array<std::pair<QPointF, int>, 3> crystals{
        {{{118, 300}, 120}, {{236, 344}, 62}, {{232, 196}, 44}}};
    for (const auto& [centre, pixels] : crystals)
        p.drawImage(centre - QPointF(pixels / 2.0, pixels / 2.0), render(drawCrystal, pixels, 64));

    sparkle(p, QPointF(505, 200), 22);
    sparkle(p, QPointF(150, 262), 14);
    sparkle(p, QPointF(398, 330), 10);

    // Small word mark in the lower left; the window writes the large title at the top.
    QFont mark("DejaVu Sans", 11);
    mark.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    mark.setWeight(QFont::DemiBold);
    p.setFont(mark);
    p.setPen(QColor(0xa4, 0xe6, 0xee, 200));
    p.drawText(QRectF(34, splashHeight - 48, 300, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("LUMIVANT"));
    return image;
}

bool save(const QImage& image, const QString& path, const char* format = nullptr,
          int quality = -1) {
    if (image.save(path, format, quality))
        return true;
    std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures <resources folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath("toolbar") || !out.mkpath("icons")) {
        std::fprintf(stderr, "Cannot create folders in %s\n", argv[1]);
        return 1;
    }

    bool ok = true;
    for (std::size_t i = 0; i < toolBarDrawings.size(); ++i) {
        const QString base = out.filePath(QString("toolbar/%1").arg(i, 2, 10, QChar('0')));
        ok &= save(render(toolBarDrawings[i], 16, 16), base + ".png");
        ok &= save(render(toolBarDrawings[i], 32, 16), base + "@2x.png");
    }
    for (int pixels : {16, 32, 48, 64, 128, 256})
        ok &= save(renderProgramIcon(pixels),
                   out.filePath(QString("icons/lumivant-%1.png").arg(pixels)));
    ok &= save(renderSplash(), out.filePath("splash.jpg"), "JPG", 90);
    return ok ? 0 : 1;
}
