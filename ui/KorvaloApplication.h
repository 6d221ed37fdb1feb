// ui/KorvaloApplication.h — the application object and its error handler.
//
// Every event handler of the program runs below notify(). An exception that
// leaves a handler (the one the design expects is the report's failure when no
// coup is decided) is caught there and shown in an error box, and the event
// loop goes on as if the handler had returned.
#pragma once

#include <QApplication>
#include <QString>

class TKorvaloApplication : public QApplication
{
    Q_OBJECT

public:
    TKorvaloApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The caption of every message box, taken once from the executable's name.
    [[nodiscard]] static QString Title();
};

// A program file's name up to its first full stop, every letter after the
// first in lower case: "/opt/bin/KORVALO.EXE" gives "Korvalo".
[[nodiscard]] QString ApplicationTitleOf(const QString& executablePath);

// An exception's message as the error box shows it: ending in a full stop.
[[nodiscard]] QString ErrorBoxText(const QString& message);
