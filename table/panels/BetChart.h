// table/panels/BetChart.h — a chart of lines per bet, for every chart of the table.
//
// The owner hands the chart the bets of its rule set and draws the series or
// the lines (TChartLine) it wants on the chart's two value axes, each bet with
// the pen BetPen gives it; the chart keeps the list beside it where the user
// ticks the bets to show, which is also the chart's key (each bet with a
// stretch of its line), tells the owner when the ticks change, and saves
// itself as PNG or SVG (ChartImage.h), with Qt Charts' own legend, since a
// picture has no list. Each bet's look is fixed by its place in the rule
// set, so a bet keeps it when others are hidden: a colour of a qualitative
// palette and a dash, no two alike within 30 bets, and neighbours always
// unlike in dash, so that of two bets with one line (the two pair bets) the
// one beneath shows. The owner sets every text and draws every line; the chart
// computes nothing of the figures.
//
// The chart's fonts follow the widget's, and its view never gets smaller than
// its texts need: the Y axis's title, drawn along the plot's height, is cut
// short by Qt Charts to that height, so the view's minimum height is what
// leaves the plot room for it (and its minimum width room for the title), in
// every language and at every scale.
#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <utility>
#include <vector>

class QAbstractSeries;
class QAction;
class QChart;
class QChartView;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QValueAxis;
class TChartLineLayer;

struct TChartBet
{
    QString Id;   // stable across rule sets: "banker", "dragon7"
    QString Name; // shown: "Banker", "Dragon 7"
};

// A line the chart draws itself over its plot, on its two axes. A Qt Charts
// series measures and draws its whole line again whenever a point changes; a
// line of these is drawn again only where it changed, which is what lets a
// chart of every bet follow the shoe coup by coup (TBetChart::SetLines).
struct TChartLine
{
    QString Id; // what the line is, for its owner: "ev:banker", "zero"
    QPen Pen;
    QList<QPointF> Points;      // in the axes' values, x rising
    bool PointsVisible = false; // a dot at each point, as a lone point needs
    QString Legend = {};        // its entry in a saved picture's legend; none if empty

    friend bool operator==(const TChartLine&, const TChartLine&) = default;
};

struct TBetStyle
{
    QColor Colour;
    Qt::PenStyle Dash = Qt::SolidLine;
};

// Bets up to this many, by place, all look different.
inline constexpr size_t kDistinctBetStyles = 65;

// The look of the bet at `index` of its rule set.
[[nodiscard]] TBetStyle BetStyle(size_t index);
[[nodiscard]] QPen BetPen(size_t index, qreal width);

class TBetChart : public QWidget
{
    Q_OBJECT

public:
    explicit TBetChart(QWidget* parent = nullptr);

    // The bets of the list, those whose id is in `checked` ticked; the series
    // are the owner's to redraw. Emits nothing.
    void SetBets(const std::vector<TChartBet>& bets, const QStringList& checked);
    [[nodiscard]] const std::vector<TChartBet>& Bets() const { return FBets; }

    // The ids of the bets ticked, in the order of the bets.
    [[nodiscard]] QStringList CheckedBets() const;
    // Ticks these, unticks the rest; unknown ids are ignored. Emits nothing.
    void SetCheckedBets(const QStringList& ids);

    // The chart's title and its axes' titles; the view grows to show them whole.
    void SetTitles(const QString& title, const QString& axisX, const QString& axisY);

    // The lines the chart draws itself, in drawing order, over any series.
    // Only what differs from the lines before is drawn again: a line that
    // gains points at its end redraws its end alone. Whether any line differs.
    bool SetLines(std::vector<TChartLine> lines);
    [[nodiscard]] const std::vector<TChartLine>& Lines() const;

    // Every series goes; the axes and the lines stay.
    void ClearSeries();
    // Adds series to the chart on both axes, with its legend entry or without.
    void AddSeries(QAbstractSeries* series, bool inLegend = true);

    // The texts of the save button (and of the same command on the chart's
    // context menu), and of the dialog that asks for the file.
    void SetSaveTexts(const QString& button, const QString& dialogTitle, const QString& filters);
    // What the chart was drawn from (the shoe, the rules), written under the
    // chart in every saved picture and kept as its text (ChartImage.h).
    void SetCaption(const QString& caption) { FCaption = caption; }
    [[nodiscard]] const QString& Caption() const { return FCaption; }
    // PNG or SVG by the file's suffix (case ignored), with the caption; false
    // for another suffix or when the file cannot be written.
    [[nodiscard]] bool SaveImage(const QString& path);

    [[nodiscard]] QChart* Chart() const { return FChart; }
    [[nodiscard]] QChartView* View() const { return FView; }
    [[nodiscard]] QValueAxis* AxisX() const { return FAxisX; }
    [[nodiscard]] QValueAxis* AxisY() const { return FAxisY; }
    [[nodiscard]] QListWidget* BetList() const { return FBetList; }
    [[nodiscard]] QPushButton* SaveButton() const { return FSaveButton; }

    // The least size of the view that shows every title and label whole.
    [[nodiscard]] QSize FittingViewSize() const;

signals:
    // The user ticked or unticked a bet.
    void CheckedBetsChanged(const QStringList& ids);
    // A save the user asked for failed; the owner decides how to say so.
    void SaveFailed(const QString& path);

public slots:
    // Asks for a file and saves the chart there; a file named without a
    // suffix takes that of the type picked.
    void SaveImageAs();

protected:
    void changeEvent(QEvent* event) override;

private:
    void BetItemChanged(QListWidgetItem* item);
    // The fonts from the widget's, and the view's minimum size from the texts.
    void FitTexts();
    // The list item's key: a stretch of the line of the bet at `index`.
    [[nodiscard]] QIcon KeyIcon(size_t index) const;

    std::vector<TChartBet> FBets;
    QString FDialogTitle;
    QString FDialogFilters;
    QString FCaption;
    QChart* FChart = nullptr;
    QChartView* FView = nullptr;
    QValueAxis* FAxisX = nullptr;
    QValueAxis* FAxisY = nullptr;
    QListWidget* FBetList = nullptr;
    QPushButton* FSaveButton = nullptr;
    QAction* FSaveAction = nullptr;
    bool FRebuildingList = false;
    TChartLineLayer* FLines = nullptr;
    // The lines' entries in a saved picture's legend: series without points.
    std::vector<QAbstractSeries*> FLegendSeries;
    std::vector<std::pair<QString, QPen>> FLegendEntries;
};
