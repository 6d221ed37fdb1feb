// The table models of the study window and the outlook panel, without a view:
// one row per bet of a report written by hand, the columns and their header
// texts, each cell's text as the user reads it, its alignment and the figure it
// keeps unrounded; a new report resets the model and an empty one has no rows.
#include "Outlook.h"
#include "OutlookModel.h"
#include "ShoeStudy.h"
#include "StudyResultsModel.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Two bets whose figures each show at the digits they are shown to.
std::shared_ptr<const TStudyReport> KnownReport()
{
    // Neither row sets FlatOff, and the tie leaves Disagree alone too, so the "ok" cell also
    // relies on both flags defaulting to false.
    auto report = std::make_shared<TStudyReport>();
    report->Shoes = 40;
    report->Coups = 3210;
    TBetReport tie;
    tie.Id = "tie";
    tie.Name = "Tie";
    tie.Coups = 3210;
    tie.Positive = 123;
    // 123 of 3210 coups, which gives a text of 3.832 while the cell still keeps 0.0383177570.
    tie.Frequency = 0.0383177570;
    tie.MeanEdge = 0.0421875;
    tie.ExpectedUnits = 0.12345678;
    tie.ExpectedSe = 0.0301;
    tie.RealisedUnits = -0.5;
    tie.RealisedSe = 0.25;
    tie.FlatEv = 0.04015;
    tie.FlatEvSe = 0.001234;
    tie.FullShoeEdge = -0.143596;
    // Copied only once the tie is complete, so the second row shares every figure not overwritten
    // below. Its zero count and its Disagree flag give the cases the first row lacks.
    TBetReport dragon = tie;
    dragon.Id = "dragon7";
    dragon.Name = "Dragon 7";
    dragon.Positive = 0;
    dragon.Frequency = 0;
    dragon.Disagree = true;
    report->Bets = {tie, dragon};
    return report;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TStudyModelsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. The expected texts have a decimal point and no digit grouping,
    // so they must not depend on the machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void StudyHeaders()
    {
        TStudyResultsModel model;
        QCOMPARE(model.columnCount(), 10);
        QCOMPARE(model.rowCount(), 0);
        const QStringList expected = {"Bet",
                                      "Coups",
                                      "Coups bet",
                                      "Frequency %",
                                      "Mean edge %",
                                      "Expected units/shoe",
                                      "Realised units/shoe",
                                      "Flat EV %",
                                      "Full-shoe edge %",
                                      "Check"};
        for (int column = 0; column < model.columnCount(); ++column)
            QCOMPARE(model.headerData(column, Qt::Horizontal).toString(), expected[column]);
        // The spy starts before Retranslate, and a count of one means the header is announced as a
        // whole, not column by column.
        QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
        model.Retranslate();
        QCOMPARE(headers.count(), 1);
    }

    void StudyCells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // The kept value's type differs by column: a string, an integer, a double, a list of two
        // doubles or a bool. QVariant lets one test slot compare them all.
        QTest::addColumn<QVariant>("value");
        // The first column shows the bet's name but keeps its id.
        const QVariant tie = QStringLiteral("tie");
        QTest::newRow("name") << 0 << 0 << "Tie" << tie;
        QTest::newRow("coups") << 0 << 1 << "3210" << QVariant(qlonglong(3210));
        QTest::newRow("coups bet") << 0 << 2 << "123" << QVariant(qlonglong(123));
        QTest::newRow("frequency") << 0 << 3 << "3.832" << QVariant(0.0383177570);
        QTest::newRow("mean edge") << 0 << 4 << "4.219" << QVariant(0.0421875);
        // The figure and its standard error are kept as a list in that order, both unrounded:
        // 0.12345678 stays whole behind the text 0.1235.
        QTest::newRow("expected") << 0 << 5 << "0.1235 ± 0.0301"
                                  << QVariant(QVariantList{0.12345678, 0.0301});
        QTest::newRow("realised") << 0 << 6 << "-0.5000 ± 0.2500"
                                  << QVariant(QVariantList{-0.5, 0.25});
        // Both parts are scaled to percent, so 0.04015 and 0.001234 read 4.0150 and 0.1234. The
        // two units columns before it are not scaled.
        QTest::newRow("flat EV") << 0 << 7 << "4.0150 ± 0.1234"
                                 << QVariant(QVariantList{0.04015, 0.001234});
        QTest::newRow("full shoe") << 0 << 8 << "-14.3596" << QVariant(-0.143596);
        QTest::newRow("check ok") << 0 << 9 << "ok" << QVariant(true);
        QTest::newRow("second bet's id") << 1 << 0 << "Dragon 7" << QVariant("dragon7");
        QTest::newRow("none bet") << 1 << 2 << "0" << QVariant(qlonglong(0));
        QTest::newRow("check off") << 1 << 9 << "units off" << QVariant(false);
    }
    void StudyCells()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        TStudyResultsModel model;
        // The test keeps no pointer to this report, so the model must itself hold on to what the
        // cells read below.
        model.SetReport(KnownReport());
        QCOMPARE(model.rowCount(), 2);
        const QModelIndex index = model.index(row, column);
        QCOMPARE(index.data().toString(), text);
        QCOMPARE(index.data(Qt::UserRole), value);
        const int alignment = index.data(Qt::TextAlignmentRole).toInt();
        // The mask drops the vertical flags, so only left or right is compared.
        QCOMPARE(alignment & Qt::AlignHorizontal_Mask,
                 int(column == 0 ? Qt::AlignLeft : Qt::AlignRight));
        // One past the last column, and below it one past the last row, must give an invalid
        // index.
        QVERIFY(!model.index(row, 10).isValid());
        QVERIFY(!model.index(2, column).isValid());
    }

    void StudyCheck_data()
    {
        QTest::addColumn<bool>("disagree");
        QTest::addColumn<bool>("flatOff");
        QTest::addColumn<QString>("text");
        QTest::newRow("agree") << false << false << "ok";
        QTest::newRow("units") << true << false << "units off";
        QTest::newRow("flat EV") << false << true << "flat EV off";
        QTest::newRow("both") << true << true << "units and flat EV off";
    }
    void StudyCheck()
    {
        QFETCH(bool, disagree);
        QFETCH(bool, flatOff);
        QFETCH(QString, text);
        // KnownReport hands out a const report, so a copy is made whose flags can be changed.
        auto report = std::make_shared<TStudyReport>(*KnownReport());
        report->Bets[0].Disagree = disagree;
        report->Bets[0].FlatOff = flatOff;
        TStudyResultsModel model;
        model.SetReport(report);
        QCOMPARE(model.index(0, 9).data().toString(), text);
        // The kept bool is true only when neither flag is set, whichever text explains the
        // failure.
        QCOMPARE(model.index(0, 9).data(Qt::UserRole).toBool(), !disagree && !flatOff);
    }

    void StudyReset()
    {
        TStudyResultsModel model;
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.SetReport(KnownReport());
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.Report()->Coups, int64_t(3210));
        // A null report is accepted and counts as a second reset. With no rows left, index(0, 0)
        // is invalid and its data is an empty QVariant.
        model.SetReport(nullptr);
        QCOMPARE(reset.count(), 2);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.index(0, 0).data().isValid());
    }

    void OutlookTable()
    {
        TOutlookModel model;
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.rowCount(), 0);
        const QStringList headers = {"Bet", "Turns positive", "Units still to win"};
        for (int column = 0; column < 3; ++column)
            QCOMPARE(model.headerData(column, Qt::Horizontal).toString(), headers[column]);

        auto outlook = std::make_shared<TOutlook>();
        outlook->Completions = 300;
        // After id and name come two pairs of figure and error. The first pair shows as percent to
        // one digit, so 0.0126 reads 1.3; the second shows to four digits, so 0.00004 reads
        // 0.0000.
        outlook->Bets = {{"banker", "Banker", 0.25, 0.0126, -1.23456, 0.5},
                         {"tiger_pair", "Tiger Pair", 0.0333, 0.001, 0.00004, 0.00001}};
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.SetOutlook(outlook);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 2);
        // Laid out row by row, three texts to a bet, so row 1, column 0 is entry 3, "Tiger Pair".
        const QStringList texts = {"Banker",     "25.0 % ± 1.3", "-1.2346 ± 0.5000",
                                   "Tiger Pair", "3.3 % ± 0.1",  "0.0000 ± 0.0000"};
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column) {
                const QModelIndex index = model.index(row, column);
                QCOMPARE(index.data().toString(), texts[row * 3 + column]);
                // Here every column keeps the bet's id, unlike the study table, where only the
                // first does.
                QCOMPARE(index.data(Qt::UserRole).toString(),
                         QString::fromStdString(outlook->Bets[size_t(row)].Id));
                QCOMPARE(index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
                         int(column == 0 ? Qt::AlignLeft : Qt::AlignRight));
            }
        QVERIFY(!model.index(2, 0).isValid());
        model.SetOutlook(nullptr);
        QCOMPARE(model.rowCount(), 0);
    }
};

// The models need no widgets or display, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TStudyModelsTest)
#include "StudyModelsTest.moc"
