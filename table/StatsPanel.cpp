#include "StatsPanel.h"

#include "Journal.h"
#include "TableSession.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

int32_t StatsFigure(const TShoeStats& stats, TStatsLine line)
{
    switch (line) {
    case TStatsLine::Coups:
        return stats.Coups;
    case TStatsLine::BankerWins:
        return stats.BankerWins;
    case TStatsLine::PlayerWins:
        return stats.PlayerWins;
    case TStatsLine::Ties:
        return stats.Ties;
    case TStatsLine::BankerNaturals:
        return stats.BankerNaturals;
    case TStatsLine::PlayerNaturals:
        return stats.PlayerNaturals;
    case TStatsLine::PlayerPairs:
        return stats.PlayerPairs;
    case TStatsLine::BankerPairs:
        return stats.BankerPairs;
    case TStatsLine::LongestBanker:
        return stats.LongestBanker;
    case TStatsLine::LongestPlayer:
        return stats.LongestPlayer;
    }
    return 0;
}

TStatsPanel::TStatsPanel(TTableSession& session, QWidget* parent)
    : QWidget(parent), FSession(&session)
{
    setObjectName(QStringLiteral("StatsPanel"));
    auto* layout = new QVBoxLayout(this);
    // Two blocks side by side, so that the card is wide and short as the
    // lower area is, and whole on a small or highly scaled screen: the
    // results with the streaks they make, and the naturals and pairs.
    auto* blocks = new QHBoxLayout;
    blocks->setSpacing(36);
    std::array<QGridLayout*, 2> grids{};
    for (size_t block = 0; block < grids.size(); ++block) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(16);
        // Set, or the grid takes the wide spacing of the blocks between its rows.
        grid->setVerticalSpacing(6);
        FShoeTitles[block] = new QLabel(this);
        FJournalTitles[block] = new QLabel(this);
        for (QLabel* title : {FShoeTitles[block], FJournalTitles[block]}) {
            QFont bold = title->font();
            bold.setBold(true);
            title->setFont(bold);
            title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        grid->addWidget(FShoeTitles[block], 0, 1);
        grid->addWidget(FJournalTitles[block], 0, 2);
        blocks->addLayout(grid);
        // Each block's lines at the top, however tall the tab is made by the others.
        blocks->setAlignment(grid, Qt::AlignTop);
        grids[block] = grid;
    }
    for (int32_t i = 0; i < kStatsLines; ++i) {
        const auto index = static_cast<size_t>(i);
        const auto line = static_cast<TStatsLine>(i);
        const bool facts = line >= TStatsLine::BankerNaturals && line <= TStatsLine::BankerPairs;
        QGridLayout* grid = grids[facts ? 1 : 0];
        const int row = grid->rowCount();
        FNames[index] = new QLabel(this);
        FShoeFigures[index] = new QLabel(this);
        FJournalFigures[index] = new QLabel(this);
        FShoeFigures[index]->setObjectName(QStringLiteral("ShoeFigure%1").arg(i));
        FJournalFigures[index]->setObjectName(QStringLiteral("JournalFigure%1").arg(i));
        for (QLabel* figure : {FShoeFigures[index], FJournalFigures[index]})
            figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(FNames[index], row, 0);
        grid->addWidget(FShoeFigures[index], row, 1);
        grid->addWidget(FJournalFigures[index], row, 2);
    }
    blocks->addStretch(1);
    layout->addLayout(blocks);
    FNote = new QLabel(this);
    FNote->setObjectName(QStringLiteral("StreakNote"));
    FNote->setWordWrap(true);
    layout->addWidget(FNote);
    layout->addStretch(1);
    RetranslateUi();
    FFollowing = connect(FSession, &TTableSession::ShoeChanged, this, &TStatsPanel::Refresh);
    Refresh();
}

QString TStatsPanel::Title()
{
    return tr("Statistics");
}

QLabel* TStatsPanel::NameLabel(TStatsLine line) const
{
    return FNames[static_cast<size_t>(line)];
}

QString TStatsPanel::FigureText(TStatsLine line, bool journal) const
{
    const auto index = static_cast<size_t>(line);
    return FFiguresStale ? Figure(line, journal)
                         : (journal ? FJournalFigures : FShoeFigures)[index]->text();
}

QString TStatsPanel::Figure(TStatsLine line, bool journal) const
{
    if (journal)
        return FJournal ? QString::number(StatsFigure(*FJournal, line)) : QStringLiteral("–");
    return QString::number(StatsFigure(FShoe, line));
}

void TStatsPanel::SetSession(TTableSession& session)
{
    if (&session == FSession)
        return;
    disconnect(FFollowing);
    FSession = &session;
    FFollowing = connect(FSession, &TTableSession::ShoeChanged, this, &TStatsPanel::Refresh);
    // The journal's other shoes are another set now: read them again.
    FOthers.reset();
    FReadFor = -1;
    Refresh();
}

void TStatsPanel::Refresh()
{
    FShoe = ShoeStats(FSession->Shoe());
    TJournal* journal = FSession->Journal();
    if (!journal || !journal->IsOpen()) {
        FOthers.reset();
        FReadFor = -1;
    } else if (FReadFor != FSession->ShoeId() || !FOthers) {
        // Only this shoe's coups change the journal while the window holds
        // it: the other shoes are read once, and this one's figures, which
        // the journal holds as they are here, are added as it goes, so a coup
        // does not query a journal of years.
        FOthers = journal->Stats(FSession->ShoeId());
        FReadFor = FSession->ShoeId();
    }
    FJournal = FOthers;
    if (FJournal)
        FJournal->Add(FShoe);
    ShowFigures();
}

void TStatsPanel::ShowFigures()
{
    // Behind another tab the labels would only be laid out again with the
    // window's for nothing seen.
    FFiguresStale = !isVisible();
    if (FFiguresStale)
        return;
    for (int32_t i = 0; i < kStatsLines; ++i) {
        const auto line = static_cast<TStatsLine>(i);
        const auto index = static_cast<size_t>(i);
        FShoeFigures[index]->setText(Figure(line, false));
        FJournalFigures[index]->setText(Figure(line, true));
        FShoeFigures[index]->setAccessibleName(
            tr("%1 in this shoe: %2").arg(FNames[index]->text(), FShoeFigures[index]->text()));
        FJournalFigures[index]->setAccessibleName(
            tr("%1 in all shoes: %2").arg(FNames[index]->text(), FJournalFigures[index]->text()));
    }
}

void TStatsPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

void TStatsPanel::showEvent(QShowEvent* event)
{
    if (FFiguresStale)
        ShowFigures();
    QWidget::showEvent(event);
}

void TStatsPanel::RetranslateUi()
{
    for (QLabel* title : FShoeTitles)
        title->setText(tr("This shoe"));
    for (QLabel* title : FJournalTitles) {
        title->setText(tr("All shoes"));
        title->setToolTip(tr("All shoes in the journal"));
    }
    const QString names[kStatsLines] = {
        tr("Coups"),
        tr("Banker wins"),
        tr("Player wins"),
        tr("Ties"),
        tr("Banker naturals"),
        tr("Player naturals"),
        tr("Player pairs"),
        tr("Banker pairs"),
        tr("Longest Banker streak"),
        tr("Longest Player streak"),
    };
    const QString streakTip = tr("Wins of one side in a row; a tie between them does not "
                                 "break the streak");
    for (int32_t i = 0; i < kStatsLines; ++i) {
        const auto index = static_cast<size_t>(i);
        FNames[index]->setText(names[index]);
        const bool streak = static_cast<TStatsLine>(i) == TStatsLine::LongestBanker ||
                            static_cast<TStatsLine>(i) == TStatsLine::LongestPlayer;
        for (QLabel* label : {FNames[index], FShoeFigures[index], FJournalFigures[index]})
            label->setToolTip(streak ? streakTip : QString());
    }
    FNote->setText(tr("A tie does not break a streak: Banker, Tie, Banker is a Banker streak "
                      "of two. A streak never runs on from one shoe into the next."));
    // The window's tab keeps the panel's title in the window's language.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
            if (const int at = tabs->indexOf(this); at >= 0)
                tabs->setTabText(at, Title());
            break;
        }
    setAccessibleName(Title());
    ShowFigures();
}
