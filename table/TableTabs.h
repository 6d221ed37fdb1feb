// table/TableTabs.h — the list of the tables open, one tab each.
//
// A tab names its table and says where its shoe stands: the coup being dealt
// or next, the cards left, and "+EV" with a badge while any bet is positive
// for its next coup, so a table worth a look shows from whichever table is in
// front. A tab follows its session's ShoeChanged; choosing one is the
// window's business (currentChanged), as are Ctrl+1 to Ctrl+9.
#pragma once

#include <QTabBar>

class TTableSession;
class TTableSet;

class TTableTabs : public QTabBar
{
    Q_OBJECT

public:
    TTableTabs(TTableSet& tables, QWidget* parent);

    // "B · coup 12 · 301 left · +EV"; positive: the badge is up.
    [[nodiscard]] static QString TabText(const TTableSession& session, bool positive);
    // Whether the badge is up: a bet positive for the next coup.
    [[nodiscard]] static bool Positive(const TTableSession& session);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Add(int index);
    void Refresh(int index);

    TTableSet& FTables;
};
