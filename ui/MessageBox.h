// ui/MessageBox.h — the programs' modal boxes, and the one hook that answers them.
//
// The calculator's two kinds have the application's title as caption and a
// single "OK" button that Enter and Esc press, and both sit centred on the
// screen rather than on the window. Every box of either program is run
// through ExecMessageBox so that a test can answer it: with a hook set, the
// hook runs on the box once it is up, and whatever the hook leaves open is
// closed after it, so a headless run never waits for a user.
#pragma once

#include <functional>

class QMessageBox;
class QString;

// A rejected input: no icon.
void ShowMessage(const QString& text);

// A failure that reached the application's error handler: the critical icon.
void ShowErrorMessage(const QString& text);

using TMessageBoxHook = std::function<void(QMessageBox& box)>;

// Runs a box made by the caller as the user meets it, or through the hook when
// one is set; what exec() returned.
int ExecMessageBox(QMessageBox& box);

// Replaces the hook; an empty one lets boxes wait for the user again.
void SetMessageBoxHook(TMessageBoxHook hook);
