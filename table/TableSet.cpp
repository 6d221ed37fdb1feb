/*
 * Keeps the sessions in a list that only grows, so an index once given out stays valid. Resume
 * fills the list from the journal and Open adds to it by name. Both add a session, resume it and
 * only then emit TableOpened, so a listener finds the shoe in place.
 */
#include "TableSet.h"

#include "TableSession.h"

#include <QCoreApplication>

TTableSet::TTableSet(const TCompiledTally& tally, TJournal* journal, QObject* parent)
    : QObject(parent), FTally(tally), FJournal(journal)
{
}

TTableSet::~TTableSet() = default;

TTableSession& TTableSet::Add(const TJournalTable& table)
{
    FSessions.push_back(std::make_unique<TTableSession>(FTally, FJournal, table));
    return *FSessions.back();
}

bool TTableSet::Resume()
{
    const bool journal = FJournal && FJournal->IsOpen();
    std::vector<TJournalTable> tables;
    if (journal)
        tables = FJournal->Tables();
    if (tables.empty())
        tables.push_back({kFirstTable, QString::fromLatin1(kFirstTableName)});
    bool resumed = false;
    for (const TJournalTable& table : tables) {
        // The front table is opened even without an open shoe. With tables 1, 2 and 3 and an open
        // shoe only at 3, sessions are made for 1 and 3, at indexes 0 and 1. Without a journal the
        // list has one entry, so FJournal is not reached here.
        if (table.Id != tables.front().Id) {
            // A table whose shoes have all ended waits until it is named again.
            FJournal->UseTable(table.Id);
            if (!FJournal->OpenShoe())
                continue;
        }
        TTableSession& session = Add(table);
        const bool taken = session.Resume();
        if (FSessions.size() == 1)
            resumed = taken;
        emit TableOpened(Count() - 1);
    }
    return resumed;
}

int TTableSet::IndexOf(const TTableSession* session) const
{
    for (size_t k = 0; k < FSessions.size(); ++k)
        if (FSessions[k].get() == session)
            return static_cast<int>(k);
    return -1;
}

TTableSession* TTableSet::Open(const QString& name, QString* why)
{
    const QString trimmed = name.trimmed();
    for (const std::unique_ptr<TTableSession>& session : FSessions)
        if (session->Table().Name == trimmed)
            return session.get();
    TJournalTable table{0, trimmed};
    if (FJournal && FJournal->IsOpen()) {
        table.Id = FJournal->TableNamed(trimmed);
        if (table.Id == 0) {
            if (why)
                *why = JournalErrorMessage(FJournal->LastError());
            return nullptr;
        }
    } else {
        if (!IsTableName(trimmed)) {
            TJournalError error;
            error.Fault = TJournalFault::NoTableName;
            error.Detail = name;
            if (why)
                *why = JournalErrorMessage(error);
            return nullptr;
        }
        // Counts up from kFirstTable + 1, since Resume gives kFirstTable to the first table.
        table.Id = FNextMemoryTable++;
    }
    TTableSession& session = Add(table);
    // The result is dropped: a halted session is still returned, and its Halted tells why.
    session.Resume();
    emit TableOpened(Count() - 1);
    return &session;
}
