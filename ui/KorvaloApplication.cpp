#include "KorvaloApplication.h"

#include "MessageBox.h"

#include <exception>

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
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        message = QStringLiteral("Unknown exception");
    }
    // Shown outside the handler, once the exception is gone: the box runs an
    // event loop of its own, and a second failure in it must find a clean state.
    ShowErrorMessage(ErrorBoxText(message));
    return false;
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
