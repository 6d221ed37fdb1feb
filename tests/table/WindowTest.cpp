// korvalo-table's window driven by its keys, headless: cards land in their
// slots, the odds shown are those of a shoe dealt the same cards on its own,
// refusals beep into the status line, keys work wherever the focus is, panels
// plug in, and every control speaks to a screen reader.
#include "FrmTable.h"
#include "SharedTables.h"

#include "CardPad.h"
#include "CoupPanel.h"
#include "EdgeChart.h"
#include "Journal.h"
#include "NewShoeDialog.h"
#include "NumberLabel.h"
#include "OddsList.h"
#include "OutlookPanel.h"
#include "PastShoesDialog.h"
#include "RoadsPanel.h"
#include "ShoePanel.h"
#include "ShoeViews.h"
#include "StatsPanel.h"
#include "StudyWindow.h"
#include "TableLanguage.h"
#include "TableSession.h"
#include "TableText.h"

#include <QAbstractButton>
#include <QAbstractSeries>
#include <QAccessible>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QXYSeries>

#include <functional>
#include <map>
#include <memory>

namespace {

// The name a screen reader would speak for the object. It is empty both when Qt has no accessible
// interface for the object and when that interface has no name, so the tests' isEmpty checks catch
// the two alike.
QString Spoken(QObject* object)
{
    // The interface belongs to Qt's accessibility cache, so it is not deleted here.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

// Each test drives a window of its own through key and mouse events and compares what the window
// shows with the session, the journal or figures worked out apart from it. init and cleanup give
// each test a new journal object, session and window. The temporary folder, its window.sqlite, the
// saved settings and the installed language last for the whole run, so a test that changes one of
// these has to put it back or leave nothing that a later test depends on.
class TWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Alt and a letter opens one menu only, in every language.
    void MenuMnemonicsDoNotClash()
    {
        // The window from init stays open while the language changes, so the menu texts are read
        // again for each language.
        for (const char* language : {"en", "zh_TW", "zh_CN"}) {
            QVERIFY(InstallLanguage(QString::fromLatin1(language)));
            QStringList keys;
            for (QAction* menu : FWindow->menuBar()->actions()) {
                const QString text = menu->text();
                // The character after the ampersand is the letter that Alt opens: "&View" gives V.
                // An ampersand at the very end names no letter, hence the check against the size
                // as well.
                const qsizetype amp = text.indexOf(u'&');
                QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
                // Alt with a letter does not tell capitals from small letters, so "&v" and "&V"
                // have to count as the same key.
                const QString key = text.mid(amp + 1, 1).toUpper();
                QVERIFY2(!keys.contains(key),
                         qPrintable(QStringLiteral("%1: %2 twice in %3")
                                        .arg(QString::fromLatin1(language), key, text)));
                keys << key;
            }
            QVERIFY(keys.size() >= 5);
        }
        // The language outlives the window that cleanup destroys, and initTestCase sets it just
        // once; later tests compare English text.
        QVERIFY(InstallLanguage(QStringLiteral("en")));
    }

    // Each EV is drawn whole, however much the rules' bets can pay: Panda 8
    // late in a shoe stood at +2106.0606 % and lost its sign.
    void EvColumnsHoldTheLargestEvTheRulesCanShow()
    {
        // The list stands alone, with no window or shoe, since the room its labels have depends on
        // the rules it is given.
        TOddsList list;
        list.SetRules(*PresetRuleSet("all"));
        // Tiger Pair's same-rank pairs pay 100 to one.
        for (int row = 0; row < list.RowCount(); ++row) {
            QVERIFY(list.EvLabel(row)->Fits(QStringLiteral("+2106.0606 %")));
            // EvText takes a ratio to the stake and writes it as a percentage, so 100 stands for
            // ten thousand percent, wider than the text above. The losing end, -1, is minus one
            // hundred percent.
            QVERIFY(list.EvLabel(row)->Fits(EvText(100)));
            QVERIFY(list.EvLabel(row)->Fits(EvText(-1)));
            QVERIFY(list.WinLabel(row)->Fits(PercentText(1)));
        }
        // A table's own rule file may pay up to the most a line may pay.
        QString error;
        // A win of 1000000 to one makes the widest figure, one hundred million percent. The text
        // is parsed as a table's own rule file would be, and error holds the reason if it is
        // refused.
        const std::optional<TRuleSet> file = RulesOfText(
            QStringLiteral(R"({"bets": [{"id": "tie", "pays": {"win": 1000000}}]})"), &error);
        QVERIFY2(file.has_value(), qPrintable(error));
        // The same list is given rules for a second time, so its labels have to be sized again
        // from the new pays and not keep the room made for the first set.
        list.SetRules(*file);
        QVERIFY(list.EvLabel(0)->Fits(EvText(1000000)));
    }

    // Runs once before the tests, wherever it is declared. The organisation and application names
    // decide which settings QSettings opens, and XDG_CONFIG_HOME moves them into the temporary
    // folder, away from the user's own. Both have to be set before a window or dialog reads a
    // setting.
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("KorvaloTest"));
        QCoreApplication::setApplicationName(QStringLiteral("korvalo-table-test"));
        QVERIFY(FDir.isValid());
        qputenv("XDG_CONFIG_HOME", FDir.filePath(QStringLiteral("config")).toUtf8());
        InstallLanguage(QStringLiteral("en"));
    }

    // Runs before each test. The order follows the dependencies: an open journal, a session that
    // writes to it, then a window on that session.
    void init()
    {
        // The file name is the same for each test, so from the second test on the journal already
        // holds the shoes of the tests before.
        FJournal = std::make_unique<TJournal>(FDir.filePath(QStringLiteral("window.sqlite")));
        QVERIFY(FJournal->Open().Usable());
        FSession = std::make_unique<TTableSession>(Compiled(), FJournal.get());
        FSession->Resume();
        // Whatever Resume found in the file, the test starts from this shoe: the default setup,
        // eight decks or 416 cards, under the rule set "all", with no card dealt. Tests that need
        // another shoe call NewShoe again.
        FSession->NewShoe(TShoeSetup{}, QStringLiteral("all"));
        FWindow = std::make_unique<TFormTable>(*FSession);
        FWindow->show();
        // Several tests ask whether panels are visible or count paint events, which mean nothing
        // until the window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
    }

    // Runs after each test, a failed one too. The window holds a reference to the session and the
    // session a pointer to the journal, so they go in the reverse of the order in which init made
    // them.
    void cleanup()
    {
        FWindow.reset();
        FSession.reset();
        FJournal.reset();
    }

    // A panel behind another tab, or in the compact layout, is not drawn for
    // each card; shown, it holds the shoe as it stands, every tab, whichever
    // way it is shown again.
    void HiddenPanelsCatchUpWhenShown()
    {
        const TRoadId allRoads[] = {TRoadId::BeadPlate, TRoadId::BigRoad, TRoadId::BigEyeBoy,
                                    TRoadId::SmallRoad, TRoadId::CockroachPig};
        auto* shoePanel = FWindow->findChild<TShoePanel*>();
        auto* roads = FWindow->findChild<TRoadsPanel*>();
        auto* stats = FWindow->findChild<TStatsPanel*>();
        QVERIFY(shoePanel && roads && stats);
        // Compares the three panels with the session's shoe as it stands at the call; how says
        // which stage failed. The test macros return from the lambda, not from the test around it,
        // so the lines after a failed call still run while the failure is recorded.
        const auto check = [&](const QString& how) {
            const TShoe& shoe = FSession->Shoe();
            // The space after the number matters: with one card out, "Cards out: 1 " does not
            // match a label that says "Cards out: 10 ".
            QVERIFY2(shoePanel->findChild<QLabel*>(QStringLiteral("Dealt"))
                         ->text()
                         .startsWith(QStringLiteral("Cards out: %1 ").arg(shoe.CardsOut())),
                     qPrintable(how));
            QCOMPARE(shoePanel->CoupList()->count(), shoe.CompleteCoups());
            // Worked out afresh from the shoe's coups, so a road that missed a coup while hidden
            // has fewer marks than this one. The loop below compares the number of marks, not what
            // each mark shows.
            const TRoads expected = RoadsOf(RoadCoups(shoe));
            for (const TRoadId id : allRoads)
                QVERIFY2(roads->Roads().Road(id).Marks.size() == expected.Road(id).Marks.size(),
                         qPrintable(how));
            // The label itself, as a screen reader reads it.
            const QString coups = QStringLiteral("%1 in this shoe: %2")
                                      .arg(stats->NameLabel(TStatsLine::Coups)->text())
                                      .arg(shoe.CompleteCoups());
            const QList<QLabel*> labels = stats->findChildren<QLabel*>();
            // One label has to carry both the figure as its text and the whole sentence as its
            // accessible name; a label whose text was renewed but whose spoken name was not is no
            // match.
            QVERIFY2(std::ranges::any_of(labels,
                                         [&](const QLabel* label) {
                                             return label->accessibleName() == coups &&
                                                    label->text() ==
                                                        QString::number(shoe.CompleteCoups());
                                         }),
                     qPrintable(how + QStringLiteral(": ") + coups));
        };
        // Ten cards that make exactly two coups. 3 2 9 K leaves Player and Banker at 2 each;
        // Player draws 4 for 6 and Banker draws 8 for 0. Then 1 7 5 Q gives Player 6 and Banker 7,
        // and both stand. Each run of the keys therefore adds ten cards and two coups, and no coup
        // is left open.
        const Qt::Key keys[] = {Qt::Key_3, Qt::Key_2, Qt::Key_9, Qt::Key_K, Qt::Key_4,
                                Qt::Key_8, Qt::Key_1, Qt::Key_7, Qt::Key_5, Qt::Key_Q};
        QTabWidget* tabs = FWindow->Panels();
        // Each panel has its turn as the first one shown after a deal, so none can depend on
        // another having been shown before it.
        for (QWidget* panel : {static_cast<QWidget*>(shoePanel), static_cast<QWidget*>(roads),
                               static_cast<QWidget*>(stats)}) {
            // With the outlook in front, the three panels under test are all hidden while the
            // cards are dealt.
            tabs->setCurrentWidget(FWindow->OutlookPanel());
            for (const Qt::Key key : keys)
                QTest::keyClick(FWindow.get(), key);
            tabs->setCurrentWidget(panel);
            QCoreApplication::processEvents();
            QVERIFY(panel->isVisible());
            // The tab shown is drawn as the shoe stands; the others catch up as they are shown.
            for (QWidget* other : {static_cast<QWidget*>(shoePanel), static_cast<QWidget*>(roads),
                                   static_cast<QWidget*>(stats)})
                tabs->setCurrentWidget(other);
            check(QStringLiteral("after the tabs"));
        }
        // Out of the compact layout, the tab in front is shown as the shoe stands.
        tabs->setCurrentWidget(roads);
        // The compact layout hides the whole tab widget while the roads stay its current tab.
        // Coming back raises no change of tab, so the panel has to catch up from being shown
        // again.
        FWindow->SetCompact(true);
        for (const Qt::Key key : keys)
            QTest::keyClick(FWindow.get(), key);
        FWindow->SetCompact(false);
        QCoreApplication::processEvents();
        QVERIFY(roads->isVisible());
        // Compared before any tab is switched, since a switch could itself bring the roads up to
        // date and hide a failure.
        const TRoads expected = RoadsOf(RoadCoups(FSession->Shoe()));
        for (const TRoadId id : allRoads)
            QCOMPARE(roads->Roads().Road(id).Marks.size(), expected.Road(id).Marks.size());
        // The shoe and the statistics were behind the roads all this while; each is shown once, so
        // that check can ask all three for the shoe as it stands.
        tabs->setCurrentWidget(shoePanel);
        tabs->setCurrentWidget(stats);
        check(QStringLiteral("after the compact layout"));
    }

    void KeysDealCardsIntoTheirSlots()
    {
        // The spy counts one ShoeChanged for each card accepted, four for the four keys below.
        QSignalSpy changed(FSession.get(), &TTableSession::ShoeChanged);
        // Keys: 3 2 3 then the keypad's 3, and 4 for Banker's third card.
        QTest::keyClick(FWindow.get(), Qt::Key_3);
        QTest::keyClick(FWindow.get(), Qt::Key_2);
        QTest::keyClick(FWindow.get(), Qt::Key_3);
        // The keypad sends the same key code with a modifier added; it has to deal like the digit
        // in the main row.
        QTest::keyClick(FWindow.get(), Qt::Key_3, Qt::KeypadModifier);
        QCOMPARE(changed.count(), 4);
        TCoupPanel* coup = FWindow->CoupPanel();
        QCOMPARE(coup->SlotLabel(TSlot::Player1)->text(), QStringLiteral("3"));
        QCOMPARE(coup->SlotLabel(TSlot::Banker2)->text(), QStringLiteral("3"));
        // After four cards Player has 3 + 3 = 6 and stands, while Banker has 2 + 3 = 5 and draws.
        // The next card is thus Banker's third, and the status line says so before it is typed.
        QVERIFY(coup->StatusLabel()->text().contains(QStringLiteral("Banker 3")));
        QTest::keyClick(FWindow.get(), Qt::Key_4);
        QCOMPARE(coup->SlotLabel(TSlot::Banker3)->text(), QStringLiteral("4"));
        // The fifth card passed over Player's third slot, which stays empty although the coup is
        // complete.
        QCOMPARE(coup->SlotLabel(TSlot::Player3)->text(), QString());
        QCOMPARE(FSession->Shoe().CompleteCoups(), 1);
        QCOMPARE(FWindow->ShoePanel()->CoupList()->count(), 1);

        // The other names of the cards: A and 1, 0 and T, the faces.
        for (const Qt::Key key :
             {Qt::Key_A, Qt::Key_1, Qt::Key_0, Qt::Key_T, Qt::Key_J, Qt::Key_Q, Qt::Key_K})
            QTest::keyClick(FWindow.get(), key);
        // The whole shoe in the order dealt: the five cards above, then A and 1 both as rank 1,
        // and 0 and T both as rank 10. Jack, queen and king keep their own ranks although they
        // count zero like the ten.
        std::vector<int32_t> ranks;
        for (const TDealtCard& step : FSession->Shoe().Steps())
            ranks.push_back(step.Rank);
        QCOMPARE(ranks, (std::vector<int32_t>{3, 2, 3, 3, 4, 1, 1, 10, 10, kJack, kQueen, kKing}));
    }

    // A card within a coup repaints what it changed. The coup list on the Shoe
    // tab does not change until the coup ends, so its frame is not painted
    // again, as it was when every new line of text laid the tabs out afresh.
    void ACardRepaintsWhatItChanged()
    {
        // An event filter that counts paint events for each object it watches. It returns false,
        // so the events still reach the widgets and the painting goes on as usual.
        struct TPaints : QObject
        {
            std::map<QObject*, int> Count;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                // The comparison adds one for a paint and nothing for another event, but makes an
                // entry either way.
                Count[watched] += event->type() == QEvent::Paint;
                return false;
            }
        } paints;
        // A hidden list is never painted, so with another tab in front the zero counts below would
        // prove nothing.
        FWindow->Panels()->setCurrentWidget(FWindow->ShoePanel());
        QListWidget* list = FWindow->ShoePanel()->CoupList();
        list->installEventFilter(&paints);
        // A scrolling widget draws its frame on itself and its contents on its viewport, so both
        // are watched.
        list->viewport()->installEventFilter(&paints);
        const auto dealt = [this] {
            return FWindow->ShoePanel()->findChild<QLabel*>(QStringLiteral("Dealt"))->text();
        };
        QTest::keyClick(FWindow.get(), Qt::Key_3);
        QCoreApplication::processEvents();
        // The first card opens the coup and may repaint more than a later one does; its paints are
        // delivered and then dropped, and the counting starts within the coup.
        paints.Count.clear();
        for (const Qt::Key key : {Qt::Key_2, Qt::Key_3}) {
            const QString before = dealt();
            QTest::keyClick(FWindow.get(), key);
            QCoreApplication::processEvents();
            // The coup is still open and the count of cards did change, so the list went without
            // paint because it had no need of one and not because the card was missed.
            QVERIFY(FSession->Shoe().CurrentCoup());
            QVERIFY(dealt() != before);
        }
        // Looking up an object that the filter has not seen makes its entry with a count of zero.
        QCOMPARE(paints.Count[list], 0);
        QCOMPARE(paints.Count[list->viewport()], 0);
        // The coup's end adds its line, and the list's view is painted with it.
        QTest::keyClick(FWindow.get(), Qt::Key_3);
        // 3 2 3 3 leaves Player at 6 and Banker at 5; Banker draws this 4, which ends the coup and
        // adds the list's first line.
        QTest::keyClick(FWindow.get(), Qt::Key_4);
        QCoreApplication::processEvents();
        QCOMPARE(list->count(), 1);
        QVERIFY(paints.Count[list->viewport()] > 0);
        list->removeEventFilter(&paints);
        list->viewport()->removeEventFilter(&paints);
    }

    void OddsShownAreTheEnginesForTheSameCards()
    {
        // A second shoe with the same setup and rules, dealt the same cards with no session or
        // window. What the labels show is compared with the engine's figures for this shoe, not
        // with the session's own.
        TShoe alone(TShoeSetup{}, *PresetRuleSet("all"), Compiled());
        // 4 K 5 2 ends a coup, Player's 9 against Banker's 2; the two nines begin another. The
        // figures are thus compared after each card within a coup, after its end, and again in the
        // next.
        for (const char* card : {"4", "K", "5", "2", "9", "9"}) {
            // Qt's codes for the digit keys are the characters' own codes, so the digit can be
            // cast to its key.
            QTest::keyClick(FWindow.get(), card[0] == 'K' ? Qt::Key_K : Qt::Key(card[0]));
            QVERIFY(alone.Deal(RankOfName(card)).Accepted());
            const TCoupOdds next = NextCoupOdds(alone);
            const TCoupOdds current = CurrentCoupOdds(alone);
            TOddsList* nextList = FWindow->NextCoupOdds();
            TOddsList* currentList = FWindow->CoupPanel()->Odds();
            // One row for each bet, in the order of the rules, which is why i serves for the row,
            // the bet and its chance of winning alike.
            QCOMPARE(nextList->RowCount(), static_cast<int>(alone.Rules().Bets.size()));
            for (int i = 0; i < nextList->RowCount(); ++i) {
                const TBetDef& def = *alone.Rules().Bets[static_cast<size_t>(i)].Def;
                QCOMPARE(nextList->EvLabel(i)->Text(),
                         EvText(next.Bets[static_cast<size_t>(i)].Ev));
                QCOMPARE(nextList->WinLabel(i)->Text(),
                         PercentText(next.Win[static_cast<size_t>(i)]));
                QCOMPARE(currentList->EvLabel(i)->Text(),
                         EvText(current.Bets[static_cast<size_t>(i)].Ev));
                // Positive EVs carry a sign and a marker as well as their colour.
                const bool positive = next.Bets[static_cast<size_t>(i)].Ev > 0.00000005L;
                QCOMPARE(nextList->RowPositive(i), positive);
                QCOMPARE(nextList->NameLabel(i)->text().startsWith(QStringLiteral("▲")), positive);
                QCOMPARE(nextList->EvLabel(i)->Text().startsWith(u'+'), positive);
                QCOMPARE(nextList->EvLabel(i)->Positive(), positive);
                // The spoken name is built from the bet's own name, without the ▲ that the label
                // shows, and gives the figures that sit in other labels of the row.
                QCOMPARE(Spoken(nextList->NameLabel(i)),
                         QStringLiteral("%1, probability %2, EV %3")
                             .arg(BetName(def), PercentText(next.Win[static_cast<size_t>(i)]),
                                  EvText(next.Bets[static_cast<size_t>(i)].Ev)));
            }
        }
    }

    // Once a coup has begun its bets are placed: Player at 9 against Banker's
    // lone 2 returns far more than it costs, but no one can bet on it any
    // more, so the current coup's figures are greyed and never marked.
    void ChancesOfACoupUnderWayAreNeverMarked()
    {
        TShoe alone(TShoeSetup{}, *PresetRuleSet("all"), Compiled());
        TOddsList* current = FWindow->CoupPanel()->Odds();
        TOddsList* next = FWindow->NextCoupOdds();
        const QColor grey = current->palette().color(QPalette::Disabled, QPalette::WindowText);
        // If the two colours were the same, the colour checks below would pass whether or not a
        // label was greyed.
        QVERIFY(grey != current->palette().color(QPalette::Active, QPalette::WindowText));
        // Player 4, Banker 2, Player 5.
        for (const char* card : {"4", "2", "5"}) {
            QTest::keyClick(FWindow.get(), Qt::Key(card[0]));
            QVERIFY(alone.Deal(RankOfName(card)).Accepted());
        }
        QVERIFY(FSession->Shoe().CurrentCoup());
        const TCoupOdds odds = CurrentCoupOdds(alone);
        // Counts the bets whose EV, worked out apart from the window, would be shown with a plus.
        // At least one is needed: without it, finding no row marked would say nothing.
        int worth = 0;
        for (const TBetOdds& bet : odds.Bets)
            worth += EvText(bet.Ev).startsWith(u'+') ? 1 : 0;
        QVERIFY2(worth > 0, "a coup under way with a bet that would return more than it costs");
        QVERIFY(current->Informative());
        QVERIFY(!next->Informative());
        for (int row = 0; row < current->RowCount(); ++row) {
            const auto bet = static_cast<size_t>(row);
            // The figures are still shown in full; being under way takes away the marks and the
            // colour, not the numbers.
            QCOMPARE(current->EvLabel(row)->Text(), EvText(odds.Bets[bet].Ev));
            QVERIFY(!current->RowPositive(row));
            QVERIFY(!current->NameLabel(row)->text().contains(QStringLiteral("▲")));
            QVERIFY(!current->EvLabel(row)->Positive());
            for (QWidget* shown : std::initializer_list<QWidget*>{
                     current->NameLabel(row), current->WinLabel(row), current->EvLabel(row)})
                QCOMPARE(shown->palette().color(QPalette::WindowText), grey);
        }

        // The coup over, the list shows the next coup's chances: bets that can
        // be placed, marked as the next coup's list marks them.
        QTest::keyClick(FWindow.get(), Qt::Key_K);
        // K is Banker's second card, worth zero. Player's natural 9 against 2 ends the coup on its
        // fourth card.
        QVERIFY(!FSession->Shoe().CurrentCoup());
        QVERIFY(!current->Informative());
        for (int row = 0; row < current->RowCount(); ++row) {
            QCOMPARE(current->RowPositive(row), next->RowPositive(row));
            QCOMPARE(current->NameLabel(row)->text(), next->NameLabel(row)->text());
            QVERIFY(current->NameLabel(row)->palette().color(QPalette::WindowText) != grey);
        }
        // Back into a coup: greyed again.
        QTest::keyClick(FWindow.get(), Qt::Key_Backspace);
        // Taking the K back opens the same coup again, so greying has to follow the state of the
        // shoe and not just the dealing of a card.
        QVERIFY(current->Informative());
        for (int row = 0; row < current->RowCount(); ++row)
            QVERIFY(!current->RowPositive(row));
    }

    void FourDecimalsInPercent()
    {
        // EvText turns a ratio into a signed percentage rounded to four decimals: 0.0213449 is
        // 2.13449 %, shown as +2.1345 %. What rounds to zero gets ± in place of the sign it had,
        // and PercentText writes no sign.
        QCOMPARE(EvText(0.0213449L), QStringLiteral("+2.1345 %"));
        QCOMPARE(EvText(-0.0123511L), QStringLiteral("-1.2351 %"));
        QCOMPARE(EvText(-0.0000000001L), QStringLiteral("±0.0000 %"));
        QCOMPARE(PercentText(0.458597L), QStringLiteral("45.8597 %"));
    }

    void RefusedCardBeepsAndChangesNothing()
    {
        // No decks: the counts for each rank make the shoe, here one king and ten fives, eleven
        // cards. The counts are cleared first, so the other ranks have none.
        TShoeSetup setup;
        setup.Decks = 0;
        setup.Counts = TRankCounts{};
        setup.Counts[kKing] = 1;
        setup.Counts[5] = 10;
        setup.CutCard = 0;
        QVERIFY(FSession->NewShoe(setup, QStringLiteral("standard")));
        QTest::keyClick(FWindow.get(), Qt::Key_K);
        QCOMPARE(FSession->Shoe().Steps().size(), size_t{1});
        // Made after the first king was accepted, so the one signal counted belongs to the second.
        QSignalSpy refused(FSession.get(), &TTableSession::Refused);
        QTest::keyClick(FWindow.get(), Qt::Key_K);
        QCOMPARE(refused.count(), 1);
        QCOMPARE(FWindow->StatusText(), QStringLiteral("No K left"));
        QCOMPARE(FSession->Shoe().Steps().size(), size_t{1});
        // The refused king is not taken from the count, which stays at zero and does not go below
        // it.
        QCOMPARE(FSession->Shoe().Left()[kKing], 0);
    }

    void OverShoeBeepsAndShowsNoNextCoup()
    {
        // One deck, 43 cards behind the cut card: it comes out with the last
        // card of coup 2, and coup 3 is the last; 39 cards stay in the shoe.
        QVERIFY(FSession->NewShoe(TShoeSetup::FromDecks(1, 43), QStringLiteral("all")));
        QVERIFY(FWindow->NextCoupNote().isEmpty());
        // Twelve cards: 4 K 5 2 is coup 1, Player's 9 against 2. 3 2 3 3 4 is coup 2, in which
        // Banker draws to 9; that makes nine cards out, and 52 - 43 = 9 brings the cut card. 4 K 5
        // begins coup 3. No note appears while a coup can still be finished.
        for (const Qt::Key key :
             {Qt::Key_4, Qt::Key_K, Qt::Key_5, Qt::Key_2, Qt::Key_3, Qt::Key_2, Qt::Key_3,
              Qt::Key_3, Qt::Key_4, Qt::Key_4, Qt::Key_K, Qt::Key_5}) {
            QTest::keyClick(FWindow.get(), key);
            QVERIFY(FWindow->NextCoupNote().isEmpty());
        }
        QVERIFY(FSession->NextOdds().Known);
        // The thirteenth card gives Player another natural 9 and ends the last coup, which leaves
        // 52 - 13 = 39 cards.
        QTest::keyClick(FWindow.get(), Qt::Key_2);
        QVERIFY(FSession->Shoe().Ended());
        QCOMPARE(FSession->Shoe().CardsLeft(), 39);
        QCOMPARE(FWindow->NextCoupNote(), QStringLiteral("The shoe is over: no coup follows"));
        // No coup 4 is coming, so the title names none.
        QCOMPARE(FWindow->windowTitle(),
                 QStringLiteral("Korvalo Table: shoe %1, all, over after 3 coups")
                     .arg(FSession->ShoeId()));
        // The list keeps its rows when the shoe is over, with a dash for each EV and no mark, so
        // that old figures do not look like bets still on offer.
        TOddsList* next = FWindow->NextCoupOdds();
        QVERIFY(next->RowCount() > 0);
        for (int row = 0; row < next->RowCount(); ++row) {
            QVERIFY(!next->RowPositive(row));
            QVERIFY(!next->NameLabel(row)->text().contains(QStringLiteral("▲")));
            QCOMPARE(next->EvLabel(row)->Text(), QStringLiteral("–"));
        }

        // A stray key: refused with a beep, not dealt and not written.
        const size_t rows = FJournal->Cards(FSession->ShoeId()).size();
        // Beeped is the window's signal; the refusal is heard there once, while neither the shoe's
        // steps nor the journal's rows grow.
        QSignalSpy beeped(FWindow.get(), &TFormTable::Beeped);
        QTest::keyClick(FWindow.get(), Qt::Key_K);
        QCOMPARE(beeped.count(), 1);
        QCOMPARE(FWindow->StatusText(),
                 QStringLiteral("The shoe is over: Ctrl+N starts a new one"));
        QCOMPARE(FSession->Shoe().Steps().size(), size_t{13});
        QCOMPARE(FJournal->Cards(FSession->ShoeId()).size(), rows);

        // An undo opens the shoe again: its last coup has odds once more.
        QTest::keyClick(FWindow.get(), Qt::Key_Backspace);
        // Taking back the thirteenth card puts the shoe inside coup 3 again, so the note goes and
        // the odds of that coup are known.
        QVERIFY(FWindow->NextCoupNote().isEmpty());
        QVERIFY(FSession->CurrentOdds().Known);
    }

    void NewShoeWithoutCutCard()
    {
        {
            TNewShoeDialog dialog;
            QCheckBox* none = dialog.NoCutBox();
            QVERIFY(none);
            QVERIFY(!Spoken(none).isEmpty());
            // The dialog opens as it was last accepted, so the box is put into a known state
            // before it is tested.
            none->setChecked(false);
            dialog.CutBox()->setValue(20);
            QVERIFY(dialog.CutBox()->isEnabled());
            QCOMPARE(dialog.Setup().CutCard, 20);
            none->setChecked(true);
            QVERIFY(!dialog.CutBox()->isEnabled());
            // The setup carries kNoCutCard while the spin box keeps its 20 unused, so clearing the
            // tick brings the number back.
            QCOMPARE(dialog.Setup().CutCard, kNoCutCard);
            QVERIFY(CheckShoeSetup(dialog.Setup()).empty());
            // Accepting is what saves the choices. Each dialog goes out of scope before the next
            // is made, so the next can know them from the saved settings alone.
            dialog.accept();
        }
        {
            // Remembered like the rest of the dialog.
            TNewShoeDialog dialog;
            QVERIFY(dialog.NoCutBox()->isChecked());
            QVERIFY(!dialog.CutBox()->isEnabled());
            QCOMPARE(dialog.CutBox()->value(), 20);
            QCOMPARE(dialog.Setup().CutCard, kNoCutCard);
            // Also leaves a cut card in the settings that later dialogs read.
            dialog.NoCutBox()->setChecked(false);
            dialog.accept();
        }
        TNewShoeDialog dialog;
        QVERIFY(!dialog.NoCutBox()->isChecked());
        QCOMPARE(dialog.Setup().CutCard, 20);
    }

    void PastShoesSaysWhyAShoeCannotBeDealtAgain()
    {
        const int64_t id = FSession->ShoeId();
        QTest::keyClick(FWindow.get(), Qt::Key_4);
        QTest::keyClick(FWindow.get(), Qt::Key_K);
        {
            // A named connection of its own, so that Qt's default connection is left alone. The
            // query and the handle have to be gone before removeDatabase, which is why they live
            // in an inner block.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
            db.setDatabaseName(FJournal->Path());
            QVERIFY(db.open());
            QSqlQuery query(db);
            // No cut card can lie 100000 cards deep in a shoe of 416, so the setup read back is
            // refused while the card rows remain sound. The changed row stays in the file that
            // later tests open; init gives them a shoe of their own.
            QVERIFY(query.exec(
                QStringLiteral("UPDATE shoe SET cut_card = 100000 WHERE id = %1").arg(id)));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("damage"));
        TPastShoesDialog dialog(*FJournal, Compiled());
        // The first row is the newest shoe, the one just changed, and the status speaks of it
        // without a row being chosen.
        QCOMPARE(dialog.ShoeTable()->item(0, 0)->text(), QString::number(id));
        QVERIFY2(dialog.StatusText().startsWith(
                     QStringLiteral("Shoe %1 cannot be dealt again from the journal: the cut card")
                         .arg(id)),
                 qPrintable(dialog.StatusText()));
        // The shoe is still there to read: its two card rows, as written.
        QCOMPARE(dialog.CoupTable()->rowCount(), 2);
        QCOMPARE(dialog.CoupTable()->item(0, 0)->text(), QStringLiteral("1"));
        QCOMPARE(dialog.CoupTable()->item(0, 1)->text(), QStringLiteral("4"));
        QCOMPARE(dialog.CoupTable()->item(0, 4)->text(), QStringLiteral("P1"));
        QCOMPARE(dialog.CoupTable()->item(1, 1)->text(), QStringLiteral("K"));
        QCOMPARE(dialog.CoupTable()->item(1, 3)->text(), QStringLiteral("1"));
        QCOMPARE(dialog.CoupTable()->item(1, 4)->text(), QStringLiteral("B1"));
        // A shoe that cannot be dealt again is not exported, and the refusal leaves no empty file
        // behind.
        QVERIFY(!dialog.ExportCsvTo(FDir.filePath(QStringLiteral("never.csv"))));
        QVERIFY(!QFile::exists(FDir.filePath(QStringLiteral("never.csv"))));
    }

    void UndoRedoAndBurnKeys()
    {
        QTest::keyClick(FWindow.get(), Qt::Key_B);
        QVERIFY(FWindow->BurnMode());
        QTest::keyClick(FWindow.get(), Qt::Key_7);
        QVERIFY(!FWindow->BurnMode());
        // The 7 shown counts with the seven face-down cards it calls for: 1 + 7 = 8 out. Minus and
        // Plus then change the number face down, to 7 out and up again to 9, for a dealer who
        // burned another number.
        QCOMPARE(FSession->Shoe().CardsOut(), 8);
        QVERIFY(FWindow->CardPad()->FaceDownBox()->isVisibleTo(FWindow.get()));
        QTest::keyClick(FWindow.get(), Qt::Key_Minus);
        QCOMPARE(FSession->Shoe().CardsOut(), 7);
        QTest::keyClick(FWindow.get(), Qt::Key_Plus);
        QTest::keyClick(FWindow.get(), Qt::Key_Plus);
        QCOMPARE(FSession->Shoe().CardsOut(), 9);
        for (const Qt::Key key : {Qt::Key_4, Qt::Key_K, Qt::Key_5, Qt::Key_2, Qt::Key_6})
            QTest::keyClick(FWindow.get(), key);
        // Player's 9 against 2 ended coup 1, and the 6 began coup 2. With cards dealt after the
        // burn, the pad no longer offers the number face down.
        QVERIFY(!FWindow->CardPad()->FaceDownBox()->isVisibleTo(FWindow.get()));
        QCOMPARE(FSession->Shoe().CompleteCoups(), 1);
        QTest::keyClick(FWindow.get(), Qt::Key_Backspace);
        QTest::keyClick(FWindow.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(FSession->Shoe().CompleteCoups(), 0);
        // The burn is a single step whatever it took from the shoe: burn, 4, K, 5, 2 and 6 make
        // six. Backspace takes the 6 and Ctrl+Z the 2, which leaves four steps and no complete
        // coup.
        QCOMPARE(FSession->Shoe().Steps().size(), size_t{4});
        // Ctrl+Shift+Z and Ctrl+Y both redo: the first deals the 2 again and completes the coup,
        // the second the 6.
        QTest::keyClick(FWindow.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(FSession->Shoe().CompleteCoups(), 1);
        QTest::keyClick(FWindow.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(FSession->Shoe().Steps().size(), size_t{6});
        QCOMPARE(FSession->Shoe().Steps().back().Rank, 6);
        // All the way back, through the burn.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(FWindow.get(), Qt::Key_Backspace);
        QCOMPARE(FSession->Shoe().CardsOut(), 0);
        // Undoing removes the rows from the journal as well, so a shoe taken back to its start has
        // none left there.
        QVERIFY(FJournal->Cards(FSession->ShoeId()).empty());
    }

    // The status line says what an undo took back, never the message of the
    // card it took back, nor of the card now last as if it had just been dealt.
    void StatusLineSaysWhatAnUndoTookBack()
    {
        QTest::keyClick(FWindow.get(), Qt::Key_4);
        QTest::keyClick(FWindow.get(), Qt::Key_K);
        QCOMPARE(FWindow->StatusText(), QStringLiteral("K to Banker 1"));
        // One press and the status line expected right after it.
        struct TStep
        {
            std::function<void()> Press;
            QString Status;
        };
        // The steps depend on one another and run in this order from a shoe holding 4 and K. They
        // undo by key and by the pad's button, burn a 7, undo and redo the burn, then deal a 5 and
        // take it back. After the last undo the burn is again the latest step, yet the line names
        // the 5.
        const std::vector<TStep> steps = {
            {[&] { QTest::keyClick(FWindow.get(), Qt::Key_Backspace); },
             QStringLiteral("Undone: K from Banker 1")},
            {[&] { FWindow->CardPad()->UndoButton()->click(); },
             QStringLiteral("Undone: 4 from Player 1")},
            {[&] { QTest::keyClick(FWindow.get(), Qt::Key_B); },
             QStringLiteral("Burn mode: enter the card the dealer shows face up")},
            {[&] { QTest::keyClick(FWindow.get(), Qt::Key_7); },
             QStringLiteral("Burned 7, 7 face down")},
            {[&] { QTest::keyClick(FWindow.get(), Qt::Key_Z, Qt::ControlModifier); },
             QStringLiteral("Undone: the burn of 7")},
            {[&] { QTest::keyClick(FWindow.get(), Qt::Key_Y, Qt::ControlModifier); },
             QStringLiteral("Burned 7, 7 face down")},
            {[&] { QTest::keyClick(FWindow.get(), Qt::Key_5); }, QStringLiteral("5 to Player 1")},
            {[&] { QTest::keyClick(FWindow.get(), Qt::Key_Backspace); },
             QStringLiteral("Undone: 5 from Player 1")},
        };
        for (const TStep& step : steps) {
            step.Press();
            QCOMPARE(FWindow->StatusText(), step.Status);
        }
    }

    // A shoe that tracks suits takes a card as its rank then its suit, by key
    // or by the pad; Escape drops a rank that waits for its suit, Backspace
    // takes back a rank waiting or else the whole last card; the journal keeps
    // each card's suit, and Perfect Pair is priced from the cards left.
    void TrackedSuitsTakeACardAsRankThenSuit()
    {
        // The last argument makes the shoe track suits, without which the pad's suit buttons would
        // not be offered.
        QVERIFY(FSession->NewShoe(TShoeSetup::FromDecks(8, kDefaultCutCard, true),
                                  QStringLiteral("live_pairs")));
        QVERIFY(FWindow->CardPad()->SuitButton(0)->isVisibleTo(FWindow.get()));
        const auto press = [&](Qt::Key key) { QTest::keyClick(FWindow.get(), key); };
        const auto steps = [&] { return FSession->Shoe().Steps().size(); };
        press(Qt::Key_S);
        QCOMPARE(steps(), size_t{0});
        QCOMPARE(FWindow->StatusText(),
                 QStringLiteral("Type the card's rank first, then its suit"));
        press(Qt::Key_K);
        QCOMPARE(steps(), size_t{0});
        // The rank waits in the window, outside the shoe: no step is made and no odds can change
        // until the suit arrives.
        QCOMPARE(FWindow->PendingRank(), kKing);
        press(Qt::Key_S);
        QCOMPARE(steps(), size_t{1});
        QCOMPARE(FSession->Shoe().Steps().back().Suit, 0);
        QCOMPARE(FWindow->StatusText(), QStringLiteral("K♠ to Player 1"));
        QCOMPARE(FWindow->CoupPanel()->SlotLabel(TSlot::Player1)->text(), QStringLiteral("K♠"));
        press(Qt::Key_Q);
        press(Qt::Key_Escape);
        // Escape dropped the queen, so the H that follows finds no rank and deals nothing.
        QCOMPARE(FWindow->PendingRank(), 0);
        press(Qt::Key_H);
        QCOMPARE(steps(), size_t{1});
        // The pad's suit after a typed rank; then a rank replaced before its suit.
        press(Qt::Key_7);
        FWindow->CardPad()->SuitButton(1)->click();
        QCOMPARE(FSession->Shoe().Steps().back().Suit, 1);
        press(Qt::Key_2);
        // A second rank replaces the one waiting: the 2 is gone, and S makes this K the king of
        // spades for Player 2.
        press(Qt::Key_K);
        press(Qt::Key_S);
        QCOMPARE(FSession->Shoe().Steps().back().Rank, kKing);
        // Eight decks hold eight kings of spades; Player's two cards have taken two of them.
        QCOMPARE(FSession->Shoe().LeftCards()(kKing, 0), 6);
        // Player holds K♠ K♠: a Perfect Pair, certain now.
        const TCoupOdds& current = FSession->CurrentOdds();
        QVERIFY(current.Known);
        const TRuleSet& rules = FSession->Shoe().Rules();
        // The checks below read the last bet of the rules, so its identity is made sure of first.
        QCOMPARE(rules.Bets.back().Def->Id, std::string_view("perfect_pair"));
        QVERIFY(current.Bets.back().Known);
        // The bet can no longer lose, so its EV is the whole pay, 25 times the stake.
        QCOMPARE(static_cast<double>(current.Bets.back().Ev), 25.0);
        // Backspace: a rank waiting goes alone, then the whole K♠.
        press(Qt::Key_5);
        press(Qt::Key_Backspace);
        // The 5 was never a step, so taking it back leaves the three cards dealt; the next
        // Backspace takes a card from the shoe.
        QCOMPARE(steps(), size_t{3});
        press(Qt::Key_Backspace);
        QCOMPARE(steps(), size_t{2});
        QCOMPARE(FWindow->StatusText(), QStringLiteral("Undone: K♠ from Player 2"));
        QCOMPARE(FSession->Shoe().LeftCards()(kKing, 0), 7);
        // A burn in a suited shoe: its face-up card has a suit, the face-down ones none.
        press(Qt::Key_D);
        // With no rank waiting, the suit key deals nothing, and the journal keeps the two cards
        // left: the king with suit 0 and the 7 with suit 1.
        QCOMPARE(steps(), size_t{2});
        const std::vector<TCardRow> rows = FJournal->Cards(FSession->ShoeId());
        QCOMPARE(rows.size(), size_t{2});
        QCOMPARE(rows[0].Suit, 0);
        QCOMPARE(rows[1].Suit, 1);
    }

    // Every file dialog of the table opens in the user's documents folder,
    // whatever folder the program was started in.
    void FileDialogsOpenInTheDocumentsFolder()
    {
        // On Linux and its like, Qt finds the documents folder through user-dirs.dirs in the
        // folder that XDG_CONFIG_HOME names, which initTestCase set to config here. The folder
        // named there is made first, as a missing one could not be opened.
        const QString documents = FDir.filePath(QStringLiteral("documents"));
        QVERIFY(QDir().mkpath(documents));
        QVERIFY(QDir().mkpath(FDir.filePath(QStringLiteral("config"))));
        {
            QFile dirs(FDir.filePath(QStringLiteral("config/user-dirs.dirs")));
            QVERIFY(dirs.open(QIODevice::WriteOnly));
            dirs.write(QStringLiteral("XDG_DOCUMENTS_DIR=\"%1\"\n").arg(documents).toUtf8());
        }
        const QString started = QDir::currentPath();
        // The program now stands in a folder other than the documents folder, so a dialog that
        // falls back to the current folder is caught. The working directory belongs to the whole
        // process and is put back at the end.
        QVERIFY(QDir::setCurrent(FDir.filePath(QStringLiteral("config"))));
        QTest::keyClick(FWindow.get(), Qt::Key_4);
        TPastShoesDialog past(*FJournal, Compiled());
        TNewShoeDialog fresh;
        FWindow->OpenStudy();
        // A way to open one file dialog, with a name for the failure message.
        struct TDialog
        {
            const char* Name;
            std::function<void()> Open;
        };
        const std::vector<TDialog> dialogs = {
            {"export CSV",
             [&] {
                 // The button is found by the beginning of its English text, one more reason why
                 // the tests leave the language at English.
                 for (QPushButton* button : past.findChildren<QPushButton*>())
                     if (button->text().startsWith(QStringLiteral("Export CSV")))
                         button->click();
             }},
            {"export JSON",
             [&] {
                 for (QPushButton* button : past.findChildren<QPushButton*>())
                     if (button->text().startsWith(QStringLiteral("Export JSON")))
                         button->click();
             }},
            {"edge chart image", [&] { FWindow->EdgeChart()->BetChart()->SaveImageAs(); }},
            {"study results", [&] { FWindow->StudyWindow()->SaveResultsAs(); }},
            {"rule file",
             [&] {
                 QComboBox* rules = fresh.RulesBox();
                 // Changing a combo box from code does not send activated, the signal for a choice
                 // made by the user, so the test sends it for the last entry itself.
                 emit rules->activated(rules->count() - 1);
             }},
        };
        for (const TDialog& dialog : dialogs) {
            QString folder;
            bool seen = false;
            QTimer poll;
            // An open modal dialog runs an event loop of its own, and Open does not return until
            // it is closed. The timer fires inside that loop, notes the folder and rejects the
            // dialog, which hands control back. It has to be started before Open.
            connect(&poll, &QTimer::timeout, this, [&] {
                if (auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                    seen = true;
                    folder = box->directory().absolutePath();
                    box->reject();
                }
            });
            poll.start(10);
            dialog.Open();
            poll.stop();
            // Without seen, a dialog that never came up would show only as an empty folder in the
            // comparison below.
            QVERIFY2(seen, dialog.Name);
            QCOMPARE(folder, QDir(documents).absolutePath());
        }
        QVERIFY(QDir::setCurrent(started));
    }

    // The edge chart, hidden behind another tab while cards are dealt, shows
    // the whole shoe as soon as it is shown, and follows each card while shown:
    // the same series, point for point, as a chart handed the shoe afresh.
    void EdgeChartFollowsTheShoeOnceShown()
    {
        auto* edge = FWindow->Panels()->findChild<TEdgeChart*>();
        QVERIFY(edge);
        // Builds a second chart from the session's shoe as it stands and tells whether the
        // window's chart draws the same lines. It returns a bool so that the caller's QVERIFY
        // stops the test itself.
        const auto matches = [&] {
            const TShoe& shoe = FSession->Shoe();
            std::vector<TEdgeBet> bets;
            for (const TBet& bet : shoe.Rules().Bets)
                bets.push_back(
                    {QString::fromUtf8(bet.Def->Id.data(), qsizetype(bet.Def->Id.size())),
                     BetName(*bet.Def)});
            TEdgeChart fresh;
            // Of the shoe's decks, which set how far the coups run.
            fresh.SetShoe(FSession->ShoeId(), shoe.Setup().Decks, QString());
            fresh.SetHistory(bets, EvHistory(shoe, FSession->NextOdds()));
            // Writes each line as its id and its points in order, so that one comparison covers
            // the bets, their order, and each point.
            const auto lines = [](const TBetChart* chart) {
                QStringList lines;
                for (const TChartLine& drawn : chart->Lines()) {
                    QString line = drawn.Id + u':';
                    for (const QPointF& point : drawn.Points)
                        line += QStringLiteral(" %1,%2").arg(point.x()).arg(point.y());
                    lines << line;
                }
                return lines;
            };
            const QStringList shown = lines(edge->BetChart());
            // Two charts with nothing drawn would be equal too, so an empty one is refused.
            return !shown.isEmpty() && shown == lines(fresh.BetChart());
        };
        FWindow->Panels()->setCurrentWidget(FWindow->ShoePanel());
        // Hidden, the chart misses two whole coups, 4 K 5 2 and 9 9 3 Q, and the 7 that begins a
        // third.
        for (const Qt::Key key : {Qt::Key_4, Qt::Key_K, Qt::Key_5, Qt::Key_2, Qt::Key_9, Qt::Key_9,
                                  Qt::Key_3, Qt::Key_Q, Qt::Key_7})
            QTest::keyClick(FWindow.get(), key);
        // No events are processed before the check, so the chart has to be complete by the time
        // the tab has changed.
        FWindow->Panels()->setCurrentWidget(edge);
        QVERIFY(matches());
        QTest::keyClick(FWindow.get(), Qt::Key_8);
        QVERIFY(matches());
        FWindow->Panels()->setCurrentWidget(FWindow->ShoePanel());
        // The ace is taken back and a 6 dealt in its place while the chart is hidden. A chart that
        // just added the cards it had missed would differ from one made afresh.
        QTest::keyClick(FWindow.get(), Qt::Key_A);
        QTest::keyClick(FWindow.get(), Qt::Key_Backspace);
        QTest::keyClick(FWindow.get(), Qt::Key_6);
        FWindow->Panels()->setCurrentWidget(edge);
        QVERIFY(matches());
        // From the compact layout too, where no tab is shown.
        FWindow->SetCompact(true);
        QTest::keyClick(FWindow.get(), Qt::Key_2);
        FWindow->SetCompact(false);
        QVERIFY(matches());
    }

    void KeysWorkWhereverTheFocusIs()
    {
        // A button stands for a panel that can hold the focus and would take keys for itself.
        auto* panel = new QPushButton(QStringLiteral("focus"));
        // After the window's own: the shoe, the roads, the edge chart, the
        // outlook, the count, and the statistics, itself a panel added.
        FWindow->AddPanel(panel, QStringLiteral("Later"));
        QCOMPARE(FWindow->Panels()->count(), 7);
        QCOMPARE(FWindow->Panels()->tabText(4), QStringLiteral("Count"));
        QCOMPARE(FWindow->Panels()->tabText(5), QStringLiteral("Statistics"));
        QCOMPARE(FWindow->Panels()->tabText(6), QStringLiteral("Later"));
        FWindow->Panels()->setCurrentIndex(6);
        panel->setFocus();
        QVERIFY(panel->hasFocus());
        // Sent to the focused button and then to the coup panel, not to the window; both keys
        // still have to reach the shoe.
        QTest::keyClick(panel, Qt::Key_9);
        QTest::keyClick(FWindow->CoupPanel(), Qt::Key_Q);
        QCOMPARE(FSession->Shoe().Steps().size(), size_t{2});
        // A click on the pad leaves the focus where it was.
        QTest::mouseClick(FWindow->CardPad()->RankButton(3), Qt::LeftButton);
        QCOMPARE(FSession->Shoe().Steps().size(), size_t{3});
        // Had the pad's button taken the focus, a click on it would pull the user out of the panel
        // being used.
        QVERIFY(panel->hasFocus());
    }

    void CompactLayoutKeepsPadAndNextCoup()
    {
        QVERIFY(FWindow->CoupPanel()->isVisible());
        QTest::keyClick(FWindow.get(), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(FWindow->Compact());
        // Hidden, not removed: the same coup panel is visible again once the layout is left.
        QVERIFY(!FWindow->CoupPanel()->isVisible());
        QVERIFY(!FWindow->Panels()->isVisible());
        QVERIFY(FWindow->CardPad()->isVisible());
        QVERIFY(FWindow->NextCoupOdds()->isVisible());
        // Keys deal as before although the panels that show the coup are hidden.
        QTest::keyClick(FWindow.get(), Qt::Key_5);
        QCOMPARE(FSession->Shoe().Steps().size(), size_t{1});
        FWindow->SetCompact(false);
        QVERIFY(FWindow->CoupPanel()->isVisible());
    }

    // The View menu's letters in the beads: off at first, drawn on the Bead
    // Plate once ticked, and remembered by the next window.
    void BeadLettersRemembered()
    {
        QAction* letters = FWindow->BeadLettersAction();
        QVERIFY(letters->isCheckable());
        bool inViewMenu = false;
        // An action without a submenu has a null menu, so that is tested before its actions are
        // searched.
        for (QAction* menu : FWindow->menuBar()->actions())
            if (menu->menu() && menu->menu()->actions().contains(letters))
                inViewMenu = menu->menu()->title() == FWindow->tr("&View");
        QVERIFY(inViewMenu);
        // On and then off: both values have to be remembered, and the run ends with the letters
        // off, as later windows expect to find them.
        for (const bool on : {true, false}) {
            letters->setChecked(on);
            QCOMPARE(FWindow->RoadsPanel()->BeadLetters(), on);
            // A second window on the same session, made while the first is still open, so the
            // choice has to be saved when it is ticked and not when the window closes.
            TFormTable next(*FSession);
            QCOMPARE(next.BeadLettersAction()->isChecked(), on);
            QCOMPARE(next.RoadsPanel()->BeadLetters(), on);
        }
    }

    void OnTopAndOpacity()
    {
        QTest::keyClick(FWindow.get(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY(FWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Qt hides a window when its flags change, so it has to be shown again after the hint is
        // set.
        QVERIFY(FWindow->isVisible());
        FWindow->OnTopButton()->click();
        QVERIFY(!FWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        FWindow->OpacitySlider()->setValue(128);
        // The slider's value is a share of 255: 128 is about half.
        QCOMPARE(FWindow->windowOpacity(), 128 / 255.0);
    }

    void EveryControlHasAName()
    {
        QTest::keyClick(FWindow.get(), Qt::Key_B);
        QTest::keyClick(FWindow.get(), Qt::Key_4);
        int checked = 0;
        // findChildren reaches hidden panels as well, so a control need not be on the tab in front
        // to be checked.
        for (QWidget* widget : FWindow->findChildren<QWidget*>()) {
            if (!qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QSlider*>(widget) &&
                !qobject_cast<QSpinBox*>(widget) && !qobject_cast<QComboBox*>(widget) &&
                !qobject_cast<QListWidget*>(widget) && !qobject_cast<QTabWidget*>(widget))
                continue;
            // Qt's own parts of its widgets, such as a table's corner button.
            if (widget->objectName().startsWith(QStringLiteral("qt_")) ||
                widget->inherits("QTableCornerButton"))
                continue;
            ++checked;
            QVERIFY2(!Spoken(widget).isEmpty(),
                     qPrintable(widget->metaObject()->className() + (u' ' + widget->objectName())));
        }
        // A lower bound, so that the loop cannot pass by having found hardly any controls.
        QVERIFY(checked >= 13 + 6);
        QCOMPARE(Spoken(FWindow->CardPad()->RankButton(kKing)), QStringLiteral("K, 32 left"));
        // Eight decks hold 32 of each rank. The 4 shown in the burn is known to be out, which
        // leaves 31, while the four cards burned face down lower no rank's count: the king still
        // has 32. A burn belongs to no coup, so Player's first slot is empty.
        QCOMPARE(Spoken(FWindow->CardPad()->RankButton(4)), QStringLiteral("4, 31 left"));
        QCOMPARE(Spoken(FWindow->CoupPanel()->SlotLabel(TSlot::Player1)),
                 QStringLiteral("Player 1: empty"));
    }

    void TitleBeginsWithKorvaloInEveryLanguage()
    {
        const std::vector<std::pair<QString, QString>> languages = {
            {QStringLiteral("zh_TW"), QStringLiteral("下一局")},
            {QStringLiteral("zh_CN"), QStringLiteral("下一局")},
            {QStringLiteral("en"), QStringLiteral("Next coup")},
        };
        // Found by its object name, which stays the same while its title is translated.
        auto* next = FWindow->findChild<QGroupBox*>(QStringLiteral("NextCoup"));
        QVERIFY(next);
        for (const auto& [code, title] : languages) {
            QVERIFY2(InstallLanguage(code), qPrintable(code));
            // The open window has to take each new language at once; it is not made again between
            // the languages.
            QCOMPARE(InstalledLanguage(), code);
            QVERIFY2(FWindow->windowTitle().startsWith(QStringLiteral("Korvalo")),
                     qPrintable(FWindow->windowTitle()));
            QCOMPARE(next->title(), title);
        }
        // The two Chinese scripts differ where their words do.
        InstallLanguage(QStringLiteral("zh_TW"));
        const QString traditional = FWindow->CardPad()->accessibleName();
        InstallLanguage(QStringLiteral("zh_CN"));
        const QString simplified = FWindow->CardPad()->accessibleName();
        // The title compared above is the same in both scripts, so a text that differs between
        // them is needed to show that they are two translations.
        QVERIFY(traditional != simplified);
        InstallLanguage(QStringLiteral("zh_TW"));
        QTest::keyClick(FWindow.get(), Qt::Key_K);
        // The ranks keep their letters in Chinese, so the name still begins with K after a king is
        // dealt.
        QCOMPARE(Spoken(FWindow->CardPad()->RankButton(kKing)).left(1), QStringLiteral("K"));
        InstallLanguage(QStringLiteral("en"));
    }

    void SystemLanguageChoosesTheScript()
    {
        // Hong Kong goes with Taiwan to the traditional script, British English to English, and a
        // language the table does not have, such as German, to traditional Chinese.
        QCOMPARE(LanguageForLocale(QLocale(QStringLiteral("zh_TW"))), QStringLiteral("zh_TW"));
        QCOMPARE(LanguageForLocale(QLocale(QStringLiteral("zh_HK"))), QStringLiteral("zh_TW"));
        QCOMPARE(LanguageForLocale(QLocale(QStringLiteral("zh_CN"))), QStringLiteral("zh_CN"));
        QCOMPARE(LanguageForLocale(QLocale(QStringLiteral("en_GB"))), QStringLiteral("en"));
        QCOMPARE(LanguageForLocale(QLocale(QStringLiteral("de_DE"))), QStringLiteral("zh_TW"));
    }

private:
    // Holds the journal, the settings and the documents folder of the run, and is deleted with
    // them when the test object goes.
    QTemporaryDir FDir;
    // Declared before the session and the window that depend on it, so that members still alive at
    // the end are destroyed in the order cleanup uses.
    std::unique_ptr<TJournal> FJournal;
    std::unique_ptr<TTableSession> FSession;
    std::unique_ptr<TFormTable> FWindow;
};

// Makes the application object and runs the slots. The class is declared in a .cpp file, so the
// moc output for it has to be included below.
QTEST_MAIN(TWindowTest)
#include "WindowTest.moc"
