// table/TableSet.h — the tables korvalo-table follows at once, one session each.
//
// Every table is a name in the journal with its own shoe: a session of its
// own (TableSession.h) dealt through the one journal, so each table's cards,
// coups and EVs are its rows and a new shoe at one ends nothing at another.
// The window shows one table at a time and types into it; a feed (feed/)
// opens the table a client names. The set opens, at its start, the first
// table and every other table of the journal with an open shoe, each taken
// up where it stopped; a table named later is opened then, its open shoe
// taken up or a new one started.
#pragma once

#include "Journal.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class TCompiledTally;
class TTableSession;

class TTableSet : public QObject
{
    Q_OBJECT

public:
    // journal may be nullptr (every shoe only in memory); both outlive the set.
    TTableSet(const TCompiledTally& tally, TJournal* journal, QObject* parent = nullptr);
    ~TTableSet() override;

    // Opens the first table and the journal's tables with an open shoe; each
    // session is resumed. Its result is the first table's Resume.
    bool Resume();

    // The open table of that name, or the table opened for it (made in the
    // journal when it has none). Names are trimmed; nullptr with why when the
    // name is no name or the journal cannot make the table.
    TTableSession* Open(const QString& name, QString* why = nullptr);

    [[nodiscard]] int Count() const { return static_cast<int>(FSessions.size()); }
    [[nodiscard]] TTableSession& At(int index) const
    {
        return *FSessions.at(static_cast<size_t>(index));
    }
    // -1 when the session is not one of the set's.
    [[nodiscard]] int IndexOf(const TTableSession* session) const;
    [[nodiscard]] TJournal* Journal() const { return FJournal; }

signals:
    // A table was opened; its session is At(index).
    void TableOpened(int index);

private:
    TTableSession& Add(const TJournalTable& table);

    const TCompiledTally& FTally;
    TJournal* FJournal;
    std::vector<std::unique_ptr<TTableSession>> FSessions;
    int64_t FNextMemoryTable = kFirstTable + 1; // ids of tables no journal keeps
};
