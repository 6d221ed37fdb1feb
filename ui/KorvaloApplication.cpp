#include "KorvaloApplication.h"

#include "MessageBox.h"

#include <exception>
#include <utility>

namespace {

QString& StoredTitle()
{
    static QString title;
    return title;
}

} // namespace

TKorvaloApplication::TKorvaloApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    StoredTitle() = ApplicationTitleOf(applicationFilePath());
}

bool TKorvaloApplication::notify(QObject* receiver, QEvent* event)
{
    QString message;
    try {
        const bool handled = QApplication::notify(receiver, event);
        if (FPending)
            std::rethrow_exception(std::exchange(FPending, nullptr));
        return handled;
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        message = QStringLiteral("Unknown exception");
    }
    // Shown once the exception is gone: the box runs an event loop of its
    // own, and a failure in there must find nothing pending.
    ShowErrorMessage(ErrorBoxText(message));
    return false;
}

void TKorvaloApplication::PassOn(std::exception_ptr error)
{
    auto* application = qobject_cast<TKorvaloApplication*>(QCoreApplication::instance());
    if (!application)
        std::rethrow_exception(error);
    // Should a second handler fail within the same event, the first failure is the one shown.
    if (!application->FPending)
        application->FPending = std::move(error);
}

QString TKorvaloApplication::Title()
{
    return StoredTitle();
}

QString ApplicationTitleOf(const QString& executablePath)
{
    QString name = executablePath.mid(executablePath.lastIndexOf(u'/') + 1);
    if (const qsizetype stop = name.indexOf(u'.'); stop >= 0)
        name.truncate(stop);
    if (name.isEmpty())
        return name;
    const qsizetype first = name.front().isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}

QString ErrorBoxText(const QString& message)
{
    if (message.isEmpty() || message.endsWith(u'.'))
        return message;
    return message + u'.';
}
