#include "RoadView.h"

#include "RoadText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

const QColor kGridColour(0xd8, 0xd8, 0xd8);
const QColor kBackground(Qt::white);

// A pair dot sits on the cell's corner, mostly outside the circle, so a red dot
// still shows beside a red bead; the white rim keeps it apart where they meet.
void PaintPairDots(QPainter& painter, const QRectF& cell, const TRoadMark& mark)
{
    const qreal side = cell.width();
    const qreal radius = side * 0.13;
    painter.setPen(QPen(kBackground, std::max(1.0, side * 0.03)));
    if (mark.BankerPair) {
        painter.setBrush(MarkColour(TMarkKind::Banker));
        painter.drawEllipse(cell.topLeft() + QPointF(side * 0.16, side * 0.16), radius, radius);
    }
    if (mark.PlayerPair) {
        painter.setBrush(MarkColour(TMarkKind::Player));
        painter.drawEllipse(cell.bottomRight() - QPointF(side * 0.16, side * 0.16), radius, radius);
    }
}

// From the bottom left to the top right of the cell, the way tables slash.
void PaintSlash(QPainter& painter, const QRectF& cell, const QColor& colour, qreal width)
{
    const qreal inset = cell.width() * 0.18;
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(cell.left() + inset, cell.bottom() - inset),
                     QPointF(cell.right() - inset, cell.top() + inset));
}

void PaintRing(QPainter& painter, const QRectF& cell, const QColor& colour)
{
    const qreal side = cell.width();
    const qreal width = std::max(1.5, side * 0.13);
    const qreal inset = side * 0.12 + width / 2;
    painter.setPen(QPen(colour, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(cell.adjusted(inset, inset, -inset, -inset));
}

void PaintDisc(QPainter& painter, const QRectF& cell, const QColor& colour, qreal inset)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(cell.adjusted(inset, inset, -inset, -inset));
}

} // namespace

QColor MarkColour(TMarkKind kind)
{
    switch (kind) {
    case TMarkKind::Banker:
    case TMarkKind::Red:
        return {0xd3, 0x2f, 0x2f};
    case TMarkKind::Player:
    case TMarkKind::Blue:
        return {0x15, 0x65, 0xc0};
    case TMarkKind::Tie:
        break;
    }
    return {0x2e, 0x7d, 0x32};
}

void PaintMark(QPainter& painter, const QRectF& cell, TRoadId id, const TRoadMark& mark)
{
    const qreal side = cell.width();
    const QColor colour = MarkColour(mark.Kind);
    switch (id) {
    case TRoadId::BeadPlate:
        PaintDisc(painter, cell, colour, side * 0.1);
        PaintPairDots(painter, cell, mark);
        return;
    case TRoadId::BigRoad:
        PaintRing(painter, cell, colour);
        if (mark.Ties > 0)
            PaintSlash(painter, cell, MarkColour(TMarkKind::Tie), std::max(1.5, side * 0.09));
        if (mark.Ties > 1) {
            QFont font = painter.font();
            font.setBold(true);
            font.setPixelSize(std::max(6, static_cast<int>(side * 0.42)));
            painter.setFont(font);
            painter.setPen(MarkColour(TMarkKind::Tie).darker(150));
            painter.drawText(cell, Qt::AlignCenter, QString::number(mark.Ties));
        }
        PaintPairDots(painter, cell, mark);
        return;
    case TRoadId::BigEyeBoy:
        PaintRing(painter, cell, colour);
        return;
    case TRoadId::SmallRoad:
        PaintDisc(painter, cell, colour, side * 0.2);
        return;
    case TRoadId::CockroachPig:
        break;
    }
    PaintSlash(painter, cell, colour, std::max(2.0, side * 0.16));
}

QString RoadTitle(TRoadId id)
{
    // The Chinese names are what the boards say in every country; only the
    // second name is translated.
    switch (id) {
    case TRoadId::BeadPlate:
        return QStringLiteral("珠盤路 ") + QCoreApplication::translate("TRoadView", "Bead Plate");
    case TRoadId::BigRoad:
        return QStringLiteral("大路 ") + QCoreApplication::translate("TRoadView", "Big Road");
    case TRoadId::BigEyeBoy:
        return QStringLiteral("大眼仔 ") + QCoreApplication::translate("TRoadView", "Big Eye Boy");
    case TRoadId::SmallRoad:
        return QStringLiteral("小路 ") + QCoreApplication::translate("TRoadView", "Small Road");
    case TRoadId::CockroachPig:
        break;
    }
    return QStringLiteral("曱甴路 ") + QCoreApplication::translate("TRoadView", "Cockroach Pig");
}

TRoadView::TRoadView(TRoadId id, const TRoads* roads, QWidget* parent)
    : QWidget(parent), FId(id), FRoads(roads)
{
    setFocusPolicy(Qt::TabFocus); // a screen reader user reaches each road with Tab
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(RoadTitle(id));
    UpdateAccessibleText();
}

void TRoadView::RoadsChanged()
{
    UpdateAccessibleText();
    update();
}

int TRoadView::TitleHeight() const
{
    return fontMetrics().height() + 4;
}

QRectF TRoadView::GridRect() const
{
    const qreal side = CellSize();
    return {0, static_cast<qreal>(TitleHeight()), VisibleColumns() * side, FRoads->Rows() * side};
}

qreal TRoadView::CellSize() const
{
    const int gridHeight = std::max(0, height() - TitleHeight() - 1);
    // Whole pixels keep the grid lines sharp.
    return std::max(4.0, std::floor(static_cast<qreal>(gridHeight) / FRoads->Rows()));
}

int32_t TRoadView::VisibleColumns() const
{
    return std::max(1, static_cast<int32_t>((width() - 1) / CellSize()));
}

int32_t TRoadView::FirstVisibleColumn() const
{
    return std::max(0, FRoads->Road(FId).DrawnColumns - VisibleColumns());
}

std::optional<QRectF> TRoadView::CellRect(int32_t col, int32_t row) const
{
    const int32_t first = FirstVisibleColumn();
    if (col < first || col >= first + VisibleColumns() || row < 0 || row >= FRoads->Rows())
        return std::nullopt;
    const qreal side = CellSize();
    return QRectF((col - first) * side, TitleHeight() + row * side, side, side);
}

QSize TRoadView::sizeHint() const
{
    const int side = 22;
    return {side * 16, TitleHeight() + side * FRoads->Rows() + 1};
}

QSize TRoadView::minimumSizeHint() const
{
    const int side = 6;
    return {side * 6, TitleHeight() + side * FRoads->Rows() + 1};
}

void TRoadView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    painter.fillRect(QRect(0, 0, width(), TitleHeight()), palette().color(QPalette::Window));
    painter.drawText(QRect(4, 0, width() - 8, TitleHeight()), Qt::AlignVCenter | Qt::AlignLeft,
                     RoadTitle(FId));

    const qreal side = CellSize();
    const QRectF grid = GridRect();
    painter.setPen(QPen(kGridColour, 1));
    for (int32_t col = 0; col <= VisibleColumns(); ++col)
        painter.drawLine(QPointF(col * side + 0.5, grid.top()),
                         QPointF(col * side + 0.5, grid.bottom()));
    for (int32_t row = 0; row <= FRoads->Rows(); ++row)
        painter.drawLine(QPointF(grid.left(), grid.top() + row * side + 0.5),
                         QPointF(grid.right(), grid.top() + row * side + 0.5));

    painter.setRenderHint(QPainter::Antialiasing);
    const TRoad& road = FRoads->Road(FId);
    const int32_t first = FirstVisibleColumn();
    for (const TRoadMark& mark : road.Marks) {
        if (mark.Col < first)
            continue;
        if (const std::optional<QRectF> cell = CellRect(mark.Col, mark.Row))
            PaintMark(painter, *cell, FId, mark);
    }
}

void TRoadView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setAccessibleName(RoadTitle(FId));
    QWidget::changeEvent(event);
}

void TRoadView::UpdateAccessibleText()
{
    const std::vector<std::string> texts = RoadTexts(*FRoads, FId);
    QString description;
    if (texts.empty()) {
        description = QString::fromStdString(RoadLatestText(*FRoads, FId));
    } else {
        for (const std::string& text : texts)
            description += (description.isEmpty() ? QString() : QStringLiteral(".\n")) +
                           QString::fromStdString(text);
        description += QLatin1Char('.');
    }
    setAccessibleDescription(description);
}

TMarkCell::TMarkCell(TRoadId id, QWidget* parent) : QWidget(parent), FId(id)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void TMarkCell::SetMark(std::optional<TMarkKind> kind)
{
    if (FMark == kind)
        return;
    FMark = kind;
    update();
}

QRectF TMarkCell::MarkRect() const
{
    const qreal side = std::floor(std::min(width(), height()) * 0.9);
    return {(width() - side) / 2, (height() - side) / 2, side, side};
}

QSize TMarkCell::sizeHint() const
{
    return {24, 24};
}

QSize TMarkCell::minimumSizeHint() const
{
    return {10, 10};
}

void TMarkCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF cell = MarkRect();
    painter.setPen(QPen(kGridColour, 1));
    painter.setBrush(kBackground);
    painter.drawRect(cell.adjusted(0.5, 0.5, -0.5, -0.5));
    if (!FMark)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    TRoadMark mark;
    mark.Kind = *FMark;
    PaintMark(painter, cell, FId, mark);
}
