#include "FrmTable.h"

#include "CardPad.h"
#include "CountPanel.h"
#include "CoupPanel.h"
#include "EdgeChart.h"
#include "Journal.h"
#include "NewShoeDialog.h"
#include "OddsList.h"
#include "OutlookPanel.h"
#include "PanelTabs.h"
#include "PastShoesDialog.h"
#include "RoadsPanel.h"
#include "ShoeInPanels.h"
#include "ShoePanel.h"
#include "ShoeViews.h"
#include "StatsPanel.h"
#include "StudyWindow.h"
#include "TableAlerts.h"
#include "TableLanguage.h"
#include "TableSession.h"
#include "TableSet.h"
#include "TableTabs.h"
#include "TableText.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

TFormTable::TFormTable(TTableSession& session, QWidget* parent)
    : QMainWindow(parent), FSession(&session)
{
    setObjectName(QStringLiteral("FormTable"));
    setWindowIcon(QIcon(QStringLiteral(":/korvalo-table.xpm")));
    CreateLayout();
    FAlerts = new TTableAlerts(*FSession, *FAlertBanner, *this);
    CreateActions();
    CreateKeys();
    RetranslateUi();
    AddPanel(FStats = new TStatsPanel(*FSession), TStatsPanel::Title());

    ConnectSession();
    connect(FCardPad, &TCardPad::RankClicked, this, &TFormTable::EnterRank);
    connect(FCardPad, &TCardPad::SuitClicked, this, &TFormTable::EnterSuit);
    connect(FCardPad, &TCardPad::FaceDownChanged, this,
            [this](int32_t count) { FSession->SetFaceDown(count); });
    connect(FCardPad->UndoButton(), &QToolButton::clicked, FUndo, &QAction::trigger);
    connect(FCardPad->RedoButton(), &QToolButton::clicked, FRedo, &QAction::trigger);
    connect(FCardPad->BurnButton(), &QToolButton::toggled, this, &TFormTable::SetBurnMode);
    ShoeChanged();

    QSettings settings;
    FMainSplitter->restoreState(settings.value(QStringLiteral("window/split")).toByteArray());
    FTopSplitter->restoreState(settings.value(QStringLiteral("window/topSplit")).toByteArray());
    SetCompact(settings.value(QStringLiteral("window/compact"), false).toBool());
    // Leaving a compact layout it started with, the window takes a first start's size.
    FFullGeometry = QRect();
    // The geometry saved is that of the layout saved, compact or full.
    const bool restored =
        restoreGeometry(settings.value(QStringLiteral("window/geometry")).toByteArray());
    FFresh = !restored;
    FitScreen(geometry(), FFresh);
}

TFormTable::~TFormTable() = default;

void TFormTable::CreateLayout()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 6);
    FCentralLayout = layout;

    FMainSplitter = new QSplitter(Qt::Vertical, central);
    FMainSplitter->setObjectName(QStringLiteral("MainSplitter"));
    FMainSplitter->setChildrenCollapsible(false);
    FTopSplitter = new QSplitter(Qt::Horizontal, FMainSplitter);
    FTopSplitter->setObjectName(QStringLiteral("TopSplitter"));
    FTopSplitter->setChildrenCollapsible(false);

    FLeftColumn = new QWidget(FTopSplitter);
    auto* left = new QVBoxLayout(FLeftColumn);
    left->setContentsMargins(0, 0, 0, 0);
    // No higher than what it shows: in the compact layout, the pad alone, and
    // the room left goes to the next coup.
    left->setSizeConstraint(QLayout::SetMinAndMaxSize);
    FCardPad = new TCardPad(FLeftColumn);
    FCardPad->setObjectName(QStringLiteral("CardPad"));
    left->addWidget(FCardPad);
    FCoupPanel = new TCoupPanel(FLeftColumn);
    left->addWidget(FCoupPanel, 1);

    FNextBox = new QGroupBox(FTopSplitter);
    FNextBox->setObjectName(QStringLiteral("NextCoup"));
    auto* nextLayout = new QVBoxLayout(FNextBox);
    FNextNote = new QLabel(FNextBox);
    FNextNote->setObjectName(QStringLiteral("NextCoupNote"));
    FNextNote->setWordWrap(true);
    FNextNote->setVisible(false);
    nextLayout->addWidget(FNextNote);
    FNextOdds = new TOddsList;
    FNextOdds->setObjectName(QStringLiteral("NextCoupOdds"));
    FNextScroll = new TOddsScroll(FNextOdds, FNextBox);
    nextLayout->addWidget(FNextScroll);
    FTopSplitter->setStretchFactor(0, 1);
    FTopSplitter->setStretchFactor(1, 1);
    // Half and half to begin with: the next coup is what most players watch.
    FTopSplitter->setSizes({1, 1});

    FPanels = new TPanelTabs(FMainSplitter);
    FPanels->setObjectName(QStringLiteral("Panels"));
    FPanels->setFocusPolicy(Qt::NoFocus);
    FShoePanel = new TShoePanel(FPanels);
    FPanels->addTab(FShoePanel, QString());
    FRoads = new TRoadsPanel(FPanels);
    FPanels->addTab(FRoads, QString());
    FEdge = new TEdgeChart(FPanels);
    for (QWidget* panel : {static_cast<QWidget*>(FShoePanel), static_cast<QWidget*>(FRoads),
                           static_cast<QWidget*>(FEdge)})
        panel->installEventFilter(this);
    FPanels->addTab(FEdge, QString());
    FOutlook = new TOutlookPanel(FSession->Tally(), FPanels);
    FPanels->addTab(FOutlook, QString());
    AddPanel(FCount = new TCountPanel(EvText), QString());
    FMainSplitter->setStretchFactor(0, 3);
    FMainSplitter->setStretchFactor(1, 2);
    layout->addWidget(FMainSplitter, 1);
    // No scroll area around it all: the odds lists and the tabs scroll on
    // their own, so the window fits a small screen without moving as a whole.
    // The banner stands above everything, in the full layout and the compact
    // one alike.
    auto* top = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    FAlertBanner = new TAlertBanner(top);
    auto* bannerLayout = new QGridLayout;
    bannerLayout->setContentsMargins(6, 6, 6, 0);
    bannerLayout->addWidget(FAlertBanner, 0, 0);
    bannerLayout->addWidget(FAlertBanner->IdleLabel(), 0, 0);
    topLayout->addLayout(bannerLayout);
    topLayout->addWidget(central, 1);
    setCentralWidget(top);

    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("Status"));
    // A new message does not lay the status bar out again.
    FStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    FStatus->setTextFormat(Qt::PlainText);
    FStatus->installEventFilter(this);
    statusBar()->addWidget(FStatus, 1);
    FOnTop = new QToolButton(this);
    FOnTop->setObjectName(QStringLiteral("BtnOnTop"));
    FOnTop->setCheckable(true);
    FOnTop->setFocusPolicy(Qt::NoFocus);
    FOpacityLabel = new QLabel(this);
    FOpacity = new QSlider(Qt::Horizontal, this);
    FOpacity->setObjectName(QStringLiteral("Opacity"));
    FOpacity->setRange(128, 255);
    FOpacity->setValue(255);
    FOpacity->setFixedWidth(100);
    FOpacity->setFocusPolicy(Qt::NoFocus);
    FOpacityLabel->setBuddy(FOpacity);
    statusBar()->addPermanentWidget(FOnTop);
    statusBar()->addPermanentWidget(FOpacityLabel);
    statusBar()->addPermanentWidget(FOpacity);
    connect(FOnTop, &QToolButton::clicked, this, &TFormTable::OnTopClicked);
    connect(FOpacity, &QSlider::valueChanged, this, &TFormTable::OpacityChanged);
}

void TFormTable::CreateActions()
{
    FShoeMenu = menuBar()->addMenu(QString());
    FNewShoe = FShoeMenu->addAction(QString(), this, &TFormTable::NewShoe);
    FNewShoe->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    FPastShoes = FShoeMenu->addAction(QString(), this, &TFormTable::OpenPastShoes);
    FPastShoes->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    FShoeMenu->addSeparator();
    FQuit = FShoeMenu->addAction(QString(), this, &QWidget::close);
    FQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    FEditMenu = menuBar()->addMenu(QString());
    FUndo = FEditMenu->addAction(QString(), this, &TFormTable::UndoCard);
    FUndo->setShortcuts({QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::CTRL | Qt::Key_Z)});
    FRedo = FEditMenu->addAction(QString(), this, [this] { FSession->Redo(); });
    FRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    FEditMenu->addSeparator();
    FBurn = FEditMenu->addAction(QString());
    FBurn->setCheckable(true);
    FBurn->setShortcut(QKeySequence(Qt::Key_B));
    connect(FBurn, &QAction::toggled, this, &TFormTable::SetBurnMode);
    FMoreFaceDown = FEditMenu->addAction(QString(), this, [this] {
        if (FCardPad->FaceDownBox()->isVisible())
            FSession->SetFaceDown(FCardPad->FaceDownBox()->value() + 1);
    });
    FMoreFaceDown->setShortcuts({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)});
    FFewerFaceDown = FEditMenu->addAction(QString(), this, [this] {
        if (FCardPad->FaceDownBox()->isVisible() && FCardPad->FaceDownBox()->value() > 0)
            FSession->SetFaceDown(FCardPad->FaceDownBox()->value() - 1);
    });
    FFewerFaceDown->setShortcut(QKeySequence(Qt::Key_Minus));

    FViewMenu = menuBar()->addMenu(QString());
    FCompactAction = FViewMenu->addAction(QString());
    FCompactAction->setCheckable(true);
    FCompactAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(FCompactAction, &QAction::toggled, this, &TFormTable::SetCompact);
    FOnTopAction = FViewMenu->addAction(QString(), FOnTop, &QToolButton::click);
    FOnTopAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    FBeadLetters = FViewMenu->addAction(QString());
    FBeadLetters->setCheckable(true);
    FBeadLetters->setChecked(
        QSettings().value(QStringLiteral("roads/bead_letters"), false).toBool());
    FRoads->SetBeadLetters(FBeadLetters->isChecked());
    connect(FBeadLetters, &QAction::toggled, this, [this](bool on) {
        FRoads->SetBeadLetters(on);
        QSettings().setValue(QStringLiteral("roads/bead_letters"), on);
    });
    FViewMenu->addSeparator();
    for (QAction* action : FAlerts->Actions())
        FViewMenu->addAction(action);

    FLanguageMenu = menuBar()->addMenu(QString());
    FLanguages = new QActionGroup(this);
    const QString chosen = ChosenLanguage();
    const std::vector<std::pair<QAction**, QString>> languages = {
        {&FSystemLanguage, QString()},
        {&FTraditional, QStringLiteral("zh_TW")},
        {&FSimplified, QStringLiteral("zh_CN")},
        {&FEnglish, QStringLiteral("en")},
    };
    for (const auto& [action, code] : languages) {
        *action = FLanguageMenu->addAction(QString());
        (*action)->setCheckable(true);
        (*action)->setChecked(code == chosen);
        FLanguages->addAction(*action);
        connect(*action, &QAction::triggered, this, [this, code = code] { ChooseLanguage(code); });
    }

    FStudyMenu = menuBar()->addMenu(QString());
    FStudyAction = FStudyMenu->addAction(QString(), this, &TFormTable::OpenStudy);

    // Only once there is a set of tables to choose from.
    FTableMenu = menuBar()->addMenu(QString());
    FTableMenu->menuAction()->setVisible(false);
    FOpenTable = FTableMenu->addAction(QString(), this, &TFormTable::OpenTable);
    FOpenTable->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    FTableMenu->addSeparator();
    for (int k = 0; k < 9; ++k) {
        QAction* action = FTableMenu->addAction(QString(), this, [this, k] { ShowTable(k); });
        action->setShortcut(QKeySequence(Qt::CTRL | (Qt::Key_1 + k)));
        action->setVisible(false);
        FTableKeys.push_back(action);
    }
    // Every action works wherever the keyboard is in the window, menus shown or not.
    for (QAction* action : findChildren<QAction*>())
        action->setShortcutContext(Qt::WindowShortcut);
}

void TFormTable::CreateKeys()
{
    struct TKey
    {
        Qt::Key Key;
        int32_t Rank;
    };
    const TKey keys[] = {
        {Qt::Key_A, 1},     {Qt::Key_1, 1},      {Qt::Key_2, 2},     {Qt::Key_3, 3},
        {Qt::Key_4, 4},     {Qt::Key_5, 5},      {Qt::Key_6, 6},     {Qt::Key_7, 7},
        {Qt::Key_8, 8},     {Qt::Key_9, 9},      {Qt::Key_0, 10},    {Qt::Key_T, 10},
        {Qt::Key_J, kJack}, {Qt::Key_Q, kQueen}, {Qt::Key_K, kKing},
    };
    for (const TKey& key : keys) {
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
            if (modifiers == Qt::KeypadModifier && key.Key > Qt::Key_9)
                continue;
            auto* shortcut = new QShortcut(QKeySequence(key.Key | modifiers), this);
            shortcut->setContext(Qt::WindowShortcut);
            shortcut->setAutoRepeat(false);
            const int32_t rank = key.Rank;
            connect(shortcut, &QShortcut::activated, this, [this, rank] { EnterRank(rank); });
        }
    }
    for (int32_t suit = 0; suit < kSuits; ++suit) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key_A + (SuitLetter(suit) - 'A')), this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, [this, suit] { EnterSuit(suit); });
    }
    FCancelCard = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    FCancelCard->setContext(Qt::WindowShortcut);
    FCancelCard->setEnabled(false);
    connect(FCancelCard, &QShortcut::activated, this, &TFormTable::CancelPendingCard);
}

void TFormTable::SetPendingRank(int32_t rank)
{
    FPendingRank = rank;
    FCancelCard->setEnabled(rank != 0);
}

void TFormTable::CancelPendingCard()
{
    SetPendingRank(0);
    SetStatusText(tr("Card cancelled"));
}

void TFormTable::AddPanel(QWidget* panel, const QString& title)
{
    panel->setParent(FPanels);
    if (panel->accessibleName().isEmpty())
        panel->setAccessibleName(title);
    FPanels->addTab(panel, title);
}

void TFormTable::EnterRank(int32_t rank)
{
    if (FSession->Shoe().TracksSuits()) {
        // The card is taken once its suit comes; another rank first replaces this one.
        SetPendingRank(rank);
        SetStatusText(tr("%1: now its suit, S, H, D or C (Esc cancels)").arg(RankTitle(rank)));
        return;
    }
    if (BurnMode()) {
        if (FSession->Burn(rank))
            SetBurnMode(false);
    } else {
        FSession->Deal(rank);
    }
}

void TFormTable::EnterSuit(int32_t suit)
{
    if (!FSession->Shoe().TracksSuits())
        return;
    if (FPendingRank == 0) {
        SetStatusText(tr("Type the card's rank first, then its suit"));
        return;
    }
    const int32_t rank = FPendingRank;
    SetPendingRank(0);
    if (BurnMode()) {
        if (FSession->Burn(rank, suit))
            SetBurnMode(false);
    } else {
        FSession->Deal(rank, suit);
    }
}

void TFormTable::UndoCard()
{
    // A rank waiting for its suit is no card yet: Backspace takes it back alone.
    if (FPendingRank != 0) {
        CancelPendingCard();
        return;
    }
    // The status line says what was taken back, not the card now last.
    const std::span<const TDealtCard> steps = FSession->Shoe().Steps();
    if (!steps.empty()) {
        const TDealtCard& undone = steps.back();
        const QString card = CardTitle(undone.Rank, undone.Suit);
        FUndoneText = undone.Burned ? tr("Undone: the burn of %1").arg(card)
                                    : tr("Undone: %1 from %2").arg(card, SlotTitle(undone.Slot));
    }
    FSession->Undo();
    FUndoneText.clear();
}

bool TFormTable::BurnMode() const
{
    return FBurn->isChecked();
}

void TFormTable::SetBurnMode(bool on)
{
    if (FBurn->isChecked() != on)
        FBurn->setChecked(on);
    if (FCardPad->BurnButton()->isChecked() != on)
        FCardPad->BurnButton()->setChecked(on);
    // Out of burn mode, the status line says what the last step was again.
    if (on)
        SetStatusText(tr("Burn mode: enter the card the dealer shows face up"));
    else
        ShowStatus();
}

void TFormTable::SetCompact(bool compact)
{
    FCompact = compact;
    if (FCompactAction->isChecked() != compact)
        FCompactAction->setChecked(compact);
    if (compact == FCoupPanel->isHidden())
        return;
    if (compact) {
        // The full layout comes back as it was left.
        FFullGeometry = geometry();
        FTopState = FTopSplitter->saveState();
    }
    FCoupPanel->setVisible(!compact);
    FPanels->setVisible(!compact);
    // Without the Shoe tab the pad shows what is left of each rank; the next
    // coup goes under the pad, for a narrow window beside a live stream.
    FCardPad->SetCountsShown(compact);
    FTopSplitter->setOrientation(compact ? Qt::Vertical : Qt::Horizontal);
    // The sizes asked for below are those of the layout now shown: the
    // layouts the change touched are laid out again first, inner ones first.
    FLeftColumn->layout()->activate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The banner's holder too, between those and the window's own: its
    // request is posted only as the ones above are done, so it is sent here.
    centralWidget()->updateGeometry();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    layout()->activate();
    if (compact) {
        // The splitter's size hint leaves out its handle: without it the odds
        // come out that much short of their rows, with a scroll bar for it.
        FitScreen(
            QRect(geometry().topLeft(), QSize(minimumSizeHint().width(),
                                              sizeHint().height() + FTopSplitter->handleWidth())),
            false);
    } else if (FFullGeometry.isValid()) {
        FTopSplitter->restoreState(FTopState);
        FitScreen(FFullGeometry, false);
    } else {
        FitScreen(QRect(), true);
    }
}

QMargins TFormTable::Frame(bool fresh) const
{
    // The frame the window manager adds, once it is known. Before the first
    // show a first start keeps a title bar's worth free for it; a geometry
    // saved with its frame is taken as it was, and placed again once shown.
    if (!isVisible())
        return {0, fresh ? style()->pixelMetric(QStyle::PM_TitleBarHeight) : 0, 0, 0};
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void TFormTable::FitScreen(const QRect& wanted, bool fresh)
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry() - Frame(fresh);
    // A screen too small for the full layout (a small one at a large scale)
    // starts with the compact one, which fits.
    if (fresh && !FCompact &&
        (minimumSizeHint().width() > room.width() || minimumSizeHint().height() > room.height())) {
        SetCompact(true);
        return;
    }
    // What the contents ask for, on a screen that has the room; a first start
    // on a large screen opens large, on a small one as large as it can.
    // The compact layout is as narrow as it can be and as high as its list.
    QSize size = !fresh ? wanted.size()
                 : FCompact
                     ? QSize(minimumSizeHint().width(), sizeHint().height())
                     : sizeHint().expandedTo(QSize(room.width() * 3 / 4, room.height() * 7 / 8));
    // A size saved on a larger screen, or at another scale, still fits this one.
    size = size.boundedTo(room.size()).expandedTo(minimumSizeHint().boundedTo(room.size()));
    QRect placed(fresh ? room.topLeft() + QPoint((room.width() - size.width()) / 2,
                                                 (room.height() - size.height()) / 2)
                       : wanted.topLeft(),
                 size);
    // Within the screen, however it was left.
    placed.moveLeft(std::clamp(placed.left(), room.left(), room.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), room.top(), room.bottom() + 1 - placed.height()));
    setGeometry(placed);
}

void TFormTable::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Placed before its frame and its laid-out size were known: placed again,
    // frame and all, inside the screen once the first layout is done.
    if (!FShownOnce) {
        FShownOnce = true;
        QTimer::singleShot(0, this, [this] { FitScreen(geometry(), FFresh); });
    }
}

void TFormTable::NewShoe()
{
    TNewShoeDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted) {
        SetBurnMode(false);
        FSession->NewShoe(dialog.Setup(), dialog.RulesText());
    }
}

void TFormTable::OpenPastShoes()
{
    TJournal* journal = FSession->Journal();
    if (!journal || !journal->IsOpen()) {
        SetStatusText(tr("No journal is open"));
        return;
    }
    TPastShoesDialog dialog(*journal, FSession->Tally(), this);
    dialog.exec();
}

void TFormTable::OpenStudy()
{
    if (!FStudy) {
        FStudy = new TStudyWindow(FSession->Tally(), this);
        TStudyParameters parameters;
        const TShoe& shoe = FSession->Shoe();
        if (shoe.Setup().Decks > 0)
            parameters.Decks = shoe.Setup().Decks;
        parameters.Cut = shoe.Setup().CutCard;
        FStudy->SetParameters(parameters);
    }
    FStudy->show();
    FStudy->raise();
    FStudy->activateWindow();
}

void TFormTable::ConnectSession()
{
    FSessionChanged =
        connect(FSession, &TTableSession::ShoeChanged, this, &TFormTable::ShoeChanged);
    FSessionRefused = connect(FSession, &TTableSession::Refused, this, &TFormTable::Refused);
}

void TFormTable::SetSession(TTableSession& session)
{
    if (&session == FSession)
        return;
    disconnect(FSessionChanged);
    disconnect(FSessionRefused);
    FSession = &session;
    ConnectSession();
    // What was under way belongs to the table left behind.
    SetPendingRank(0);
    SetBurnMode(false);
    FUndoneText.clear();
    FStats->SetSession(session);
    FAlerts->SetFront(session);
    if (FTableTabs && FTables) {
        const QSignalBlocker quiet(FTableTabs);
        FTableTabs->setCurrentIndex(FTables->IndexOf(&session));
    }
    ShoeChanged();
}

void TFormTable::SetTables(TTableSet& tables)
{
    FTables = &tables;
    FTableTabs = new TTableTabs(tables, this);
    FTableTabs->setVisible(tables.Count() > 1);
    FCentralLayout->insertWidget(0, FTableTabs);
    connect(FTableTabs, &QTabBar::currentChanged, this, &TFormTable::ShowTable);
    connect(&tables, &TTableSet::TableOpened, this, &TFormTable::TableOpened);
    FTableMenu->menuAction()->setVisible(true);
    for (int k = 0; k < tables.Count(); ++k)
        TableOpened(k);
    const int front = tables.IndexOf(FSession);
    if (front >= 0) {
        const QSignalBlocker quiet(FTableTabs);
        FTableTabs->setCurrentIndex(front);
    }
    UpdateTitle();
}

void TFormTable::TableOpened(int index)
{
    FAlerts->Follow(FTables->At(index));
    if (index < static_cast<int>(FTableKeys.size()))
        FTableKeys[static_cast<size_t>(index)]->setVisible(true);
    FTableTabs->setVisible(FTables->Count() > 1);
    RetranslateTableMenu();
}

void TFormTable::RetranslateTableMenu()
{
    FTableMenu->setTitle(tr("&Table"));
    FOpenTable->setText(tr("&Open a table…"));
    for (size_t k = 0; k < FTableKeys.size(); ++k)
        FTableKeys[k]->setText(FTables && static_cast<int>(k) < FTables->Count()
                                   ? FTables->At(static_cast<int>(k)).Table().Name
                                   : QString());
}

void TFormTable::ShowTable(int index)
{
    if (FTables && index >= 0 && index < FTables->Count())
        SetSession(FTables->At(index));
}

void TFormTable::OpenTable()
{
    if (!FTables)
        return;
    bool ok = false;
    const QString name = QInputDialog::getText(this, tr("Open a table"),
                                               tr("Table name (a new name opens a new table):"),
                                               QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return;
    QString why;
    TTableSession* session = FTables->Open(name, &why);
    if (!session) {
        Refused(why);
        return;
    }
    SetSession(*session);
}

void TFormTable::ShoeChanged()
{
    const TShoe& shoe = FSession->Shoe();
    FCoupPanel->Show(shoe, FSession->CurrentOdds());
    FNextOdds->SetRules(shoe.Rules());
    FNextOdds->SetOdds(FSession->NextOdds());
    FNextNote->setText(shoe.Ended() ? tr("The shoe is over: no coup follows") : QString());
    FNextNote->setVisible(shoe.Ended());
    FNextNote->setAccessibleName(FNextNote->text());
    FCardPad->SetLeft(shoe.Left().ByRank);
    const bool faceDownOpen = !shoe.Steps().empty() && shoe.Steps().back().Burned;
    FCardPad->SetFaceDown(faceDownOpen ? shoe.Steps().back().FaceDown : -1);
    FUndo->setEnabled(shoe.CanUndo());
    FRedo->setEnabled(shoe.CanRedo());
    FCardPad->SetSuitsShown(shoe.TracksSuits());
    if (!shoe.TracksSuits() && FPendingRank != 0)
        SetPendingRank(0);
    FCardPad->UndoButton()->setEnabled(shoe.CanUndo());
    FCardPad->RedoButton()->setEnabled(shoe.CanRedo());
    if (!BurnMode())
        ShowStatus();
    ShowShoeInTabs();
    UpdateTitle();
}

void TFormTable::ShowStatus()
{
    const TShoe& shoe = FSession->Shoe();
    QString status = FUndoneText;
    if (status.isEmpty() && !shoe.Steps().empty()) {
        const TDealtCard& last = shoe.Steps().back();
        const QString card = CardTitle(last.Rank, last.Suit);
        status = last.Burned ? tr("Burned %1, %2 face down").arg(card).arg(last.FaceDown)
                             : tr("%1 to %2").arg(card, SlotTitle(last.Slot));
    }
    if (shoe.Ended())
        status += (status.isEmpty() ? QString() : QStringLiteral("  ")) +
                  tr("The shoe is over: Ctrl+N starts a new one");
    if (!FSession->Halted().isEmpty())
        status = FSession->Halted();
    SetStatusText(status);
}

void TFormTable::ShowShoeInTabs()
{
    const TShoe& shoe = FSession->Shoe();
    const TCoupOdds& next = FSession->NextOdds();
    // Each panel draws again for every card it is shown: hidden, it is brought
    // up to date when it is shown.
    FStale = {FShoePanel, FRoads, FEdge};
    for (QWidget* panel : {static_cast<QWidget*>(FShoePanel), static_cast<QWidget*>(FRoads),
                           static_cast<QWidget*>(FEdge)})
        if (panel->isVisible())
            ShowPanel(panel);

    const TOutlookView view = OutlookView(shoe);
    FOutlook->SetShoe(shoe.Setup().Counts, view.Seen, view.FaceDown, shoe.Setup().CutCard,
                      shoe.Rules(), view.BurnSeen, view.SeenSuits);
    FCount->SetShoe(shoe, next, FSession->ShoeId());
}

TShoePanel* TFormTable::ShoePanel()
{
    ShowPanel(FShoePanel);
    return FShoePanel;
}

TRoadsPanel* TFormTable::RoadsPanel()
{
    ShowPanel(FRoads);
    return FRoads;
}

TEdgeChart* TFormTable::EdgeChart()
{
    ShowPanel(FEdge);
    return FEdge;
}

void TFormTable::ShowPanel(QWidget* panel)
{
    const auto stale = std::ranges::find(FStale, panel);
    if (stale == FStale.end())
        return;
    FStale.erase(stale);
    const TShoe& shoe = FSession->Shoe();
    if (panel == FShoePanel)
        FShoePanel->Show(shoe);
    else if (panel == FRoads)
        ShowRoadsOf(shoe, FSession->NextOdds(), *FRoads);
    else if (panel == FEdge)
        ShowEdgeOf(shoe, FSession->NextOdds(), FSession->ShoeId(), *FEdge);
}

void TFormTable::SetStatusText(const QString& text)
{
    FStatusText = text;
    ElideStatus();
}

void TFormTable::ElideStatus()
{
    // Cut to the room beside the status bar's switches, with "…" to say so:
    // the compact layout's narrow window would otherwise cut it mid-word.
    // The whole message is the tooltip and what a screen reader reads.
    const QString shown = FStatus->fontMetrics().elidedText(FStatusText, Qt::ElideRight,
                                                            FStatus->contentsRect().width());
    FStatus->setText(FStatus->width() > 0 ? shown : FStatusText);
    FStatus->setToolTip(FStatus->text() == FStatusText ? QString() : FStatusText);
    FStatus->setAccessibleDescription(FStatusText);
}

bool TFormTable::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FStatus && event->type() == QEvent::Resize)
        ElideStatus();
    if (event->type() == QEvent::Show && watched->isWidgetType())
        ShowPanel(static_cast<QWidget*>(watched));
    return QMainWindow::eventFilter(watched, event);
}

void TFormTable::Refused(const QString& reason)
{
    QApplication::beep();
    emit Beeped();
    SetStatusText(reason);
}

QString TFormTable::StatusText() const
{
    return FStatusText;
}

QString TFormTable::NextCoupNote() const
{
    // isHidden, not isVisible: the note follows the shoe even while the window is not shown.
    return FNextNote->isHidden() ? QString() : FNextNote->text();
}

void TFormTable::UpdateTitle()
{
    // With several tables the title leads with the one in front.
    const QString table = FTables && FTables->Count() > 1
                              ? FSession->Table().Name + QStringLiteral(" — ")
                              : QString();
    const TShoe& shoe = FSession->Shoe();
    // A halted session shows a shoe that no journal row stands for: it has no number.
    if (FSession->ShoeId() == 0 && !FSession->Halted().isEmpty()) {
        setWindowTitle(table + tr("Korvalo Table: no shoe being dealt"));
        return;
    }
    // Once the shoe is over no coup is next: the title says how many were dealt.
    if (shoe.Ended()) {
        setWindowTitle(table + tr("Korvalo Table: shoe %1, %2, over after %3 coups")
                                   .arg(FSession->ShoeId())
                                   .arg(RuleSetName(shoe.Rules()))
                                   .arg(shoe.CompleteCoups()));
        return;
    }
    setWindowTitle(table +
                   tr("Korvalo Table: shoe %1, %2, coup %3")
                       .arg(FSession->ShoeId())
                       .arg(RuleSetName(shoe.Rules()))
                       .arg(static_cast<int>(shoe.Coups().size()) + (shoe.CurrentCoup() ? 0 : 1)));
}

void TFormTable::OnTopClicked()
{
    // New flags replace the native window and hide it; it comes back where it was.
    const QPoint where = pos();
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, FOnTop->isChecked());
    move(where);
    if (visible) {
        show();
        activateWindow();
    }
}

void TFormTable::OpacityChanged(int value)
{
    setWindowOpacity(value / 255.0);
}

void TFormTable::ChooseLanguage(const QString& code)
{
    SetChosenLanguage(code);
    InstallLanguage(code);
}

void TFormTable::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        RetranslateUi();
        ShoeChanged();
        // Names in the window's language everywhere, hidden or shown.
        while (!FStale.empty())
            ShowPanel(FStale.front());
    }
    QMainWindow::changeEvent(event);
}

void TFormTable::closeEvent(QCloseEvent* event)
{
    QSettings settings;
    settings.setValue(QStringLiteral("window/geometry"), saveGeometry());
    settings.setValue(QStringLiteral("window/split"), FMainSplitter->saveState());
    // The full layout's splitter as it was left, even from the compact layout.
    settings.setValue(QStringLiteral("window/topSplit"),
                      FCompact && !FTopState.isEmpty() ? FTopState : FTopSplitter->saveState());
    settings.setValue(QStringLiteral("window/compact"), FCompact);
    QMainWindow::closeEvent(event);
}

void TFormTable::RetranslateUi()
{
    FNextBox->setTitle(tr("Next coup"));
    FNextBox->setAccessibleName(tr("Next coup"));
    FCoupPanel->setAccessibleName(tr("Current coup"));
    FCardPad->setAccessibleName(tr("Card pad"));
    FPanels->setTabText(FPanels->indexOf(FShoePanel), tr("Shoe"));
    FPanels->setAccessibleName(tr("Panels"));
    FShoePanel->setAccessibleName(tr("Shoe"));
    FStatus->setAccessibleName(tr("Status"));
    FOnTop->setText(tr("On top"));
    FOnTop->setAccessibleName(tr("Stay on top"));
    FOnTop->setToolTip(tr("Ctrl+T"));
    FOpacityLabel->setText(tr("Opacity"));
    FOpacity->setAccessibleName(tr("Opacity"));

    FShoeMenu->setTitle(tr("&Shoe"));
    FNewShoe->setText(tr("&New shoe…"));
    FPastShoes->setText(tr("&Past shoes and export…"));
    FQuit->setText(tr("&Quit"));
    FEditMenu->setTitle(tr("&Edit"));
    FUndo->setText(tr("&Undo card"));
    FRedo->setText(tr("&Redo card"));
    FBurn->setText(tr("&Burn mode"));
    FMoreFaceDown->setText(tr("One more card face down"));
    FFewerFaceDown->setText(tr("One card fewer face down"));
    FViewMenu->setTitle(tr("&View"));
    FCompactAction->setText(tr("&Compact layout"));
    FOnTopAction->setText(tr("Stay on &top"));
    FBeadLetters->setText(tr("&Letters in the beads"));
    FStudyMenu->setTitle(tr("St&udy"));
    RetranslateTableMenu();
    FStudyAction->setText(tr("Whole-shoe &study…"));
    FAlerts->RetranslateUi();
    const std::pair<QWidget*, QString> tabs[] = {
        {FRoads, tr("Roads")}, {FEdge, tr("Edge through the shoe")}, {FOutlook, tr("Outlook")}};
    for (const auto& [panel, title] : tabs) {
        FPanels->setTabText(FPanels->indexOf(panel), title);
        panel->setAccessibleName(title);
    }
    FPanels->setTabText(FPanels->indexOf(FCount), tr("Count"));
    FCount->setAccessibleName(tr("Count"));
    FLanguageMenu->setTitle(tr("&Language"));
    FSystemLanguage->setText(tr("System language"));
    // Each language by its own name, as language menus do.
    FTraditional->setText(QStringLiteral("繁體中文"));
    FSimplified->setText(QStringLiteral("简体中文"));
    FEnglish->setText(QStringLiteral("English"));
    UpdateTitle();
}
