// table/PastShoesDialog.h — the shoes of the journal, read-only, and their export.
//
// The list shows every shoe, newest first; the one picked is dealt again from
// its rows (never written) and shown in three tabs, read-only: its coups as
// the export writes them, its roads (the table's own roads panel) and the
// edge of each bet before every coup (the table's own edge chart), each from
// the shoe dealt again exactly as the live table showed it. A shoe whose rows
// do not make a shoe says why, shows its card rows as written and no roads or
// chart, and exports nothing.
// Export writes the picked shoe as CSV or JSON to a file the user names.
#pragma once

#include <QDialog>

#include <vector>

#include "Journal.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;
class TCompiledTally;
class TEdgeChart;
class TRoadsPanel;

class TPastShoesDialog : public QDialog
{
    Q_OBJECT

public:
    TPastShoesDialog(TJournal& journal, const TCompiledTally& tally, QWidget* parent = nullptr);

    [[nodiscard]] QTableWidget* ShoeTable() const { return FShoes; }
    [[nodiscard]] QTableWidget* CoupTable() const { return FCoups; }
    [[nodiscard]] TRoadsPanel* RoadsPanel() const { return FRoads; }
    [[nodiscard]] TEdgeChart* EdgeChart() const { return FEdge; }
    [[nodiscard]] QTabWidget* Views() const { return FViews; }
    // The picked shoe as dealt again, none when it cannot be.
    [[nodiscard]] const std::optional<TShoe>& PickedShoe() const { return FPicked; }
    [[nodiscard]] QString StatusText() const;

    // Writes the picked shoe to path; false with the reason shown when it cannot.
    bool ExportCsvTo(const QString& path);
    bool ExportJsonTo(const QString& path);

private:
    void ShoePicked();
    // The picked shoe's roads and chart; empty ones for none.
    void ShowRoadsAndChart();
    void ExportCsv();
    void ExportJson();
    bool Write(const QString& path, const std::string& text);

    TJournal& FJournal;
    const TCompiledTally& FTally;
    std::vector<TJournalShoe> FRows;
    std::optional<TShoe> FPicked;
    TJournalShoe FPickedRow;
    QTableWidget* FShoes;
    QTableWidget* FCoups;
    QTabWidget* FViews;
    TRoadsPanel* FRoads;
    TEdgeChart* FEdge;
    QLabel* FStatus;
    QPushButton* FCsv;
    QPushButton* FJson;
};
