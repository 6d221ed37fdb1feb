/*
 * Shows one tab for each session of the table set, with tab k standing for session k. Tabs come
 * from the sessions already open at construction and then from TableOpened. Each ShoeChanged of a
 * session rebuilds its tab's text and badge through Refresh.
 */
#include "TableTabs.h"

#include "BetAlerts.h"
#include "TableSession.h"
#include "TableSet.h"

#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

// A gold disc: the colour the banner calls bets out in.
QIcon Badge()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xd4, 0xa0, 0x17));
    painter.drawEllipse(4, 4, 24, 24);
    return QIcon(pixmap);
}

} // namespace

TTableTabs::TTableTabs(TTableSet& tables, QWidget* parent) : QTabBar(parent), FTables(tables)
{
    setObjectName(QStringLiteral("TableTabs"));
    setFocusPolicy(Qt::NoFocus);
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    for (int k = 0; k < FTables.Count(); ++k)
        Add(k);
    connect(&FTables, &TTableSet::TableOpened, this, &TTableTabs::Add);
}

bool TTableTabs::Positive(const TTableSession& session)
{
    const TCoupOdds& next = session.NextOdds();
    return next.Known && std::ranges::any_of(next.Bets, [](const TBetOdds& bet) {
               return bet.Known && PositiveEv(bet.Ev);
           });
}

QString TTableTabs::TabText(const TTableSession& session, bool positive)
{
    const TShoe& shoe = session.Shoe();
    const QString name = session.Table().Name;
    if (shoe.Ended())
        return tr("%1 · shoe over").arg(name);
    const TShoeCoup* current = shoe.CurrentCoup();
    // Between coups there is no current one, so the coming coup is named: after 12 complete coups
    // the tab says 13.
    const int32_t coup = current ? current->Number : shoe.CompleteCoups() + 1;
    QString text = tr("%1 · coup %2 · %3 left").arg(name).arg(coup).arg(shoe.CardsLeft());
    if (positive)
        text += tr(" · +EV");
    return text;
}

void TTableTabs::Add(int index)
{
    TTableSession& session = FTables.At(index);
    insertTab(index, QString());
    // The tab must be inserted first, as Refresh ignores an index not below count().
    Refresh(index);
    // The captured reference survives growth of the set's list, which holds pointers to the
    // sessions. The index is looked up at each signal, and a -1 from IndexOf is dropped by
    // Refresh.
    connect(&session, &TTableSession::ShoeChanged, this,
            [this, &session] { Refresh(FTables.IndexOf(&session)); });
}

void TTableTabs::Refresh(int index)
{
    if (index < 0 || index >= count())
        return;
    const TTableSession& session = FTables.At(index);
    const bool positive = Positive(session);
    const QString text = TabText(session, positive);
    if (tabText(index) != text)
        setTabText(index, text);
    // True when the icon and the odds disagree: no icon but a positive bet, or an icon with none
    // left.
    if (tabIcon(index).isNull() == positive)
        setTabIcon(index, positive ? Badge() : QIcon());
    // Index 8 gets Ctrl+9; from index 9 on the tooltip is empty.
    setTabToolTip(index, index < 9 ? tr("Ctrl+%1").arg(index + 1) : QString());
}

void TTableTabs::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        for (int k = 0; k < count(); ++k)
            Refresh(k);
    QTabBar::changeEvent(event);
}
