// korvalo-table's window on the screens players have, headless: each run is
// one screen of the offscreen platform (its size from a configuration file,
// its scale from QT_SCALE_FACTOR; see CMakeLists.txt). In every language the
// window starts inside the screen's free area, comes back where it was left
// and no larger than the screen, shows no scroll bar around the whole window,
// keeps each figure next to its bet however wide it is, and its compact
// layout shows every column whole, keys of a sane shape and the cards left
// under them.
#include "FrmTable.h"
#include "SharedTables.h"

#include "CardPad.h"
#include "CoupPanel.h"
#include "Journal.h"
#include "NumberLabel.h"
#include "OddsList.h"
#include "OutlookPanel.h"
#include "ShoePanel.h"
#include "TableLanguage.h"
#include "TableSession.h"

#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QTableView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

const QStringList kLanguages = {QStringLiteral("en"), QStringLiteral("zh_TW"),
                                QStringLiteral("zh_CN")};

QString Where(const QString& language, const QString& what)
{
    return language + QStringLiteral(": ") + what;
}

// Whether widget is drawn whole inside area (both shown in the same window).
bool Inside(const QWidget* widget, const QWidget* area)
{
    const QRect rect(widget->mapTo(area->window(), QPoint(0, 0)), widget->size());
    const QRect room(area->mapTo(area->window(), QPoint(0, 0)), area->size());
    return room.contains(rect);
}

} // namespace

class TLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("KorvaloTest"));
        QCoreApplication::setApplicationName(QStringLiteral("korvalo-table-layout-test"));
        QVERIFY(FDir.isValid());
        qputenv("XDG_CONFIG_HOME", FDir.filePath(QStringLiteral("config")).toUtf8());
        QVERIFY(InstallLanguage(QStringLiteral("en")));
        qInfo() << "screen" << QGuiApplication::primaryScreen()->availableGeometry() << "scale"
                << QGuiApplication::primaryScreen()->devicePixelRatio();
    }

    void init()
    {
        QSettings().clear();
        FJournal = std::make_unique<TJournal>(FDir.filePath(QStringLiteral("layout.sqlite")));
        QVERIFY(FJournal->Open().Usable());
        FSession = std::make_unique<TTableSession>(Compiled(), FJournal.get());
        FSession->Resume();
        FSession->NewShoe(TShoeSetup{}, QStringLiteral("all"));
        // Mid-shoe, mid-coup: a few coups and the first cards of the next.
        for (const int32_t rank : {4, kKing, 5, 2, 9, 9, 3, kQueen, 7, 8, 1, 6})
            QVERIFY(FSession->Deal(rank));
        Open();
    }

    void cleanup()
    {
        FWindow.reset();
        FSession.reset();
        FJournal.reset();
        QVERIFY(InstallLanguage(QStringLiteral("en")));
    }

    // A first start opens inside the screen's free area, as large as it can
    // without passing it, and with nothing cut off in any language or tab; a
    // screen too small for the full layout opens the compact one.
    void FirstStartFitsTheScreen()
    {
        const QRect room = Room();
        QVERIFY2(
            room.contains(FWindow->frameGeometry()),
            qPrintable(
                QStringLiteral("%1 outside %2").arg(Text(FWindow->frameGeometry()), Text(room))));
        if (FWindow->Compact()) {
            FWindow->SetCompact(false);
            QVERIFY2(!FullLayoutFits(), qPrintable(Text(FWindow->minimumSizeHint())));
            return;
        }
        // Not the same size on every screen: most of the screen, where the contents allow.
        QVERIFY(FWindow->width() >= std::min(room.width() * 3 / 4, FWindow->sizeHint().width()));
        for (const QString& language : kLanguages) {
            QVERIFY(InstallLanguage(language));
            QCoreApplication::processEvents();
            QVERIFY2(FWindow->minimumSizeHint().height() <= room.height() &&
                         FWindow->minimumSizeHint().width() <= room.width(),
                     qPrintable(Where(language, Text(FWindow->minimumSizeHint()))));
            QVERIFY(room.contains(FWindow->frameGeometry()));
            for (int tab = 0; tab < FWindow->Panels()->count(); ++tab) {
                FWindow->Panels()->setCurrentIndex(tab);
                QCoreApplication::processEvents();
                NothingAroundTheWholeWindowScrolls(language);
                QWidget* page = FWindow->Panels()->currentWidget();
                QVERIFY2(page->height() >= page->minimumSizeHint().height(),
                         qPrintable(Where(language, FWindow->Panels()->tabText(tab))));
            }
            FWindow->Panels()->setCurrentWidget(FWindow->ShoePanel());
            QCoreApplication::processEvents();
            for (int32_t rank = 1; rank <= kRanks; ++rank) {
                QLabel* left = FWindow->ShoePanel()->LeftLabel(rank);
                QVERIFY2(left->width() >= left->sizeHint().width() &&
                             Inside(left, FWindow->ShoePanel()),
                         qPrintable(Where(language, left->text())));
            }
            ListShownWhole(language, FWindow->NextCoupOdds());
            ListShownWhole(language, FWindow->CoupPanel()->Odds());
            KeysOfASaneShape(language);
        }
    }

    // The window, its splitters and its layout come back as they were left,
    // and a geometry left on a larger screen comes back on this one.
    void GeometryAndSplittersComeBack()
    {
        const QRect room = Room();
        if (FWindow->Compact()) {
            // Too small a screen for the full layout: the compact one comes back.
            FWindow->move(room.topLeft() + QPoint(room.width() / 10, 0));
            QCoreApplication::processEvents();
            const QRect compact = FWindow->geometry();
            FWindow->close();
            Open();
            QVERIFY(FWindow->Compact());
            QCOMPARE(FWindow->geometry(), compact);
            return;
        }
        FWindow->resize(FWindow->minimumSizeHint().expandedTo(room.size() * 2 / 3));
        FWindow->move(room.topLeft() + QPoint(room.width() / 10, room.height() / 20));
        QCoreApplication::processEvents();
        auto* main = FWindow->findChild<QSplitter*>(QStringLiteral("MainSplitter"));
        auto* top = FWindow->findChild<QSplitter*>(QStringLiteral("TopSplitter"));
        QVERIFY(main && top);
        const int height = main->sizes()[0] + main->sizes()[1];
        const int width = top->sizes()[0] + top->sizes()[1];
        main->setSizes({height - main->widget(1)->minimumSizeHint().height() - 4,
                        main->widget(1)->minimumSizeHint().height() + 4});
        top->setSizes({top->widget(0)->minimumSizeHint().width() + 8,
                       width - top->widget(0)->minimumSizeHint().width() - 8});
        QCoreApplication::processEvents();
        const QList<int> mainSizes = main->sizes();
        const QList<int> topSizes = top->sizes();
        const QRect geometry = FWindow->geometry();
        FWindow->close();
        Open();
        main = FWindow->findChild<QSplitter*>(QStringLiteral("MainSplitter"));
        top = FWindow->findChild<QSplitter*>(QStringLiteral("TopSplitter"));
        QCOMPARE(FWindow->geometry(), geometry);
        QCOMPARE(main->sizes(), mainSizes);
        QCOMPARE(top->sizes(), topSizes);

        // Left on a screen twice as large, far to the right and below.
        FWindow->setGeometry(
            QRect(room.topLeft() + QPoint(room.width(), room.height()), room.size() * 2));
        FWindow->close();
        Open();
        QVERIFY2(room.contains(FWindow->frameGeometry()),
                 qPrintable(Text(FWindow->frameGeometry())));
        QVERIFY(FWindow->width() >= FWindow->minimumSizeHint().width());

        // The compact layout too, and the full one comes back from it as it was.
        FWindow->SetCompact(true);
        FWindow->close();
        Open();
        QVERIFY(FWindow->Compact());
        QVERIFY(room.contains(FWindow->frameGeometry()));
        FWindow->SetCompact(false);
        QCoreApplication::processEvents();
        QVERIFY(room.contains(FWindow->frameGeometry()));
        const QRect full = FWindow->geometry();
        FWindow->SetCompact(true);
        QCoreApplication::processEvents();
        QVERIFY(FWindow->width() < full.width());
        FWindow->SetCompact(false);
        QCOMPARE(FWindow->geometry(), full);
    }

    // However wide the window, the figures are next to their bets and the
    // spare width is left after the last column: nothing stretches to fill it.
    void FiguresStayNextToTheirBets()
    {
        const QRect room = Room();
        FWindow->SetCompact(false);
        FWindow->setGeometry(room - QMargins(0, Frame().top(), 0, 0));
        QCoreApplication::processEvents();
        for (TOddsList* list : {FWindow->NextCoupOdds(), FWindow->CoupPanel()->Odds()}) {
            int names = 0;
            for (int row = 0; row < list->RowCount(); ++row)
                names = std::max(names, list->NameLabel(row)->x() +
                                            list->NameLabel(row)->sizeHint().width());
            names =
                std::max(names, list->NameHeader()->x() + list->NameHeader()->sizeHint().width());
            for (int row = 0; row < list->RowCount(); ++row) {
                const int gap = list->WinLabel(row)->x() - names;
                QVERIFY2(gap >= 0 && gap <= 24, qPrintable(QStringLiteral("%1: %2 px from its name")
                                                               .arg(list->objectName())
                                                               .arg(gap)));
                QVERIFY(list->EvLabel(row)->x() - list->WinLabel(row)->geometry().right() <= 24);
            }
            // The list is wider than its columns: the room is left over, not spread.
            QVERIFY(list->width() > list->EvLabel(0)->geometry().right() + 24 ||
                    list->width() <= list->minimumSizeHint().width() + 24);
        }
        FWindow->Panels()->setCurrentWidget(FWindow->OutlookPanel());
        QCoreApplication::processEvents();
        QTableView* table = FWindow->OutlookPanel()->Table();
        QHeaderView* header = table->horizontalHeader();
        QVERIFY(header->count() >= 3);
        int used = 0;
        for (int column = 0; column < header->count(); ++column) {
            // As wide as the larger of its header and its cells (and the grid line), no wider.
            int cells = 0;
            for (int row = 0; row < table->model()->rowCount(); ++row)
                cells = std::max(
                    cells, table->sizeHintForIndex(table->model()->index(row, column)).width());
            const int wanted =
                std::max(header->sectionSizeHint(column), cells + (table->showGrid() ? 1 : 0));
            QVERIFY2(std::abs(header->sectionSize(column) - wanted) <= 1,
                     qPrintable(QStringLiteral("column %1: %2, not %3")
                                    .arg(column)
                                    .arg(header->sectionSize(column))
                                    .arg(wanted)));
            used += header->sectionSize(column);
        }
        QVERIFY(used <= table->viewport()->width());
    }

    // Ctrl+L: in every language the next coup's columns are whole with no
    // scroll bar at the side, the keys keep their shape and each rank's
    // count left is under its key.
    void CompactLayoutFitsInEveryLanguage()
    {
        FWindow->SetCompact(true);
        QVERIFY(FWindow->Compact());
        const QRect room = Room();
        for (const QString& language : kLanguages) {
            QVERIFY(InstallLanguage(language));
            QCoreApplication::processEvents();
            // A language whose names are wider makes the window wider, not the list cut.
            FWindow->SetCompact(false);
            FWindow->SetCompact(true);
            QCoreApplication::processEvents();
            QVERIFY2(room.contains(FWindow->frameGeometry()),
                     qPrintable(Where(language, Text(FWindow->frameGeometry()))));
            ListShownWhole(language, FWindow->NextCoupOdds());
            // With the room for it the window is as tall as the odds ask: every
            // row in view, and no scroll bar beside them.
            if (FWindow->frameGeometry().height() < room.height())
                QVERIFY2(!OddsArea(FWindow->NextCoupOdds())->verticalScrollBar()->isVisible(),
                         qPrintable(Where(language, Text(FWindow->geometry()))));
            // The status line beside the switches: a message too long for the
            // narrow window is cut with "…" and whole in its tooltip and for a
            // screen reader; a short one is shown as it is.
            auto* status = FWindow->findChild<QLabel*>(QStringLiteral("Status"));
            QVERIFY(status);
            for (const bool burn : {true, false}) {
                FWindow->CardPad()->BurnButton()->setChecked(burn);
                QCoreApplication::processEvents();
                const QString whole = FWindow->StatusText();
                QVERIFY(!whole.isEmpty());
                const bool fits = status->fontMetrics().horizontalAdvance(whole) <=
                                  status->contentsRect().width();
                if (burn)
                    QVERIFY2(!fits, qPrintable(Where(language, whole)));
                QVERIFY2(status->fontMetrics().horizontalAdvance(status->text()) <=
                             status->contentsRect().width(),
                         qPrintable(Where(language, status->text())));
                QCOMPARE(status->text() == whole, fits);
                if (!fits) {
                    QVERIFY2(status->text().endsWith(QChar(0x2026)),
                             qPrintable(Where(language, status->text())));
                    QCOMPARE(status->toolTip(), whole);
                }
                QCOMPARE(status->accessibleDescription(), whole);
            }
            KeysOfASaneShape(language);
            NothingAroundTheWholeWindowScrolls(language);
            TCardPad* pad = FWindow->CardPad();
            QVERIFY(pad->CountsShown());
            for (int32_t rank = 1; rank <= kRanks; ++rank) {
                QLabel* count = pad->CountLabel(rank);
                QPushButton* key = pad->RankButton(rank);
                QVERIFY(count->isVisible());
                QCOMPARE(count->text(), QString::number(FSession->Shoe().Left()[rank]));
                // Under its key, and whole.
                QVERIFY(count->y() >= key->geometry().bottom());
                QVERIFY(std::abs(count->geometry().center().x() - key->geometry().center().x()) <=
                        1);
                QVERIFY(count->width() >= count->sizeHint().width());
            }
        }
        FWindow->SetCompact(false);
        QCoreApplication::processEvents();
        for (int32_t rank = 1; rank <= kRanks; ++rank)
            QVERIFY(!FWindow->CardPad()->CountLabel(rank)->isVisible());
    }

private:
    static QString Text(const QRect& rect)
    {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height());
    }
    static QString Text(const QSize& size)
    {
        return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    }

    static QRect Room() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Whether the full layout, at its smallest, fits in the room left by the frame.
    bool FullLayoutFits() const
    {
        const QSize room = Room().size() - QSize(0, Frame().top() + Frame().bottom());
        return FWindow->minimumSizeHint().width() <= room.width() &&
               FWindow->minimumSizeHint().height() <= room.height();
    }

    QMargins Frame() const
    {
        const QRect frame = FWindow->frameGeometry();
        const QRect inner = FWindow->geometry();
        return {inner.left() - frame.left(), inner.top() - frame.top(),
                frame.right() - inner.right(), frame.bottom() - inner.bottom()};
    }

    void Open()
    {
        FWindow.reset();
        FWindow = std::make_unique<TFormTable>(*FSession);
        FWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
        QCoreApplication::processEvents();
    }

    // Every header and every figure of list drawn whole inside its scroll
    // area, which shows no scroll bar at the side.
    static QAbstractScrollArea* OddsArea(TOddsList* list)
    {
        QAbstractScrollArea* area = nullptr;
        for (QWidget* up = list->parentWidget(); up && !area; up = up->parentWidget())
            area = qobject_cast<QAbstractScrollArea*>(up);
        return area;
    }

    void ListShownWhole(const QString& language, TOddsList* list)
    {
        QAbstractScrollArea* area = OddsArea(list);
        QVERIFY(area);
        QVERIFY2(!area->horizontalScrollBar()->isVisible(),
                 qPrintable(Where(language, list->objectName())));
        QVERIFY2(list->width() >= list->minimumSizeHint().width(),
                 qPrintable(Where(language, QStringLiteral("%1 %2 < %3")
                                                .arg(list->objectName())
                                                .arg(list->width())
                                                .arg(list->minimumSizeHint().width()))));
        for (QLabel* header : {list->NameHeader(), list->WinHeader(), list->EvHeader()}) {
            QVERIFY2(header->width() >= header->sizeHint().width(),
                     qPrintable(Where(language, header->text())));
            QVERIFY2(Inside(header, area->viewport()), qPrintable(Where(language, header->text())));
        }
        for (int row = 0; row < list->RowCount(); ++row) {
            QVERIFY2(list->NameLabel(row)->width() >= list->NameLabel(row)->sizeHint().width(),
                     qPrintable(Where(language, list->NameLabel(row)->text())));
            const QWidget* ev = list->EvLabel(row);
            const int right = ev->mapTo(area->viewport(), QPoint(ev->width(), 0)).x();
            QVERIFY2(right <= area->viewport()->width(),
                     qPrintable(Where(language, list->NameLabel(row)->text())));
        }
    }

    // Rank keys no taller than they are wide, nor more than two and a half times as wide.
    void KeysOfASaneShape(const QString& language)
    {
        for (int32_t rank = 1; rank <= kRanks; ++rank) {
            QPushButton* key = FWindow->CardPad()->RankButton(rank);
            const double shape = double(key->width()) / key->height();
            QVERIFY2(
                shape >= 1.0 && shape <= 2.5,
                qPrintable(Where(language,
                                 QStringLiteral("%1 is %2").arg(key->text(), Text(key->size())))));
        }
    }

    // No scroll area holds the window's splitters: only the lists and tabs inside scroll.
    void NothingAroundTheWholeWindowScrolls(const QString& language)
    {
        auto* main = FWindow->findChild<QSplitter*>(QStringLiteral("MainSplitter"));
        QVERIFY(main);
        for (QWidget* up = main->parentWidget(); up; up = up->parentWidget())
            QVERIFY2(!qobject_cast<QAbstractScrollArea*>(up),
                     qPrintable(Where(language, up->metaObject()->className())));
    }

    QTemporaryDir FDir;
    std::unique_ptr<TJournal> FJournal;
    std::unique_ptr<TTableSession> FSession;
    std::unique_ptr<TFormTable> FWindow;
};

QTEST_MAIN(TLayoutTest)
#include "LayoutTest.moc"
