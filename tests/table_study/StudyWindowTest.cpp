// The study window: a small study's table is study/'s report of the same
// parameters run directly, and its saved JSON is byte for byte what
// korvalo-cli --study --json writes; Cancel stops a run that would take hours;
// the chart's series hold the by-depth frequencies; the chart saves as PNG and
// SVG that load again.
#include "StudyWindow.h"

#include "Bets.h"
#include "ChartImage.h"
#include "TableNames.h"

#include "RuleFile.h"
#include "RuleSetPicker.h"
#include "ShoeStudy.h"
#include "ShoeStudyJson.h"

#include <QApplication>
#include <QChart>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include <chrono>
#include <cmath>
#include <memory>

namespace {

const TCompiledTally& Compiled()
{
    static const TCompiledTally compiled(BuiltPatterns());
    return compiled;
}

struct TDirect
{
    TStudyFile File;
    TStudyReport Report;
};

// The study run straight through study/, on one thread.
TDirect Direct(const TStudyParameters& p)
{
    TDirect direct;
    TStudySpec& spec = direct.File.Spec;
    spec.Shape = {p.Decks, p.Cut};
    spec.Rules = (p.RuleFile.isEmpty() ? p.Rules : p.RuleFile).toStdString();
    spec.RuleSet = *LoadRuleSet(spec.Rules).Rules;
    spec.Threshold = static_cast<long double>(p.ThresholdPercent) / 100;
    spec.Seed = p.Seed;
    spec.Shoes = static_cast<uint64_t>(p.Shoes);
    TRunControl control;
    control.Jobs = 1;
    direct.File.Sums = RunStudy(spec, direct.File.Shard, Compiled(), control).Sums;
    direct.Report = ReportStudy(spec, direct.File.Sums, Compiled());
    return direct;
}

bool Close(double a, double b)
{
    return std::abs(a - b) <= 1e-12 * std::max(1.0, std::max(std::abs(a), std::abs(b)));
}

double Cell(const QAbstractItemModel* table, int row, int column, int part = -1)
{
    const QVariant value = table->index(row, column).data(Qt::UserRole);
    return part < 0 ? value.toDouble() : value.toList().at(part).toDouble();
}

QByteArray CliJson(const TStudyParameters& p)
{
    QProcess cli;
    cli.start(QStringLiteral(KORVALO_CLI),
              {QStringLiteral("--study"), QStringLiteral("--shoes"), QString::number(p.Shoes),
               QStringLiteral("--decks"), QString::number(p.Decks), QStringLiteral("--cut"),
               QString::number(p.Cut), QStringLiteral("--rules"),
               p.RuleFile.isEmpty() ? p.Rules : p.RuleFile, QStringLiteral("--threshold"),
               QString::number(p.ThresholdPercent, 'g', 17), QStringLiteral("--seed"),
               QString::number(p.Seed), QStringLiteral("--jobs"), QStringLiteral("1"),
               QStringLiteral("--json")});
    if (!cli.waitForFinished(120000) || cli.exitCode() != 0)
        return {};
    return cli.readAllStandardOutput();
}

} // namespace

Q_DECLARE_METATYPE(TStudyParameters)

class TStudyWindowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TStudyWindow> FWindow;
    QTemporaryDir FDir;

    // Runs a study from the Run button; afterwards the dialog takes another
    // run and offers to save this one.
    bool RunToEnd(const TStudyParameters& parameters)
    {
        FWindow->SetParameters(parameters);
        QSignalSpy finished(FWindow.get(), &TStudyWindow::StudyFinished);
        FWindow->RunButton()->click();
        return FWindow->Running() && finished.wait(120000) && !FWindow->Running() &&
               FWindow->RunButton()->isEnabled() && FWindow->SaveChartButton()->isEnabled() &&
               FWindow->SaveResultsButton()->isEnabled();
    }

private slots:
    void init()
    {
        FWindow = std::make_unique<TStudyWindow>(Compiled());
        FWindow->resize(1000, 800);
    }
    void cleanup() { FWindow.reset(); }

    void TableOfTheLibrary_data()
    {
        QTest::addColumn<TStudyParameters>("parameters");
        QTest::newRow("all, eight decks") << TStudyParameters{50, 8, 14, "all", 0, 11, 2, {}};
        QTest::newRow("standard, six decks, a threshold")
            << TStudyParameters{40, 6, 20, "standard", -1.5, 7, 3, {}};
        QTest::newRow("dragon bonus, one deck, every core")
            << TStudyParameters{60, 1, 12, "dragon_bonus", 0.25, 123456789012345ULL, 0, {}};
        // A table's own rule file, with a Tie that pays 9 to 1.
        const QString rules = FDir.filePath(QStringLiteral("tie9.json"));
        QFile file(rules);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"name": "Tie 9:1", "bets": ["banker", "player",)"
                   R"( {"id": "tie", "pays": {"win": 9}}]})");
        file.close();
        // The form holds the file's text as read, and says where it came from.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        file.close();
        QTest::newRow("rule file") << TStudyParameters{40, 8, 14, text, 0, 5, 2, rules};
    }
    void TableOfTheLibrary()
    {
        QFETCH(TStudyParameters, parameters);
        QVERIFY(RunToEnd(parameters));
        const TDirect direct = Direct(parameters);
        const QAbstractItemModel* table = FWindow->Table()->model();
        const std::vector<TBetReport>& bets = direct.Report.Bets;
        QCOMPARE(table->rowCount(), static_cast<int>(bets.size()));
        QCOMPARE(FWindow->Report()->Shoes, direct.Report.Shoes);
        QCOMPARE(FWindow->Report()->Coups, direct.Report.Coups);
        for (size_t b = 0; b < bets.size(); ++b) {
            const TBetReport& e = bets[b];
            const int row = static_cast<int>(b);
            QCOMPARE(table->index(row, 0).data(Qt::UserRole).toString(),
                     QString::fromStdString(e.Id));
            QCOMPARE(table->index(row, 0).data().toString(), QString::fromStdString(e.Name));
            // Counts, and ratios of counts, are the same on any number of threads.
            QCOMPARE(table->index(row, 1).data(Qt::UserRole).toLongLong(), e.Coups);
            QCOMPARE(table->index(row, 2).data(Qt::UserRole).toLongLong(), e.Positive);
            QCOMPARE(Cell(table, row, 3), e.Frequency);
            QCOMPARE(table->index(row, 3).data().toString(),
                     QString::number(100 * e.Frequency, 'f', 3));
            // Sums of EVs are added in another order on other threads.
            QVERIFY2(Close(Cell(table, row, 4), e.MeanEdge), e.Id.c_str());
            QVERIFY2(Close(Cell(table, row, 5, 0), e.ExpectedUnits), e.Id.c_str());
            QVERIFY2(Close(Cell(table, row, 5, 1), e.ExpectedSe), e.Id.c_str());
            QVERIFY2(Close(Cell(table, row, 6, 0), e.RealisedUnits), e.Id.c_str());
            QVERIFY2(Close(Cell(table, row, 6, 1), e.RealisedSe), e.Id.c_str());
            QVERIFY2(Close(Cell(table, row, 7, 0), e.FlatEv), e.Id.c_str());
            QVERIFY2(Close(Cell(table, row, 7, 1), e.FlatEvSe), e.Id.c_str());
            QCOMPARE(Cell(table, row, 8), e.FullShoeEdge);
            QCOMPARE(table->index(row, 6).data().toString(), QStringLiteral("%1 ± %2")
                                                                 .arg(e.RealisedUnits, 0, 'f', 4)
                                                                 .arg(e.RealisedSe, 0, 'f', 4));
            QCOMPARE(table->index(row, 9).data(Qt::UserRole).toBool(), !(e.Disagree || e.FlatOff));
        }
    }

    // On one thread the sums are added in the command line's order, so the
    // saved results are its --json output to the byte.
    void JsonOfTheCommandLine()
    {
        const TStudyParameters parameters{50, 8, 14, "all", 0, 11, 1, {}};
        QVERIFY(RunToEnd(parameters));
        const QString path = FDir.filePath(QStringLiteral("study.json"));
        QVERIFY(FWindow->SaveResults(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        const QByteArray expected = CliJson(parameters);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(saved, expected);

        const nlohmann::json json = nlohmann::json::parse(saved.toStdString());
        QVERIFY(json.contains("bets") && json["bets"].is_object());
        QVERIFY(json["bets"].contains("banker"));
        const TStudyFileOrError back = ReadStudyJson(json, "study.json");
        QVERIFY2(back.File.has_value(), back.Error.c_str());
        QCOMPARE(back.File->Sums.Coups, FWindow->Study()->Sums.Coups);
    }

    void SavesNothingBeforeAStudy()
    {
        QVERIFY(!FWindow->SaveResults(FDir.filePath(QStringLiteral("none.json"))));
        QVERIFY(!QFile::exists(FDir.filePath(QStringLiteral("none.json"))));
    }

    // A study of two thousand million shoes stops within moments of Cancel,
    // and the dialog takes the next run.
    void CancelStopsPromptly()
    {
        FWindow->SetParameters({2'000'000'000, 8, 14, "all", 0, 1, 2, {}});
        QSignalSpy cancelled(FWindow.get(), &TStudyWindow::StudyCancelled);
        QSignalSpy finished(FWindow.get(), &TStudyWindow::StudyFinished);
        FWindow->RunButton()->click();
        QVERIFY(FWindow->Running());
        QVERIFY(!FWindow->RunButton()->isEnabled());
        QVERIFY(FWindow->CancelButton()->isEnabled());
        // Dealing, with progress reported and a shoe done, however slow the build.
        QVERIFY(QTest::qWaitFor(
            [this] {
                const QString status = FWindow->StatusLabel()->text();
                return status.contains(QStringLiteral("shoes a second")) &&
                       !status.startsWith(QStringLiteral("0 of"));
            },
            120000));
        const auto before = std::chrono::steady_clock::now();
        FWindow->CancelButton()->click();
        QVERIFY(cancelled.wait(10000));
        QVERIFY(std::chrono::steady_clock::now() - before < std::chrono::seconds(10));
        QCOMPARE(finished.count(), 0);
        QVERIFY(cancelled.at(0).at(0).value<quint64>() > 0);
        QVERIFY(!FWindow->Running());
        QVERIFY(FWindow->RunButton()->isEnabled());
        QVERIFY(FWindow->Report() == nullptr);

        QVERIFY(RunToEnd({20, 8, 14, "standard", 0, 1, 2, {}}));
        QCOMPARE(FWindow->Report()->Shoes, uint64_t(20));
    }

    // Closing the dialog cancels its run; destroying it mid-run stops the run too.
    void ClosedMidRun()
    {
        FWindow->SetParameters({2'000'000'000, 8, 14, "all", 0, 2, 2, {}});
        QSignalSpy cancelled(FWindow.get(), &TStudyWindow::StudyCancelled);
        FWindow->show();
        FWindow->Run();
        QVERIFY(FWindow->Running());
        FWindow->reject();
        QVERIFY(cancelled.wait(10000));
        QVERIFY(!FWindow->isVisible());

        FWindow->Run();
        QVERIFY(FWindow->Running());
        QTest::qWait(200);
        const auto before = std::chrono::steady_clock::now();
        FWindow.reset();
        QVERIFY(std::chrono::steady_clock::now() - before < std::chrono::seconds(10));
    }

    // The series of each ticked bet: one point per half-deck row, at the
    // middle of its cards left, of that row's frequency in percent, counted
    // from the library's raw sums.
    void ChartOfTheDepthRows()
    {
        const TStudyParameters parameters{50, 8, 14, "all", 0, 11, 2, {}};
        QVERIFY(RunToEnd(parameters));
        const TDirect direct = Direct(parameters);
        const TStudySums& sums = direct.File.Sums;
        const size_t bets = direct.Report.Bets.size();
        const QStringList ids = {QStringLiteral("player"), QStringLiteral("tie"),
                                 QStringLiteral("dragon7")};
        FWindow->SetChartedBets(ids + QStringList{QStringLiteral("no such bet")});
        QCOMPARE(FWindow->ChartedBets(), ids);
        QCOMPARE(FWindow->Chart()->series().size(), ids.size());
        for (size_t b = 0; b < bets; ++b) {
            const QString id = QString::fromStdString(direct.Report.Bets[b].Id);
            if (!ids.contains(id))
                continue;
            QLineSeries* series = nullptr;
            for (QAbstractSeries* s : FWindow->Chart()->series())
                if (s->objectName() == QStringLiteral("frequency:") + id)
                    series = qobject_cast<QLineSeries*>(s);
            QVERIFY2(series != nullptr, qPrintable(id));
            QList<QPointF> expected;
            for (size_t row = 0; row < sums.DepthRows(); ++row) {
                if (sums.DepthCoups[row] == 0)
                    continue;
                const double from = static_cast<double>(row) * kDepthCards;
                const double middle = from + (kDepthCards - 1) / 2.0;
                expected.append(
                    {middle, 100.0 * sums.DepthPositive[row * bets + b] / sums.DepthCoups[row]});
            }
            QVERIFY(!expected.isEmpty());
            QCOMPARE(series->points().size(), expected.size());
            for (qsizetype i = 0; i < expected.size(); ++i) {
                QCOMPARE(series->points()[i].x(), expected[i].x());
                QVERIFY(std::abs(series->points()[i].y() - expected[i].y()) < 1e-9);
            }
        }

        // Unticking a bet in the list takes its series away.
        for (int row = 0; row < FWindow->BetList()->count(); ++row)
            if (FWindow->BetList()->item(row)->data(Qt::UserRole).toString() == ids[1])
                FWindow->BetList()->item(row)->setCheckState(Qt::Unchecked);
        QCOMPARE(FWindow->Chart()->series().size(), ids.size() - 1);
    }

    void ChartSavesAndLoads()
    {
        QVERIFY(RunToEnd({30, 8, 14, "standard", 0, 3, 2, {}}));
        const QString png = FDir.filePath(QStringLiteral("chart.PNG"));
        const QString svg = FDir.filePath(QStringLiteral("chart.svg"));
        QVERIFY(FWindow->SaveChart(png));
        QVERIFY(FWindow->SaveChart(svg));
        QVERIFY(!FWindow->SaveChart(FDir.filePath(QStringLiteral("chart.gif"))));
        const QImage image(png);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() >= 320 && image.height() >= 200);
        // Not a blank page: the chart drew something other than white.
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; y += 3)
            for (int x = 0; x < image.width() && !drawn; x += 3)
                drawn = image.pixel(x, y) != qRgb(255, 255, 255);
        QVERIFY(drawn);
        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        QVERIFY(!renderer.defaultSize().isEmpty());
    }

    // The saved chart says what the study dealt: its shoes, decks, cut card,
    // rules and threshold, under the chart and as the PNG's text and the
    // SVG's description.
    void SavedChartCarriesTheStudy()
    {
        FWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
        QVERIFY(RunToEnd({30, 6, 20, "tiger", 1.5, 3, 1, {}}));
        const QString png = FDir.filePath(QStringLiteral("captioned.png"));
        const QString svg = FDir.filePath(QStringLiteral("captioned.svg"));
        QVERIFY(FWindow->SaveChart(png));
        QVERIFY(FWindow->SaveChart(svg));
        QImage image;
        QVERIFY(image.load(png, "PNG"));
        const QString caption = image.text(QLatin1String(kChartCaptionKey));
        for (const QString& words :
             {QStringLiteral("30 shoes"), QStringLiteral("6 decks"), QStringLiteral("20 cards"),
              RuleSetName(*PresetRuleSet("tiger")), QStringLiteral("1.5 %")})
            QVERIFY2(caption.contains(words), qPrintable(caption + QStringLiteral(" / ") + words));
        // Written under the chart: dark text in the strip below the chart's own height.
        const QWidget* view = FWindow->Chart()->scene()->views().at(0);
        QCOMPARE(image.width(), view->width());
        QVERIFY(image.height() > view->height() + view->fontMetrics().height());
        int ink = 0;
        for (int y = view->height(); y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        QVERIFY2(ink > 4 * caption.size(), qPrintable(QString::number(ink)));
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains(QStringLiteral("<desc>") + caption.toHtmlEscaped()));
    }

    // A new window is no larger than its screen, however small or scaled the
    // screen, and scrolls to what does not fit: the chart keeps the least
    // size its titles need.
    void FitsTheScreen()
    {
        TStudyWindow window(Compiled());
        const QSize room = window.screen()->availableGeometry().size();
        QVERIFY2(window.width() <= room.width() && window.height() <= room.height(),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(window.width())
                                .arg(window.height())
                                .arg(room.width())
                                .arg(room.height())));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        QVERIFY(window.height() <= room.height());
        const QWidget* view = window.Chart()->scene()->views().at(0);
        QVERIFY(view->height() >= view->minimumHeight());
        QVERIFY(view->minimumHeight() > 0);
    }

    // The study window made as small as it may be, as on a screen scaled
    // twice: the chart's titles keep the room they need, where the Y title
    // was cut to "Coups…" and at twice the scale every text to "…".
    void ChartTitlesWholeAtTheSmallestSize()
    {
        QVERIFY(RunToEnd({30, 8, 14, "standard", 0, 3, 2, {}}));
        FWindow->resize(1, 1);
        FWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
        QApplication::processEvents();
        const QChart* chart = FWindow->Chart();
        const auto* axisY = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).at(0));
        const auto* axisX = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).at(0));
        QVERIFY(!axisY->titleText().isEmpty() && !axisX->titleText().isEmpty());
        const QRectF plot = chart->plotArea();
        QVERIFY2(plot.height() >=
                     QFontMetrics(axisY->titleFont()).horizontalAdvance(axisY->titleText()),
                 qPrintable(QString::number(plot.height())));
        QVERIFY(plot.width() >=
                QFontMetrics(axisX->titleFont()).horizontalAdvance(axisX->titleText()));
        QVERIFY(chart->size().width() >=
                QFontMetrics(chart->titleFont()).horizontalAdvance(chart->title()));
        // Four labels at least along the Y axis, each whole.
        QVERIFY(plot.height() >= 4 * QFontMetrics(axisY->labelsFont()).height());
    }

    // A rule file is read when it is chosen: one that does not read as a rule
    // set is refused there, with why, and the rules stay what they were.
    void RuleFilesRefusedWhenChosen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // none: no file at all
        QTest::addColumn<QString>("said");
        QTest::newRow("missing") << "missing.json" << QByteArray() << "missing.json";
        QTest::newRow("not JSON") << "broken.json" << QByteArray("{\"bets\": [\n\"banker\",")
                                  << "broken.json:";
        QTest::newRow("an unknown bet")
            << "unknown.json" << QByteArray(R"({"bets": ["banker", "no_such_bet"]})")
            << "no_such_bet";
        QTest::newRow("a preset's name")
            << "preset.json" << QByteArray("standard") << "preset.json";
    }
    void RuleFilesRefusedWhenChosen()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, said);
        const QString path = FDir.filePath(name);
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        TStudyForm* form = FWindow->Form();
        QSignalSpy refused(form->RulesPicker(), &TRuleSetPicker::Refused);
        QVERIFY(!form->RulesPicker()->ChooseRuleFile(path));
        QCOMPARE(refused.count(), 1);
        QVERIFY2(refused.at(0).at(0).toString().contains(said),
                 qPrintable(refused.at(0).at(0).toString()));
        QVERIFY(!form->RulesNote()->isHidden());
        QCOMPARE(form->RulesNote()->text(), refused.at(0).at(0).toString());
        QCOMPARE(FWindow->Parameters().Rules, QStringLiteral("all"));
        QVERIFY(FWindow->Parameters().RuleFile.isEmpty());
    }

    // What a study runs is the file's text as read when it was chosen: a
    // change to the file afterwards changes nothing, and the form says which
    // file the rules came from.
    void RuleFileReadWhenChosen()
    {
        const QString path = FDir.filePath(QStringLiteral("changing.json"));
        const QByteArray first = R"({"name": "Two bets", "bets": ["banker", "player"]})";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(first);
        file.close();
        TStudyForm* form = FWindow->Form();
        QVERIFY(form->RulesPicker()->ChooseRuleFile(path));
        QVERIFY(!form->RulesNote()->isHidden());
        QVERIFY(form->RulesNote()->text().contains(QDir::toNativeSeparators(path)));
        QVERIFY(form->RulesPicker()->currentText().contains(QStringLiteral("changing.json")));

        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(R"({"bets": ["tie", "dragon7", "panda8"]})");
        file.close();
        TStudyParameters p = FWindow->Parameters();
        QCOMPARE(p.Rules, QString::fromUtf8(first));
        QCOMPARE(p.RuleFile, path);
        p.Shoes = 20;
        p.Jobs = 1;
        QVERIFY(RunToEnd(p));
        QCOMPARE(FWindow->Report()->Bets.size(), size_t{2});
        QCOMPARE(FWindow->Report()->Bets[0].Id, std::string("banker"));
        QCOMPARE(FWindow->Report()->Bets[1].Id, std::string("player"));
        QCOMPARE(FWindow->Study()->Spec.Rules, path.toStdString());

        // A preset again: no file is spoken of.
        QVERIFY(form->RulesPicker()->ChoosePreset(QStringLiteral("tiger")));
        QVERIFY(form->RulesNote()->isHidden());
        QCOMPARE(FWindow->Parameters().Rules, QStringLiteral("tiger"));
        QVERIFY(FWindow->Parameters().RuleFile.isEmpty());
    }

    void ParametersRefused()
    {
        // Rules that are neither a preset nor a rule file's text are refused
        // by the form, which keeps what it had.
        FWindow->SetParameters({10, 8, 14, QStringLiteral("no_such_preset"), 0, 0, 1, {}});
        QCOMPARE(FWindow->Parameters().Rules, QStringLiteral("all"));
        QVERIFY(FWindow->Form()->RulesNote()->text().contains(QStringLiteral("no_such_preset")));
        // A shoe the cut card does not fit is the study's to refuse.
        QSignalSpy failed(FWindow.get(), &TStudyWindow::StudyFailed);
        FWindow->SetParameters({10, 1, 60, QStringLiteral("all"), 0, 0, 1, {}});
        QCOMPARE(FWindow->Parameters().Cut, 60);
        FWindow->Run();
        QCOMPARE(failed.count(), 1);
        QVERIFY(!FWindow->Running());
        QVERIFY2(
            failed.at(0).at(0).toString().startsWith(QStringLiteral("The shoe cannot be dealt")),
            qPrintable(failed.at(0).at(0).toString()));
    }

    void ParametersRoundTrip()
    {
        const TStudyParameters p{1234, 6, 16, "ez", -0.125, 18446744073709551615ULL, 5, {}};
        FWindow->SetParameters(p);
        const TStudyParameters q = FWindow->Parameters();
        QCOMPARE(q.Shoes, p.Shoes);
        QCOMPARE(q.Decks, p.Decks);
        QCOMPARE(q.Cut, p.Cut);
        QCOMPARE(q.Rules, p.Rules);
        QCOMPARE(q.ThresholdPercent, p.ThresholdPercent);
        QCOMPARE(q.Seed, p.Seed);
        QCOMPARE(q.Jobs, p.Jobs);
        QVERIFY(q.RuleFile.isEmpty());
        // A rule file's text with the path it was read from, not read again.
        const TStudyParameters f{10, 8, 14, R"({"bets": ["tie"]})", 0, 0, 1, "gone.json"};
        FWindow->SetParameters(f);
        QCOMPARE(FWindow->Parameters().Rules, f.Rules);
        QCOMPARE(FWindow->Parameters().RuleFile, f.RuleFile);
    }

    void ControlsNamed()
    {
        const QList<QWidget*> controls = FWindow->findChildren<QWidget*>();
        int named = 0;
        for (QWidget* w : controls) {
            const bool control = w->inherits("QAbstractSpinBox") || w->inherits("QComboBox") ||
                                 w->inherits("QLineEdit") || w->inherits("QProgressBar") ||
                                 w->inherits("QTableView") || w->inherits("QListWidget");
            if (!control || w->parentWidget() == nullptr ||
                w->parentWidget()->inherits("QAbstractSpinBox") ||
                w->parentWidget()->inherits("QComboBox"))
                continue;
            QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
            ++named;
        }
        QVERIFY(named >= 10);
    }
};

QTEST_MAIN(TStudyWindowTest)
#include "StudyWindowTest.moc"
