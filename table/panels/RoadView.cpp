#include "RoadView.h"

#include "RoadText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QColor kGridColour(0xd8, 0xd8, 0xd8);
const QColor kBackground(Qt::white);

// A pair dot sits on the cell's corner, mostly outside the circle, so a red dot
// still shows beside a red bead; the white rim keeps it apart where they meet.
void PaintPairDot(QPainter& painter, const QPointF& centre, qreal side, const QColor& colour)
{
    const qreal radius = side * 0.13;
    painter.setPen(QPen(kBackground, std::max(1.0, side * 0.03)));
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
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

namespace {

// The parts of a mark, drawn in this order; all but the tie count are the same
// for every mark of a kind, so a view keeps them as images of its cell size.
enum class TMarkLayer : uint8_t
{
    Body,
    TieSlash,
    BankerPairDot,
    PlayerPairDot,
};

void PaintLetter(QPainter& painter, const QRectF& cell, TMarkKind kind)
{
    QFont font = painter.font();
    font.setBold(true);
    // Large enough for a Chinese character at the smallest cells, inside the bead.
    font.setPixelSize(std::max(7, static_cast<int>(cell.width() * 0.56)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(cell, Qt::AlignCenter, BeadLetter(kind));
}

void PaintLayer(QPainter& painter, const QRectF& cell, TRoadId id, TMarkKind kind, TMarkLayer layer,
                bool letters)
{
    const qreal side = cell.width();
    const QColor colour = MarkColour(kind);
    switch (layer) {
    case TMarkLayer::Body:
        break;
    case TMarkLayer::TieSlash:
        PaintSlash(painter, cell, MarkColour(TMarkKind::Tie), std::max(1.5, side * 0.09));
        return;
    case TMarkLayer::BankerPairDot:
        PaintPairDot(painter, cell.topLeft() + QPointF(side * 0.16, side * 0.16), side,
                     MarkColour(TMarkKind::Banker));
        return;
    case TMarkLayer::PlayerPairDot:
        PaintPairDot(painter, cell.bottomRight() - QPointF(side * 0.16, side * 0.16), side,
                     MarkColour(TMarkKind::Player));
        return;
    }
    switch (id) {
    case TRoadId::BeadPlate:
        PaintDisc(painter, cell, colour, side * 0.1);
        if (letters)
            PaintLetter(painter, cell, kind);
        return;
    case TRoadId::BigRoad:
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

// The count stands on a badge of its own: dark, with white figures and a white
// rim, it reads over the green slash and the ring of either colour.
const QColor kTieBadge(0x14, 0x50, 0x1a);

void PaintTieCount(QPainter& painter, const QRectF& cell, int32_t ties)
{
    const qreal side = cell.width();
    const QString text = QString::number(ties);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(8, static_cast<int>(side * 0.46)));
    const QFontMetricsF metrics(font, painter.device());
    const qreal height = std::min(side, font.pixelSize() * 1.25 + 2);
    const qreal width =
        std::min(side, std::max(height, metrics.horizontalAdvance(text) + height * 0.4));
    const QRectF badge(cell.center().x() - width / 2, cell.center().y() - height / 2, width,
                       height);
    painter.setPen(QPen(kBackground, std::max(1.0, side * 0.04)));
    painter.setBrush(kTieBadge);
    painter.drawRoundedRect(badge, height / 2, height / 2);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, text);
}

// The layers of a mark, in the order they are drawn, and the tie count to write over them.
template <class Paint> void ForEachLayer(TRoadId id, const TRoadMark& mark, Paint&& paint)
{
    paint(TMarkLayer::Body);
    if (id == TRoadId::BigRoad && mark.Ties > 0)
        paint(TMarkLayer::TieSlash);
    if (id == TRoadId::BeadPlate || id == TRoadId::BigRoad) {
        // A tie's pairs go on the cell of its slash, the only one it has on the Big Road.
        const bool bigRoad = id == TRoadId::BigRoad;
        if (mark.BankerPair || (bigRoad && mark.TieBankerPairs > 0))
            paint(TMarkLayer::BankerPairDot);
        if (mark.PlayerPair || (bigRoad && mark.TiePlayerPairs > 0))
            paint(TMarkLayer::PlayerPairDot);
    }
}

} // namespace

// Antialiased circles cost far more to fill and stroke than to copy, and a
// shoe's roads hold a few hundred of them, all alike.
class TMarkSprites
{
public:
    const QImage& Layer(TRoadId id, TMarkKind kind, TMarkLayer layer, qreal side, qreal ratio,
                        bool letters)
    {
        if (side != FSide || ratio != FRatio || letters != FLetters) {
            FSide = side;
            FRatio = ratio;
            FLetters = letters;
            Clear();
        }
        QImage& image = FImages[static_cast<size_t>(layer) * 5 + static_cast<size_t>(kind)];
        if (image.isNull()) {
            const int pixels = static_cast<int>(std::ceil(side * ratio));
            image = QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            PaintLayer(painter, QRectF(0, 0, side, side), id, kind, layer, letters);
        }
        return image;
    }
    // The letters follow the language.
    void Clear()
    {
        for (QImage& image : FImages)
            image = QImage();
    }

private:
    qreal FSide = 0;
    qreal FRatio = 0;
    bool FLetters = false;
    std::array<QImage, 4 * 5> FImages; // by layer, then kind
};

QString BeadLetter(TMarkKind kind)
{
    switch (kind) {
    case TMarkKind::Banker:
    case TMarkKind::Red:
        return QCoreApplication::translate("TRoadView", "B", "the letter in a Banker bead");
    case TMarkKind::Player:
    case TMarkKind::Blue:
        return QCoreApplication::translate("TRoadView", "P", "the letter in a Player bead");
    case TMarkKind::Tie:
        break;
    }
    return QCoreApplication::translate("TRoadView", "T", "the letter in a Tie bead");
}

void PaintMark(QPainter& painter, const QRectF& cell, TRoadId id, const TRoadMark& mark,
               bool letters)
{
    ForEachLayer(id, mark, [&](TMarkLayer layer) {
        PaintLayer(painter, cell, id, mark.Kind, layer, letters);
    });
    if (id == TRoadId::BigRoad && mark.Ties > 1)
        PaintTieCount(painter, cell, mark.Ties);
}

QString BoardTitle(const QString& board, const char* name, const char* context)
{
    // The Chinese names are what the boards say in every country, so they stand
    // before the English one; a translation stands alone.
    const QString translated = QCoreApplication::translate(context, name);
    return translated == QLatin1String(name) ? board + QLatin1Char(' ') + translated : translated;
}

QString RoadTitle(TRoadId id)
{
    switch (id) {
    case TRoadId::BeadPlate:
        return BoardTitle(QStringLiteral("珠盤路"), QT_TRANSLATE_NOOP("TRoadView", "Bead Plate"),
                          "TRoadView");
    case TRoadId::BigRoad:
        return BoardTitle(QStringLiteral("大路"), QT_TRANSLATE_NOOP("TRoadView", "Big Road"),
                          "TRoadView");
    case TRoadId::BigEyeBoy:
        return BoardTitle(QStringLiteral("大眼仔"), QT_TRANSLATE_NOOP("TRoadView", "Big Eye Boy"),
                          "TRoadView");
    case TRoadId::SmallRoad:
        return BoardTitle(QStringLiteral("小路"), QT_TRANSLATE_NOOP("TRoadView", "Small Road"),
                          "TRoadView");
    case TRoadId::CockroachPig:
        break;
    }
    return BoardTitle(QStringLiteral("曱甴路"), QT_TRANSLATE_NOOP("TRoadView", "Cockroach Pig"),
                      "TRoadView");
}

TRoadView::TRoadView(TRoadId id, const TRoads* roads, QWidget* parent)
    : QWidget(parent), FId(id), FRoads(roads), FSprites(std::make_unique<TMarkSprites>())
{
    setFocusPolicy(Qt::TabFocus); // a screen reader user reaches each road with Tab
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(RoadTitle(id));
    // Always there, beside the title, so that no grid cell gives way to it.
    FScroll = new QScrollBar(Qt::Horizontal, this);
    FScroll->setFocusPolicy(Qt::NoFocus);
    connect(FScroll, &QScrollBar::valueChanged, this, &TRoadView::ScrolledTo);
    UpdateScrollBar();
    UpdateAccessibleText();
}

TRoadView::~TRoadView() = default;

void TRoadView::RoadsChanged()
{
    UpdateScrollBar();
    UpdateAccessibleText();
    UpdateGrid();
}

void TRoadView::UpdateGrid()
{
    // The title strip, with the scroll bar over it, stands as it was: a
    // repaint of the whole road would paint the bar again too, and a styled
    // bar costs more than the marks.
    update(QRect(0, TitleHeight(), width(), height() - TitleHeight()));
}

void TRoadView::SetLetters(bool letters)
{
    if (FLetters == letters)
        return;
    FLetters = letters;
    UpdateGrid();
}

int TRoadView::TitleHeight() const
{
    return fontMetrics().height() + 4;
}

QRect TRoadView::ScrollBarRect() const
{
    // Beside the title, so that the grid keeps the whole height below it; the
    // title gives way down to three fifths of the width.
    if (FTitleAdvance < 0)
        FTitleAdvance = fontMetrics().horizontalAdvance(RoadTitle(FId));
    const int title = FTitleAdvance + 16;
    const int barWidth = std::min(width(), std::max(width() * 2 / 5, width() - title));
    const int barHeight = std::min(FScroll->sizeHint().height(), TitleHeight() - 2);
    return {width() - barWidth, (TitleHeight() - barHeight) / 2, barWidth, barHeight};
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
    return FScroll->value();
}

int32_t TRoadView::NewestViewColumn() const
{
    const TRoad& road = FRoads->Road(FId);
    const int32_t end = std::max(0, road.DrawnColumns - VisibleColumns());
    if (road.Marks.empty())
        return end;
    // Past a dragon's tail the newest streaks run under it, far left of the
    // road's end: then the newest stands at the right edge, after its history.
    const int32_t newest = road.Marks.back().Col;
    return newest >= end ? end : std::max(0, newest - VisibleColumns() + 1);
}

void TRoadView::UpdateScrollBar()
{
    const TRoad& road = FRoads->Road(FId);
    FMovingScrollBar = true;
    FScroll->setRange(0, std::max(0, road.DrawnColumns - VisibleColumns()));
    // Set again, even unchanged, the step repaints the bar.
    if (FScroll->pageStep() != VisibleColumns())
        FScroll->setPageStep(VisibleColumns());
    if (FFollow)
        FScroll->setValue(NewestViewColumn());
    // A road cut back (an undo, a new shoe) may bring the end to where the user stands.
    FFollow = FFollow || FScroll->value() >= NewestViewColumn();
    FMovingScrollBar = false;
    FScroll->setGeometry(ScrollBarRect());
}

void TRoadView::ScrolledTo(int value)
{
    if (!FMovingScrollBar)
        FFollow = value >= NewestViewColumn();
    UpdateGrid();
}

void TRoadView::resizeEvent(QResizeEvent* event)
{
    UpdateScrollBar();
    QWidget::resizeEvent(event);
}

void TRoadView::wheelEvent(QWheelEvent* event)
{
    // The wheel anywhere on the road turns its scroll bar.
    QCoreApplication::sendEvent(FScroll, event);
}

void TRoadView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        FScroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Right:
        FScroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    case Qt::Key_PageUp:
        FScroll->triggerAction(QAbstractSlider::SliderPageStepSub);
        return;
    case Qt::Key_PageDown:
        FScroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return;
    case Qt::Key_Home:
        FScroll->triggerAction(QAbstractSlider::SliderToMinimum);
        return;
    case Qt::Key_End:
        FScroll->triggerAction(QAbstractSlider::SliderToMaximum);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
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
    return {side * 10, TitleHeight() + side * FRoads->Rows() + 1};
}

QSize TRoadView::minimumSizeHint() const
{
    const int side = 6;
    return {side * 6, TitleHeight() + side * FRoads->Rows() + 1};
}

const QImage& TRoadView::TitleImage()
{
    const qreal ratio = devicePixelRatioF();
    const QSize size(width(), TitleHeight());
    if (!FTitle.isNull() && FTitle.size() == size * ratio && FTitle.devicePixelRatio() == ratio)
        return FTitle;
    FTitle = QImage(size * ratio, QImage::Format_RGB32); // opaque: copied, not blended
    FTitle.setDevicePixelRatio(ratio);
    FTitle.fill(palette().color(QPalette::Window));
    QPainter painter(&FTitle);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    const int room = std::max(0, ScrollBarRect().left() - 8);
    painter.drawText(QRect(4, 0, room, size.height()), Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(RoadTitle(FId), Qt::ElideRight, room));
    return FTitle;
}

void TRoadView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The title changes only with the width, the font, the palette and the
    // language, and shaping its text would be most of a paint.
    painter.drawImage(QPointF(0, 0), TitleImage());
    painter.fillRect(QRect(0, TitleHeight(), width(), height() - TitleHeight()), kBackground);
    // Whole-pixel cells, so the lines are whole-pixel rectangles, which are
    // filled far faster than lines are drawn.
    const qreal side = CellSize();
    const QRect grid = GridRect().toRect();
    const int step = static_cast<int>(side);
    for (int32_t col = 0; col <= VisibleColumns(); ++col)
        painter.fillRect(QRect(col * step, grid.top(), 1, grid.height() + 1), kGridColour);
    for (int32_t row = 0; row <= FRoads->Rows(); ++row)
        painter.fillRect(QRect(0, grid.top() + row * step, grid.width() + 1, 1), kGridColour);

    const TRoad& road = FRoads->Road(FId);
    const int32_t first = FirstVisibleColumn();
    const qreal ratio = devicePixelRatioF();
    for (const TRoadMark& mark : road.Marks) {
        if (mark.Col < first)
            continue;
        const std::optional<QRectF> cell = CellRect(mark.Col, mark.Row);
        if (!cell)
            continue;
        ForEachLayer(FId, mark, [&](TMarkLayer layer) {
            painter.drawImage(cell->topLeft(),
                              FSprites->Layer(FId, mark.Kind, layer, side, ratio, FLetters));
        });
        if (FId == TRoadId::BigRoad && mark.Ties > 1) {
            painter.setRenderHint(QPainter::Antialiasing);
            PaintTieCount(painter, *cell, mark.Ties);
        }
    }
}

void TRoadView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        setAccessibleName(RoadTitle(FId));
        FSprites->Clear();
    }
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        FTitle = QImage();
        FTitleAdvance = -1;
        UpdateScrollBar(); // beside the title, which may have changed its width
    }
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
    FImage = QImage();
    update();
}

QRectF TMarkCell::MarkRect() const
{
    const qreal side = std::floor(std::min(width(), height()) * 0.9);
    return {(width() - side) / 2, (height() - side) / 2, side, side};
}

QSize TMarkCell::sizeHint() const
{
    const int side = fontMetrics().height() * 2;
    return {side, side};
}

QSize TMarkCell::minimumSizeHint() const
{
    return {10, 10};
}

void TMarkCell::paintEvent(QPaintEvent*)
{
    // Kept as an image: a coup rarely changes the mark, and a ring costs more to draw than to copy.
    const qreal ratio = devicePixelRatioF();
    if (FImage.isNull() || FImage.size() != size() * ratio || FImage.devicePixelRatio() != ratio) {
        FImage = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        FImage.setDevicePixelRatio(ratio);
        FImage.fill(Qt::transparent);
        QPainter painter(&FImage);
        const QRectF cell = MarkRect();
        painter.setPen(QPen(kGridColour, 1));
        painter.setBrush(kBackground);
        painter.drawRect(cell.adjusted(0.5, 0.5, -0.5, -0.5));
        if (FMark) {
            painter.setRenderHint(QPainter::Antialiasing);
            TRoadMark mark;
            mark.Kind = *FMark;
            PaintMark(painter, cell, FId, mark);
        }
    }
    QPainter(this).drawImage(QPointF(0, 0), FImage);
}
