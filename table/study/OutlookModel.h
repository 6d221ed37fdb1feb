// table/study/OutlookModel.h — the outlook's figures per bet as a table model.
//
// The outlook panel hands the model each outlook study/ finished; the model
// shows one row per bet: its name, the chance of a coup above the threshold
// before the shoe ends and the units perfect play still expects to win, each
// with its standard error, in the user's locale. Every cell holds the bet's id
// under Qt::UserRole. The model shares the outlook it is given and computes
// nothing.
#pragma once

#include <QAbstractTableModel>

#include <memory>

struct TOutlook;

class TOutlookModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum TColumn
    {
        ColBet,
        ColTurns,
        ColUnits,
        ColCount,
    };

    explicit TOutlookModel(QObject* parent = nullptr);

    // nullptr for no rows.
    void SetOutlook(std::shared_ptr<const TOutlook> outlook);
    [[nodiscard]] const TOutlook* Outlook() const { return FOutlook.get(); }
    // The texts again, in the language now installed.
    void Retranslate();

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index,
                                int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const TOutlook> FOutlook;
};
