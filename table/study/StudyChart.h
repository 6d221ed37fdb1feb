// table/study/StudyChart.h — a finished study drawn on a bet chart.
//
// For each bet ticked on the chart, one line through the study's half-deck
// rows: how often, in percent, a coup with that many cards left was above the
// threshold, drawn at the middle of the row's cards left, in the bet's look
// (BetChart.h). The owner titles the chart and its axes; every point is a
// figure of study/'s report.
#pragma once

class TBetChart;
struct TStudyReport;

// Replaces the chart's series with the report's for the bets ticked, and fits
// the axes to them: the shoe dealt from left to right, the most cards left first.
void DrawDepthFrequencies(TBetChart& chart, const TStudyReport& report);
