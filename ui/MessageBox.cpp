#include "MessageBox.h"

#include "KorvaloApplication.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

TMessageBoxHook& Hook()
{
    static TMessageBoxHook hook;
    return hook;
}

void ShowBox(QMessageBox::Icon icon, const QString& text)
{
    // No parent: the box centres itself on the screen, not on the window.
    QMessageBox box(icon, TKorvaloApplication::Title(), text, QMessageBox::NoButton);
    // A button of our own rather than a standard one, whose text the platform
    // theme may change or give a mnemonic.
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    ExecMessageBox(box);
}

} // namespace

int ExecMessageBox(QMessageBox& box)
{
    if (Hook()) {
        // Queued so that it runs inside exec(), on the box as the user would meet it.
        QTimer::singleShot(0, &box, [&box, hook = Hook()] {
            hook(box);
            if (box.isVisible())
                box.reject();
        });
    }
    return box.exec();
}

void ShowMessage(const QString& text)
{
    ShowBox(QMessageBox::NoIcon, text);
}

void ShowErrorMessage(const QString& text)
{
    ShowBox(QMessageBox::Critical, text);
}

void SetMessageBoxHook(TMessageBoxHook hook)
{
    Hook() = std::move(hook);
}
