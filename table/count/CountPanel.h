// table/count/CountPanel.h — the Count tab: chosen counts card by card beside the exact EV.
//
// The user picks counts (the presets of study/Count.h, count files read by
// study/CountFile.h; several at once, each removable) and the choice is kept
// in the settings. After every step the owner hands the panel the shoe and its
// next coup's odds; for each count the panel shows what study/CountAtTable.h
// works out from the shoe's cards: the running and the true count, whether the
// count says bet for the next coup, and beside it whether the exact EV of its
// bet does, marked where the two agree and where the count misses.
//
// The trainer hides the counts and, before coups drawn at the chance set
// (study/CountTrainer.h), asks for the running count of the selected count;
// the answer box takes the keyboard as the question is put, and the keys typed
// into it, so digits there deal no card; Escape hands the keys back.
// Once answered the panel shows the right count and the shoe's score; the
// bet signal may wait for the answer too. A count's sheet is exported as PDF
// (CountSheet.h).
#pragma once

#include "Count.h"
#include "CountAtTable.h"
#include "CountTrainer.h"
#include "Shoe.h"
#include "ShoeOdds.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TCountPanel : public QWidget
{
    Q_OBJECT

public:
    enum TColumn : int
    {
        ColCount,
        ColBet,
        ColRunning,
        ColTrue,
        ColCountSays,
        ColEv,
        ColEvSays,
        ColAgrees,
        ColumnCount,
    };

    // How the window writes an EV, so that the tab writes it as every list does.
    using TEvText = std::function<QString(long double)>;

    // Reads the counts chosen before, and the trainer's settings, from QSettings.
    explicit TCountPanel(TEvText evText, QWidget* parent = nullptr);

    // After every step: the shoe, its next coup's odds and the journal's id of
    // the shoe (a new id is a new shoe for the trainer).
    void SetShoe(const TShoe& shoe, const TCoupOdds& next, int64_t shoeId);

    // Adds a preset count by name; false for a name that is none.
    bool AddPreset(const QString& name);
    // Reads a count file and adds it; false with the reader's error in StatusText.
    bool AddCountFile(const QString& path);
    void RemoveCount(int row);
    void RemoveAllCounts();
    [[nodiscard]] int CountRows() const { return static_cast<int>(FChosen.size()); }
    // The count of a row as it stands for the shoe's decks.
    [[nodiscard]] const TCount& CountAt(int row) const;
    [[nodiscard]] const TCountAtTable& StandingAt(int row) const;
    // What a cell shows.
    [[nodiscard]] QString CellText(int row, int column) const;

    // The trainer.
    void SetTrainer(bool on);
    void SetTrainerChance(double chance); // 0 to 1
    void SetTrainerSeed(uint64_t seed);
    void SetSignalAfterAnswer(bool on);
    [[nodiscard]] bool TrainerOn() const;
    [[nodiscard]] const TCountTrainer& Trainer() const { return FTrainer; }
    // The coup a question stands before, 0 for none.
    [[nodiscard]] int32_t QuestionCoup() const { return FQuestionCoup; }
    // Answers the standing question with the number in the answer box.
    void Answer();
    [[nodiscard]] QString QuestionText() const;
    [[nodiscard]] QString ResultText() const;
    [[nodiscard]] QString ScoreText() const;

    // Writes the sheets of the selected counts (the current one when none is
    // selected, every one when there is none) as PDF, a page each; false with
    // why in StatusText.
    bool ExportSheets(const QString& path);
    // Asks where, in the documents folder to begin with, and exports.
    void ExportSheetsAs();
    // Where the dialog begins: the documents folder, the file named by the count.
    [[nodiscard]] QString SuggestedSheetPath() const;
    [[nodiscard]] QString StatusText() const;

    [[nodiscard]] QTableWidget* Table() const { return FTable; }
    [[nodiscard]] QComboBox* PresetBox() const { return FPresets; }
    [[nodiscard]] QLineEdit* AnswerBox() const { return FAnswer; }
    [[nodiscard]] QPushButton* AnswerButton() const { return FAnswerButton; }
    [[nodiscard]] QCheckBox* TrainerBox() const { return FTrainerBox; }
    [[nodiscard]] QPushButton* ExportButton() const { return FExport; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct TChosen
    {
        QString Preset;   // a preset's name, empty for a count file
        QString FileText; // a count file's text as read
        TCount Count;     // as it stands for the shoe's decks
        TCountAtTable At;
    };

    void AddCountFileAsked();
    void Recount();
    void UpdateQuestion();
    void ShowRows();
    void Save() const;
    void Load();
    void RetranslateUi();
    [[nodiscard]] int32_t Decks() const;
    [[nodiscard]] int AskedRow() const;

    TEvText FEvText;
    std::optional<TShoe> FShoe;
    TCoupOdds FNext;
    int64_t FShoeId = -1;
    std::vector<TChosen> FChosen;
    TCountTrainer FTrainer;
    int32_t FQuestionCoup = 0;
    int FQuestionRow = -1;
    int64_t FQuestionRight = 0;
    QString FResult;

    QComboBox* FPresets;
    QPushButton* FAddPreset;
    QPushButton* FAddFile;
    QPushButton* FRemove;
    QPushButton* FExport;
    QTableWidget* FTable;
    QCheckBox* FTrainerBox;
    QLabel* FChanceLabel;
    QDoubleSpinBox* FChance;
    QCheckBox* FSignalAfter;
    QLabel* FQuestion;
    QLineEdit* FAnswer;
    QPushButton* FAnswerButton;
    QLabel* FResultLabel;
    QLabel* FScore;
    QLabel* FStatus;
};
