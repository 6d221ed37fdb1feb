#include "ChartImage.h"

#include <QChartView>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

bool SaveChartImage(QChartView& view, const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg"))
        return false;
    if (!view.isVisible() && (view.width() < 320 || view.height() < 200))
        view.resize(960, 540);
    // The widget's render, not the graphics view's, which would draw the scene alone.
    QWidget& widget = view;
    if (suffix == QLatin1String("png")) {
        QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        widget.render(&painter, QPoint());
        painter.end();
        return image.save(path, "PNG");
    }
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(widget.size());
    svg.setViewBox(QRect(QPoint(0, 0), widget.size()));
    if (view.chart())
        svg.setTitle(view.chart()->title());
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    widget.render(&painter, QPoint());
    return painter.end() && QFileInfo(path).size() > 0;
}
