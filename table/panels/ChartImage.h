// table/panels/ChartImage.h — a chart saved as a picture, for every chart of the table.
#pragma once

class QChartView;
class QString;

// Saves view as PNG or SVG by the path's suffix (in any case); false for any
// other suffix or a file that cannot be written. A view never shown gets a
// usual size first, since it has none of its own yet.
[[nodiscard]] bool SaveChartImage(QChartView& view, const QString& path);
