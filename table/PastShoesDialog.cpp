#include "PastShoesDialog.h"

#include "FileDialogs.h"
#include "ShoeExport.h"
#include "TableSession.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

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
    resize(820, 520);
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    FShoes = new QTableWidget(splitter);
    FShoes->setObjectName(QStringLiteral("ShoeTable"));
    FShoes->setAccessibleName(tr("Shoes in the journal"));
    FShoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    FShoes->setSelectionMode(QAbstractItemView::SingleSelection);
    FShoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FCoups = new QTableWidget(splitter);
    FCoups->setObjectName(QStringLiteral("CoupTable"));
    FCoups->setAccessibleName(tr("Coups of the shoe picked"));
    FCoups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(splitter, 1);
    FStatus = new QLabel(this);
    layout->addWidget(FStatus);
    auto* buttons = new QDialogButtonBox(this);
    FCsv = buttons->addButton(tr("Export CSV…"), QDialogButtonBox::ActionRole);
    FJson = buttons->addButton(tr("Export JSON…"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    FCsv->setAccessibleName(tr("Export the shoe as CSV"));
    FJson->setAccessibleName(tr("Export the shoe as JSON"));
    close->setAccessibleName(tr("Close"));
    layout->addWidget(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(FCsv, &QPushButton::clicked, this, &TPastShoesDialog::ExportCsv);
    connect(FJson, &QPushButton::clicked, this, &TPastShoesDialog::ExportJson);

    FRows = FJournal.Shoes();
    const QStringList headers = {tr("Shoe"),     tr("Started"), tr("Ended"), tr("Decks"),
                                 tr("Cut card"), tr("Coups"),   tr("Cards")};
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
    }
    FShoes->resizeColumnsToContents();
    connect(FShoes, &QTableWidget::itemSelectionChanged, this, &TPastShoesDialog::ShoePicked);
    FCsv->setEnabled(false);
    FJson->setEnabled(false);
    if (!FRows.empty())
        FShoes->selectRow(0);
}

void TPastShoesDialog::ShoePicked()
{
    const int row = FShoes->currentRow();
    FPicked.reset();
    FCoups->clear();
    FCoups->setRowCount(0);
    if (row < 0 || row >= static_cast<int>(FRows.size()))
        return;
    FPickedRow = FRows[static_cast<size_t>(row)];
    TReplayRefusal why;
    FPicked = LoadShoe(FJournal, FPickedRow, FTally, &why);
    FCsv->setEnabled(FPicked.has_value());
    FJson->setEnabled(FPicked.has_value());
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
