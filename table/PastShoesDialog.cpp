#include "PastShoesDialog.h"

#include "EdgeChart.h"
#include "FileDialogs.h"
#include "RoadsPanel.h"
#include "ShoeExport.h"
#include "ShoeInPanels.h"
#include "ShoeOdds.h"
#include "ShoeViews.h"
#include "TableNames.h"
#include "TableSession.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <map>

#include <sstream>

namespace {

QTableWidgetItem* Item(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

TPastShoesDialog::TPastShoesDialog(TJournal& journal, const TCompiledTally& tally, QWidget* parent)
    : QDialog(parent), FJournal(journal), FTally(tally)
{
    setObjectName(QStringLiteral("PastShoesDialog"));
    setWindowTitle(tr("Korvalo Table: past shoes"));
    // Wide enough for the roads beside their ask-road.
    resize(1040, 680);
    // Never past the screen, at any scale.
    if (const QScreen* screen = this->screen())
        resize(size().boundedTo(screen->availableGeometry().size() * 0.95));
    // On a short or highly scaled screen the roads and the chart keep the
    // height they need to be read, and the dialog scrolls, as the window does.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(content);
    auto* splitter = new QSplitter(Qt::Vertical, content);
    FShoes = new QTableWidget(splitter);
    FShoes->setObjectName(QStringLiteral("ShoeTable"));
    FShoes->setAccessibleName(tr("Shoes in the journal"));
    FShoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    FShoes->setSelectionMode(QAbstractItemView::SingleSelection);
    FShoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FViews = new QTabWidget(splitter);
    FViews->setObjectName(QStringLiteral("PastShoeViews"));
    FCoups = new QTableWidget(FViews);
    FCoups->setObjectName(QStringLiteral("CoupTable"));
    FCoups->setAccessibleName(tr("Coups of the shoe picked"));
    FCoups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FRoads = new TRoadsPanel(FViews);
    FRoads->setObjectName(QStringLiteral("PastRoads"));
    FRoads->setAccessibleName(tr("Roads of the shoe picked"));
    FEdge = new TEdgeChart(FViews);
    FEdge->setObjectName(QStringLiteral("PastEdge"));
    FEdge->setAccessibleName(tr("Edge through the shoe picked"));
    // The chart's title, legend and axes take their room first: below about
    // sixteen lines its plot and labels are squeezed out. The tabs take the
    // height of their tallest page from these.
    FRoads->setMinimumHeight(FRoads->fontMetrics().height() * 14);
    FEdge->setMinimumHeight(FEdge->fontMetrics().height() * 16);
    FViews->addTab(FCoups, tr("Coup by coup"));
    FViews->addTab(FRoads, tr("Roads"));
    FViews->addTab(FEdge, tr("Edge through the shoe"));
    // The shoe picked gets the room: its roads and chart need it more than the
    // list, which shows a few shoes and scrolls.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    // The status beside the buttons, not above them, for a taller shoe on a short screen.
    auto* bottom = new QHBoxLayout;
    // Not wrapped: a wrapped label would have the scroll area size the dialog
    // by the tabs' preferred height, not by the room there is.
    FStatus = new QLabel(content);
    bottom->addWidget(FStatus, 1);
    auto* buttons = new QDialogButtonBox(content);
    FCsv = buttons->addButton(tr("Export CSV…"), QDialogButtonBox::ActionRole);
    FJson = buttons->addButton(tr("Export JSON…"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    FCsv->setAccessibleName(tr("Export the shoe as CSV"));
    FJson->setAccessibleName(tr("Export the shoe as JSON"));
    close->setAccessibleName(tr("Close"));
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(FCsv, &QPushButton::clicked, this, &TPastShoesDialog::ExportCsv);
    connect(FJson, &QPushButton::clicked, this, &TPastShoesDialog::ExportJson);

    FRows = FJournal.Shoes();
    const QStringList headers = {tr("Shoe"),     tr("Started"), tr("Ended"), tr("Decks"),
                                 tr("Cut card"), tr("Coups"),   tr("Cards"), tr("Table")};
    // Each shoe's table by name, as the tabs of the window name it.
    std::map<int64_t, QString> tableNames;
    for (const TJournalTable& table : FJournal.Tables())
        tableNames[table.Id] = table.Name;
    FShoes->setColumnCount(static_cast<int>(headers.size()));
    FShoes->setHorizontalHeaderLabels(headers);
    FShoes->setRowCount(static_cast<int>(FRows.size()));
    for (size_t i = 0; i < FRows.size(); ++i) {
        const TJournalShoe& row = FRows[i];
        const int r = static_cast<int>(i);
        FShoes->setItem(r, 0, Item(QString::number(row.Id)));
        FShoes->setItem(r, 1, Item(row.Started));
        FShoes->setItem(r, 2, Item(row.Ended.isEmpty() ? tr("open") : row.Ended));
        FShoes->setItem(r, 3,
                        Item(row.Setup.Decks ? QString::number(row.Setup.Decks) : tr("custom")));
        FShoes->setItem(r, 4,
                        Item(row.Setup.CutCard == kNoCutCard ? tr("none")
                                                             : QString::number(row.Setup.CutCard)));
        FShoes->setItem(r, 5, Item(QString::number(row.Coups)));
        FShoes->setItem(r, 6, Item(QString::number(row.Cards)));
        const auto table = tableNames.find(row.Table);
        FShoes->setItem(
            r, 7, Item(table != tableNames.end() ? table->second : QString::number(row.Table)));
    }
    FShoes->resizeColumnsToContents();
    // Two shoes always in sight, three to begin with; measured once the
    // header has its titles.
    const int headerHeight = FShoes->horizontalHeader()->sizeHint().height();
    const int rowHeight = FShoes->verticalHeader()->defaultSectionSize();
    FShoes->setMinimumHeight(headerHeight + 2 * rowHeight + 2 * FShoes->frameWidth());
    splitter->setSizes({headerHeight + 3 * rowHeight + 2 * FShoes->frameWidth(), height()});
    connect(FShoes, &QTableWidget::itemSelectionChanged, this, &TPastShoesDialog::ShoePicked);
    FCsv->setEnabled(false);
    FJson->setEnabled(false);
    if (!FRows.empty())
        FShoes->selectRow(0);
    FShoes->setFocus();
}

void TPastShoesDialog::ShoePicked()
{
    const int row = FShoes->currentRow();
    FPicked.reset();
    FCoups->clear();
    FCoups->setRowCount(0);
    if (row < 0 || row >= static_cast<int>(FRows.size())) {
        ShowRoadsAndChart();
        return;
    }
    FPickedRow = FRows[static_cast<size_t>(row)];
    TReplayRefusal why;
    FPicked = LoadShoe(FJournal, FPickedRow, FTally, &why);
    FCsv->setEnabled(FPicked.has_value());
    FJson->setEnabled(FPicked.has_value());
    ShowRoadsAndChart();
    if (!FPicked) {
        // What the journal holds is still the user's to read, row by row as
        // written, even where it no longer makes a shoe.
        const std::vector<TCardRow> cards = FJournal.Cards(FPickedRow.Id);
        const QStringList headers = {tr("Card"), tr("Rank"), tr("Burned"), tr("Coup"), tr("Slot")};
        FCoups->setColumnCount(static_cast<int>(headers.size()));
        FCoups->setHorizontalHeaderLabels(headers);
        FCoups->setRowCount(static_cast<int>(cards.size()));
        for (size_t i = 0; i < cards.size(); ++i) {
            const TCardRow& card = cards[i];
            const int r = static_cast<int>(i);
            const std::string_view name =
                card.Rank >= 1 && card.Rank <= kRanks ? RankName(card.Rank) : std::string_view();
            const QString rank = card.Rank == kUnreadableRank ? tr("unreadable")
                                 : card.Rank == 0
                                     ? tr("face down")
                                     : QString::fromLatin1(name.data(), qsizetype(name.size()));
            const std::string_view slot = SlotName(card.Slot);
            FCoups->setItem(r, 0, Item(QString::number(card.Seq)));
            FCoups->setItem(r, 1, Item(rank));
            FCoups->setItem(r, 2, Item(card.Burned ? tr("yes") : QString()));
            FCoups->setItem(r, 3, Item(card.Burned ? QString() : QString::number(card.Coup)));
            FCoups->setItem(r, 4, Item(QString::fromLatin1(slot.data(), qsizetype(slot.size()))));
        }
        FCoups->resizeColumnsToContents();
        FStatus->setText(tr("Shoe %1 cannot be dealt again from the journal: %2. Its card rows "
                            "are shown as written.")
                             .arg(FPickedRow.Id)
                             .arg(ReplayMessage(why)));
        return;
    }
    // The table shows what the CSV export writes.
    std::istringstream lines(::ExportCsv(*FPicked));
    std::string line;
    std::getline(lines, line);
    QStringList headers = QString::fromStdString(line).trimmed().split(u',');
    FCoups->setColumnCount(static_cast<int>(headers.size()));
    FCoups->setHorizontalHeaderLabels(headers);
    int r = 0;
    while (std::getline(lines, line)) {
        const QStringList fields = QString::fromStdString(line).trimmed().split(u',');
        FCoups->setRowCount(r + 1);
        for (int c = 0; c < fields.size(); ++c)
            FCoups->setItem(r, c, Item(fields[c]));
        ++r;
    }
    FCoups->resizeColumnsToContents();
    FStatus->setText(tr("Shoe %1: %2 coups, read-only.").arg(FPickedRow.Id).arg(r));
}

void TPastShoesDialog::ShowRoadsAndChart()
{
    // The roads and the chart as the live table drew them: the complete coups,
    // each coup's EVs before it and, for a shoe left open between coups, the
    // next coup's; a shoe over has no next coup, as the table shows none.
    FRoads->ClearNextCoupOdds();
    if (!FPicked) {
        FRoads->SetCoups({});
        FEdge->ClearCoups();
        return;
    }
    const TCoupOdds next = FPicked->Ended() ? TCoupOdds{} : NextCoupOdds(*FPicked);
    ShowRoadsOf(*FPicked, next, *FRoads);
    ShowEdgeOf(*FPicked, next, FPickedRow.Id, *FEdge);
}

QString TPastShoesDialog::StatusText() const
{
    return FStatus->text();
}

bool TPastShoesDialog::Write(const QString& path, const std::string& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.flush()) {
        FStatus->setText(tr("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    FStatus->setText(tr("Written: %1").arg(path));
    return true;
}

bool TPastShoesDialog::ExportCsvTo(const QString& path)
{
    return FPicked && Write(path, ::ExportCsv(*FPicked));
}

bool TPastShoesDialog::ExportJsonTo(const QString& path)
{
    if (!FPicked)
        return false;
    const TShoeFacts facts{FPickedRow.Id, FPickedRow.Started.toStdString(),
                           FPickedRow.Ended.toStdString()};
    return Write(path, ::ExportJson(*FPicked, facts));
}

void TPastShoesDialog::ExportCsv()
{
    const QString path =
        AskSaveFileName(this, tr("Export CSV"), QStringLiteral("shoe-%1.csv").arg(FPickedRow.Id),
                        tr("CSV files (*.csv)"));
    if (!path.isEmpty())
        ExportCsvTo(path);
}

void TPastShoesDialog::ExportJson()
{
    const QString path =
        AskSaveFileName(this, tr("Export JSON"), QStringLiteral("shoe-%1.json").arg(FPickedRow.Id),
                        tr("JSON files (*.json)"));
    if (!path.isEmpty())
        ExportJsonTo(path);
}
