// korvalo-table's start, up to an open journal: each thing that stands in the
// way is said in a box the test answers through the programs' one hook, and
// ends the program with its own status or lets it go on.
#include "Journal.h"
#include "MessageBox.h"
#include "StuckLock.h"
#include "TableLanguage.h"
#include "TableProgram.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// Every box the program puts up: its icon and text, answered with `press`
// (a button's text), or left to the hook's closing when empty.
struct TBoxes
{
    // Matched against the whole button text, so it must be in the language installed when the box
    // is shown. A text that matches no button clicks nothing, just as an empty one does.
    QString Press;
    // Grows in step with Texts: entry i of both is the same box, and the size is the number of
    // boxes shown.
    QList<QMessageBox::Icon> Icons;
    QStringList Texts;
};

// The hook keeps a reference to `boxes`, so that must live for as long as a box may still appear.
// Each test declares it locally, and cleanup() drops the hook once the test has returned.
void Answer(TBoxes& boxes)
{
    SetMessageBoxHook([&boxes](QMessageBox& box) {
        boxes.Icons.append(box.icon());
        boxes.Texts.append(box.text());
        for (QAbstractButton* button : box.buttons())
            if (!boxes.Press.isEmpty() && button->text() == boxes.Press)
                button->click();
    });
}

// Makes an SQLite file whose user_version is `version` and whose one table is not the journal's,
// so a test can set any version without a program that writes it.
void WriteVersion(const QString& path, int version)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("w"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE other(x INTEGER)")));
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)));
    }
    // Qt wants no QSqlDatabase or QSqlQuery left on a connection when it is removed, hence the
    // block above, which has destroyed both by now. Removing it also frees the name for the next
    // call.
    QSqlDatabase::removeDatabase(QStringLiteral("w"));
}

} // namespace

// Each test has its own temporary directory and journal. What could pass from one to the next is
// the hook and the language, both global, and cleanup() resets them.
class TStartupTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test and each data row, even one that a failed check left
    // early, so a test that stopped in Chinese does not spoil the English texts of the next.
    void cleanup()
    {
        SetMessageBoxHook({});
        InstallLanguage(QStringLiteral("en"));
    }

    void AFreshJournalOpensWithoutABox()
    {
        QTemporaryDir dir;
        TBoxes boxes;
        Answer(boxes);
        TJournal journal(dir.filePath(QStringLiteral("new.sqlite")));
        QCOMPARE(OpenTableJournal(journal), 0);
        QVERIFY(journal.IsOpen());
        QVERIFY(boxes.Texts.isEmpty());
    }

    void ANewerJournalIsLeftAloneAndEndsTheProgram()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("newer.sqlite"));
        // Counted from the program's own version, so the file stays newer when kJournalVersion is
        // raised.
        WriteVersion(path, kJournalVersion + 5);
        TBoxes boxes;
        Answer(boxes);
        TJournal journal(path);
        QCOMPARE(OpenTableJournal(journal), 2);
        QVERIFY(!journal.IsOpen());
        // Comparing the whole list also proves there was exactly one box, which makes Texts[0]
        // below a valid index.
        QCOMPARE(boxes.Icons, QList<QMessageBox::Icon>{QMessageBox::Critical});
        QVERIFY2(boxes.Texts[0].contains(
                     QStringLiteral("newer Korvalo Table (version %1)").arg(kJournalVersion + 5)),
                 qPrintable(boxes.Texts[0]));
    }

    void AJournalHeldByARunningProgramIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("held.sqlite"));
        // Stays open to the end of the test, so the second TJournal on the same path meets a lock
        // with a living holder.
        TJournal holder(path);
        QVERIFY(holder.Open().Usable());
        TBoxes boxes;
        Answer(boxes);
        TJournal journal(path);
        // The same status as a refused stuck lock, so only the text of the box tells the two cases
        // apart.
        QCOMPARE(OpenTableJournal(journal), 3);
        QVERIFY(!journal.IsOpen());
        QCOMPARE(boxes.Texts.size(), 1);
        QVERIFY(boxes.Texts[0].contains(QStringLiteral("in use by another running")));
    }

    void ADamagedJournalIsMovedAsideAndTheProgramGoesOn()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("damaged.sqlite"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // An SQLite database starts with a fixed header text, so a file of nothing but x
            // cannot be read as one.
            file.write(QByteArray(4096, 'x'));
        }
        TBoxes boxes;
        Answer(boxes);
        TJournal journal(path);
        // Status 0 although a box was shown: the damage is a warning, and a usable journal is open
        // afterwards.
        QCOMPARE(OpenTableJournal(journal), 0);
        QVERIFY(journal.IsOpen());
        QCOMPARE(boxes.Icons, QList<QMessageBox::Icon>{QMessageBox::Warning});
        QVERIFY(boxes.Texts[0].contains(QStringLiteral("was damaged")));
    }

    // One row for each way to answer: only the button that agrees gives status 0, while Cancel and
    // closing the box both end with 3.
    void AStuckLockOffersTheJournalReadOnly_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("open read-only") << QStringLiteral("Open read-only") << 0 << true;
        QTest::newRow("cancel") << QStringLiteral("Cancel") << 3 << false;
        QTest::newRow("box closed") << QString() << 3 << false;
    }

    void AStuckLockOffersTheJournalReadOnly()
    {
        QFETCH(QString, press);
        QFETCH(int, status);
        QFETCH(bool, readOnly);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stuck.sqlite"));
        {
            // Creates a real journal and closes it at the end of the block, so the lock left next
            // is all that stands in the way and there is a file to open read-only.
            TJournal writer(path);
            QVERIFY(writer.Open().Usable());
        }
        QVERIFY(LeaveStuckLock(path, dir.path()));
        TBoxes boxes;
        boxes.Press = press;
        Answer(boxes);
        TJournal journal(path);
        QCOMPARE(OpenTableJournal(journal), status);
        // Open exactly when the read-only offer was taken; in the two other rows the journal must
        // stay closed.
        QCOMPARE(journal.IsOpen(), readOnly);
        if (readOnly)
            QVERIFY(journal.IsReadOnly());
        QCOMPARE(boxes.Texts.size(), 1);
        QVERIFY2(boxes.Texts[0].contains(QStringLiteral("cannot be locked, though no other")),
                 qPrintable(boxes.Texts[0]));
        QVERIFY(!boxes.Texts[0].contains(QStringLiteral("in use by another running")));
    }

    // A box's standard buttons come from Qt's own catalogue, where the system has it.
    void TheBoxesButtonsAreInTheWindowsLanguage()
    {
        const QString qtCatalogue =
            QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_TW.qm");
        // Without that catalogue the buttons would keep their English texts and the test would
        // fail for a reason outside the program.
        if (!QFile::exists(qtCatalogue))
            QSKIP("Qt's own Traditional Chinese catalogue is not installed");
        QVERIFY(InstallLanguage(QStringLiteral("zh_TW")));
        QStringList buttons;
        SetMessageBoxHook([&buttons](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons())
                buttons.append(button->text());
        });
        QMessageBox box(QMessageBox::Warning, QStringLiteral("x"), QStringLiteral("y"),
                        QMessageBox::Ok | QMessageBox::Cancel);
        ExecMessageBox(box);
        // Makes sure the hook ran and saw both buttons; with an empty list the loop below would
        // pass without checking anything.
        QCOMPARE(buttons.size(), 2);
        for (const QString& text : buttons)
            QVERIFY2(!text.contains(QStringLiteral("OK")) &&
                         !text.contains(QStringLiteral("Cancel")),
                     qPrintable(buttons.join(u',')));
        QVERIFY(InstallLanguage(QStringLiteral("en")));
    }

    void AStuckLockIsToldInTheWindowsLanguage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stuck.sqlite"));
        {
            TJournal writer(path);
            QVERIFY(writer.Open().Usable());
        }
        QVERIFY(LeaveStuckLock(path, dir.path()));
        QVERIFY(InstallLanguage(QStringLiteral("zh_TW")));
        TBoxes boxes;
        Answer(boxes);
        TJournal journal(path);
        QCOMPARE(OpenTableJournal(journal), 3);
        QCOMPARE(boxes.Texts.size(), 1);
        // The lock is the real file's, named as the journal names it.
        const QString lock =
            QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/stuck.sqlite.lock");
        // The context and source text must equal the program's letter for letter, or translate()
        // finds no entry and gives the English back.
        const QString sentence = QCoreApplication::translate(
            "TableProgram", "The shoe journal %1 cannot be locked, though no other "
                            "Korvalo Table holds it: %2.\n\nOpen it read-only? The "
                            "window then shows the open shoe and takes no card.");
        // Where the catalogue has no entry for the reason, this is the English text, and the box
        // is expected to show the same.
        const QString reason = QCoreApplication::translate(
                                   "TTableSession", "the lock %1 left by a program that has ended "
                                                    "(process %2) cannot be removed")
                                   .arg(lock)
                                   .arg(2147483646);
        // Cut where the reason begins. `before` still holds %1 for the journal's path, so the
        // translation must name the path ahead of the reason.
        const QString before = sentence.left(sentence.indexOf(QStringLiteral("%2")));
        // Proves the sentence came from the catalogue; otherwise English compared with English
        // would pass below.
        QVERIFY2(before.contains(QStringLiteral("牌局紀錄")), qPrintable(before));
        // The sentence names the path as it was given, the reason the lock's canonical path; the
        // two differ where the temporary directory is reached through a symbolic link.
        QVERIFY2(boxes.Texts[0].startsWith(before.arg(path) + reason), qPrintable(boxes.Texts[0]));

        // With the reason in the catalogue too, it is said in Chinese.
        class TReasonInChinese : public QTranslator
        {
        public:
            // A QTranslator with nothing loaded counts as empty, and installTranslator() would
            // then return false.
            [[nodiscard]] bool isEmpty() const override { return false; }
            // Knows the one reason only. For other texts the null string sends Qt on to the
            // translators installed earlier, so the sentence around it still comes from the real
            // catalogue. The Chinese has %2 ahead of %1, so the values must be filled by number,
            // not by position.
            [[nodiscard]] QString translate(const char* context, const char* source, const char*,
                                            int) const override
            {
                return qstrcmp(context, "TTableSession") == 0 &&
                               qstrcmp(source, "the lock %1 left by a program that has ended "
                                               "(process %2) cannot be removed") == 0
                           ? QStringLiteral("已結束的程式（行程 %2）留下的鎖 %1 無法移除")
                           : QString();
            }
        } chinese;
        QVERIFY(QCoreApplication::installTranslator(&chinese));
        TJournal again(path);
        QCOMPARE(OpenTableJournal(again), 3);
        QCoreApplication::removeTranslator(&chinese);
        // The same `boxes` served both openings, so the second box is Texts[1].
        QCOMPARE(boxes.Texts.size(), 2);
        QVERIFY2(
            boxes.Texts[1].startsWith(
                before.arg(path) +
                QStringLiteral("已結束的程式（行程 2147483646）留下的鎖 %1 無法移除").arg(lock)),
            qPrintable(boxes.Texts[1]));
    }
};

// Message boxes are widgets and need the application object this main creates. The moc file is
// included after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TStartupTest)
#include "StartupTest.moc"
