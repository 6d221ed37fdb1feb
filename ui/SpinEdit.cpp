#include "SpinEdit.h"

#include "CounterText.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QStringView>
#include <QWheelEvent>

#include <string_view>

namespace {

// The commands the editor acts on instead of typing. Some platforms deliver
// them with the letter of their key as text (Cmd+C as "c").
bool EditingShortcut(const QKeyEvent& event)
{
    static constexpr QKeySequence::StandardKey kCommands[] = {
        QKeySequence::Undo,
        QKeySequence::Redo,
        QKeySequence::SelectAll,
        QKeySequence::Copy,
        QKeySequence::Cut,
        QKeySequence::Paste,
        QKeySequence::Delete,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine,
        QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfBlock,
        QKeySequence::MoveToEndOfBlock,
        QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock,
        QKeySequence::SelectEndOfBlock,
    };
    for (const QKeySequence::StandardKey command : kCommands)
        if (event.matches(command))
            return true;
    return false;
}

} // namespace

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
    // A key is judged by what it would type, whatever the modifiers: the
    // editor types the text of Alt, Meta and AltGr combinations, and of
    // invisible characters even with Ctrl. Keys that type nothing, and control
    // characters such as the \x03 of Ctrl+C, go on to the editor.
    if (!EditingShortcut(*event) && !Typeable(event->text())) {
        Refuse();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void TSpinEdit::wheelEvent(QWheelEvent* event)
{
    // The base class steps by ten with the style's step modifier (Ctrl); a
    // counter steps by one. It still sums partial notches of a fine wheel.
    QWheelEvent plain(event->position(), event->globalPosition(), event->pixelDelta(),
                      event->angleDelta(), event->buttons(), Qt::NoModifier, event->phase(),
                      event->inverted(), event->source(), event->pointingDevice());
    QAbstractSpinBox::wheelEvent(&plain);
    event->setAccepted(plain.isAccepted());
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
    for (qsizetype at = 0; at < text.size();) {
        if (!FDecimalSeparator.isEmpty() &&
            QStringView(text).sliced(at).startsWith(FDecimalSeparator)) {
            at += FDecimalSeparator.size();
            continue;
        }
        const char16_t unit = text.at(at).unicode();
        const bool control = unit < 0x20 || unit == 0x7f;
        const bool numeric = (unit >= u'0' && unit <= u'9') || unit == u'+' || unit == u'-';
        if (!control && !numeric)
            return false;
        ++at;
    }
    return true;
}

void TSpinEdit::Refuse()
{
    QApplication::beep();
    emit KeyRefused();
}
