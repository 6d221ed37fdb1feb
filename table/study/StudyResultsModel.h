// table/study/StudyResultsModel.h — a finished study's figures per bet as a table model.
//
// The study window hands the model study/'s report of each finished study; the
// model shows the command line's table of it, one row per bet: coups dealt,
// coups bet, how often, the mean edge, the units expected and realised per
// shoe, the flat EV, the full-shoe edge and whether the sums agree, in the
// user's locale. Every cell keeps its figure unrounded under Qt::UserRole, for
// copying and tests: the bet's id in the first column, a pair [value, standard
// error] where the text shows both. The model shares the report and computes
// nothing.
#pragma once

#include <QAbstractTableModel>

#include <memory>

struct TStudyReport;

class TStudyResultsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum TColumn
    {
        ColBet,
        ColCoups,
        ColPositive,
        ColFrequency,
        ColMeanEdge,
        ColExpected,
        ColRealised,
        ColFlatEv,
        ColFullShoe,
        ColCheck,
        ColCount,
    };

    explicit TStudyResultsModel(QObject* parent = nullptr);

    // nullptr for no rows.
    void SetReport(std::shared_ptr<const TStudyReport> report);
    [[nodiscard]] const TStudyReport* Report() const { return FReport.get(); }
    // The texts again, in the language now installed.
    void Retranslate();

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index,
                                int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const TStudyReport> FReport;
};
