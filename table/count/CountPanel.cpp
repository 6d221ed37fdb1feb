/*
 * Keeps a list of card counts, works out how they stand for the current shoe, shows them in a
 * table, quizzes the user on the running count and exports count sheets. New shoe data comes in
 * through SetShoe, and changes to the list come through the add and remove methods; both end in
 * Recount, which refreshes the standings, then the question, then the cells. That order matters,
 * because the question copies its right answer from the standings and the cells look at the open
 * question to decide what to hide. FQuestionCoup is the shared switch: above 0 a question stands,
 * and FQuestionRow and FQuestionRight belong to it. The chosen counts and the trainer's settings
 * go to QSettings as they change and are read back once, in the constructor.
 */
#include "CountPanel.h"

#include "CountFile.h"
#include "CountSheet.h"
#include "FileDialogs.h"
#include "TableNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// These prefixes tell the two kinds of saved entry apart. Save writes them and Load matches them,
// so a changed prefix makes Load pass over entries saved under the old one without a word.
const QString kPresetKey = QStringLiteral("preset:");
const QString kFileKey = QStringLiteral("file:");

// The length is passed along because a string_view need not end in a zero byte.
QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TCountPanel::TCountPanel(TEvText evText, QWidget* parent)
    : QWidget(parent), FEvText(std::move(evText))
{
    setObjectName(QStringLiteral("CountPanel"));
    auto* layout = new QVBoxLayout(this);

    auto* choose = new QHBoxLayout;
    FPresets = new QComboBox(this);
    FPresets->setObjectName(QStringLiteral("CountPresets"));
    // The longest name does not set the tab's width: at a large scale the
    // window is narrow, and the list opens as wide as its names anyway.
    FPresets->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FPresets->setMinimumContentsLength(14);
    FPresets->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The item's text stays empty here and RetranslateUi fills it in. The preset's name goes in as
    // item data, which is what AddPreset gets, so the choice does not depend on the language
    // shown.
    for (const std::string_view name : CountPresetNames())
        FPresets->addItem(QString(), Utf8(name));
    FAddPreset = new QPushButton(this);
    FAddFile = new QPushButton(this);
    FRemove = new QPushButton(this);
    FExport = new QPushButton(this);
    FExport->setObjectName(QStringLiteral("ExportCountSheet"));
    choose->addWidget(FPresets);
    choose->addWidget(FAddPreset);
    choose->addWidget(FAddFile);
    choose->addWidget(FRemove);
    choose->addStretch(1);
    choose->addWidget(FExport);
    layout->addLayout(choose);

    FTable = new QTableWidget(0, ColumnCount, this);
    FTable->setObjectName(QStringLiteral("CountTable"));
    FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FTable->verticalHeader()->setVisible(false);
    FTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The count's name takes what room is left; the mark stays as wide as its word.
    FTable->horizontalHeader()->setSectionResizeMode(ColCount, QHeaderView::Stretch);
    // Rows as tall as a line of text, so that a handful of counts fit in the tab.
    FTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The window's keys deal cards wherever the focus is; the table needs none.
    FTable->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(FTable, 1);

    auto* trainer = new QHBoxLayout;
    FTrainerBox = new QCheckBox(this);
    FTrainerBox->setObjectName(QStringLiteral("CountTrainer"));
    FChanceLabel = new QLabel(this);
    FChance = new QDoubleSpinBox(this);
    FChance->setRange(0, 100);
    FChance->setDecimals(0);
    FChance->setSingleStep(5);
    FChance->setSuffix(QStringLiteral(" %"));
    FChanceLabel->setBuddy(FChance);
    FSignalAfter = new QCheckBox(this);
    trainer->addWidget(FTrainerBox);
    trainer->addWidget(FChanceLabel);
    trainer->addWidget(FChance);
    trainer->addWidget(FSignalAfter);
    trainer->addStretch(1);
    layout->addLayout(trainer);

    auto* question = new QHBoxLayout;
    FQuestion = new QLabel(this);
    FQuestion->setObjectName(QStringLiteral("CountQuestion"));
    FAnswer = new QLineEdit(this);
    FAnswer->setObjectName(QStringLiteral("CountAnswer"));
    // The validator holds Return back while the text is not a whole number in range, but the
    // button reaches Answer without that check, so Answer parses the text for itself.
    FAnswer->setValidator(new QIntValidator(-1'000'000'000, 1'000'000'000, FAnswer));
    FAnswer->setMaximumWidth(100);
    FAnswerButton = new QPushButton(this);
    FAnswerButton->setFocusPolicy(Qt::NoFocus);
    FResultLabel = new QLabel(this);
    FResultLabel->setObjectName(QStringLiteral("CountResult"));
    FScore = new QLabel(this);
    FScore->setObjectName(QStringLiteral("CountScore"));
    // Texts that grow with the count's name wrap rather than widen the tab.
    for (QLabel* label : {FQuestion, FResultLabel, FScore})
        label->setWordWrap(true);
    question->addWidget(FQuestion, 1);
    question->addWidget(FAnswer);
    question->addWidget(FAnswerButton);
    layout->addLayout(question);
    auto* score = new QHBoxLayout;
    score->addWidget(FResultLabel, 1);
    score->addWidget(FScore, 1);
    layout->addLayout(score);

    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("CountStatus"));
    FStatus->setWordWrap(true);
    layout->addWidget(FStatus);

    // A click on a button leaves the keyboard focus where it was, and the boxes below take it by a
    // click but not by Tab.
    for (QPushButton* button : {FAddPreset, FAddFile, FRemove, FExport})
        button->setFocusPolicy(Qt::NoFocus);
    for (QWidget* box :
         std::initializer_list<QWidget*>{FPresets, FTrainerBox, FChance, FSignalAfter})
        box->setFocusPolicy(Qt::ClickFocus);

    // Load has to come before the connections. It sets the tick boxes and the chance box, and with
    // the signals connected these would run the setters, which write settings and redraw while the
    // stored values are still being read.
    Load();
    connect(FAddPreset, &QPushButton::clicked, this,
            [this] { AddPreset(FPresets->currentData().toString()); });
    connect(FAddFile, &QPushButton::clicked, this, &TCountPanel::AddCountFileAsked);
    connect(FRemove, &QPushButton::clicked, this, [this] {
        std::vector<int> rows;
        for (const QModelIndex& index : FTable->selectionModel()->selectedRows())
            rows.push_back(index.row());
        if (rows.empty() && FTable->currentRow() >= 0)
            rows.push_back(FTable->currentRow());
        // Rows go from the highest down, because removing one shifts those below it up. With rows
        // 1 and 3 picked, 3 goes first and 1 still means the same count; the other way round, the
        // old row 3 would have become row 2.
        std::ranges::sort(rows, std::greater<>());
        for (const int row : rows)
            RemoveCount(row);
    });
    connect(FExport, &QPushButton::clicked, this, &TCountPanel::ExportSheetsAs);
    connect(FTrainerBox, &QCheckBox::toggled, this, &TCountPanel::SetTrainer);
    connect(FChance, &QDoubleSpinBox::valueChanged, this,
            [this](double percent) { SetTrainerChance(percent / 100); });
    connect(FSignalAfter, &QCheckBox::toggled, this, &TCountPanel::SetSignalAfterAnswer);
    connect(FAnswer, &QLineEdit::returnPressed, this, &TCountPanel::Answer);
    FAnswer->installEventFilter(this);
    connect(FAnswerButton, &QPushButton::clicked, this, &TCountPanel::Answer);
    RetranslateUi();
    Recount();
}

// Before the first SetShoe there is no shoe to ask, so the counts are built for kDefaultDecks;
// Recount builds the presets again once a shoe is there.
int32_t TCountPanel::Decks() const
{
    return FShoe ? CountDecks(FShoe->Setup()) : kDefaultDecks;
}

// Takes its own copy of the shoe and the odds, so later refreshes, such as one after adding a
// count, work without the owner calling again.
void TCountPanel::SetShoe(const TShoe& shoe, const TCoupOdds& next, int64_t shoeId)
{
    FShoe.emplace(shoe);
    FNext = next;
    // The same id means another step in the same shoe, and the trainer's state must live on. For a
    // new id the old question is dropped first: one left standing before coup 1 of the old shoe
    // would otherwise pass for the question before coup 1 of the new one, and keep its half-typed
    // answer.
    if (shoeId != FShoeId) {
        FShoeId = shoeId;
        FTrainer.NewShoe(static_cast<uint64_t>(shoeId));
        FQuestionCoup = 0;
        FResult.clear();
    }
    Recount();
}

bool TCountPanel::AddPreset(const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    const std::optional<TCount> count =
        PresetCount(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), Decks());
    if (!count)
        return false;
    // A preset is known by its name, as its values may change with the number of decks.
    for (const TChosen& chosen : FChosen)
        if (chosen.Preset == name) {
            FStatus->setText(tr("%1 is chosen already").arg(CountTitle(*count)));
            return false;
        }
    FChosen.push_back({name, QString(), *count, {}});
    FStatus->clear();
    Save();
    Recount();
    return true;
}

// Status texts are set here for a refusal, a duplicate and a success alike, so the caller needs
// only the result to know whether a row was added.
bool TCountPanel::AddCountFile(const QString& path)
{
    const TCountOrError read = LoadCountFile(path.toStdString());
    if (!read.Count) {
        FStatus->setText(tr("Count file refused: %1").arg(Utf8(read.Error)));
        return false;
    }
    // Count files are compared by content, so the same count under another path is a duplicate.
    // Presets are left out of the comparison: a file equal to a chosen preset still gets its own
    // row.
    for (const TChosen& chosen : FChosen)
        if (chosen.Preset.isEmpty() && chosen.Count == *read.Count) {
            FStatus->setText(tr("%1 is chosen already").arg(CountTitle(*read.Count)));
            return false;
        }
    // The count is kept as text made by CountFileText, not as a path. Save stores that text, so
    // the next start does not need the file.
    FChosen.push_back({QString(), Utf8(CountFileText(*read.Count)), *read.Count, {}});
    FStatus->setText(tr("Count %1 read from %2").arg(CountTitle(*read.Count), path));
    Save();
    Recount();
    return true;
}

void TCountPanel::AddCountFileAsked()
{
    const QString path =
        AskOpenFileName(this, tr("Count file"), tr("Count files (*.json);;All files (*)"));
    if (!path.isEmpty())
        AddCountFile(path);
}

// A row outside the list is ignored. The question follows its count: asked about row 2, removing
// row 0 makes it row 1. When the asked count itself goes, Recount may put a new question for the
// same coup on another row.
void TCountPanel::RemoveCount(int row)
{
    if (row < 0 || row >= CountRows())
        return;
    FChosen.erase(FChosen.begin() + row);
    if (FQuestionRow == row)
        FQuestionCoup = 0; // the count asked about is gone: so is the question
    else if (FQuestionRow > row)
        --FQuestionRow;
    Save();
    Recount();
}

void TCountPanel::RemoveAllCounts()
{
    while (CountRows() > 0)
        RemoveCount(CountRows() - 1);
}

// A row outside the list throws std::out_of_range; -1 does too, as the cast turns it into a huge
// index. The reference holds until the list of counts next changes.
const TCount& TCountPanel::CountAt(int row) const
{
    return FChosen.at(static_cast<size_t>(row)).Count;
}

const TCountAtTable& TCountPanel::StandingAt(int row) const
{
    return FChosen.at(static_cast<size_t>(row)).At;
}

void TCountPanel::Recount()
{
    const int32_t decks = Decks();
    for (TChosen& chosen : FChosen) {
        // Presets are built anew for the shoe's decks, while a count from a file stays as it was
        // read. The result is used unchecked: a name gets into the list only after PresetCount
        // took it, and PresetCount must go on taking it for other numbers of decks.
        if (!chosen.Preset.isEmpty()) {
            const QByteArray utf8 = chosen.Preset.toUtf8();
            chosen.Count = *PresetCount(
                std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), decks);
        }
        if (FShoe)
            chosen.At = CountAtTable(chosen.Count, *FShoe, FNext);
    }
    UpdateQuestion();
    ShowRows();
}

// Falls back to row 0 when no row is current, so the caller must have made sure that there is at
// least one count.
int TCountPanel::AskedRow() const
{
    const int current = FTable->currentRow();
    return current >= 0 && current < CountRows() ? current : 0;
}

// Opens, keeps or closes the question from the state of the shoe, and may run many times before
// the same coup. A question already open keeps its row and the typed text, even if the user
// selects another count meanwhile.
void TCountPanel::UpdateQuestion()
{
    for (QWidget* trainer :
         std::initializer_list<QWidget*>{FQuestion, FAnswer, FAnswerButton, FResultLabel, FScore})
        trainer->setVisible(TrainerOn());
    // Only between coups: the question is the count as the next coup opens.
    int32_t coup = 0;
    // With 12 coups in the shoe's list and none under way, the question would stand before coup
    // 13. Where any condition fails, coup stays 0 and the branch below closes the question.
    if (TrainerOn() && FShoe && !FShoe->Ended() && !FShoe->CurrentCoup() && !FChosen.empty())
        coup = static_cast<int32_t>(FShoe->Coups().size()) + 1;
    if (coup > 0 && FTrainer.Asks(coup)) {
        const bool opens = FQuestionCoup != coup;
        if (opens || FQuestionRow < 0 || FQuestionRow >= CountRows()) {
            FQuestionRow = AskedRow();
            FAnswer->clear();
        }
        FQuestionCoup = coup;
        // The next keys answer: a question put is answered (or skipped with
        // Escape) before the coup's cards are typed.
        if (opens && isVisible()) {
            // The box must be enabled before it can take the focus; the setEnabled further down
            // would come too late. Focus is taken only as the question opens, so a later refresh
            // before the same coup does not undo Escape. If the tab is hidden, showEvent does this
            // instead.
            FAnswer->setEnabled(true);
            FAnswer->setFocus();
        }
        FQuestionRight = FChosen[static_cast<size_t>(FQuestionRow)].At.Running;
    } else {
        // A card dealt past a question leaves it unanswered and unscored.
        FQuestionCoup = 0;
    }
    const bool open = FQuestionCoup > 0;
    FAnswer->setEnabled(open);
    FAnswerButton->setEnabled(open);
    // A closed question must not hold on to the keyboard, or the keys meant for the cards would
    // still go to the answer box.
    if (!open && FAnswer->hasFocus())
        FAnswer->clearFocus();
    FQuestion->setText(QuestionText());
    FResultLabel->setText(ResultText());
    FScore->setText(ScoreText());
}

// Scores the typed number against FQuestionRight. The question is not closed here: UpdateQuestion
// asks the trainer about the coup again and closes it if the trainer no longer asks.
void TCountPanel::Answer()
{
    if (FQuestionCoup <= 0)
        return;
    bool ok = false;
    const qlonglong given = FAnswer->text().trimmed().toLongLong(&ok);
    // An empty box or a lone minus sign ends up here. The question stays open and nothing is
    // scored.
    if (!ok) {
        FStatus->setText(tr("Type the running count as a whole number"));
        return;
    }
    const int64_t off = FTrainer.Answer(FQuestionCoup, given, FQuestionRight);
    FResult = off == 0 ? tr("Right: the running count is %1").arg(FQuestionRight)
                       : tr("The running count is %1, you said %2").arg(FQuestionRight).arg(given);
    FStatus->clear();
    FAnswer->clear();
    // The keys deal cards again.
    FAnswer->clearFocus();
    UpdateQuestion();
    ShowRows();
}

QString TCountPanel::QuestionText() const
{
    if (!TrainerOn())
        return {};
    // Past this test FQuestionRow is a valid index: UpdateQuestion picks it within the list, and
    // RemoveCount moves it along when rows go.
    if (FQuestionCoup <= 0)
        return tr("No question before this coup");
    return tr("Running count of %1 before coup %2?")
        .arg(CountTitle(FChosen[static_cast<size_t>(FQuestionRow)].Count))
        .arg(FQuestionCoup);
}

QString TCountPanel::ResultText() const
{
    return FResult;
}

QString TCountPanel::ScoreText() const
{
    const TTrainerScore& score = FTrainer.Score();
    return tr("This shoe: %1 asked, %2 right, off by %3 on average")
        .arg(score.Asked)
        .arg(score.Right)
        .arg(QLocale().toString(score.MeanOff(), 'f', 2));
}

QString TCountPanel::CellText(int row, int column) const
{
    const TChosen& chosen = FChosen.at(static_cast<size_t>(row));
    const TCountAtTable& at = chosen.At;
    const bool hidden = TrainerOn();
    // Two degrees of hiding. The running and true counts stay hidden as long as the trainer is on,
    // while the count's bet signal is held back only if the box is ticked and a question stands,
    // so it shows again once the question closes.
    const bool signalHidden = hidden && FSignalAfter->isChecked() && FQuestionCoup > 0;
    auto says = [this](bool bet) { return bet ? tr("bet") : tr("no bet"); };
    switch (column) {
    case ColCount:
        return CountTitle(chosen.Count);
    case ColBet:
        // The id doubles as the fallback, so a bet the engine does not know is shown by its id.
        return BetNameOfId(chosen.Count.Bet, chosen.Count.Bet);
    case ColRunning:
        return hidden ? tr("hidden") : QString::number(at.Running);
    case ColTrue:
        return hidden ? tr("hidden")
                      : QLocale().toString(static_cast<double>(at.TrueValue), 'f', 2);
    case ColCountSays:
        return signalHidden ? tr("after your answer") : says(at.CountBets);
    case ColEv:
        switch (at.Exact) {
        case TExactSays::Bet:
        case TExactSays::NoBet:
            return FEvText(at.Ev);
        case TExactSays::Unknown:
            return tr("not known");
        case TExactSays::NotInRules:
            return tr("not in these rules");
        }
        return {};
    case ColEvSays:
        return at.Exact == TExactSays::Bet || at.Exact == TExactSays::NoBet
                   ? says(at.Exact == TExactSays::Bet)
                   : QStringLiteral("—");
    case ColAgrees:
        // The verdict has to go blank along with the signal: the EV's side stays visible, and
        // "agrees" or "misses" next to it would give away what the count says.
        if (signalHidden || !at.Agrees())
            return {};
        return *at.Agrees() ? tr("agrees") : tr("misses");
    default:
        return {};
    }
}

// Refills the cells in place and creates an item only where a new row has none yet. It reads
// FQuestionCoup through CellText, so UpdateQuestion must have run first.
void TCountPanel::ShowRows()
{
    const int current = FTable->currentRow();
    FTable->setRowCount(CountRows());
    for (int row = 0; row < CountRows(); ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            QTableWidgetItem* item = FTable->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                FTable->setItem(row, column, item);
            }
            item->setText(CellText(row, column));
            // This leaves the running count, the true count and the exact EV aligned to the right;
            // the columns of words keep the default.
            if (column >= ColRunning && column != ColCountSays && column != ColEvSays &&
                column != ColAgrees)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        QTableWidgetItem* agrees = FTable->item(row, ColAgrees);
        // The colour goes by the text shown and not by the standing alone, so a verdict held back
        // by the trainer does not show through as green or red.
        const QString text = agrees->text();
        // Green where the count and the EV say the same, red where the count misses.
        if (text.isEmpty())
            agrees->setBackground(QBrush());
        else
            agrees->setBackground(StandingAt(row).Agrees().value_or(false) ? QColor(200, 235, 200)
                                                                           : QColor(245, 200, 200));
        // The two backgrounds are fixed pale colours, so the text is set to black; a dark theme's
        // light text would be hard to read on them.
        agrees->setForeground(text.isEmpty() ? QBrush() : QBrush(Qt::black));
    }
    // The current row matters beyond looks: the trainer asks about it, and the export falls back
    // on it when no row is selected.
    if (current >= 0 && current < CountRows())
        FTable->setCurrentCell(current, 0);
    FRemove->setEnabled(CountRows() > 0);
    FExport->setEnabled(CountRows() > 0);
}

void TCountPanel::SetTrainer(bool on)
{
    // The tick box holds the state. If it differs, setting it is enough: the toggled signal calls
    // this method again with the box already right, and that second pass saves and redraws once.
    if (FTrainerBox->isChecked() != on) {
        FTrainerBox->setChecked(on); // comes back here through toggled
        return;
    }
    QSettings().setValue(QStringLiteral("count/trainer"), on);
    UpdateQuestion();
    ShowRows();
}

bool TCountPanel::TrainerOn() const
{
    return FTrainerBox->isChecked();
}

void TCountPanel::SetTrainerChance(double chance)
{
    chance = std::clamp(chance, 0.0, 1.0);
    FTrainer.SetChance(chance);
    // The box shows whole percents, so a chance of 0.256 appears as 26 %. The blocker keeps that
    // rounded 26 from coming back as 0.26, and the trainer and the settings keep 0.256. The
    // tolerance allows for floating point: 29 % typed in gives 0.29, and 0.29 times 100 is
    // slightly under 29.
    if (qAbs(FChance->value() - chance * 100) > 1e-9) {
        const QSignalBlocker block(FChance);
        FChance->setValue(chance * 100);
    }
    QSettings().setValue(QStringLiteral("count/chance"), chance);
    UpdateQuestion();
    ShowRows();
}

void TCountPanel::SetTrainerSeed(uint64_t seed)
{
    FTrainer.SetSeed(seed);
    QSettings().setValue(QStringLiteral("count/seed"), static_cast<qulonglong>(seed));
    UpdateQuestion();
    ShowRows();
}

void TCountPanel::SetSignalAfterAnswer(bool on)
{
    // Works as SetTrainer does: a differing box is set first, and its toggled signal brings the
    // call back here to save. The question itself is untouched, so redrawing the rows is enough.
    if (FSignalAfter->isChecked() != on) {
        FSignalAfter->setChecked(on);
        return;
    }
    QSettings().setValue(QStringLiteral("count/signal_after_answer"), on);
    ShowRows();
}

// Picks the selected rows, else the current row, else all rows. The sheets are made for the
// current shoe's decks, or for kDefaultDecks before there is a shoe.
bool TCountPanel::ExportSheets(const QString& path)
{
    std::vector<int> rows;
    for (const QModelIndex& index : FTable->selectionModel()->selectedRows())
        rows.push_back(index.row());
    if (rows.empty() && FTable->currentRow() >= 0)
        rows.push_back(FTable->currentRow());
    // Nothing picked out: every count chosen, a page each.
    if (rows.empty())
        for (int row = 0; row < CountRows(); ++row)
            rows.push_back(row);
    if (rows.empty()) {
        FStatus->setText(tr("Select a count to export"));
        return false;
    }
    // The selection may come in any order; sorting makes the pages follow the table, so rows 3 and
    // 1 come out as 1, then 3.
    std::ranges::sort(rows);
    std::vector<TCountSheet> sheets;
    for (const int row : rows)
        sheets.push_back(CountSheetOf(CountAt(row), Decks()));
    if (!WriteCountSheets(path, sheets)) {
        FStatus->setText(tr("Could not write %1").arg(path));
        return false;
    }
    FStatus->setText(tr("Saved %1").arg(path));
    return true;
}

QString TCountPanel::SuggestedSheetPath() const
{
    // With no current row the first count gives the name; with no counts at all the file is called
    // "count.pdf".
    const int row = FTable->currentRow() >= 0 ? FTable->currentRow() : 0;
    // The file is named by the count's id, which every file system takes.
    const QString name = CountRows() > 0 ? Utf8(CountAt(row).Name) : QStringLiteral("count");
    return QDir(DialogFolder()).filePath(name + QStringLiteral(".pdf"));
}

void TCountPanel::ExportSheetsAs()
{
    QString path = AskSaveFileName(this, tr("Export count sheet"),
                                   QFileInfo(SuggestedSheetPath()).fileName(), tr("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    // A name typed as "sheet" becomes "sheet.pdf", while one with an ending of its own, such as
    // "sheet.txt", is kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    ExportSheets(path);
}

QString TCountPanel::StatusText() const
{
    return FStatus->text();
}

// Writes the whole list in row order, so that Load brings the rows back in the same order.
void TCountPanel::Save() const
{
    QStringList chosen;
    for (const TChosen& c : FChosen)
        chosen << (c.Preset.isEmpty() ? kFileKey + c.FileText : kPresetKey + c.Preset);
    QSettings().setValue(QStringLiteral("count/chosen"), chosen);
}

void TCountPanel::Load()
{
    QSettings settings;
    const int32_t decks = Decks();
    for (const QString& entry : settings.value(QStringLiteral("count/chosen")).toStringList()) {
        if (entry.startsWith(kPresetKey)) {
            const QString name = entry.mid(kPresetKey.size());
            const QByteArray utf8 = name.toUtf8();
            // A name that PresetCount does not take is passed over. The stored list still holds it
            // until the next Save writes the list afresh.
            if (const std::optional<TCount> count = PresetCount(
                    std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), decks))
                FChosen.push_back({name, QString(), *count, {}});
        } else if (entry.startsWith(kFileKey)) {
            const QString text = entry.mid(kFileKey.size());
            const QByteArray utf8 = text.toUtf8();
            // Read as a file is: a count the reader no longer takes is not kept.
            const TCountOrError read = ParseCountFile(
                std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), "settings");
            if (read.Count)
                FChosen.push_back({QString(), text, *read.Count, {}});
        }
    }
    const QVariant seed = settings.value(QStringLiteral("count/seed"));
    // On the first start a random seed is drawn and stored at once, so later starts go on with the
    // same seed until SetTrainerSeed replaces it.
    if (seed.isValid()) {
        FTrainer.SetSeed(seed.toULongLong());
    } else {
        FTrainer.SetSeed(QRandomGenerator::global()->generate64());
        settings.setValue(QStringLiteral("count/seed"), static_cast<qulonglong>(FTrainer.Seed()));
    }
    const double chance =
        std::clamp(settings.value(QStringLiteral("count/chance"), 0.25).toDouble(), 0.0, 1.0);
    // The trainer gets the exact chance and the box its rounded percent. With nothing connected
    // yet, the rounding does not find its way back to the trainer.
    FTrainer.SetChance(chance);
    FChance->setValue(chance * 100);
    FTrainerBox->setChecked(settings.value(QStringLiteral("count/trainer"), false).toBool());
    FSignalAfter->setChecked(
        settings.value(QStringLiteral("count/signal_after_answer"), false).toBool());
}

void TCountPanel::showEvent(QShowEvent* event)
{
    // A question put while the tab was hidden takes the keyboard once it is seen.
    if (FQuestionCoup > 0)
        FAnswer->setFocus();
    QWidget::showEvent(event);
}

bool TCountPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Escape leaves the question standing and gives the keys back to the cards.
    if (watched == FAnswer && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        FAnswer->clearFocus();
        // The key is used up here and goes no further. The box stays enabled, so a click into it
        // still lets the user answer.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TCountPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        RetranslateUi();
        // The question and the cells are put together from translated words, so they are built
        // again; the standings hold no words and need no Recount.
        UpdateQuestion();
        ShowRows();
    }
    QWidget::changeEvent(event);
}

void TCountPanel::RetranslateUi()
{
    // The names come from CountPresetNames by way of the item data, so PresetCount is expected to
    // know them all and the result is used unchecked. The count is built just for its title, hence
    // the default number of decks.
    for (int i = 0; i < FPresets->count(); ++i) {
        const QByteArray name = FPresets->itemData(i).toString().toUtf8();
        FPresets->setItemText(
            i, CountTitle(*PresetCount(
                   std::string_view(name.constData(), static_cast<size_t>(name.size())),
                   kDefaultDecks)));
    }
    // The labels must stand in the order of TColumn, one for each of its columns; a new column
    // needs its label at the same place here.
    FTable->setHorizontalHeaderLabels({tr("Count"), tr("Bet"), tr("Running"), tr("True"),
                                       tr("Count says"), tr("Exact EV"), tr("EV says"),
                                       tr("Count and EV")});
    FTable->setAccessibleName(tr("Counts beside the exact EV"));
    FPresets->setAccessibleName(tr("Published count"));
    FAddPreset->setText(tr("Add count"));
    FAddFile->setText(tr("Add count file…"));
    FRemove->setText(tr("Remove"));
    FExport->setText(tr("Export sheet as PDF…"));
    FTrainerBox->setText(tr("Trainer: hide the counts"));
    FChanceLabel->setText(tr("Ask before a coup"));
    FChance->setAccessibleName(tr("Chance of a question before a coup"));
    FSignalAfter->setText(tr("Bet signal only after my answer"));
    FAnswer->setAccessibleName(tr("Your running count"));
    FAnswer->setPlaceholderText(tr("Running count"));
    FAnswerButton->setText(tr("Answer"));
    FQuestion->setAccessibleName(tr("Question"));
    FResultLabel->setAccessibleName(tr("Right count"));
    FScore->setAccessibleName(tr("Score"));
    FStatus->setAccessibleName(tr("Count status"));
}
