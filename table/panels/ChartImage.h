// table/panels/ChartImage.h — a chart saved as a picture, for every chart of the table.
#pragma once

class QChartView;
class QString;

// The key of the caption among a saved PNG's texts, the one image viewers show.
inline constexpr const char* kChartCaptionKey = "Description";

// Saves view as PNG or SVG by the path's suffix (in any case); false for any
// other suffix or a file that cannot be written. A view never shown gets a
// usual size first, since it has none of its own yet. A caption (what the
// chart was drawn from: the shoe, the rules) is written under the chart, so
// the picture says it wherever it goes, and kept as the file's text too: the
// PNG's kChartCaptionKey text, the SVG's description.
[[nodiscard]] bool SaveChartImage(QChartView& view, const QString& path, const QString& caption);
