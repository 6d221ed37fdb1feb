// ui/MessageBox.h — the program's two kinds of modal box.
//
// Both have the application's title as caption and a single "OK" button that
// Enter and Esc press, and both sit centred on the screen rather than on the
// window. Every box goes through here so that a test can answer it: with a hook
// set, the hook runs on the box once it is up, and whatever the hook leaves
// open is closed after it, so a headless run never waits for a user.
#pragma once

#include <functional>

class QMessageBox;
class QString;

// A rejected input: no icon.
void ShowMessage(const QString& text);

// A failure that reached the application's error handler: the critical icon.
void ShowErrorMessage(const QString& text);

using TMessageBoxHook = std::function<void(QMessageBox& box)>;

// Replaces the hook; an empty one lets boxes wait for the user again.
void SetMessageBoxHook(TMessageBoxHook hook);
