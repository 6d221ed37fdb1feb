// table/common/FileDialogs.h — the one way korvalo-table asks for a file.
//
// Every open and save dialog of the table's windows starts in the user's
// documents folder (home where there is none), never in the program's working
// folder, which for a program started from a menu is anywhere.
#pragma once

#include <QString>

class QWidget;

// The folder the dialogs open in.
[[nodiscard]] QString DialogFolder();

// A file to write, offered as name in the dialog folder; selected receives the filter chosen.
[[nodiscard]] QString AskSaveFileName(QWidget* parent, const QString& title, const QString& name,
                                      const QString& filters, QString* selected = nullptr);
// A file to read, from the dialog folder.
[[nodiscard]] QString AskOpenFileName(QWidget* parent, const QString& title,
                                      const QString& filters);
