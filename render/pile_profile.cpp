/*
 * Lays out and paints the profile sheet of one pile. The sheet holds a title, and the soil and
 * rock layers as hatched bands running down from the ground line, with the pile through them. It
 * also holds labels joined to their bands by leaders, a scaled plan of the section, a legend of
 * rock patterns, and a table and bar of the resistances. LayoutPileProfile first turns the area
 * and the pile record into a TProfileLayout of rectangles, in steps that each read what the
 * earlier ones set. TProfilePainter then draws from that layout in a fixed order. Every size
 * derives from one label font height, so a wide area puts the panels beside the bands and a tall
 * one puts them under.
 */
#include "pile_profile.h"

#include "coefficients.h"
#include "decimal_reader.h"
#include "number_format.h"
#include "pile_figures.h"
#include "report_font.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

constexpr double Pi = 3.14159265358979323846;

QString Text(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// A text that does not read as a decimal counts as 0, and a negative value is clamped to 0. So
// "abc" and "-2" both give 0, and no thickness comes out negative.
double ValueOf(const std::string &text)
{
    return std::max(0.0, ReadDecimal(text).value_or(0));
}

std::string Fixed2(double value)
{
    return FormatFixed(value, 10, 2);
}

// A font `pixels` device units high on the painter's device.
QFont FontOf(const QPainter &painter, double pixels)
{
    // Pixels are converted to points at the device's logical dpi, or at 96 without a device; 24
    // pixels at 96 dpi is 18 points. The size never falls below 1 point.
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    QFont font = ReportFont(std::max(1.0, pixels * 72.0 / dpi));
    return font;
}

// Draws the text in the box at the largest size up to `pixels` at which it fits, on one line or,
// where even a small size would not do, wrapped over two; never cut: at the smallest size it is
// drawn whole even where it overflows the box.
void FitText(QPainter &painter, const QRectF &box, const QString &text, double pixels)
{
    // Measures the text in a box of the given width and practically unbounded height, so the
    // height it needs can be compared. The 0.01 margin allows for rounding.
    const auto fits = [&](double size, int flags) {
        const QFontMetricsF metrics(FontOf(painter, size), painter.device());
        const QRectF needed = metrics.boundingRect(QRectF(0, 0, box.width(), 1e6), flags, text);
        return needed.width() <= box.width() + 0.01 && needed.height() <= box.height() + 0.01;
    };
    const int single = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    const int wrapped = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWrapAnywhere;
    double size = pixels;
    int flags = single;
    // Shrinks in 5% steps while the single line does not fit, stopping once the size is at most
    // 60% of `pixels`. Starting from 20, the last size tried is about 11.97.
    while (size > pixels * 0.6 && !fits(size, single))
        size *= 0.95;
    // When no single-line size fits, wrapping starts again from the full size and may shrink down
    // to 35%.
    if (!fits(size, single)) {
        flags = wrapped;
        size = pixels;
        while (size > pixels * 0.35 && !fits(size, wrapped))
            size *= 0.95;
    }
    painter.setFont(FontOf(painter, size));
    painter.drawText(box, flags, text);
}

// The labels of thin layers are spread so that none covers another, each as near its band as the
// others let it be: a pass down keeps them apart, a pass up keeps them inside the column.
std::vector<double> SpreadLabels(const std::vector<double> &wanted, double height, double top,
                                 double bottom)
{
    // `wanted` holds the band centres in order from the top, and each label is `height` tall. With
    // centres 10, 12 and 14, height 5, top 0 and bottom 30, the pass down gives tops 7.5, 12.5 and
    // 17.5, and the pass up leaves them as they are. A centre of 29 would want a top of 26.5 and
    // is pulled up to 25. Where the labels together are taller than the column, the top bound
    // wins.
    std::vector<double> tops(wanted.size());
    double next = top;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        tops[i] = std::max(wanted[i] - height / 2, next);
        next = tops[i] + height;
    }
    double limit = bottom;
    for (std::size_t i = wanted.size(); i-- > 0;) {
        tops[i] = std::max(top, std::min(tops[i], limit - height));
        limit = tops[i];
    }
    return tops;
}

// Line hatching of a band: `kind` 0 and 1 are diagonals either way, 2 both, 3 horizontal dashes,
// 4 vertical lines; soil takes dots.
void Hatch(QPainter &painter, const QRectF &band, int kind, double spacing)
{
    // The clip and pen changes stay between save and restore. A kind outside 0 to 4 draws nothing.
    painter.save();
    painter.setClipRect(band, Qt::IntersectClip);
    const double w = band.width();
    const double h = band.height();
    const auto diagonals = [&](bool rising) {
        // Starting at -h lets the 45-degree strokes, each shifted h across the band's height,
        // reach both corners; the clip trims them to the band.
        for (double t = -h; t < w + h; t += spacing) {
            if (rising)
                painter.drawLine(QPointF(band.left() + t, band.bottom()),
                                 QPointF(band.left() + t + h, band.top()));
            else
                painter.drawLine(QPointF(band.left() + t, band.top()),
                                 QPointF(band.left() + t + h, band.bottom()));
        }
    };
    if (kind == 0 || kind == 2)
        diagonals(true);
    if (kind == 1 || kind == 2)
        diagonals(false);
    if (kind == 4) {
        for (double x = band.left() + spacing / 2; x < band.right(); x += spacing)
            painter.drawLine(QPointF(x, band.top()), QPointF(x, band.bottom()));
    }
    if (kind == 3) {
        // Dash rows lie spacing/1.5 apart. Rows at 0.5, 1.17 and 1.83 spacings below the top give
        // shifts of 0, spacing and spacing, a cycle of three rows. A shifted row starts left of
        // the band, and the clip cuts its first dash.
        for (double y = band.top() + spacing / 2; y < band.bottom(); y += spacing / 1.5) {
            const double shift = std::fmod((y - band.top()) / spacing, 2.0) < 0.7 ? 0 : spacing;
            for (double x = band.left() - shift; x < band.right(); x += 2 * spacing)
                painter.drawLine(QPointF(x, y), QPointF(x + spacing, y));
        }
    }
    painter.restore();
}

void Dots(QPainter &painter, const QRectF &band, double spacing, double radius)
{
    // Dots sit in a staggered grid, with odd rows starting half a spacing in. The pen is off, so
    // each dot is a filled black disc of `radius`.
    painter.save();
    painter.setClipRect(band, Qt::IntersectClip);
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    int row = 0;
    for (double y = band.top() + spacing / 2; y < band.bottom(); y += spacing, ++row)
        for (double x = band.left() + (row % 2 ? spacing / 2 : 0); x < band.right(); x += spacing)
            painter.drawEllipse(QPointF(x, y), radius, radius);
    painter.restore();
}

QPen Pen(double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(Qt::black, width, style);
    // Flat caps end a stroke at its end points, so ticks and edges do not overshoot by half the
    // pen width.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// A vertical dimension line from y0 to y1 at x, with ticks, and its text left of it.
void VerticalDimension(QPainter &painter, double x, double y0, double y1, const QString &text,
                       double fontPixels, double tick, bool textBelowIfThin)
{
    painter.setPen(Pen(fontPixels / 12));
    painter.drawLine(QPointF(x, y0), QPointF(x, y1));
    // The ticks are short 45-degree slashes through each end.
    painter.drawLine(QPointF(x - tick, y0 + tick), QPointF(x + tick, y0 - tick));
    painter.drawLine(QPointF(x - tick, y1 + tick), QPointF(x + tick, y1 - tick));
    painter.setFont(FontOf(painter, fontPixels));
    // The text box is twelve font heights wide, ends at the tick and is centred on the span, with
    // the text right-aligned in it. On a span shorter than the box height, the box can move under
    // the lower end instead.
    QRectF box(x - tick - 12 * fontPixels, (y0 + y1) / 2 - fontPixels * 0.7, 12 * fontPixels,
               fontPixels * 1.4);
    if (textBelowIfThin && y1 - y0 < fontPixels * 1.4)
        box.moveTop(y1 + tick);
    painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
}

// The resistances of the table, in the order of their swatches.
constexpr const char *ResistanceNames[] = {"嵌岩段端阻力", "嵌岩段侧阻力", "土的侧阻力"};

// Holds references to the painter and the pile record, so both must outlive Draw. The layout is
// computed once, in the constructor.
class TProfilePainter
{
public:
    // m_f takes labelPixels, which LayoutLabels lowers when labels crowd, so strokes and gaps
    // shrink together with the labels.
    TProfilePainter(QPainter &painter, const QRectF &area, const TPileRecord &pile, int n)
        : m_painter(painter)
        , m_area(area)
        , m_pile(pile)
        , m_n(n)
        , m_layout(LayoutPileProfile(area, pile))
        , m_f(m_layout.labelPixels)
    { }

    // The order sets what covers what: the white pile body is painted over the band hatching, and
    // the labels, plan, legend and resistances come after it. Save and restore keep the
    // antialiasing and pens from reaching the caller.
    void Draw()
    {
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing, true);
        m_painter.fillRect(m_area, Qt::white);
        Title();
        Bands();
        PileBody();
        Labels();
        Plan();
        Legend();
        Resistances();
        m_painter.restore();
    }

private:
    void Title()
    {
        m_painter.setPen(Qt::black);
        m_painter.setFont(FontOf(m_painter, m_f * 1.35));
        m_painter.drawText(m_layout.title, Qt::AlignCenter,
                           QString::fromUtf8("基桩ZH%1 剖面图").arg(m_n));
    }

    void Bands()
    {
        HatchBands();
        BandEdges();
        DepthDimensions();
        SketchNote();
    }

    // The soil bands dotted, the rock bands hatched by their patterns and the rock under the tip
    // hatched lightly.
    void HatchBands()
    {
        const TProfileLayout &l = m_layout;
        const double thin = m_f / 14;
        const double spacing = m_f * 0.9;
        m_painter.setPen(Pen(thin));
        // Soil bands alternate between normal and denser dots, so neighbouring soil layers differ.
        // Each rock band takes its legend pattern through rockPatterns, which LayoutPatterns
        // filled.
        for (std::size_t j = 0; j < l.soilBands.size(); ++j)
            Dots(m_painter, l.soilBands[j], spacing * (j % 2 ? 0.65 : 1.0), m_f / 14);
        for (std::size_t i = 0; i < l.rockBands.size(); ++i) {
            const TRockPattern &pattern = l.legend[l.rockPatterns[i]];
            m_painter.setPen(Pen(thin));
            Hatch(m_painter, l.rockBands[i], pattern.lines, spacing * pattern.spacing);
        }
        // The rock under the tip repeats the lowest rock's pattern in dotted strokes. With no rock
        // bands, that area stays blank.
        if (!l.rockBands.empty()) {
            const TRockPattern &pattern = l.legend[l.rockPatterns.back()];
            m_painter.setPen(Pen(thin, Qt::DotLine));
            Hatch(m_painter, l.below, pattern.lines, spacing * pattern.spacing);
            BelowTipLabel();
        }
    }

    // The band under the tip says what it is, on a white ground over the hatching.
    void BelowTipLabel()
    {
        const QRectF &below = m_layout.below;
        m_painter.setFont(FontOf(m_painter, m_f * 0.75));
        const QString text = QString::fromUtf8("桩端以下");
        const QFontMetricsF metrics(m_painter.font(), m_painter.device());
        // The white box sits at the lower left of the band, as wide as the text plus a small
        // margin.
        const QRectF box(below.left() + m_f * 0.2, below.bottom() - m_f * 1.1,
                         metrics.horizontalAdvance(text) + m_f * 0.3, m_f * 0.95);
        m_painter.fillRect(box, Qt::white);
        m_painter.setPen(Qt::black);
        m_painter.drawText(box, Qt::AlignCenter, text);
    }

    // Layer boundaries, the ground line and the open edge under the tip, with the ground symbol.
    void BandEdges()
    {
        const TProfileLayout &l = m_layout;
        m_painter.setPen(Pen(m_f / 8));
        for (const QRectF &band : l.soilBands)
            m_painter.drawLine(band.bottomLeft(), band.bottomRight());
        for (const QRectF &band : l.rockBands)
            m_painter.drawLine(band.bottomLeft(), band.bottomRight());
        // The sides run from the ground down to the bottom of the band under the tip, which is
        // left open below.
        m_painter.drawLine(QPointF(l.elevation.left(), l.elevation.top()),
                           QPointF(l.elevation.left(), l.below.bottom()));
        m_painter.drawLine(QPointF(l.elevation.right(), l.elevation.top()),
                           QPointF(l.elevation.right(), l.below.bottom()));
        m_painter.setPen(Pen(m_f / 5));
        m_painter.drawLine(l.elevation.topLeft(), l.elevation.topRight());
        // Ground symbol: short strokes above the ground line.
        m_painter.setPen(Pen(m_f / 12));
        // Strokes are spaced 0.6 label heights apart, each rising 0.35 to the right, and they stop
        // 0.3 short of the right edge.
        for (double x = l.elevation.left(); x < l.elevation.right() - m_f * 0.3; x += m_f * 0.6)
            m_painter.drawLine(QPointF(x, l.elevation.top()),
                               QPointF(x + m_f * 0.35, l.elevation.top() - m_f * 0.35));
        m_painter.setFont(FontOf(m_painter, m_f));
        m_painter.drawText(QRectF(l.elevation.left(), l.elevation.top() - m_f * 1.9,
                                  l.elevation.width(), m_f * 1.3),
                           Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("地面"));
    }

    // Depth levels and dimensions to the left of the bands.
    void DepthDimensions()
    {
        const TProfileLayout &l = m_layout;
        const double x = l.elevation.left() - m_f * 0.8;
        const double tick = m_f * 0.25;
        const double ground = l.elevation.top();
        // With no rock bands, the rock top and the tip are both the ground, so the h dimension has
        // zero length. ls is drawn only when rock lies under soil bands.
        const double rockTop = l.rockBands.empty() ? ground : l.rockBands.front().top();
        const double tip = l.rockBands.empty() ? ground : l.rockBands.back().bottom();
        if (rockTop > ground)
            VerticalDimension(m_painter, x, ground, rockTop,
                              Text("ls=" + Fixed2(m_pile.result.ls) + " m"), m_f, tick, false);
        VerticalDimension(m_painter, x, rockTop, tip, Text("h=" + Fixed2(m_pile.result.h) + " m"),
                          m_f, tick, true);
    }

    // What is not drawn to the depth scale says so beside the ground line.
    void SketchNote()
    {
        const TProfileLayout &l = m_layout;
        QStringList sketch;
        // These flags are false where LayoutBands raised a thin layer or LayoutPileBody clamped
        // the pile width.
        if (!l.depthToScale)
            sketch << QString::fromUtf8("薄层加高示意");
        if (!l.widthToScale)
            sketch << QString::fromUtf8("桩宽示意");
        if (!sketch.isEmpty()) {
            m_painter.setPen(Qt::black);
            m_painter.setFont(FontOf(m_painter, m_f * 0.8));
            // The note shares the row of the ground word but is right-aligned in a box that
            // reaches six label heights past the bands.
            m_painter.drawText(QRectF(l.elevation.left(), l.elevation.top() - m_f * 1.9,
                                      l.elevation.width() + m_f * 6, m_f * 1.3),
                               Qt::AlignRight | Qt::AlignVCenter,
                               sketch.join(QString::fromUtf8("，")));
        }
    }

    void PileBody()
    {
        const QRectF &pile = m_layout.pile;
        m_painter.setPen(Pen(m_f / 4));
        // The white fill hides the hatching behind the pile. The axis juts 0.6 label heights
        // beyond both ends.
        m_painter.setBrush(Qt::white);
        m_painter.drawRect(pile);
        m_painter.setBrush(Qt::NoBrush);
        // The axis of the pile.
        m_painter.setPen(Pen(m_f / 14, Qt::DashDotLine));
        m_painter.drawLine(QPointF(pile.center().x(), pile.top() - m_f * 0.6),
                           QPointF(pile.center().x(), pile.bottom() + m_f * 0.6));
    }

    void Label(const QRectF &band, const QRectF &box, const QString &first, const QString &second)
    {
        // The leader starts at a dot on the band's right edge at its centre and runs level for 35%
        // of the way. It then slants to the height of the label's centre and ends level just left
        // of the label.
        const double y = band.center().y();
        const double x0 = m_layout.elevation.right();
        const double x1 = box.left() - m_f * 0.2;
        m_painter.setPen(Pen(m_f / 14));
        m_painter.setBrush(Qt::black);
        m_painter.drawEllipse(QPointF(x0, y), m_f / 8, m_f / 8);
        m_painter.setBrush(Qt::NoBrush);
        const double bend = x0 + (x1 - x0) * 0.35;
        QPainterPath leader(QPointF(x0, y));
        leader.lineTo(bend, y);
        leader.lineTo(x1 - m_f * 0.3, box.center().y());
        leader.lineTo(x1, box.center().y());
        m_painter.drawPath(leader);
        m_painter.setPen(Qt::black);
        // Each of the two texts gets half the box and is fitted on its own.
        const double half = box.height() / 2;
        FitText(m_painter, QRectF(box.left(), box.top(), box.width(), half), first,
                m_layout.labelPixels);
        FitText(m_painter, QRectF(box.left(), box.top() + half, box.width(), half), second,
                m_layout.labelPixels);
    }

    void Labels()
    {
        const TPageTexts &texts = m_pile.texts;
        for (std::size_t j = 0; j < m_layout.soilLabels.size(); ++j) {
            const auto cell = [&](int k) {
                // Rows beyond those the page texts hold come out empty. Soil cell 1 fills li and
                // cell 2 fills qik.
                return j < texts.soilCells.size() ? Text(texts.soilCells[j][std::size_t(k)])
                                                  : QString();
            };
            Label(m_layout.soilBands[j], m_layout.soilLabels[j],
                  QString::fromUtf8("土层%1  li=%2 m").arg(j + 1).arg(cell(1)),
                  QString::fromUtf8("qik=%1 kPa").arg(cell(2)));
        }
        const bool byGrade = m_pile.input.interpBasis == TInterpBasis::IntegrityGrade;
        for (std::size_t i = 0; i < m_layout.rockLabels.size(); ++i) {
            const auto cell = [&](int k) {
                return i < texts.rockCells.size() ? Text(texts.rockCells[i][std::size_t(k)])
                                                  : QString();
            };
            // The second rock line shows cell 3 when integrity is graded, and Kv from cell 4
            // otherwise.
            const QString integrity = byGrade ? cell(3) : QString("Kv=") + cell(4);
            // The strength with the depth, so that a long description never crowds it out.
            Label(m_layout.rockBands[i], m_layout.rockLabels[i],
                  QString::fromUtf8("岩层%1  hi=%2 m  frk=%3 MPa").arg(i + 1).arg(cell(1), cell(5)),
                  cell(2) + QLatin1Char(' ') + integrity);
        }
    }

    void Plan()
    {
        const QRectF &box = m_layout.plan;
        m_painter.setPen(Pen(m_f / 14));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(box);
        m_painter.setFont(FontOf(m_painter, m_f));
        const QRectF caption(box.left(), box.top() + m_f * 0.2, box.width(), m_f * 1.4);
        // The section label is shown with its spaces removed and marked as a sketch.
        m_painter.drawText(caption, Qt::AlignCenter,
                           QString::fromUtf8("桩身截面  ")
                               + Text(std::string(SectionLabel(m_pile.input, m_pile.result)))
                                     .remove(QLatin1Char(' '))
                               + QString::fromUtf8("（示意）"));
        PlanDimensions(PlanSection(caption));
    }

    // The section to scale in the room the plan leaves under its caption, with room for its
    // dimensions; the rectangle it fills.
    QRectF PlanSection(const QRectF &caption)
    {
        const QRectF &box = m_layout.plan;
        const TPileResult &r = m_pile.result;
        const TSectionType type = m_pile.input.sectionType;
        // The room leaves 3.2 label heights on the left for the height dimension, 1.2 on the
        // right, and 2.6 below for the width dimension.
        const QRectF room = box.adjusted(m_f * 3.2, caption.bottom() - box.top() + m_f * 0.8,
                                         -m_f * 1.2, -m_f * 2.6);
        const bool rectangular = IsRectangular(type);
        const bool ellipse = type == TSectionType::Ellipse;
        // A rectangle is d by c, the ellipse section d + c by d, and anything else a circle of d.
        // One scale for both axes keeps the proportions true, and the 1.0 floor keeps a zero size
        // from dividing by zero.
        const double width = std::max(1.0, rectangular ? r.d : ellipse ? r.d + r.c : r.d);
        const double height = std::max(1.0, rectangular ? r.c : r.d);
        const double scale = std::min(room.width() / width, room.height() / height);
        const QSizeF size(width * scale, height * scale);
        const QRectF shape(room.center().x() - size.width() / 2,
                           room.center().y() - size.height() / 2, size.width(), size.height());
        QPainterPath outline;
        // The ellipse section is drawn as a rounded rectangle whose ends are half circles of
        // diameter d. With d = 800 and c = 400, it is 1200 by 800 with a straight part 400 long.
        if (rectangular)
            outline.addRect(shape);
        else if (ellipse)
            outline.addRoundedRect(shape, shape.height() / 2, shape.height() / 2);
        else
            outline.addEllipse(shape);
        m_painter.setPen(Pen(m_f / 5));
        m_painter.setBrush(QColor(235, 235, 235));
        m_painter.drawPath(outline);
        m_painter.setBrush(Qt::NoBrush);
        return shape;
    }

    // The dimensions of the section drawn in `shape`: the width under it, the height left of it.
    void PlanDimensions(const QRectF &shape)
    {
        const QRectF &box = m_layout.plan;
        const TSectionType type = m_pile.input.sectionType;
        const bool rectangular = IsRectangular(type);
        const bool ellipse = type == TSectionType::Ellipse;
        const double gap = m_f * 0.6;
        const double tick = m_f * 0.25;
        m_painter.setPen(Pen(m_f / 12));
        // Each dimension is a line with 45-degree ticks. Its text is centred across the plan box,
        // which holds the line, rather than on the line itself.
        const auto horizontal = [&](double x0, double x1, double y, const QString &text) {
            m_painter.drawLine(QPointF(x0, y), QPointF(x1, y));
            m_painter.drawLine(QPointF(x0 - tick, y + tick), QPointF(x0 + tick, y - tick));
            m_painter.drawLine(QPointF(x1 - tick, y + tick), QPointF(x1 + tick, y - tick));
            m_painter.drawText(QRectF(std::min(x0, box.left()), y + tick * 0.5,
                                      std::max(x1, box.right()) - std::min(x0, box.left()),
                                      m_f * 1.3),
                               Qt::AlignHCenter | Qt::AlignTop, text);
        };
        const TPageTexts &texts = m_pile.texts;
        const double y = shape.bottom() + gap;
        if (rectangular) {
            horizontal(shape.left(), shape.right(), y, Text("a=" + texts.dText + " mm"));
        } else if (ellipse) {
            // For the ellipse section, only the straight part between the two half circles is
            // dimensioned, as c.
            const double half = shape.height() / 2;
            horizontal(shape.left() + half, shape.right() - half, y,
                       Text("c=" + texts.cText + " mm"));
        } else {
            horizontal(shape.left(), shape.right(), y, Text("d=" + texts.dText + " mm"));
        }
        // Circles take no height dimension. A rectangle shows its height as b from cText, and the
        // ellipse section shows it as d.
        if (rectangular || ellipse) {
            const double x = shape.left() - gap;
            m_painter.drawLine(QPointF(x, shape.top()), QPointF(x, shape.bottom()));
            m_painter.drawLine(QPointF(x - tick, shape.top() + tick),
                               QPointF(x + tick, shape.top() - tick));
            m_painter.drawLine(QPointF(x - tick, shape.bottom() + tick),
                               QPointF(x + tick, shape.bottom() - tick));
            const QString text = rectangular ? Text("b=" + texts.cText) : Text("d=" + texts.dText);
            m_painter.save();
            m_painter.translate(x - tick, shape.center().y());
            // After the quarter turn, the text reads upward, left of the line and centred on it.
            m_painter.rotate(-90);
            m_painter.drawText(QRectF(-box.height() / 2, -m_f * 1.4, box.height(), m_f * 1.3),
                               Qt::AlignHCenter | Qt::AlignBottom, text + " mm");
            m_painter.restore();
        }
    }

    // The rock patterns of the pile with what each stands for, in rows of as many as fit.
    void Legend()
    {
        const QRectF &box = m_layout.legendBox;
        const std::size_t count = m_layout.legend.size();
        if (count == 0 || box.isEmpty())
            return;
        const double size = m_f * 0.75;
        // The legend uses two columns when the box is wider than 30 text sizes. Rows are at most
        // 1.8 sizes tall and shrink so every row fits; 5 patterns in two columns take 3 rows.
        const int perRow = box.width() > 30 * size ? 2 : 1;
        const std::size_t rows = (count + std::size_t(perRow) - 1) / std::size_t(perRow);
        const double row = std::min(size * 1.8, box.height() / double(rows));
        const double width = box.width() / perRow;
        for (std::size_t k = 0; k < count; ++k) {
            const TRockPattern &pattern = m_layout.legend[k];
            const double x = box.left() + double(k % std::size_t(perRow)) * width;
            const double y = box.top() + double(k / std::size_t(perRow)) * row;
            const QRectF swatch(x, y + row * 0.15, size * 2.4, row * 0.7);
            m_painter.setPen(Pen(m_f / 14));
            m_painter.setBrush(Qt::white);
            m_painter.drawRect(swatch);
            // The swatch repeats its bands' hatching at 0.6 of their spacing, so the pattern shows
            // in the small box.
            Hatch(m_painter, swatch, pattern.lines, m_f * 0.9 * pattern.spacing * 0.6);
            m_painter.setPen(Qt::black);
            FitText(
                m_painter,
                QRectF(swatch.right() + size * 0.4, y, width - swatch.width() - size * 0.6, row),
                pattern.legend, std::min(size, row * 0.7));
        }
    }

    // The table of the resistances with their shares of Ra, and the shares as one bar.
    void Resistances()
    {
        const QRectF &box = m_layout.resistances;
        const TPileResult &r = m_pile.result;
        // The shares come in the order of ResistanceNames and of the Swatch kinds 0, 1 and 2.
        const std::array<double, 3> shares {r.tipShare, SocketSideShare(r), SoilShare(r)};
        const double size = ResistanceTextSize();
        const double line = size * 1.7;
        const double y = ResistanceTable(size, shares);
        ShareBar(QRectF(box.left(), y, box.width(), std::min(line * 1.2, box.bottom() - y)),
                 shares);
    }

    // The texts of the resistances at 0.9 of the label size, smaller where a row would not fit
    // the panel.
    double ResistanceTextSize()
    {
        const double width = m_layout.resistances.width();
        double size = m_f * 0.9;
        const QFontMetricsF metrics(FontOf(m_painter, size), m_painter.device());
        // The width a row needs is the first name, the Ra figure for the force column, the widest
        // share, and 2.5 sizes for the swatch and gaps. A narrower panel scales the size down in
        // proportion; 300 needed in 240 gives 0.8 of it.
        const double needed = metrics.horizontalAdvance(QString::fromUtf8(ResistanceNames[0]))
            + metrics.horizontalAdvance(Text(Fixed2(m_pile.result.Ra)))
            + metrics.horizontalAdvance("100.00%") + size * 2.5;
        if (needed > width)
            size *= width / needed;
        return size;
    }

    // The resistances, each with its swatch, force and share, and Ra under them in texts of
    // `size`; where the bar under them begins.
    double ResistanceTable(double size, const std::array<double, 3> &shares)
    {
        const QRectF &box = m_layout.resistances;
        const TPileResult &r = m_pile.result;
        const std::array<double, 3> rows {r.socketTip, r.socketSide, r.soilSide};
        const double line = size * 1.7;
        const double swatch = size * 0.9;
        const QFont font = FontOf(m_painter, size);
        const QFontMetricsF metrics(font, m_painter.device());
        // Columns from the right: the share, then the force, each as wide as its widest text.
        const double shareWidth = metrics.horizontalAdvance("100.00%");
        const double shareLeft = box.right() - shareWidth;
        const double forceWidth = metrics.horizontalAdvance(Text(Fixed2(r.Ra)));
        const double forceLeft = shareLeft - size * 0.6 - forceWidth;
        m_painter.setPen(Qt::black);
        m_painter.setFont(FontOf(m_painter, m_f));
        m_painter.drawText(QRectF(box.left(), box.top(), box.width(), line), Qt::AlignCenter,
                           QString::fromUtf8("桩的承载力 (kN)"));
        m_painter.setFont(font);
        // The rows start 1.2 lines below the top, under the heading, which is drawn at the full
        // label size.
        double y = box.top() + line * 1.2;
        const auto row = [&](const QString &name, const QString &force, const QString &share,
                             double indent) {
            m_painter.drawText(QRectF(box.left() + indent, y, box.width(), line),
                               Qt::AlignLeft | Qt::AlignVCenter, name);
            m_painter.drawText(QRectF(forceLeft, y, forceWidth, line),
                               Qt::AlignRight | Qt::AlignVCenter, force);
            m_painter.drawText(QRectF(shareLeft, y, shareWidth, line),
                               Qt::AlignRight | Qt::AlignVCenter, share);
        };
        // Each row is indented past its swatch. The Ra row below the rule has no swatch and shows
        // its compliance word in the share column.
        for (int k = 0; k < 3; ++k) {
            Swatch(QRectF(box.left(), y + (line - swatch) / 2, swatch, swatch), k);
            m_painter.setPen(Qt::black);
            row(QString::fromUtf8(ResistanceNames[k]), Text(Fixed2(rows[k])),
                Text(Fixed2(shares[k]) + "%"), swatch + size * 0.4);
            y += line;
        }
        m_painter.setPen(Pen(m_f / 14));
        m_painter.drawLine(QPointF(box.left(), y + line * 0.1),
                           QPointF(box.right(), y + line * 0.1));
        y += line * 0.2;
        m_painter.setPen(Qt::black);
        row(QString::fromUtf8("特征值Ra"), Text(Fixed2(r.Ra)),
            QString::fromUtf8(r.compliant ? "合规" : "超规"), 0);
        // The bar starts 0.4 of a line below the Ra row.
        return y + line * 1.4;
    }

    // The shares as one bar of Ra, each part hatched like its swatch.
    void ShareBar(const QRectF &bar, const std::array<double, 3> &shares)
    {
        double x = bar.left();
        for (int k = 0; k < 3; ++k) {
            // Shares are clamped to 0–100, and each piece is cut at the bar's right end. With
            // shares of 50, 30 and 30, the last piece gets only 20% of the width.
            const double part = bar.width() * std::clamp(shares[k], 0.0, 100.0) / 100;
            const QRectF piece(x, bar.top(), std::min(part, bar.right() - x), bar.height());
            Swatch(piece, k);
            x = piece.right();
        }
        m_painter.setPen(Pen(m_f / 10));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(bar);
    }

    // The hatching of a share: a dark fill for the tip, vertical lines for the socket side (no
    // rock is hatched so), dots for the soil, the soil bands' own.
    void Swatch(const QRectF &rect, int kind)
    {
        m_painter.save();
        m_painter.setBrush(Qt::white);
        m_painter.setPen(Pen(m_f / 14));
        m_painter.drawRect(rect);
        // Kind 0 is filled over its outline; the other kinds draw on the white ground. All of it
        // stays between save and restore.
        if (kind == 0) {
            m_painter.fillRect(rect, QColor(60, 60, 60));
        } else if (kind == 1) {
            m_painter.setPen(Pen(m_f / 14));
            Hatch(m_painter, rect, 4, m_f * 0.45);
        } else {
            Dots(m_painter, rect, m_f * 0.45, m_f / 16);
        }
        m_painter.restore();
    }

    QPainter &m_painter;
    const QRectF m_area;
    // A reference, so the record must stay alive while drawing.
    const TPileRecord &m_pile;
    const int m_n;
    // Declared before m_f, which the constructor initialises from it; members initialise in
    // declaration order, not in the order of the initialiser list.
    const TProfileLayout m_layout;
    const double m_f; // the label font height, the unit of every stroke and gap
};

} // namespace

TRockPattern RockPatternOf(const TRockLayer &rock, TInterpBasis basis)
{
    TRockPattern pattern;
    const std::string &weathering = rock.weathering;
    // The weathering prefix picks the hatching. 微风化 gives both diagonals, 中风化 one way, 强风化 or 全风化
    // the other way, and anything else dashes. Kind 4 is never chosen here.
    if (weathering.starts_with("微风化"))
        pattern.lines = 2;
    else if (weathering.starts_with("中风化"))
        pattern.lines = 0;
    else if (weathering.starts_with("强风化") || weathering.starts_with("全风化"))
        pattern.lines = 1;
    else
        pattern.lines = 3;
    std::string integrity;
    if (basis == TInterpBasis::IntegrityGrade) {
        integrity = rock.integrityGrade;
    } else if (const auto kv = ReadDecimal(rock.integrityIndex); kv && *kv > 0 && *kv <= 1) {
        integrity =
            std::string(CoefficientsByIndex(*kv).integrityText).substr(std::string("岩体").size());
    }
    static const std::pair<const char *, double> spacings[] = {
        {"完整", 1.25}, {"较完整", 1.0}, {"较破碎", 0.75}, {"破碎", 0.55}, {"极破碎", 0.4}};
    // Grades must match exactly, so 较完整 does not take the 完整 spacing, and an unmatched grade keeps
    // the spacing TRockPattern starts with. For weathering 中风化 with grade 较破碎, the pattern is kind
    // 0, spacing 0.75, legend 中风化·较破碎.
    for (const auto &[grade, spacing] : spacings)
        if (integrity == grade)
            pattern.spacing = spacing;
    pattern.legend = Text(weathering)
        + (integrity.empty() ? QString() : QString::fromUtf8("·") + Text(integrity));
    return pattern;
}

namespace {

// The columns of the bands and of their labels.
struct TProfileColumns
{
    QRectF bands;
    QRectF labels;
};

// The bands and their labels from `top` down, with the section, the legend and the resistances
// beside them on a wide area and under them on a tall one; `f` is the label font height.
TProfileColumns LayoutPanels(const QRectF &area, double top, double f, bool wide, TProfileLayout &l)
{
    const double margin = f * 0.8;
    QRectF bandsColumn;
    QRectF labelsColumn;
    // In the wide layout, the bands start 8.5 label heights in and are 10 wide; the labels are 14
    // wide after a gap of 3. The panel to their right is split 40% plan, 17% legend, and the rest
    // resistances.
    if (wide) {
        // Depth dimensions, bands, leaders, labels, then the section, the legend and the
        // resistances.
        bandsColumn = QRectF(area.left() + f * 8.5, top, f * 10, area.bottom() - margin - top);
        labelsColumn = QRectF(bandsColumn.right() + f * 3, top, f * 14, bandsColumn.height());
        const double right = labelsColumn.right() + f * 1.5;
        const double panelWidth = area.right() - margin - right;
        l.plan = QRectF(right, top, panelWidth, bandsColumn.height() * 0.4);
        l.legendBox =
            QRectF(right, l.plan.bottom() + f * 0.6, panelWidth, bandsColumn.height() * 0.17);
        l.resistances = QRectF(right, l.legendBox.bottom() + f * 0.9, panelWidth,
                               bandsColumn.bottom() - l.legendBox.bottom() - f * 0.9);
    } else {
        // In the tall layout, the bands and labels take the upper 58% below `top`, and the legend
        // takes a strip of 8% under them. At the bottom, the plan takes 42% of the width beside
        // the resistances.
        const double upper = (area.bottom() - top) * 0.58;
        bandsColumn = QRectF(area.left() + f * 8.5, top, area.width() * 0.22, upper);
        labelsColumn = QRectF(bandsColumn.right() + f * 2.5, top,
                              area.right() - margin - bandsColumn.right() - f * 2.5, upper);
        l.legendBox = QRectF(area.left() + margin, bandsColumn.bottom() + f * 1.6,
                             area.width() - 2 * margin, (area.bottom() - top) * 0.08);
        const double y = l.legendBox.bottom() + f * 1.0;
        const double width = area.width() - 3 * margin;
        l.plan = QRectF(area.left() + margin, y, width * 0.42, area.bottom() - margin - y);
        l.resistances = QRectF(l.plan.right() + margin, y,
                               area.right() - margin - l.plan.right() - margin, l.plan.height());
    }
    return {bandsColumn, labelsColumn};
}

// The depth scale at which the layers of `thicknesses` (m, `total` together) and `under` metres
// of rock under the tip fill `height`, a layer thinner to scale than `minBandHeight` raised to
// that height.
double DepthScale(const std::vector<double> &thicknesses, double total, double under, double height,
                  double minBandHeight)
{
    // Fixed-point iteration: layers thinner than minBandHeight at the current scale take that
    // height, and the rest, with `under`, share what remains. It runs up to 30 passes, until the
    // scale changes by less than a billionth. Take 9.5 m and 0.5 m, under 1.2, height 100 and
    // least 10. The start, 100/11.2 = 8.93, shows the 0.5 m layer at 4.46, so it is raised. The
    // scale becomes 90/10.7 = 8.41, which then holds.
    double scale = height / (total + under);
    for (int pass = 0; pass < 30; ++pass) {
        double raised = 0;
        double scaled = under;
        for (double t : thicknesses) {
            if (t * scale < minBandHeight)
                raised += minBandHeight;
            else
                scaled += t;
        }
        // The 1e-9 floors keep a set of only raised layers from giving a zero divisor or a
        // negative scale.
        const double next = (height - raised) / std::max(scaled, 1e-9);
        if (std::abs(next - scale) < 1e-9 * scale)
            break;
        scale = std::max(next, 1e-9);
    }
    return scale;
}

// Depths to scale: the ground at the top of `column`, the tip with some rock under it at the
// bottom; a layer too thin to see is raised to a least height and the others share what is left.
void LayoutBands(const TPileInput &input, const QRectF &column, double f, TProfileLayout &l)
{
    std::vector<double> soil;
    for (std::size_t j = 0; j < input.soilLayers.size(); ++j)
        soil.push_back(ValueOf(input.soilLayers[j].li));
    std::vector<double> rock;
    for (std::size_t i = 0; i < input.rockLayers.size(); ++i)
        rock.push_back(ValueOf(input.rockLayers[i].hi));
    std::vector<double> all = soil;
    all.insert(all.end(), rock.begin(), rock.end());
    double total = 0;
    for (double t : all)
        total += t;
    // With no layers, the floor keeps the scale finite.
    total = std::max(total, 1e-6);
    // The rock shown under the tip is 12% of the total depth.
    const double under = 0.12 * total;
    // The least band height is 1.1 label heights, but no more than 60% of the column shared among
    // the layers, so raised bands leave room for the rest. 12 layers in 300 pixels allow at most
    // 15.
    l.minBandHeight =
        std::min(f * 1.1, column.height() * 0.6 / double(std::max<std::size_t>(all.size(), 1)));
    const double scale = DepthScale(all, total, under, column.height(), l.minBandHeight);
    l.depthScale = scale;
    // Any raised layer marks the depths as not to scale.
    const auto drawn = [&](double t) {
        const double height = t * scale;
        if (height < l.minBandHeight) {
            l.depthToScale = false;
            return l.minBandHeight;
        }
        return height;
    };
    double y = column.top();
    for (double t : soil) {
        l.soilBands.emplace_back(column.left(), y, column.width(), drawn(t));
        y += l.soilBands.back().height();
    }
    for (double t : rock) {
        l.rockBands.emplace_back(column.left(), y, column.width(), drawn(t));
        y += l.rockBands.back().height();
    }
    l.elevation = QRectF(column.left(), column.top(), column.width(), y - column.top());
    // The band under the tip takes at least its share of rock and reaches down to the column
    // bottom.
    l.below = QRectF(l.elevation.left(), y, l.elevation.width(),
                     std::max(under * scale, column.bottom() - y));
}

// Each rock's pattern, the same rock always the same one.
void LayoutPatterns(const TPileInput &input, TProfileLayout &l)
{
    for (const TRockLayer &layer : input.rockLayers) {
        const TRockPattern pattern = RockPatternOf(layer, input.interpBasis);
        // Patterns compare by value. rockPatterns[i] indexes the legend, which keeps the first
        // occurrence of each pattern in layer order.
        const auto found = std::find(l.legend.begin(), l.legend.end(), pattern);
        l.rockPatterns.push_back(std::size_t(found - l.legend.begin()));
        if (found == l.legend.end())
            l.legend.push_back(pattern);
    }
}

// The pile: to the depth scale across where that fits, else as wide as it shows well.
void LayoutPileBody(const TPileRecord &pile, double f, TProfileLayout &l)
{
    const TPileResult &r = pile.result;
    // The section's width across, taken in mm and divided by 1000 to meet the depth scale per
    // metre; the ellipse section spans d + c.
    const double across =
        (pile.input.sectionType == TSectionType::Ellipse ? r.d + r.c : r.d) / 1000;
    const double least = l.elevation.width() * 0.14;
    const double most = l.elevation.width() * 0.4;
    // Clamped between 14% and 40% of the band width. widthToScale holds only when the clamp left
    // the width unchanged.
    const double pileWidth = std::clamp(across * l.depthScale, least, most);
    l.widthToScale = std::abs(pileWidth - across * l.depthScale) < 1e-9;
    // The pile starts 0.8 label heights above the ground line.
    l.pile = QRectF(l.elevation.center().x() - pileWidth / 2, l.elevation.top() - f * 0.8,
                    pileWidth, l.elevation.height() + f * 0.8);
}

// Labels of two lines each beside their bands in `column`, spread where the bands are too thin.
void LayoutLabels(const QRectF &column, double f, TProfileLayout &l)
{
    const std::size_t count = l.soilBands.size() + l.rockBands.size();
    // Labels are 2.5 label heights tall with gaps of 0.4. When they do not all fit in the column
    // plus one height, each gets an equal slot with a tenth of it as gap, and the text shrinks to
    // match, to no less than 0.55. For 20 labels in 51 heights, slots are 2.55, gaps 0.255 and
    // labels 2.295, so labelPixels is 0.918 f.
    double labelHeight = f * 2.5;
    double gap = f * 0.4;
    const double room = column.height() + f;
    if (count * (labelHeight + gap) > room) {
        gap = room / double(count) * 0.1;
        labelHeight = room / double(count) - gap;
        l.labelPixels = std::max(f * 0.55, labelHeight / 2.5);
    }
    std::vector<double> wanted;
    for (const QRectF &band : l.soilBands)
        wanted.push_back(band.center().y());
    for (const QRectF &band : l.rockBands)
        wanted.push_back(band.center().y());
    // Spreading may reach one height above the column and one gap below it.
    const std::vector<double> tops =
        SpreadLabels(wanted, labelHeight + gap, column.top() - f, column.bottom() + gap);
    for (std::size_t k = 0; k < count; ++k) {
        // Boxes sit half a gap into their slots. The first soilBands.size() boxes go to the soil
        // labels, since `wanted` lists soil before rock.
        const QRectF box(column.left(), tops[k] + gap / 2, column.width(), labelHeight);
        (k < l.soilBands.size() ? l.soilLabels : l.rockLabels).push_back(box);
    }
}

} // namespace

TProfileLayout LayoutPileProfile(const QRectF &area, const TPileRecord &pile)
{
    TProfileLayout l;
    // An area is wide when its width is at least 0.9 times its height. f divides the area into a
    // 52 by 38 grid when wide and a 36 by 54 grid when tall, so 1040 by 760 gives f = 20.
    const bool wide = area.width() >= 0.9 * area.height();
    const double f = wide ? std::min(area.width() / 52, area.height() / 38)
                          : std::min(area.width() / 36, area.height() / 54);
    l.labelPixels = f;
    l.title = QRectF(area.left(), area.top(), area.width(), f * 2.4);
    const double top = l.title.bottom() + f * 2.2; // room for the ground symbol and its word
    // The order matters: the bands need the columns, the pile body reads depthScale and elevation,
    // and the labels read the bands.
    const TProfileColumns columns = LayoutPanels(area, top, f, wide, l);
    LayoutBands(pile.input, columns.bands, f, l);
    LayoutPatterns(pile.input, l);
    LayoutPileBody(pile, f, l);
    LayoutLabels(columns.labels, f, l);
    return l;
}

void DrawPileProfile(QPainter &painter, const QRectF &area, const TPileRecord &pile, int n)
{
    // A new painter object is built on each call, so the layout is recomputed for every drawing.
    TProfilePainter(painter, area, pile, n).Draw();
}
