// table/TableExtras.h — the panels that follow the shoe beside the window's own.
//
// The five roads with the ask-road, the edge of every bet through the shoe and
// the outlook for the rest of it each take a tab of the window's lower area;
// the whole-shoe study opens from the Study menu. After every change of the
// shoe the extras read the session and hand each panel what it shows: the
// coups' results for the roads, the next coup's chances for the ask-road, each
// coup's EVs before it for the chart, the cards seen for the outlook. None of
// them computes odds itself.
#pragma once

#include <QObject>

#include <vector>

class QAction;
class QMenu;
class TEdgeChart;
class TFormTable;
class TOutlookPanel;
class TRoadsPanel;
class TStudyWindow;

class TTableExtras : public QObject
{
    Q_OBJECT

public:
    // window outlives this; the panels and the menu become the window's.
    explicit TTableExtras(TFormTable& window);

    [[nodiscard]] TRoadsPanel* RoadsPanel() const { return FRoads; }
    [[nodiscard]] TEdgeChart* EdgeChart() const { return FEdge; }
    [[nodiscard]] TOutlookPanel* OutlookPanel() const { return FOutlook; }
    [[nodiscard]] QAction* StudyAction() const { return FStudyAction; }
    // The study window, once opened.
    [[nodiscard]] TStudyWindow* StudyWindow() const { return FStudy; }

    void OpenStudy();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShoeChanged();
    void RetranslateUi();

    TFormTable& FWindow;
    TRoadsPanel* FRoads;
    TEdgeChart* FEdge;
    TOutlookPanel* FOutlook;
    QMenu* FStudyMenu;
    QAction* FStudyAction;
    TStudyWindow* FStudy = nullptr;
};
