// table/StatsPanel.h — the score card: this shoe's figures beside those of every shoe.
//
// For the shoe being dealt and for all the journal's shoes: the coups, the
// wins of Banker and Player and the ties, each side's naturals, the player and
// banker pairs, and each side's longest streak, read as tables read it (a tie
// does not break a streak, which the panel says under the figures). This
// shoe's figures are ShoeStats.h's, from the shoe itself; the journal's come
// from its own queries (TJournal::Stats), asked again only when this shoe's
// figures change, since nothing else writes the journal while the window
// holds it. Without a journal the second column shows dashes.
#pragma once

#include "ShoeStats.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

class QLabel;
class TTableSession;

// The lines of the score card, top to bottom.
enum class TStatsLine : int8_t
{
    Coups,
    BankerWins,
    PlayerWins,
    Ties,
    BankerNaturals,
    PlayerNaturals,
    PlayerPairs,
    BankerPairs,
    LongestBanker,
    LongestPlayer,
};
inline constexpr int32_t kStatsLines = 10;

// The figure a line shows of stats.
[[nodiscard]] int32_t StatsFigure(const TShoeStats& stats, TStatsLine line);

class TStatsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TStatsPanel(TTableSession& session, QWidget* parent = nullptr);

    // The tab's title, in the window's language.
    [[nodiscard]] static QString Title();

    // The text shown for a line, of this shoe or of the journal's shoes.
    [[nodiscard]] QString FigureText(TStatsLine line, bool journal) const;
    [[nodiscard]] QLabel* NameLabel(TStatsLine line) const;
    [[nodiscard]] QLabel* NoteLabel() const { return FNote; }
    // The figures shown, none for the journal's while it has none.
    [[nodiscard]] const TShoeStats& ShoeFigures() const { return FShoe; }
    [[nodiscard]] const std::optional<TShoeStats>& JournalFigures() const { return FJournal; }

    // Reads the shoe and, when its figures changed, the journal again.
    void Refresh();
    // Follows another table's session from now on.
    void SetSession(TTableSession& session);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void RetranslateUi();
    // Written into the labels while the panel is shown; hidden, when it is.
    void ShowFigures();
    [[nodiscard]] QString Figure(TStatsLine line, bool journal) const;

    TTableSession* FSession;
    QMetaObject::Connection FFollowing;
    TShoeStats FShoe;
    std::optional<TShoeStats> FJournal; // FOthers with this shoe's added
    bool FFiguresStale = false;
    std::optional<TShoeStats> FOthers; // the journal's shoes but FReadFor
    int64_t FReadFor = -1;
    std::array<QLabel*, 2> FShoeTitles{}; // one over each block of lines
    std::array<QLabel*, 2> FJournalTitles{};
    std::array<QLabel*, kStatsLines> FNames{};
    std::array<QLabel*, kStatsLines> FShoeFigures{};
    std::array<QLabel*, kStatsLines> FJournalFigures{};
    QLabel* FNote = nullptr;
};
