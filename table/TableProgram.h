// table/TableProgram.h — korvalo-table from its command line to its event loop.
//
// Reads --database, installs the language, opens the journal (telling the
// user when it is newer, damaged or held by another running korvalo-table),
// takes up the open shoe or starts the default one, and shows the window.
#pragma once

class QApplication;

// The whole program once the application object exists; its exit status.
int RunKorvaloTable(QApplication& application);
