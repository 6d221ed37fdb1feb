/*
 * Takes the program from its names and language to the event loop, and turns each outcome of
 * opening the journal into a message and an exit status. The language is installed before the
 * parser and the boxes are built, because their texts are translated as they are made. Journal,
 * tables, window and feed are locals made in that order, so they are destroyed in reverse and what
 * uses the journal goes before it does.
 */
#include "TableProgram.h"

#include "CompiledTally.h"
#include "FrmTable.h"
#include "Journal.h"
#include "MessageBox.h"
#include "TableLanguage.h"
#include "TableFeed.h"
#include "TableSession.h"
#include "TableSet.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QPushButton>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

void Tell(QMessageBox::Icon icon, const QString& text)
{
    // Said on standard error as well, for whoever started the program from a terminal or script.
    QTextStream(stderr) << "korvalo-table: " << text << '\n';
    // The translation context is spelled out because a free function has no tr() of its own.
    QMessageBox box(icon, QCoreApplication::translate("TableProgram", "Korvalo Table"), text,
                    QMessageBox::Ok);
    ExecMessageBox(box);
}

} // namespace

// A case that leaves the journal usable breaks out to the 0 at the end; the others return their
// status as soon as the user has been told.
int OpenTableJournal(TJournal& journal)
{
    const TJournalOpenResult opened = journal.Open();
    switch (opened.Status) {
    case TJournalOpen::Opened:
    case TJournalOpen::Created:
        break;
    case TJournalOpen::MovedAside:
        // A new journal is already in place, so this only warns. Both paths go into one arg call,
        // so a "%2" inside the first is not taken for a place marker.
        Tell(QMessageBox::Warning,
             QCoreApplication::translate("TableProgram",
                                         "The shoe journal %1 was damaged. It has been moved to "
                                         "%2 and a new journal started.")
                 .arg(journal.Path(), opened.MovedTo));
        break;
    case TJournalOpen::Newer:
        Tell(QMessageBox::Critical,
             QCoreApplication::translate("TableProgram",
                                         "The shoe journal %1 was written by a newer Korvalo "
                                         "Table (version %2). It has not been changed; start "
                                         "the newer program, or choose another file with "
                                         "--database.")
                 .arg(journal.Path())
                 .arg(opened.Version));
        return 2;
    case TJournalOpen::Locked:
        Tell(QMessageBox::Critical,
             QCoreApplication::translate("TableProgram",
                                         "The shoe journal %1 is in use by another running "
                                         "Korvalo Table.")
                 .arg(journal.Path()));
        return 3;
    case TJournalOpen::Unlockable: {
        // No program holds it: the folder or the disk is at fault, and the
        // shoe can still be looked at without writing a byte.
        const QString text =
            QCoreApplication::translate("TableProgram",
                                        "The shoe journal %1 cannot be locked, though no other "
                                        "Korvalo Table holds it: %2.\n\nOpen it read-only? The "
                                        "window then shows the open shoe and takes no card.")
                .arg(journal.Path(), JournalErrorMessage(opened.Error));
        QTextStream(stderr) << "korvalo-table: " << text << '\n';
        QMessageBox box(QMessageBox::Warning,
                        QCoreApplication::translate("TableProgram", "Korvalo Table"), text,
                        QMessageBox::Open | QMessageBox::Cancel);
        // Only the wording of the standard button changes; it is still QMessageBox::Open, which
        // the test below relies on.
        box.button(QMessageBox::Open)
            ->setText(QCoreApplication::translate("TableProgram", "Open read-only"));
        // Any answer but Open ends the program with 3, the status of a journal held elsewhere.
        if (ExecMessageBox(box) != QMessageBox::Open)
            return 3;
        // The same object is opened a second time, now asking for no write access; if that fails
        // too, the status is 4.
        const TJournalOpenResult readOnly = journal.Open(TJournalAccess::ReadOnly);
        if (!readOnly.Usable()) {
            Tell(QMessageBox::Critical,
                 QCoreApplication::translate("TableProgram",
                                             "The shoe journal %1 cannot be opened: %2")
                     .arg(journal.Path(), JournalErrorMessage(readOnly.Error)));
            return 4;
        }
        break;
    }
    case TJournalOpen::Failed:
        Tell(QMessageBox::Critical,
             QCoreApplication::translate("TableProgram", "The shoe journal %1 cannot be opened: %2")
                 .arg(journal.Path(), JournalErrorMessage(opened.Error)));
        return 4;
    }

    return 0;
}

int RunKorvaloTable(QApplication& application)
{
    // The names come first: a QSettings made without arguments finds its store by them, and
    // ChosenLanguage reads the remembered language from there.
    QCoreApplication::setOrganizationName(QStringLiteral("Korvalo"));
    QCoreApplication::setApplicationName(QStringLiteral("korvalo-table"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVALO_VERSION));
    InstallLanguage(ChosenLanguage());

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "TableProgram", "Follow a baccarat shoe card by card with exact odds for every bet."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption database(
        QStringLiteral("database"),
        QCoreApplication::translate("TableProgram", "The shoe journal to use."),
        QCoreApplication::translate("TableProgram", "path"), TJournal::DefaultPath());
    parser.addOption(database);
    // process() ends the program itself on --help, --version or an unknown option, so in those
    // cases no journal is opened.
    parser.process(application);

    auto journal = std::make_unique<TJournal>(parser.value(database));
    if (const int status = OpenTableJournal(*journal); status != 0)
        return status;

    // Static, so it outlives the tables and the window made after it.
    static const TCompiledTally tally(BuiltPatterns());
    TTableSet tables(tally, journal.get());
    tables.Resume();
    TTableSession& session = tables.At(0);
    // On a read-only journal Resume halts the session in every case, and the user has just agreed
    // to that in a box, so a second one would only repeat it.
    if (!session.Halted().isEmpty() && !journal->IsReadOnly())
        Tell(QMessageBox::Warning, session.Halted());
    TFormTable window(session);
    window.SetTables(tables);
    // Adapters deal into the tables by name; without the feed the keyboard still does.
    TTableFeed feed([&tables](const QString& name, QString* why) { return tables.Open(name, why); });
    // A feed that cannot listen does not stop the program, so it is told on standard error only,
    // without a box.
    if (QString why; !feed.Listen(&why))
        QTextStream(stderr) << "korvalo-table: "
                            << QCoreApplication::translate("TableProgram",
                                                           "the card feed is off: %1")
                                   .arg(why)
                            << '\n';
    window.show();
    return application.exec();
}
