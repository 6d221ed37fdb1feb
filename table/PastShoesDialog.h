// table/PastShoesDialog.h — the shoes of the journal, read-only, and their export.
//
// The list shows every shoe, newest first; the one picked is dealt again from
// its rows (never written) and its coups shown as the export writes them; a
// shoe whose rows do not make a shoe says why, and exports nothing.
// Export writes the picked shoe as CSV or JSON to a file the user names.
#pragma once

#include <QDialog>

#include <vector>

#include "Journal.h"

class QLabel;
class QPushButton;
class QTableWidget;
class TCompiledTally;

class TPastShoesDialog : public QDialog
{
    Q_OBJECT

public:
    TPastShoesDialog(TJournal& journal, const TCompiledTally& tally, QWidget* parent = nullptr);

    [[nodiscard]] QTableWidget* ShoeTable() const { return FShoes; }
    [[nodiscard]] QTableWidget* CoupTable() const { return FCoups; }
    [[nodiscard]] QString StatusText() const;

    // Writes the picked shoe to path; false with the reason shown when it cannot.
    bool ExportCsvTo(const QString& path);
    bool ExportJsonTo(const QString& path);

private:
    void ShoePicked();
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
    QLabel* FStatus;
    QPushButton* FCsv;
    QPushButton* FJson;
};
