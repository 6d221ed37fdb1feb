#include "BetChart.h"

#include "ChartImage.h"
#include "FileDialogs.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <array>

namespace {

// Tableau 10, begun with red, blue and green for the Banker, the Player and the
// Tie of the usual rule sets, as the roads draw them.
constexpr std::array<QRgb, 10> kPalette = {0xd62728, 0x1f77b4, 0x2ca02c, 0xff7f0e, 0x9467bd,
                                           0x8c564b, 0xe377c2, 0x7f7f7f, 0xbcbd22, 0x17becf};
// Three dashes against ten colours: as 3 and 10 share no factor, the pair
// repeats only after 30 bets, and the dash changes from each bet to the next.
constexpr std::array<Qt::PenStyle, 3> kDashes = {Qt::SolidLine, Qt::DashLine, Qt::DotLine};
static_assert(kDistinctBetStyles == kPalette.size() * kDashes.size());

} // namespace

TBetStyle BetStyle(size_t index)
{
    return {QColor(kPalette[index % kPalette.size()]), kDashes[index % kDashes.size()]};
}

QPen BetPen(size_t index, qreal width)
{
    const TBetStyle style = BetStyle(index);
    QPen pen(style.Colour, width, style.Dash);
    return pen;
}

TBetChart::TBetChart(QWidget* parent) : QWidget(parent)
{
    FChart = new QChart;
    FChart->legend()->setAlignment(Qt::AlignBottom);
    FAxisX = new QValueAxis(FChart);
    FAxisY = new QValueAxis(FChart);
    FChart->addAxis(FAxisX, Qt::AlignBottom);
    FChart->addAxis(FAxisY, Qt::AlignLeft);

    FView = new QChartView(FChart, this);
    FView->setRenderHint(QPainter::Antialiasing);
    FBetList = new QListWidget(this);
    FBetList->setMaximumWidth(220);
    FSaveButton = new QPushButton(this);

    auto* side = new QVBoxLayout;
    side->addWidget(FBetList, 1);
    side->addWidget(FSaveButton);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FView, 1);
    layout->addLayout(side);

    connect(FBetList, &QListWidget::itemChanged, this, &TBetChart::BetItemChanged);
    connect(FSaveButton, &QPushButton::clicked, this, &TBetChart::SaveImageAs);
    // The same command on the chart's own context menu.
    FSaveAction = new QAction(this);
    FView->setContextMenuPolicy(Qt::ActionsContextMenu);
    FView->addAction(FSaveAction);
    connect(FSaveAction, &QAction::triggered, this, &TBetChart::SaveImageAs);
}

void TBetChart::SetBets(const std::vector<TChartBet>& bets, const QStringList& checked)
{
    FBets = bets;
    FRebuildingList = true;
    FBetList->clear();
    for (size_t b = 0; b < FBets.size(); ++b) {
        auto* item = new QListWidgetItem(FBets[b].Name, FBetList);
        item->setData(Qt::UserRole, FBets[b].Id);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setForeground(BetStyle(b).Colour);
        item->setCheckState(checked.contains(FBets[b].Id) ? Qt::Checked : Qt::Unchecked);
    }
    FRebuildingList = false;
}

QStringList TBetChart::CheckedBets() const
{
    QStringList ids;
    for (int row = 0; row < FBetList->count(); ++row) {
        const QListWidgetItem* item = FBetList->item(row);
        if (item->checkState() == Qt::Checked)
            ids.append(item->data(Qt::UserRole).toString());
    }
    return ids;
}

void TBetChart::SetCheckedBets(const QStringList& ids)
{
    FRebuildingList = true;
    for (int row = 0; row < FBetList->count(); ++row) {
        QListWidgetItem* item = FBetList->item(row);
        item->setCheckState(ids.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                              : Qt::Unchecked);
    }
    FRebuildingList = false;
}

void TBetChart::BetItemChanged(QListWidgetItem*)
{
    if (!FRebuildingList)
        emit CheckedBetsChanged(CheckedBets());
}

void TBetChart::ClearSeries()
{
    FChart->removeAllSeries();
}

void TBetChart::AddSeries(QAbstractSeries* series, bool inLegend)
{
    FChart->addSeries(series);
    series->attachAxis(FAxisX);
    series->attachAxis(FAxisY);
    if (!inLegend)
        for (QLegendMarker* marker : FChart->legend()->markers(series))
            marker->setVisible(false);
}

void TBetChart::SetSaveTexts(const QString& button, const QString& dialogTitle,
                             const QString& filters)
{
    FSaveButton->setText(button);
    FSaveAction->setText(button);
    FDialogTitle = dialogTitle;
    FDialogFilters = filters;
}

bool TBetChart::SaveImage(const QString& path)
{
    return SaveChartImage(*FView, path);
}

void TBetChart::SaveImageAs()
{
    QString selected;
    const QString path = AskSaveFileName(this, FDialogTitle, QString(), FDialogFilters, &selected);
    if (path.isEmpty())
        return;
    QString target = path;
    if (QFileInfo(target).suffix().isEmpty())
        target += selected.contains(QLatin1String("svg")) ? QStringLiteral(".svg")
                                                          : QStringLiteral(".png");
    if (!SaveImage(target))
        emit SaveFailed(target);
}
