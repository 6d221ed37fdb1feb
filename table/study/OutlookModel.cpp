/*
 * Presents a shared, immutable outlook to table views, row r standing for Bets[r]. SetOutlook
 * swaps the pointer inside a model reset, after which views ask for everything again. Texts are
 * formatted on each request with the current locale and translation, so Retranslate only has to
 * announce that headers and cells changed. A missing outlook counts as zero rows, and data()
 * relies on that.
 */
#include "OutlookModel.h"

#include "Outlook.h"
#include "TableNames.h"

#include <QCoreApplication>
#include <QLocale>

TOutlookModel::TOutlookModel(QObject* parent) : QAbstractTableModel(parent) {}

void TOutlookModel::SetOutlook(std::shared_ptr<const TOutlook> outlook)
{
    beginResetModel();
    FOutlook = std::move(outlook);
    endResetModel();
}

void TOutlookModel::Retranslate()
{
    emit headerDataChanged(Qt::Horizontal, 0, ColCount - 1);
    // An empty model has no last row: index(-1, ...) would be invalid, so only the headers are
    // announced.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColCount - 1));
}

int TOutlookModel::rowCount(const QModelIndex& parent) const
{
    // Cells of a table have no children, hence zero below any valid parent.
    return parent.isValid() || !FOutlook ? 0 : static_cast<int>(FOutlook->Bets.size());
}

int TOutlookModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant TOutlookModel::data(const QModelIndex& index, int role) const
{
    // Without an outlook rowCount() is 0, so this test also keeps the dereference below from a
    // null pointer.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColCount)
        return {};
    const TOutlookBet& bet = FOutlook->Bets[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: {
        // The outlook panel's texts, under its name, where the catalogue has them.
        const QLocale locale;
        switch (index.column()) {
        case ColBet:
            return BetNameOfId(bet.Id, bet.Name);
        case ColTurns:
            // Chances are stored as fractions: 0.1234 with an error of 0.0056 reads 12.3 % ± 0.6
            // %, with the locale's decimal mark.
            return QCoreApplication::translate("TOutlookPanel", "%1 % ± %2")
                .arg(locale.toString(100 * bet.TurnsPositive, 'f', 1),
                     locale.toString(100 * bet.TurnsPositiveSe, 'f', 1));
        case ColUnits:
            return QCoreApplication::translate("TOutlookPanel", "%1 ± %2")
                .arg(locale.toString(bet.ExpectedUnits, 'f', 4),
                     locale.toString(bet.ExpectedUnitsSe, 'f', 4));
        }
        return {};
    }
    case Qt::TextAlignmentRole:
        return static_cast<int>(index.column() == ColBet ? Qt::AlignLeft | Qt::AlignVCenter
                                                         : Qt::AlignRight | Qt::AlignVCenter);
    case Qt::UserRole:
        return QString::fromStdString(bet.Id);
    }
    return {};
}

QVariant TOutlookModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColBet:
        return QCoreApplication::translate("TOutlookPanel", "Bet");
    case ColTurns:
        return QCoreApplication::translate("TOutlookPanel", "Turns positive");
    case ColUnits:
        return QCoreApplication::translate("TOutlookPanel", "Units still to win");
    }
    return {};
}
