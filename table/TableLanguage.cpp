#include "TableLanguage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

#include <memory>

namespace {

struct TInstalled
{
    std::unique_ptr<QTranslator> Translator;
    // Qt's own texts: the standard buttons, the file dialog.
    std::unique_ptr<QTranslator> QtTexts;
    QString Code;
};

TInstalled& Installed()
{
    static TInstalled installed;
    return installed;
}

} // namespace

QString LanguageForLocale(const QLocale& locale)
{
    if (locale.language() == QLocale::Chinese) {
        if (locale.script() == QLocale::SimplifiedChineseScript)
            return QStringLiteral("zh_CN");
        if (locale.script() == QLocale::TraditionalChineseScript)
            return QStringLiteral("zh_TW");
        const QLocale::Territory territory = locale.territory();
        return territory == QLocale::China || territory == QLocale::Singapore
                   ? QStringLiteral("zh_CN")
                   : QStringLiteral("zh_TW");
    }
    if (locale.language() == QLocale::English)
        return QStringLiteral("en");
    return QStringLiteral("zh_TW");
}

QString ChosenLanguage()
{
    return QSettings().value(QStringLiteral("language")).toString();
}

void SetChosenLanguage(const QString& code)
{
    QSettings().setValue(QStringLiteral("language"), code);
}

namespace {

// Qt tells the widgets of a change only once the event loop runs; a language
// chosen before that, or in a test without one, must reach them as well.
void AnnounceChange()
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(application, &change);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
}

} // namespace

bool InstallLanguage(const QString& code)
{
    const QString language = code.isEmpty() ? LanguageForLocale(QLocale::system()) : code;
    TInstalled& installed = Installed();
    if (installed.Translator) {
        QCoreApplication::removeTranslator(installed.Translator.get());
        installed.Translator.reset();
    }
    if (installed.QtTexts) {
        QCoreApplication::removeTranslator(installed.QtTexts.get());
        installed.QtTexts.reset();
    }
    installed.Code = QStringLiteral("en");
    // The texts are written in English; the other two come from the translations.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/i18n/korvalo-table_%1.qm").arg(language))) {
        AnnounceChange();
        return language == QStringLiteral("en");
    }
    QCoreApplication::installTranslator(translator.get());
    installed.Translator = std::move(translator);
    // Where the system has Qt's own catalogue, a box's "OK" reads as the rest does.
    auto qtTexts = std::make_unique<QTranslator>();
    if (qtTexts->load(QStringLiteral("qtbase_%1").arg(language),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qtTexts.get());
        installed.QtTexts = std::move(qtTexts);
    }
    installed.Code = language;
    AnnounceChange();
    return true;
}

QString InstalledLanguage()
{
    return Installed().Code;
}
