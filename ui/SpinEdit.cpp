#include "SpinEdit.h"

#include "CounterText.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <string_view>

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    // The base class has no value type of its own to track; the text is read
    // only when a value is asked for.
    setKeyboardTracking(false);
}

int32_t TSpinEdit::Value() const
{
    const QString shown = text();
    const QStringView view(shown);
    return CounterValue(std::u16string_view(view.utf16(), static_cast<size_t>(view.size())));
}

void TSpinEdit::SetValue(int32_t value)
{
    lineEdit()->setText(QString::number(value));
}

void TSpinEdit::SetDecimalSeparator(const QString& separator)
{
    FDecimalSeparator = separator;
}

void TSpinEdit::stepBy(int steps)
{
    const int32_t value = Value();
    const int32_t next = SteppedCounter(value, steps);
    if (next != value)
        SetValue(next);
}

QValidator::State TSpinEdit::validate(QString&, int&) const
{
    // Whatever arrives, typed or pasted, stays as it is.
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

void TSpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        stepBy(1);
        event->accept();
        return;
    case Qt::Key_Down:
        stepBy(-1);
        event->accept();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // A counter steps by one only; a single line has no page to move by.
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Refuse();
        event->accept();
        return;
    default:
        break;
    }
    // Shortcuts (copy, cut, paste, select all, undo) go to the editor whatever
    // letter they use; so do keys that type nothing, such as Backspace or Home.
    const bool shortcut =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!shortcut && !Typeable(event->text())) {
        Refuse();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

bool TSpinEdit::event(QEvent* event)
{
    // Input-method text is typing too. QAbstractSpinBox hands it to its editor
    // before any inputMethodEvent() would see it, so it is looked at here.
    if (event->type() == QEvent::InputMethod) {
        const auto* input = static_cast<QInputMethodEvent*>(event);
        if (!Typeable(input->commitString())) {
            Refuse();
            // Keep the composition going but drop the text it wanted to type.
            QInputMethodEvent withoutCommit(input->preeditString(), input->attributes());
            return QAbstractSpinBox::event(&withoutCommit);
        }
    }
    return QAbstractSpinBox::event(event);
}

bool TSpinEdit::Typeable(const QString& text) const
{
    if (text == FDecimalSeparator)
        return true;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        const bool control = unit < 0x20 || unit == 0x7f;
        const bool numeric = (unit >= u'0' && unit <= u'9') || unit == u'+' || unit == u'-';
        if (!control && !numeric)
            return false;
    }
    return true;
}

void TSpinEdit::Refuse()
{
    QApplication::beep();
    emit KeyRefused();
}
