// table/FrmTable.h — korvalo-table's window: a real shoe followed card by card.
//
// Keys anywhere in the window deal a card (A or 1, 2 to 9, 0 or T, J, Q, K),
// undo it (Backspace, Ctrl+Z), redo it (Ctrl+Shift+Z, Ctrl+Y), switch burn
// mode (B) or start a new shoe (Ctrl+N); the card pad does the same by mouse.
// Each step goes to the session, which writes it to the journal and computes
// the odds; ShoeChanged then hands every panel what it shows: the current
// coup, the next coup and the shoe; in the tabs of the lower area, the coups'
// results and the next coup's chances for the five roads with the ask-road,
// each coup's EVs before it for the edge chart, the cards seen for the outlook
// (the conversions are shoe/ShoeViews.h's); the Count tab takes the shoe and
// the next coup's odds. The whole-shoe study opens from
// the Study menu. The panels only show what they are handed. Every
// refused step beeps and says why in the status line; once the shoe is over
// the next coup shows no odds, only that none follows. While the session is
// halted (a read-only journal, an open shoe that cannot be dealt again) the
// status line says so.
//
// The "bet now" banner stands above everything, in both layouts, and names
// the bets positive for the next coup (TableAlerts.h, which also sounds the
// chimes and tells the desktop).
//
// Several tables: once SetTables has handed it the set, a tab per table stands
// above the panels while more than one is open (TableTabs.h: the coup, the
// cards left, the badge of a positive bet). Ctrl+1 to Ctrl+9 and the tabs
// bring a table to the front; keys, the pad and every panel then follow that
// table's session, and the banner, the chimes and the notification follow
// every table, naming it. The Table menu opens a table by name.
//
// Room for more: AddPanel puts any widget in a tab of the lower area, and a
// panel follows the shoe through Session() and its ShoeChanged signal. The
// compact layout keeps only the card pad and the next coup, for use beside a
// live stream; stay-on-top and opacity work as in the calculator.
#pragma once

#include <QMainWindow>

#include <vector>

class QAction;
class QShortcut;
class QActionGroup;
class QGroupBox;
class QLabel;
class QSlider;
class QSplitter;
class QTabWidget;
class QVBoxLayout;
class QToolButton;
class TAlertBanner;
class TCardPad;
class TCountPanel;
class TCoupPanel;
class TEdgeChart;
class TOddsList;
class TOddsScroll;
class TOutlookPanel;
class TRoadsPanel;
class TShoePanel;
class TStudyWindow;
class TTableAlerts;
class TStatsPanel;
class TTableSession;
class TTableSet;
class TTableTabs;

class TFormTable : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFormTable(TTableSession& session, QWidget* parent = nullptr);
    ~TFormTable() override;

    // The session of the table in front.
    [[nodiscard]] TTableSession& Session() const { return *FSession; }

    // The tables to follow besides the one the window was made with, which is
    // the set's first; a table the set opens later gets its tab and alerts too.
    void SetTables(TTableSet& tables);
    // Brings the set's table at index to the front.
    void ShowTable(int index);
    [[nodiscard]] TTableTabs* TableTabs() const { return FTableTabs; }
    // Asks for a name and brings that table to the front, opened if need be.
    void OpenTable();

    // Adds a panel as a tab of the lower area; the window takes ownership. The
    // tab's title and the panel's accessible name are title.
    void AddPanel(QWidget* panel, const QString& title);
    [[nodiscard]] QTabWidget* Panels() const { return FPanels; }

    // A rank as if its key were pressed: dealt, or burned in burn mode.
    void EnterRank(int32_t rank);
    // The suit of the rank typed before it, for a shoe that tracks suits.
    void EnterSuit(int32_t suit);
    // A rank typed and waiting for its suit, 0 for none.
    [[nodiscard]] int32_t PendingRank() const { return FPendingRank; }
    void SetBurnMode(bool on);
    [[nodiscard]] bool BurnMode() const;
    void SetCompact(bool compact);
    [[nodiscard]] bool Compact() const { return FCompact; }
    void NewShoe();
    void OpenPastShoes();
    // Opens the study window, for a shoe of this one's decks and cut card the first time.
    void OpenStudy();

    [[nodiscard]] TCardPad* CardPad() const { return FCardPad; }
    [[nodiscard]] TCoupPanel* CoupPanel() const { return FCoupPanel; }
    [[nodiscard]] TOddsList* NextCoupOdds() const { return FNextOdds; }
    // Each tab's panel up to date with the shoe, shown or not.
    [[nodiscard]] TShoePanel* ShoePanel();
    [[nodiscard]] TRoadsPanel* RoadsPanel();
    [[nodiscard]] TEdgeChart* EdgeChart();
    [[nodiscard]] TOutlookPanel* OutlookPanel() const { return FOutlook; }
    [[nodiscard]] TCountPanel* CountPanel() const { return FCount; }
    [[nodiscard]] QAction* StudyAction() const { return FStudyAction; }
    [[nodiscard]] QAction* BeadLettersAction() const { return FBeadLetters; }
    // The study window, once opened.
    [[nodiscard]] TStudyWindow* StudyWindow() const { return FStudy; }
    // The "bet now" banner above both layouts, and what drives it, the chimes
    // and the desktop notification.
    [[nodiscard]] TAlertBanner* AlertBanner() const { return FAlertBanner; }
    [[nodiscard]] TTableAlerts* Alerts() const { return FAlerts; }
    [[nodiscard]] QToolButton* OnTopButton() const { return FOnTop; }
    [[nodiscard]] QSlider* OpacitySlider() const { return FOpacity; }
    [[nodiscard]] QString StatusText() const;
    // The note the next coup shows in place of odds, empty while it has odds.
    [[nodiscard]] QString NextCoupNote() const;

signals:
    // The beep of a refused step.
    void Beeped();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateKeys();
    void CreateLayout();
    void RetranslateUi();
    void ShoeChanged();
    void ShowShoeInTabs();
    // A tab's panel brought up to date with the shoe, if a card came since.
    void ShowPanel(QWidget* panel);
    void UndoCard();
    // What the last step did, that the shoe is over, or why dealing has stopped.
    void ShowStatus();
    void Refused(const QString& reason);
    void SetStatusText(const QString& text);
    void ElideStatus();
    void OnTopClicked();
    void OpacityChanged(int value);
    void ChooseLanguage(const QString& code);
    void UpdateTitle();
    // Sizes and places the window inside the screen's free area: a first
    // start (fresh) as large as the contents ask or most of the screen,
    // centred; otherwise wanted, only as large as the screen and moved onto it.
    void FitScreen(const QRect& wanted, bool fresh);
    [[nodiscard]] QMargins Frame(bool fresh) const;

    // Shows session in the window from now on: keys, pad and panels follow it.
    void SetSession(TTableSession& session);
    void ConnectSession();
    void TableOpened(int index);
    void RetranslateTableMenu();

    TTableSession* FSession;
    QMetaObject::Connection FSessionChanged;
    QMetaObject::Connection FSessionRefused;
    TTableSet* FTables = nullptr;
    TTableTabs* FTableTabs = nullptr;
    QVBoxLayout* FCentralLayout = nullptr;
    TStatsPanel* FStats = nullptr;
    bool FCompact = false;
    // What the undo under way took back, for the status line.
    QString FUndoneText;
    int32_t FPendingRank = 0;
    // Escape belongs to whatever has the focus except while a rank waits.
    QShortcut* FCancelCard = nullptr;
    void SetPendingRank(int32_t rank);
    void CancelPendingCard();
    // The status line's whole message; the label may show it cut.
    QString FStatusText;
    // The full layout's geometry while the compact one is shown.
    QRect FFullGeometry;
    QByteArray FTopState;
    bool FShownOnce = false;
    // A panel behind another tab, or in the compact layout, is left as it
    // was until it is shown: the window's cards come first.
    std::vector<QWidget*> FStale;
    // Whether the window started with no geometry saved.
    bool FFresh = false;

    TAlertBanner* FAlertBanner;
    TTableAlerts* FAlerts;
    TCardPad* FCardPad;
    TCoupPanel* FCoupPanel;
    QGroupBox* FNextBox;
    TOddsScroll* FNextScroll;
    QLabel* FNextNote;
    TOddsList* FNextOdds;
    TShoePanel* FShoePanel;
    TRoadsPanel* FRoads;
    TEdgeChart* FEdge;
    TOutlookPanel* FOutlook;
    TCountPanel* FCount;
    TStudyWindow* FStudy = nullptr;
    QTabWidget* FPanels;
    QSplitter* FMainSplitter;
    QSplitter* FTopSplitter;
    QWidget* FLeftColumn;
    QLabel* FStatus;
    QToolButton* FOnTop;
    QLabel* FOpacityLabel;
    QSlider* FOpacity;

    QMenu* FShoeMenu;
    QMenu* FEditMenu;
    QMenu* FViewMenu;
    QMenu* FLanguageMenu;
    QMenu* FStudyMenu;
    QMenu* FTableMenu;
    QAction* FOpenTable;
    std::vector<QAction*> FTableKeys; // Ctrl+1 to Ctrl+9
    QAction* FNewShoe;
    QAction* FPastShoes;
    QAction* FQuit;
    QAction* FUndo;
    QAction* FRedo;
    QAction* FBurn;
    QAction* FMoreFaceDown;
    QAction* FFewerFaceDown;
    QAction* FCompactAction;
    QAction* FOnTopAction;
    QAction* FBeadLetters;
    QActionGroup* FLanguages;
    QAction* FSystemLanguage;
    QAction* FTraditional;
    QAction* FSimplified;
    QAction* FEnglish;
    QAction* FStudyAction;
};
