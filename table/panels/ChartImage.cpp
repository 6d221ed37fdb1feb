/*
 * Renders a chart view, with an optional wrapped caption beneath it, into a PNG or SVG file. The
 * caption is measured first, because its strip sets the picture's height; one painting routine
 * then serves both formats, so they share a layout. The caption is also stored as text in the
 * file.
 */
#include "ChartImage.h"

#include <QChartView>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QTextOption>

namespace {

constexpr int kCaptionMargin = 8;

// The caption's strip under the chart: as tall as its text wrapped to the width.
QRect CaptionRect(const QWidget& view, const QString& caption)
{
    if (caption.isEmpty())
        return {};
    const int width = view.width() - 2 * kCaptionMargin;
    const QRect text = view.fontMetrics().boundingRect(QRect(0, 0, width, 10000),
                                                       Qt::TextWordWrap | Qt::AlignLeft, caption);
    // With a view 540 high and text 16 high, the strip starts at 544 and is 24 high; the picture
    // is 572 high.
    return {kCaptionMargin, view.height() + kCaptionMargin / 2, width,
            text.height() + kCaptionMargin};
}

// The chart, then its caption under it, on white.
void Paint(QPainter& painter, QWidget& view, const QString& caption, const QRect& strip)
{
    // A new QImage holds uninitialised pixels, so this fill has to cover the caption's strip as
    // well as the view.
    painter.fillRect(QRect(0, 0, view.width(), view.height() + strip.height() + kCaptionMargin),
                     Qt::white);
    // The widget's render, not the graphics view's, which would draw the scene alone.
    view.render(&painter, QPoint());
    if (caption.isEmpty())
        return;
    painter.setPen(QColor(0x20, 0x20, 0x20));
    painter.setFont(view.font());
    painter.drawText(strip, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, caption);
}

} // namespace

bool SaveChartImage(QChartView& view, const QString& path, const QString& caption)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg"))
        return false;
    // Either side being too small is enough: a hidden view of 400 by 100 becomes 960 by 540, and
    // keeps that size afterwards.
    if (!view.isVisible() && (view.width() < 320 || view.height() < 200))
        view.resize(960, 540);
    QWidget& widget = view;
    const QRect strip = CaptionRect(widget, caption);
    const QSize size(widget.width(),
                     widget.height() + (strip.isNull() ? 0 : strip.height() + kCaptionMargin));
    if (suffix == QLatin1String("png")) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        Paint(painter, widget, caption, strip);
        // Painting has to end before the image is given its text and saved.
        painter.end();
        if (!caption.isEmpty())
            image.setText(QLatin1String(kChartCaptionKey), caption);
        return image.save(path, "PNG");
    }
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    if (view.chart())
        svg.setTitle(view.chart()->title());
    svg.setDescription(caption);
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    Paint(painter, widget, caption, strip);
    // The SVG is written out as painting ends, so the file's size means something only after that.
    return painter.end() && QFileInfo(path).size() > 0;
}
