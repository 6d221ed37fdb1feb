// table/panels/EdgeChart.h — the edge of each bet before every coup of the shoe.
//
// The owner hands the chart the bets of its rule set and, for every coup dealt
// so far, each bet's expected value per unit staked before that coup (what the
// engine computed); the chart draws them in percent against the coup number,
// with a zero line, and draws every stretch of a bet's line above zero a
// second time, wider, so the coups where the player had the edge stand out.
// The user ticks the bets to show in the list beside the chart, and can save
// the chart as PNG or SVG; both, and each bet's look, are the bet chart's
// (BetChart.h), which the edge chart fills. It computes nothing but the points
// where a line crosses zero.
#pragma once

#include "BetChart.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <vector>

class QChart;
class QListWidget;
class QPushButton;

using TEdgeBet = TChartBet;

class TEdgeChart : public QWidget
{
    Q_OBJECT

public:
    explicit TEdgeChart(QWidget* parent = nullptr);

    // evBeforeCoup[c][b]: the EV per unit staked of bets[b] before coup c + 1
    // (-0.0106 for -1.06 %); NaN where it is not known, which leaves a gap.
    // Bets that were shown before and are still in the list stay shown; new
    // bets are shown; with no bet shown before, all are.
    void SetHistory(const std::vector<TEdgeBet>& bets,
                    const std::vector<std::vector<double>>& evBeforeCoup);
    // The EVs before the next coup, one per bet, in the order of SetHistory.
    void AppendCoup(const std::vector<double>& ev);
    // The coups of a new shoe start from none; the bets stay.
    void ClearCoups();
    // The shoe the chart is of, for the caption of a saved picture: its
    // number, its decks (none when not known) and the name of its rules.
    void SetShoe(int64_t id, int32_t decks, const QString& rules);
    // "Shoe 3 of 8 decks, Standard, 45 coups", in the window's language;
    // empty before SetShoe.
    [[nodiscard]] QString Caption() const;

    [[nodiscard]] const std::vector<TEdgeBet>& Bets() const { return FBets; }
    [[nodiscard]] int32_t Coups() const { return static_cast<int32_t>(FHistory.size()); }

    // The ids of the bets shown, in the order of the bets.
    [[nodiscard]] QStringList ShownBets() const;
    // Unknown ids are ignored.
    void SetShownBets(const QStringList& ids);

    // PNG or SVG by the file's suffix (case ignored); false for another suffix
    // or when the file cannot be written.
    [[nodiscard]] bool SaveImage(const QString& path);

    [[nodiscard]] QChart* Chart() const { return FChart->Chart(); }
    [[nodiscard]] QListWidget* BetList() const { return FChart->BetList(); }
    [[nodiscard]] QPushButton* SaveButton() const { return FChart->SaveButton(); }
    [[nodiscard]] TBetChart* BetChart() const { return FChart; }

signals:
    void ShownBetsChanged(const QStringList& ids);
    // A save the user asked for failed; the window decides how to say so.
    void SaveFailed(const QString& path);

public slots:
    // Asks for a file and saves the chart there.
    void SaveImageAs();

protected:
    void changeEvent(QEvent* event) override;

private:
    void RebuildLines();
    void RetranslateUi();

    std::vector<TEdgeBet> FBets;
    int64_t FShoeId = 0;
    int32_t FDecks = 0;
    QString FRules;
    std::vector<std::vector<double>> FHistory;
    TBetChart* FChart = nullptr;
};
