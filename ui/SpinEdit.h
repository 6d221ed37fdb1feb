// ui/SpinEdit.h — the counter: a box of free text with up and down arrows.
//
// Unlike QSpinBox it has no range and never rewrites what the user typed or
// pasted: the text is the state, and the value is read from it on demand by
// CounterValue. Stepping reads the value, adds or subtracts one and writes the
// number back; a wheel notch is one step, whatever modifier is held. Typing is limited to the keys
// a number needs; a refused key beeps and changes nothing, while pasted text goes in as it is.
//
// The one limit is the line editor's: it holds at most 32767 characters, and
// a longer paste keeps its first 32767 and drops the rest, so the value is
// read from what was kept (32768 spaces and a 7 read as 0, not 7).
#pragma once

#include <QAbstractSpinBox>
#include <QString>

#include <cstdint>

class TSpinEdit : public QAbstractSpinBox
{
    Q_OBJECT

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    [[nodiscard]] int32_t Value() const;
    void SetValue(int32_t value);

    // What typing lets through besides digits and signs, anywhere in the text.
    void SetDecimalSeparator(const QString& separator);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

signals:
    // A key or input-method text was refused, after the beep.
    void KeyRefused();

protected:
    StepEnabled stepEnabled() const override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    [[nodiscard]] bool Typeable(const QString& text) const;
    void Refuse();

    QString FDecimalSeparator = QStringLiteral(".");
};
