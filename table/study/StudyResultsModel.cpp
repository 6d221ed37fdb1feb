/*
 * Presents a shared study report as a read-only table with the report's bets as rows. A view's
 * question reaches data, which finds the bet by row and passes it to Text for the shown string or
 * to Value for the raw figure; the two switch over the same columns and have to stay in step. No
 * text is stored, so a change of language needs only the signals that make views ask again. A new
 * report replaces the old one in a model reset.
 */
#include "StudyResultsModel.h"

#include "ShoeStudy.h"
#include "TableNames.h"

#include <QCoreApplication>
#include <QLocale>

// The texts are the study window's, under its name, where the catalogue has them.

namespace {

QString WithError(const QString& value, const QString& se)
{
    return QCoreApplication::translate("TStudyWindow", "%1 ± %2").arg(value, se);
}

// The case with both flags comes first, since either single test would match it too and hide the
// other half.
QString Check(const TBetReport& r)
{
    if (r.Disagree && r.FlatOff)
        return QCoreApplication::translate("TStudyWindow", "units and flat EV off");
    if (r.Disagree)
        return QCoreApplication::translate("TStudyWindow", "units off");
    if (r.FlatOff)
        return QCoreApplication::translate("TStudyWindow", "flat EV off");
    return QCoreApplication::translate("TStudyWindow", "ok");
}

// What a cell shows. Fractions become percentages here and the % sign stands in the header, so a
// frequency of 0.01234 reads 1.234 where the locale uses a decimal point.
QString Text(const TBetReport& r, int column)
{
    // Made anew on each call, so a changed default locale shows the next time a view asks.
    const QLocale locale;
    auto percent = [&](double fraction, int decimals) {
        return locale.toString(100 * fraction, 'f', decimals);
    };
    switch (column) {
    case TStudyResultsModel::ColBet:
        return BetNameOfId(r.Id, r.Name);
    case TStudyResultsModel::ColCoups:
        return locale.toString(static_cast<qlonglong>(r.Coups));
    case TStudyResultsModel::ColPositive:
        return locale.toString(static_cast<qlonglong>(r.Positive));
    case TStudyResultsModel::ColFrequency:
        return percent(r.Frequency, 3);
    case TStudyResultsModel::ColMeanEdge:
        return percent(r.MeanEdge, 3);
    case TStudyResultsModel::ColExpected:
        return WithError(locale.toString(r.ExpectedUnits, 'f', 4),
                         locale.toString(r.ExpectedSe, 'f', 4));
    case TStudyResultsModel::ColRealised:
        return WithError(locale.toString(r.RealisedUnits, 'f', 4),
                         locale.toString(r.RealisedSe, 'f', 4));
    case TStudyResultsModel::ColFlatEv:
        return WithError(percent(r.FlatEv, 4), percent(r.FlatEvSe, 4));
    case TStudyResultsModel::ColFullShoe:
        return percent(r.FullShoeEdge, 4);
    case TStudyResultsModel::ColCheck:
        return Check(r);
    }
    return {};
}

// Fractions stay fractions: the frequency shown as 1.234 is 0.01234 here. The check column gives
// true only when neither flag is set.
QVariant Value(const TBetReport& r, int column)
{
    switch (column) {
    case TStudyResultsModel::ColBet:
        return QString::fromStdString(r.Id);
    case TStudyResultsModel::ColCoups:
        return static_cast<qlonglong>(r.Coups);
    case TStudyResultsModel::ColPositive:
        return static_cast<qlonglong>(r.Positive);
    case TStudyResultsModel::ColFrequency:
        return r.Frequency;
    case TStudyResultsModel::ColMeanEdge:
        return r.MeanEdge;
    case TStudyResultsModel::ColExpected:
        return QVariantList{r.ExpectedUnits, r.ExpectedSe};
    case TStudyResultsModel::ColRealised:
        return QVariantList{r.RealisedUnits, r.RealisedSe};
    case TStudyResultsModel::ColFlatEv:
        return QVariantList{r.FlatEv, r.FlatEvSe};
    case TStudyResultsModel::ColFullShoe:
        return r.FullShoeEdge;
    case TStudyResultsModel::ColCheck:
        return !(r.Disagree || r.FlatOff);
    }
    return {};
}

} // namespace

TStudyResultsModel::TStudyResultsModel(QObject* parent) : QAbstractTableModel(parent) {}

// The reset makes views drop their indexes and read the row count again, as the new report may
// hold other bets. The model keeps a share of the report, so a pointer taken from Report may
// dangle after the next call unless its holder shares the report too.
void TStudyResultsModel::SetReport(std::shared_ptr<const TStudyReport> report)
{
    beginResetModel();
    FReport = std::move(report);
    endResetModel();
}

void TStudyResultsModel::Retranslate()
{
    emit headerDataChanged(Qt::Horizontal, 0, ColCount - 1);
    // Without rows the last index would be in row -1, which is no cell.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColCount - 1));
}

// Cells have no children, hence 0 for a valid parent. The condition groups as (valid parent or no
// report) ? 0 : size.
int TStudyResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !FReport ? 0 : static_cast<int>(FReport->Bets.size());
}

int TStudyResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant TStudyResultsModel::data(const QModelIndex& index, int role) const
{
    // rowCount is 0 without a report, so this test also keeps the line below from reading a null
    // FReport.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColCount)
        return {};
    const TBetReport& r = FReport->Bets[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return Text(r, index.column());
    case Qt::TextAlignmentRole:
        return static_cast<int>(index.column() == ColBet ? Qt::AlignLeft | Qt::AlignVCenter
                                                         : Qt::AlignRight | Qt::AlignVCenter);
    case Qt::UserRole:
        return Value(r, index.column());
    }
    return {};
}

QVariant TStudyResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and the other roles are left to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColBet:
        return QCoreApplication::translate("TStudyWindow", "Bet");
    case ColCoups:
        return QCoreApplication::translate("TStudyWindow", "Coups");
    case ColPositive:
        return QCoreApplication::translate("TStudyWindow", "Coups bet");
    case ColFrequency:
        return QCoreApplication::translate("TStudyWindow", "Frequency %");
    case ColMeanEdge:
        return QCoreApplication::translate("TStudyWindow", "Mean edge %");
    case ColExpected:
        return QCoreApplication::translate("TStudyWindow", "Expected units/shoe");
    case ColRealised:
        return QCoreApplication::translate("TStudyWindow", "Realised units/shoe");
    case ColFlatEv:
        return QCoreApplication::translate("TStudyWindow", "Flat EV %");
    case ColFullShoe:
        return QCoreApplication::translate("TStudyWindow", "Full-shoe edge %");
    case ColCheck:
        return QCoreApplication::translate("TStudyWindow", "Check");
    }
    return {};
}
