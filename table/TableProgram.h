// table/TableProgram.h — korvalo-table from its command line to its event loop.
//
// Reads --database, installs the language, opens the journal (telling the
// user when it is newer, damaged or held by another running korvalo-table),
// takes up each table's open shoe or starts the default one, opens the card
// feed (feed/TableFeed.h) and shows the window.
#pragma once

class QApplication;
class TJournal;

// The whole program once the application object exists; its exit status.
int RunKorvaloTable(QApplication& application);

// Opens the journal, telling the user through a box (and on standard error)
// what stands in the way, and offering a journal no lock can be taken on
// read-only. 0 when the program goes on with the journal open, else its exit
// status: 2 for a newer journal, 3 for one held or refused, 4 for one that
// cannot be opened at all.
[[nodiscard]] int OpenTableJournal(TJournal& journal);
