// Bets and rule sets by one name on every screen: korvalo-table's window with
// each of its tabs, the New shoe dialog and the study window after a short
// study, shown in English and then switched to Traditional and to Simplified
// Chinese, show no bet or rule set by its English name anywhere: labels,
// buttons, group boxes, tabs, combo boxes, menus, window titles, the cells
// and headers of every table, tree and list, and the titles, series and
// legends of every chart.
#include "CountPanel.h"
#include "EdgeChart.h"
#include "FrmTable.h"
#include "Journal.h"
#include "NewShoeDialog.h"
#include "OutlookPanel.h"
#include "SharedTables.h"
#include "StudyWindow.h"
#include "TableLanguage.h"
#include "TableSession.h"

#include <QAbstractAxis>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Each English name of a bet or a shipped rule set, as a whole word.
std::vector<std::pair<QString, QRegularExpression>> EnglishNames()
{
    std::vector<std::pair<QString, QRegularExpression>> names;
    auto add = [&](std::string_view name) {
        const QString text = Utf8(name);
        names.emplace_back(text, QRegularExpression(QStringLiteral("(^|[^A-Za-z0-9_])") +
                                                    QRegularExpression::escape(text) +
                                                    QStringLiteral("($|[^A-Za-z0-9_])")));
    };
    for (const TBetDef& def : BetCatalogue())
        add(def.Name);
    for (const std::string_view preset : PresetNames())
        add(preset);
    return names;
}

// Every text a user sees in `root` and the windows and menus under it, each
// with where it was found.
class TTextWalk
{
public:
    void Widget(QWidget* root)
    {
        Add(root->windowTitle(), root, "window title");
        for (QWidget* w : root->findChildren<QWidget*>()) {
            if (!w->windowTitle().isEmpty() && w->isWindow())
                Add(w->windowTitle(), w, "window title");
            if (auto* label = qobject_cast<QLabel*>(w))
                Add(label->text(), w, "label");
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                Add(button->text(), w, "button");
            if (auto* box = qobject_cast<QGroupBox*>(w))
                Add(box->title(), w, "group box");
            if (auto* tabs = qobject_cast<QTabWidget*>(w))
                for (int i = 0; i < tabs->count(); ++i)
                    Add(tabs->tabText(i), w, "tab");
            if (auto* combo = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < combo->count(); ++i)
                    Add(combo->itemText(i), w, "combo box item");
            if (auto* menu = qobject_cast<QMenu*>(w))
                Menu(menu);
            if (auto* view = qobject_cast<QAbstractItemView*>(w))
                if (view->model())
                    Model(*view->model(), QModelIndex(), w);
            if (auto* chart = qobject_cast<QChartView*>(w))
                Chart(*chart->chart(), w);
        }
    }

    [[nodiscard]] const std::vector<std::pair<QString, QString>>& Texts() const { return FTexts; }
    [[nodiscard]] int Cells() const { return FCells; }
    [[nodiscard]] int Series() const { return FSeries; }

private:
    void Add(const QString& text, const QObject* where, const char* what)
    {
        if (!text.isEmpty())
            FTexts.emplace_back(text, QStringLiteral("%1 of %2 %3")
                                          .arg(QLatin1String(what),
                                               QLatin1String(where->metaObject()->className()),
                                               where->objectName()));
    }

    void Menu(QMenu* menu)
    {
        Add(menu->title(), menu, "menu");
        for (QAction* action : menu->actions())
            Add(action->text(), menu, "menu item");
    }

    void Model(const QAbstractItemModel& model, const QModelIndex& parent, QObject* view)
    {
        for (int c = 0; c < model.columnCount(parent) && !parent.isValid(); ++c)
            Add(model.headerData(c, Qt::Horizontal).toString(), view, "column header");
        for (int r = 0; r < model.rowCount(parent); ++r) {
            if (!parent.isValid())
                Add(model.headerData(r, Qt::Vertical).toString(), view, "row header");
            for (int c = 0; c < model.columnCount(parent); ++c) {
                const QModelIndex index = model.index(r, c, parent);
                Add(index.data(Qt::DisplayRole).toString(), view, "cell");
                Add(index.data(Qt::ToolTipRole).toString(), view, "cell tip");
                ++FCells;
                if (model.hasChildren(index))
                    Model(model, index, view);
            }
        }
    }

    void Chart(QChart& chart, QObject* view)
    {
        Add(chart.title(), view, "chart title");
        for (QAbstractAxis* axis : chart.axes())
            Add(axis->titleText(), view, "axis title");
        for (QAbstractSeries* series : chart.series()) {
            Add(series->name(), view, "series");
            ++FSeries;
        }
        for (QLegendMarker* marker : chart.legend()->markers())
            Add(marker->label(), view, "legend");
    }

    std::vector<std::pair<QString, QString>> FTexts;
    int FCells = 0;
    int FSeries = 0;
};

} // namespace

class TScreenNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("KorvaloTest"));
        QCoreApplication::setApplicationName(QStringLiteral("korvalo-table-names-test"));
        QVERIFY(FDir.isValid());
        qputenv("XDG_CONFIG_HOME", FDir.filePath(QStringLiteral("config")).toUtf8());
        QVERIFY(InstallLanguage(QStringLiteral("en")));

        FJournal = std::make_unique<TJournal>(FDir.filePath(QStringLiteral("names.sqlite")));
        QVERIFY(FJournal->Open().Usable());
        FSession = std::make_unique<TTableSession>(Compiled(), FJournal.get());
        FSession->Resume();
        // The rule set of every bet, so that every bet's name is on screen.
        FSession->NewShoe(TShoeSetup{}, QStringLiteral("everything"));
        FWindow = std::make_unique<TFormTable>(*FSession);
        FWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
        // Two coups and a card: roads, edge lines and an outlook to show.
        for (const Qt::Key key : {Qt::Key_3, Qt::Key_2, Qt::Key_3, Qt::Key_3, Qt::Key_4, Qt::Key_K,
                                  Qt::Key_9, Qt::Key_5, Qt::Key_7, Qt::Key_1})
            QTest::keyClick(FWindow.get(), key);
        QCOMPARE(FSession->Shoe().CompleteCoups(), 2);
        // Every published count on the Count tab, each beside its EV.
        QSettings().remove(QStringLiteral("count"));
        for (const std::string_view name : CountPresetNames())
            QVERIFY(FWindow->CountPanel()->AddPreset(
                QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))));
        TOutlookPanel* outlook = FWindow->OutlookPanel();
        outlook->SetCompletions(20);
        QVERIFY(QTest::qWaitFor(
            [outlook] {
                return outlook->Shown() && outlook->ShownGeneration() == outlook->Generation();
            },
            120000));

        FWindow->StudyAction()->trigger();
        TStudyWindow* study = FWindow->StudyWindow();
        QVERIFY(study);
        TStudyParameters parameters = study->Parameters();
        parameters.Shoes = 20;
        parameters.Jobs = 1;
        parameters.Rules = QStringLiteral("everything");
        study->SetParameters(parameters);
        QSignalSpy finished(study, &TStudyWindow::StudyFinished);
        study->Run();
        QVERIFY(finished.wait(120000));
        // Every bet on the chart, so that each has a series and a legend entry.
        QStringList all;
        for (const TBetDef& def : BetCatalogue())
            all.append(Utf8(def.Id));
        study->SetChartedBets(all);
        FWindow->EdgeChart()->SetShownBets(all);
    }

    void cleanupTestCase()
    {
        FWindow.reset();
        FSession.reset();
        FJournal.reset();
        InstallLanguage(QStringLiteral("en"));
    }

    // Shown in English, every name is there to be caught: the walk sees them.
    void EnglishIsWhereTheWalkLooks()
    {
        QVERIFY(InstallLanguage(QStringLiteral("en")));
        const QStringList found = Found();
        for (const QString& name :
             {QStringLiteral("everything"), QStringLiteral("Dragon 7"), QStringLiteral("Tiger Pair"),
              QStringLiteral("Banker 4 Fortune")})
            QVERIFY2(found.contains(name), qPrintable(found.join(QStringLiteral(", "))));
    }

    void NoEnglishNameInChinese_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Traditional Chinese") << QStringLiteral("zh_TW");
        QTest::newRow("Simplified Chinese") << QStringLiteral("zh_CN");
    }
    void NoEnglishNameInChinese()
    {
        QFETCH(QString, language);
        QVERIFY(InstallLanguage(language));
        QStringList where;
        const QStringList found = Found(&where);
        QVERIFY2(found.isEmpty(), qPrintable(where.join(QStringLiteral("\n"))));
    }

private:
    // The English names shown, with `where` each was, over every screen.
    QStringList Found(QStringList* where = nullptr)
    {
        TTextWalk walk;
        walk.Widget(FWindow.get());
        for (QMenu* menu : FWindow->menuBar()->findChildren<QMenu*>())
            walk.Widget(menu);
        walk.Widget(FWindow->StudyWindow());
        TNewShoeDialog dialog(FWindow.get());
        dialog.setWindowTitle(dialog.windowTitle()); // shown as the user opens it
        walk.Widget(&dialog);
        // The walk reached the tables and the charts of every tab and the study.
        [&] {
            QVERIFY(walk.Cells() >= 3 * int(BetCatalogue().size()));
            QVERIFY(walk.Series() >= 2 * int(BetCatalogue().size()));
        }();
        QStringList found;
        for (const auto& [text, place] : walk.Texts())
            for (const auto& [name, pattern] : EnglishNames())
                if (pattern.match(text).hasMatch()) {
                    found.append(name);
                    if (where)
                        where->append(QStringLiteral("\"%1\" in %2: %3").arg(name, place, text));
                }
        found.removeDuplicates();
        return found;
    }

    QTemporaryDir FDir;
    std::unique_ptr<TJournal> FJournal;
    std::unique_ptr<TTableSession> FSession;
    std::unique_ptr<TFormTable> FWindow;
};

QTEST_MAIN(TScreenNamesTest)
#include "ScreenNamesTest.moc"
