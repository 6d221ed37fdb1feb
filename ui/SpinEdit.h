// ui/SpinEdit.h — the counter: a box of free text with up and down arrows.
//
// Unlike QSpinBox it has no range and never rewrites what the user typed or
// pasted: the text is the state, and the value is read from it on demand by
// CounterValue. Stepping reads the value, adds or subtracts one and writes the
// number back. Typing is limited to the keys a number needs; a refused key
// beeps and changes nothing, while pasted text goes in as it is.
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

    // The one character besides digits and signs that typing lets through.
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

private:
    [[nodiscard]] bool Typeable(const QString& text) const;
    void Refuse();

    QString FDecimalSeparator = QStringLiteral(".");
};
