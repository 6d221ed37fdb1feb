/*
 * Adds the roads, edge and outlook panels and a study menu to the table window, and fills the
 * panels again on every ShoeChanged of its session. Each refill reads the session afresh and hands
 * over whole values, so nothing about the shoe is stored here between steps. An event filter on
 * the window catches a language change and sets the titles again.
 */
#include "TableExtras.h"

#include "EdgeChart.h"
#include "FrmTable.h"
#include "OutlookPanel.h"
#include "RoadsPanel.h"
#include "ShoeViews.h"
#include "StudyWindow.h"
#include "TableSession.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

TTableExtras::TTableExtras(TFormTable& window)
    : QObject(&window), FWindow(window), FRoads(new TRoadsPanel), FEdge(new TEdgeChart),
      FOutlook(new TOutlookPanel(window.Session().Tally()))
{
    FWindow.AddPanel(FRoads, tr("Roads"));
    FWindow.AddPanel(FEdge, tr("Edge through the shoe"));
    FWindow.AddPanel(FOutlook, tr("Outlook"));

    // Menu and action start without text; RetranslateUi below writes it, for the first time as
    // after a change of language.
    FStudyMenu = FWindow.menuBar()->addMenu(QString());
    FStudyAction = FStudyMenu->addAction(QString(), this, &TTableExtras::OpenStudy);
    FWindow.installEventFilter(this);
    RetranslateUi();

    connect(&FWindow.Session(), &TTableSession::ShoeChanged, this, &TTableExtras::ShoeChanged);
    // The session may hold a shoe already, and its signal has then gone by; without this call the
    // panels would wait for the next step.
    ShoeChanged();
}

void TTableExtras::OpenStudy()
{
    // The decks and the cut card are handed over at the first opening only; opened again, the
    // window keeps its own parameters.
    if (!FStudy) {
        FStudy = new TStudyWindow(FWindow.Session().Tally(), &FWindow);
        TStudyParameters parameters;
        const TShoe& shoe = FWindow.Session().Shoe();
        // 0 decks stands for a shoe of any counts, so the study's default number stays.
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
        // indexOf gives -1 for a widget that is no tab; its accessible name is still set.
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

    const TCoupOdds& next = session.NextOdds();
    const std::vector<TCoup> coups = RoadCoups(shoe);
    const std::vector<std::vector<double>> history = EvHistory(shoe, next);

    FRoads->SetCoups(coups);
    // Without known odds the old chances are cleared, or they would stand beside a shoe they do
    // not belong to.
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

    const TOutlookView view = OutlookView(shoe);
    FOutlook->SetShoe(shoe.Setup().Counts, view.Seen, view.FaceDown, shoe.Setup().CutCard,
                      shoe.Rules(), view.BurnSeen);
}
