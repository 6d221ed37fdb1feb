// The Count tab in the window, driven by the window's own keys: the burn's
// turned-up card counted and its face-down cards not, the true count over
// every card unseen, undo putting the numbers back, a new shoe starting the
// trainer's score again, and digits typed into the trainer's answer box
// taken there, not dealt.
#include "FrmTable.h"
#include "SharedTables.h"

#include "CountPanel.h"
#include "Journal.h"
#include "TableLanguage.h"
#include "TableSession.h"
#include "TableText.h"

#include <QLineEdit>
#include <QSettings>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

class TCountWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("KorvaloTest"));
        QCoreApplication::setApplicationName(QStringLiteral("korvalo-table-count-test"));
        QVERIFY(FDir.isValid());
        qputenv("XDG_CONFIG_HOME", FDir.filePath(QStringLiteral("config")).toUtf8());
        InstallLanguage(QStringLiteral("en"));
    }

    void init()
    {
        QSettings().clear();
        FJournal = std::make_unique<TJournal>(FDir.filePath(QStringLiteral("count.sqlite")));
        QVERIFY(FJournal->Open().Usable());
        FSession = std::make_unique<TTableSession>(Compiled(), FJournal.get());
        FSession->Resume();
        FSession->NewShoe(TShoeSetup{}, QStringLiteral("all"));
        FWindow = std::make_unique<TFormTable>(*FSession);
        FWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
        FPanel = FWindow->CountPanel();
        QVERIFY(FPanel);
        FWindow->Panels()->setCurrentWidget(FPanel);
        QCOMPARE(FWindow->Panels()->tabText(FWindow->Panels()->currentIndex()),
                 QStringLiteral("Count"));
        QVERIFY(FPanel->AddPreset(QStringLiteral("dragon7-l2-true")));
        QVERIFY(FPanel->AddPreset(QStringLiteral("dragon7-l2-running")));
    }

    void cleanup()
    {
        FWindow.reset();
        FSession.reset();
        FJournal.reset();
    }

    // By hand, dragon7-l2-true: 4 to 7 count -1, 8 and 9 +2; the running
    // preset adds one for each ace and starts 8 decks at -32.
    void KeysMoveTheCountsAsWorkedByHand()
    {
        struct TStep
        {
            Qt::Key Key;
            QString Running; // dragon7-l2-true
            QString True;    // its running × 52 ÷ unseen
            QString Ace;     // dragon7-l2-running
        };
        const std::vector<TStep> steps = {
            // B, then 8: the burn's 8 turned up, eight cards face down: 2 over 415.
            {Qt::Key_B, QStringLiteral("0"), QStringLiteral("0.00"), QStringLiteral("-32")},
            {Qt::Key_8, QStringLiteral("2"), QStringLiteral("0.25"), QStringLiteral("-30")},
            // Fewer face down: the count never saw them, and they stay unseen.
            {Qt::Key_Minus, QStringLiteral("2"), QStringLiteral("0.25"), QStringLiteral("-30")},
            {Qt::Key_9, QStringLiteral("4"), QStringLiteral("0.50"), QStringLiteral("-28")},
            {Qt::Key_A, QStringLiteral("4"), QStringLiteral("0.50"), QStringLiteral("-27")},
            {Qt::Key_8, QStringLiteral("6"), QStringLiteral("0.76"), QStringLiteral("-25")},
            {Qt::Key_9, QStringLiteral("8"), QStringLiteral("1.01"), QStringLiteral("-23")},
        };
        // 2 × 52 ÷ 415 = 0.2506, 4 × 52 ÷ 414 = 0.5024, 6 × 52 ÷ 412 = 0.7573, 8 × 52 ÷ 411
        // = 1.0122.
        std::vector<std::pair<QString, QString>> before;
        for (const TStep& step : steps) {
            before.emplace_back(FPanel->CellText(0, TCountPanel::ColRunning),
                                FPanel->CellText(1, TCountPanel::ColRunning));
            QTest::keyClick(FWindow.get(), step.Key);
            QCOMPARE(FPanel->Table()->item(0, TCountPanel::ColRunning)->text(), step.Running);
            QCOMPARE(FPanel->Table()->item(0, TCountPanel::ColTrue)->text(), step.True);
            QCOMPARE(FPanel->Table()->item(1, TCountPanel::ColRunning)->text(), step.Ace);
        }
        QCOMPARE(FPanel->StandingAt(0).Unseen, 416 - 5);
        QCOMPARE(FSession->Shoe().CardsOut(), 5 + 7); // seven face down, after the minus
        // The exact EV beside the count is the window's own next-coup EV of Dragon 7.
        const std::vector<TBet>& bets = FSession->Shoe().Rules().Bets;
        const auto dragon =
            std::ranges::find_if(bets, [](const TBet& bet) { return bet.Def->Id == "dragon7"; });
        QVERIFY(dragon != bets.end());
        const TBetOdds& odds =
            FSession->NextOdds().Bets[static_cast<size_t>(dragon - bets.begin())];
        QVERIFY(odds.Known);
        QCOMPARE(FPanel->CellText(0, TCountPanel::ColEv), EvText(odds.Ev));
        QCOMPARE(FPanel->CellText(0, TCountPanel::ColEvSays),
                 odds.Ev > 0 ? QStringLiteral("bet") : QStringLiteral("no bet"));
        // Undo card by card: each number as it stood before the card.
        for (size_t k = steps.size(); k-- > 3;) {
            QTest::keyClick(FWindow.get(), Qt::Key_Backspace);
            QCOMPARE(FPanel->CellText(0, TCountPanel::ColRunning), before[k].first);
            QCOMPARE(FPanel->CellText(1, TCountPanel::ColRunning), before[k].second);
        }
        QTest::keyClick(FWindow.get(), Qt::Key_Backspace); // the burn
        QCOMPARE(FPanel->CellText(0, TCountPanel::ColRunning), QStringLiteral("0"));
        QCOMPARE(FPanel->StandingAt(0).Unseen, 416);
    }

    // The question takes the keyboard; digits, minus and backspace typed then
    // stay in the answer box, and Escape gives the keys back to the cards.
    void AnswerBoxTakesItsKeys()
    {
        FPanel->SetTrainerSeed(3);
        FPanel->SetTrainerChance(1);
        FPanel->SetTrainer(true); // the question before coup 1 is put
        QCOMPARE(FPanel->QuestionCoup(), 1);
        QLineEdit* box = FPanel->AnswerBox();
        QVERIFY(box->isEnabled() && box->isVisible());
        QVERIFY(box->hasFocus());
        QTest::keyClicks(box, QStringLiteral("-37"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_4);
        QCOMPARE(box->text(), QStringLiteral("-4"));
        QCOMPARE(FSession->Shoe().CardsOut(), 0);
        // Skipped for now: the keys deal, and dealing past the question lets it go.
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(!box->hasFocus());
        QTest::keyClick(FWindow.get(), Qt::Key_9);
        QCOMPARE(FSession->Shoe().CardsOut(), 1);
        QCOMPARE(FPanel->QuestionCoup(), 0);
        // Undone, the question stands again, unanswered, and has the keyboard.
        QTest::keyClick(FWindow.get(), Qt::Key_Backspace);
        QCOMPARE(FSession->Shoe().CardsOut(), 0);
        QCOMPARE(FPanel->QuestionCoup(), 1);
        QVERIFY(box->hasFocus());
        QTest::keyClicks(box, QStringLiteral("-4"));
        QTest::keyClick(box, Qt::Key_Return);
        // Nothing seen yet: the running count was 0, four off.
        QCOMPARE(FPanel->Trainer().Score(), (TTrainerScore{1, 0, 4}));
        QCOMPARE(FPanel->QuestionCoup(), 0);
        // Answered, the keys deal again.
        QVERIFY(!box->hasFocus());
        QTest::keyClick(FWindow.get(), Qt::Key_9);
        QCOMPARE(FSession->Shoe().CardsOut(), 1);
        // A new shoe, dealt while another tab is shown: its score starts at
        // zero, and its first question takes the keys once the Count tab is shown.
        FWindow->Panels()->setCurrentIndex(0);
        FSession->NewShoe(TShoeSetup{}, QStringLiteral("all"));
        QCOMPARE(FPanel->Trainer().Score().Asked, 0);
        QCOMPARE(FPanel->QuestionCoup(), 1);
        QVERIFY(!box->hasFocus());
        FWindow->Panels()->setCurrentWidget(FPanel);
        QVERIFY(box->hasFocus());
    }

private:
    QTemporaryDir FDir;
    std::unique_ptr<TJournal> FJournal;
    std::unique_ptr<TTableSession> FSession;
    std::unique_ptr<TFormTable> FWindow;
    TCountPanel* FPanel = nullptr;
};

QTEST_MAIN(TCountWindowTest)
#include "CountWindowTest.moc"
