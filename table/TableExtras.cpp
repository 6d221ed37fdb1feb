#include "TableExtras.h"

#include "EdgeChart.h"
#include "FrmTable.h"
#include "OutlookPanel.h"
#include "RoadsPanel.h"
#include "StudyWindow.h"
#include "TableSession.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include <cmath>
#include <limits>

namespace {

TCoupResult ResultOf(const TShoeCoup& coup)
{
    const char winner = coup.Outcome.Winner();
    return winner == 'B'   ? TCoupResult::Banker
           : winner == 'P' ? TCoupResult::Player
                           : TCoupResult::Tie;
}

std::vector<double> AsDoubles(const std::vector<long double>& ev)
{
    return {ev.begin(), ev.end()};
}

} // namespace

TTableExtras::TTableExtras(TFormTable& window)
    : QObject(&window), FWindow(window), FRoads(new TRoadsPanel), FEdge(new TEdgeChart),
      FOutlook(new TOutlookPanel(window.Session().Tally()))
{
    FWindow.AddPanel(FRoads, tr("Roads"));
    FWindow.AddPanel(FEdge, tr("Edge through the shoe"));
    FWindow.AddPanel(FOutlook, tr("Outlook"));

    FStudyMenu = FWindow.menuBar()->addMenu(QString());
    FStudyAction = FStudyMenu->addAction(QString(), this, &TTableExtras::OpenStudy);
    FWindow.installEventFilter(this);
    RetranslateUi();

    connect(&FWindow.Session(), &TTableSession::ShoeChanged, this, &TTableExtras::ShoeChanged);
    ShoeChanged();
}

void TTableExtras::OpenStudy()
{
    if (!FStudy) {
        FStudy = new TStudyWindow(FWindow.Session().Tally(), &FWindow);
        TStudyParameters parameters;
        const TShoe& shoe = FWindow.Session().Shoe();
        if (shoe.Setup().Decks > 0)
            parameters.Decks = shoe.Setup().Decks;
        parameters.Cut = shoe.Setup().CutCard;
        FStudy->SetParameters(parameters);
    }
    FStudy->show();
    FStudy->raise();
    FStudy->activateWindow();
}

bool TTableExtras::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &FWindow && event->type() == QEvent::LanguageChange)
        RetranslateUi();
    return QObject::eventFilter(watched, event);
}

void TTableExtras::RetranslateUi()
{
    FStudyMenu->setTitle(tr("&Study"));
    FStudyAction->setText(tr("Whole-shoe &study…"));
    QTabWidget* tabs = FWindow.Panels();
    const std::pair<QWidget*, QString> titles[] = {
        {FRoads, tr("Roads")}, {FEdge, tr("Edge through the shoe")}, {FOutlook, tr("Outlook")}};
    for (const auto& [panel, title] : titles) {
        const int index = tabs->indexOf(panel);
        if (index >= 0)
            tabs->setTabText(index, title);
        panel->setAccessibleName(title);
    }
}

void TTableExtras::ShoeChanged()
{
    const TTableSession& session = FWindow.Session();
    const TShoe& shoe = session.Shoe();

    std::vector<TCoup> coups;
    std::vector<std::vector<double>> history;
    for (const TShoeCoup& coup : shoe.Coups()) {
        history.push_back(AsDoubles(coup.EvBefore));
        if (coup.Complete)
            coups.push_back({ResultOf(coup), coup.BankerPair, coup.PlayerPair});
    }
    // Between coups the next one's EVs end the line; they are what a bet stands at now.
    const TShoeCoup* current = shoe.CurrentCoup();
    const TCoupOdds& next = session.NextOdds();
    if (!current && next.Known) {
        std::vector<double> ev;
        for (const TBetOdds& odds : next.Bets)
            ev.push_back(odds.Known ? static_cast<double>(odds.Ev)
                                    : std::numeric_limits<double>::quiet_NaN());
        history.push_back(std::move(ev));
    }

    FRoads->SetCoups(coups);
    if (next.Known)
        FRoads->SetNextCoupOdds(static_cast<double>(next.Banker()),
                                static_cast<double>(next.Player()),
                                static_cast<double>(next.Tie()));
    else
        FRoads->ClearNextCoupOdds();

    std::vector<TEdgeBet> bets;
    for (const TBet& bet : shoe.Rules().Bets)
        bets.push_back({QString::fromUtf8(bet.Def->Id.data(), qsizetype(bet.Def->Id.size())),
                        QString::fromUtf8(bet.Def->Name.data(), qsizetype(bet.Def->Name.size()))});
    FEdge->SetHistory(bets, history);

    std::vector<int32_t> seen;
    int32_t burnSeen = 0;
    int32_t faceDown = 0;
    // The outlook deals on from a burn at the start of the shoe; a card burned
    // later is simply a card seen, its face-down cards the ones it cannot know of.
    bool opening = true;
    for (const TDealtCard& step : shoe.Steps()) {
        opening = opening && step.Burned;
        if (step.Rank > 0)
            seen.push_back(step.Rank);
        if (step.Burned && opening) {
            burnSeen += step.Rank > 0;
            faceDown += step.FaceDown;
        }
    }
    FOutlook->SetShoe(shoe.Setup().Counts, seen, faceDown, shoe.Setup().CutCard, shoe.Rules(),
                      burnSeen);
}
