// ui/KorvaloApplication.h — the application object and its error handler.
//
// Every event of the program is delivered through notify(), and that is where
// a failure of a handler ends up: shown in an error box, after which the event
// loop goes on as if the handler had returned. (The one failure the design
// expects is the report's when no coup is decided.) Qt's own libraries are
// built without exception support, so an exception must not unwind through
// their frames, which would skip their cleanup: the handlers that Qt calls
// through signals run Guarded, which stops the exception at once and passes it
// on to the notify() delivering the event.
#pragma once

#include <QApplication>
#include <QString>

#include <exception>

class TKorvaloApplication : public QApplication
{
    Q_OBJECT

public:
    TKorvaloApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The caption of every message box, taken once from the executable's name.
    [[nodiscard]] static QString Title();

    // Hands a handler's exception to the error handler, which shows it once
    // the event being delivered is done.
    static void PassOn(std::exception_ptr error);

private:
    std::exception_ptr FPending;
};

// A handler of ours as Qt should call it: whatever it throws is passed on to
// the error handler instead of leaving through Qt.
template <class T> [[nodiscard]] auto Guarded(T* owner, void (T::*handler)())
{
    return [owner, handler] {
        try {
            (owner->*handler)();
        } catch (...) {
            TKorvaloApplication::PassOn(std::current_exception());
        }
    };
}

// A program file's name up to its first full stop, every letter after the
// first in lower case: "/opt/bin/KORVALO.EXE" gives "Korvalo".
[[nodiscard]] QString ApplicationTitleOf(const QString& executablePath);

// An exception's message as the error box shows it: ending in a full stop.
[[nodiscard]] QString ErrorBoxText(const QString& message);
