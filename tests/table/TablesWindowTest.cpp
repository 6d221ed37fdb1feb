// Several tables in korvalo-table's window: a tab per table with its coup,
// cards left and badge; Ctrl+1 to Ctrl+9 bring a table to the front and the
// keys, the pad and the panels follow it; a table opened later (as a feed
// opens one) gets its tab and its key; the banner, the chimes and the desktop
// notification follow every table, naming it, and a table behind the front
// one notifies even while the window is active. The journal keeps each
// table's cards under its own table.
#include "FrmTable.h"
#include "SharedTables.h"

#include "DeckOrder.h"

#include "FakeNotifications.h"
#include "Journal.h"
#include "JournalFiles.h"
#include "PastShoesDialog.h"
#include "RoadsPanel.h"
#include "TableAlerts.h"
#include "TableLanguage.h"
#include "TableSession.h"
#include "TableSet.h"
#include "TableTabs.h"

#include <QAction>
#include <QDBusConnection>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

bool AnyPositive(const TCoupOdds& next)
{
    if (!next.Known)
        return false;
    for (const TBetOdds& bet : next.Bets)
        if (bet.Known && bet.Ev > 0)
            return true;
    return false;
}

} // namespace

class TTablesWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("KorvaloTest"));
        QCoreApplication::setApplicationName(QStringLiteral("korvalo-table-tables-test"));
        QVERIFY(FDir.isValid());
        qputenv("XDG_CONFIG_HOME", FDir.filePath(QStringLiteral("config")).toUtf8());
        InstallLanguage(QStringLiteral("en"));
    }

    void init()
    {
        QSettings().clear();
        FPath = FDir.filePath(QStringLiteral("tables-%1.sqlite").arg(++FRun));
        FJournal = std::make_unique<TJournal>(FPath);
        QVERIFY(FJournal->Open().Usable());
        FTables = std::make_unique<TTableSet>(Compiled(), FJournal.get());
        FTables->Resume();
        QVERIFY(FTables->Open(QStringLiteral("B")));
        QVERIFY(FTables->Open(QStringLiteral("百家樂 C")));
        FWindow = std::make_unique<TFormTable>(FTables->At(0));
        FWindow->SetTables(*FTables);
        FWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
        FWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
    }

    void cleanup()
    {
        FWindow.reset();
        FTables.reset();
        FJournal.reset();
    }

    void TabsShowEveryTableAndCtrlDigitsBringEachToTheFront()
    {
        TTableTabs* tabs = FWindow->TableTabs();
        QVERIFY(tabs && tabs->isVisible());
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("1 · coup 1 · 416 left"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("百家樂 C · coup 1 · 416 left"));
        QCOMPARE(tabs->currentIndex(), 0);

        QTest::keyClick(FWindow.get(), Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(&FWindow->Session(), &FTables->At(1));
        QCOMPARE(tabs->currentIndex(), 1);
        QVERIFY(FWindow->windowTitle().startsWith(QStringLiteral("B — ")));
        // Typing goes to the table in front alone.
        for (Qt::Key key : {Qt::Key_4, Qt::Key_K, Qt::Key_5, Qt::Key_2, Qt::Key_9})
            QTest::keyClick(FWindow.get(), key);
        QCOMPARE(FTables->At(1).Shoe().CardsOut(), 5);
        QCOMPARE(FTables->At(0).Shoe().CardsOut(), 0);
        // Player's natural 9 ended coup 1 on its fourth card; the 9 began coup 2.
        QCOMPARE(tabs->tabText(1), QStringLiteral("B · coup 2 · 411 left"));

        QTest::keyClick(FWindow.get(), Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(&FWindow->Session(), &FTables->At(2));
        QTest::keyClick(FWindow.get(), Qt::Key_7);
        QCOMPARE(FTables->At(2).Shoe().CardsOut(), 1);
        // No fourth table: Ctrl+4 leaves the front where it is.
        QTest::keyClick(FWindow.get(), Qt::Key_4, Qt::ControlModifier);
        QCOMPARE(&FWindow->Session(), &FTables->At(2));

        // Back at B, the panels show B's shoe and its one coup.
        QTest::keyClick(FWindow.get(), Qt::Key_2, Qt::ControlModifier);
        QTest::keyClick(FWindow.get(), Qt::Key_A);
        QCOMPARE(FTables->At(1).Shoe().CompleteCoups(), 1);
        QCOMPARE(FWindow->RoadsPanel()->Roads().BeadPlate().Marks.size(), size_t{1});
        QTest::keyClick(FWindow.get(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(FWindow->RoadsPanel()->Roads().BeadPlate().Marks.size(), size_t{0});
        // Clicking a tab does what its key does.
        tabs->setCurrentIndex(1);
        QCOMPARE(&FWindow->Session(), &FTables->At(1));

        // Each table's cards are its own rows of the journal.
        QCOMPARE(Select(FPath, QStringLiteral("SELECT t.name, count(c.seq) FROM \"table\" t "
                                              "JOIN shoe s ON s.table_id = t.id LEFT JOIN card c "
                                              "ON c.shoe_id = s.id GROUP BY t.id ORDER BY t.id")),
                 QStringList({"1|0", "B|6", "百家樂 C|1"}));
        // Past shoes name each shoe's table, the newest shoe first.
        TPastShoesDialog past(*FJournal, Compiled());
        QStringList named;
        for (int r = 0; r < past.ShoeTable()->rowCount(); ++r)
            named << past.ShoeTable()->item(r, 7)->text();
        QCOMPARE(named, QStringList({"百家樂 C", "B", "1"}));
    }

    void TableOpenedLaterGetsItsTabAndKey()
    {
        TTableSession* fourth = FTables->Open(QStringLiteral("D"));
        QVERIFY(fourth);
        QCOMPARE(FWindow->TableTabs()->count(), 4);
        QCOMPARE(FTables->Open(QStringLiteral(" D ")), fourth); // the same, not a fifth
        QCOMPARE(FWindow->TableTabs()->count(), 4);
        QTest::keyClick(FWindow.get(), Qt::Key_4, Qt::ControlModifier);
        QCOMPARE(&FWindow->Session(), fourth);
        QString why;
        QVERIFY(!FTables->Open(QString(65, u'x'), &why));
        QVERIFY2(why.contains(QStringLiteral("no table name")), qPrintable(why));
        QCOMPARE(FWindow->TableTabs()->count(), 4);
    }

    // A table behind the front one turns a bet positive: its tab wears the
    // badge, the banner of the front table names it, and the desktop is told.
    void TableBehindCallsOutItsBetsByName()
    {
        TFakeNotifications fake;
        const bool bus = QDBusConnection::sessionBus().isConnected() &&
                         fake.Register(QStringLiteral("fake-tables"));
        TTableSession& behind = FTables->At(1);
        QVERIFY(behind.NewShoe(TShoeSetup::FromDecks(1), QStringLiteral("all")));
        bool positive = false;
        for (const int32_t rank : DeckOrder()) {
            QVERIFY(behind.Deal(rank));
            if (!behind.Shoe().CurrentCoup() && AnyPositive(behind.NextOdds())) {
                positive = true;
                break;
            }
        }
        QVERIFY2(positive, "the engine found no positive bet in the deck");
        QCOMPARE(&FWindow->Session(), &FTables->At(0));
        TTableTabs* tabs = FWindow->TableTabs();
        QVERIFY(!tabs->tabIcon(1).isNull());
        QVERIFY(tabs->tabText(1).endsWith(QStringLiteral(" · +EV")));
        QVERIFY(tabs->tabIcon(0).isNull());
        const TAlertBanner* banner = FWindow->AlertBanner();
        QVERIFY(banner->isVisible());
        for (const QString& line : banner->Text().split(u'\n'))
            QVERIFY2(line.startsWith(QStringLiteral("B · ")), qPrintable(line));
        QVERIFY(FWindow->isActiveWindow());
        QVERIFY(FWindow->Alerts()->LastOutputs().Notify);
        if (bus) {
            QTRY_COMPARE(fake.Calls.size(), size_t{1});
            QVERIFY2(fake.Calls[0].Summary.startsWith(QStringLiteral("Bet now at B: ")),
                     qPrintable(fake.Calls[0].Summary));
            TFakeNotifications::Unregister(QStringLiteral("fake-tables"));
        }

        // Brought to the front, its bets still lead the banner.
        QTest::keyClick(FWindow.get(), Qt::Key_2, Qt::ControlModifier);
        QVERIFY(banner->Text().startsWith(QStringLiteral("B · ")));
    }

private:
    QTemporaryDir FDir;
    QString FPath;
    int FRun = 0;
    std::unique_ptr<TJournal> FJournal;
    std::unique_ptr<TTableSet> FTables;
    std::unique_ptr<TFormTable> FWindow;
};

QTEST_MAIN(TTablesWindowTest)
#include "TablesWindowTest.moc"
