#include "NumberLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace {

// A green that reads on light and dark themes alike.
const QColor kPositive(0x1a, 0x8f, 0x2e);

} // namespace

TNumberLabel::TNumberLabel(const QString& widest, QWidget* parent) : QWidget(parent)
{
    FPlain = font();
    FPlain.setFamily(QStringLiteral("monospace"));
    FPlain.setStyleHint(QFont::TypeWriter);
    FPlain.setFixedPitch(true);
    FBold = FPlain;
    FBold.setBold(true);
    const QFontMetrics metrics(FBold);
    FAdvance = metrics.horizontalAdvance(u'0');
    setFixedSize(FAdvance * static_cast<int>(widest.size()) + 6, metrics.height() + 2);
    // The label fills its own background, so nothing beneath it is painted again.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ResetGlyphs();
}

bool TNumberLabel::Fits(const QString& text) const
{
    return FAdvance * static_cast<int>(text.size()) + 6 <= width();
}

void TNumberLabel::ResetGlyphs()
{
    FGlyphs.clear();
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
    ResetGlyphs();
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
    int x = width() - 3 - FAdvance * static_cast<int>(FText.size());
    for (const QChar c : FText) {
        auto found = FGlyphs.find(c);
        if (found == FGlyphs.end()) {
            QStaticText glyph{QString(c)};
            glyph.setTextFormat(Qt::PlainText);
            glyph.prepare(QTransform(), painter.font());
            found = FGlyphs.insert(c, glyph);
        }
        painter.drawStaticText(x, y, *found);
        x += FAdvance;
    }
}

void TNumberLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        ResetGlyphs();
    QWidget::changeEvent(event);
}
