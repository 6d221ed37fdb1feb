/*
 * Paints a short text character by character at one fixed step, from glyphs cached per font. The
 * setters store state and request a repaint only on a real change; painting then picks font, pen
 * and cache from that state. The fonts, step and fixed size are derived together, at construction
 * and again on each font change.
 */
#include "NumberLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace {

// A green that reads on light and dark themes alike.
const QColor kPositive(0x1a, 0x8f, 0x2e);

} // namespace

TNumberLabel::TNumberLabel(const QString& widest, QWidget* parent)
    : QWidget(parent), FWidest(widest)
{
    // The label fills its own background, so nothing beneath it is painted again.
    setAttribute(Qt::WA_OpaquePaintEvent);
    TakeFont();
}

void TNumberLabel::TakeFont()
{
    FPlain = font();
    FPlain.setFamily(QStringLiteral("monospace"));
    FPlain.setStyleHint(QFont::TypeWriter);
    FPlain.setFixedPitch(true);
    FBold = FPlain;
    FBold.setBold(true);
    // Cached glyphs were prepared with the old fonts, so both caches must be emptied here.
    FPlainGlyphs.clear();
    FBoldGlyphs.clear();
    // The bold zero sets the step for both weights, so figures keep their places when the weight
    // changes.
    const QFontMetrics metrics(FBold);
    FAdvance = metrics.horizontalAdvance(u'0');
    // Leaves 3 pixels at each side: ten characters at an advance of 8 give 86.
    setFixedSize(FAdvance * static_cast<int>(FWidest.size()) + 6, metrics.height() + 2);
}

bool TNumberLabel::Fits(const QString& text) const
{
    return FAdvance * static_cast<int>(text.size()) + 6 <= width();
}

void TNumberLabel::SetText(const QString& text)
{
    if (text == FText)
        return;
    FText = text;
    update();
}

void TNumberLabel::SetPositive(bool positive)
{
    if (positive == FPositive)
        return;
    FPositive = positive;
    update();
}

void TNumberLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(backgroundRole()));
    painter.setFont(FPositive ? FBold : FPlain);
    painter.setPen(FPositive ? kPositive : palette().color(QPalette::WindowText));
    const QFontMetrics metrics(painter.font());
    const int y = (height() - metrics.height()) / 2;
    // Counts back from the right edge: at width 86 and advance 8, seven characters start at 27.
    // Text too long for the label is cut at the left.
    int x = width() - 3 - FAdvance * static_cast<int>(FText.size());
    QHash<QChar, QStaticText>& glyphs = FPositive ? FBoldGlyphs : FPlainGlyphs;
    for (const QChar c : FText) {
        auto found = glyphs.find(c);
        if (found == glyphs.end()) {
            QStaticText glyph{QString(c)};
            glyph.setTextFormat(Qt::PlainText);
            glyph.prepare(QTransform(), painter.font());
            found = glyphs.insert(c, glyph);
        }
        painter.drawStaticText(x, y, *found);
        x += FAdvance;
    }
}

void TNumberLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        TakeFont();
        update();
    }
    QWidget::changeEvent(event);
}
