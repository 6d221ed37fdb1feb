// cli/FollowJournal.h — korvalo-cli --follow --database: the followed shoe in the shoe journal.
//
// The journal (journal/Journal.h) is opened to be written exactly as
// korvalo-table opens it, with its lock: one held by a running program is
// refused, and so is one that cannot be taken, since nothing would be
// written. --table picks the journal's table (made when the journal has none
// of that name), else its first. That table's open shoe, if any, is dealt
// again from its rows and taken up, the events continuing it; one that
// cannot be dealt again is refused with the reason and left as it was
// written. Then every step goes through the journal as TTableSession sends
// it: StartShoe for a new shoe (its rules as a preset's name or a rule
// file's text), Sync after each step, and a step is shown only once Sync has
// committed it. The log is copied into the file (Checkpoint) when the input
// has ended, and while no event is waiting at most once every
// kFollowCheckpointMs, so that a fast feed pays for no disk flush per event.
//
// Rows that something else wrote into the followed shoe (Diverged) refuse
// the step that found them and every step after it: the shoe shown and the
// one written no longer agree, and only a new start, which takes the shoe up
// as the journal holds it, makes them one again.
//
// Qt SQL needs no QCoreApplication to open SQLite, so none is made: the
// program stays a plain command line.
//
// This header is free of Qt; the file behind it is built only when the
// journal is (KORVALO_CLI_JOURNAL).
#pragma once

#include "Follow.h"

#include <iosfwd>

inline constexpr int kFollowCheckpointMs = 1500;

// Returns as RunFollowMode; kExitIoFailed when the journal cannot be opened,
// locked, given the table, or its open shoe cannot be dealt again.
[[nodiscard]] int RunFollowJournal(const TFollowOptions& options, std::istream& in,
                                   std::ostream& out, std::ostream& err);
