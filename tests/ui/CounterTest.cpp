// The counter widget: its value, the keys it takes and refuses, stepping, pasting.
#include "WindowTestSupport.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

#include <climits>
#include <memory>

namespace {

// A counter whose arrow buttons can be located through the style.
class TProbeSpinEdit : public TSpinEdit
{
public:
    // Asks the style where it puts the given arrow, in the counter's own coordinates, so that
    // Steps can click it under whatever style is in use. initStyleOption is protected in Qt's spin
    // boxes, hence the subclass.
    QPoint ArrowCentre(QStyle::SubControl arrow) const
    {
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, this).center();
    }
};

// A key as a user's keyboard delivers it: key code, the text it types, modifiers.
struct TKey
{
    Qt::Key Key;
    // Empty for keys that type nothing, such as Left. Editing keys and shortcuts carry a control
    // character instead, such as \b for Backspace, so text alone does not mean typing.
    QString Text;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
};

} // namespace

// QTest stores table cells by meta type, so a TKey column needs this declaration. It has to stand
// at global scope, outside the unnamed namespace, and before the first use of TKey as a column.
Q_DECLARE_METATYPE(TKey)

class TCounterTest : public QObject
{
    Q_OBJECT

private:
    // Owns the counter as its Qt parent: resetting the window deletes FCounter too.
    std::unique_ptr<QWidget> FWindow;
    // Not owned through this pointer, and valid only from init until cleanup resets the window.
    TProbeSpinEdit* FCounter = nullptr;

    QLineEdit* Editor() const { return TControls::Editor(FCounter); }

    // Text set as a paste would, the cursor at its end.
    void SetText(const QString& text) const
    {
        // setText goes past the filter on keys, so a test can begin from text that could not be
        // typed, such as "abc". It also empties the undo history.
        Editor()->setText(text);
        Editor()->end(false);
    }

    void Press(const TKey& key) const
    {
        // QTest::keyClick cannot send text beyond Latin-1; the key event itself can.
        QTest::sendKeyEvent(QTest::Press, FCounter, key.Key, key.Text, key.Modifiers);
        QTest::sendKeyEvent(QTest::Release, FCounter, key.Key, key.Text, key.Modifiers);
    }

    // Whether the counter took the wheel turn.
    bool Wheel(int angle, Qt::KeyboardModifiers modifiers) const
    {
        const QPointF at = FCounter->rect().center();
        // The turn goes into the vertical part of the angle delta, where a positive angle steps
        // up; the pixel delta stays null.
        QWheelEvent wheel(at, FCounter->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        // sendEvent delivers the event before it returns, so the accepted flag is settled when it
        // is read.
        QApplication::sendEvent(FCounter, &wheel);
        return wheel.isAccepted();
    }

private Q_SLOTS:
    // Runs before each test function and each data row, so each starts with a new, focused counter
    // that reads "32" with the cursor at its end.
    void init()
    {
        FWindow = std::make_unique<QWidget>();
        FWindow->resize(200, 60);
        FCounter = new TProbeSpinEdit;
        // Parented before the window is shown: a child added to a visible window stays hidden
        // until it is shown itself.
        FCounter->setParent(FWindow.get());
        FCounter->setGeometry(8, 8, 60, 23);
        FWindow->show();
        // Focus needs an active window. Without it the input method tests, which send to the focus
        // object, would not reach the counter.
        QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
        FCounter->setFocus(Qt::OtherFocusReason);
        SetText(QStringLiteral("32"));
    }
    void cleanup()
    {
        FWindow.reset();
        QCOMPARE(UnexpectedBoxes().size(), 0);
    }

    void ValueIsTheTextRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << QStringLiteral("32") << 32;
        QTest::newRow("empty") << QString() << 0;
        // Leading spaces are skipped before the sign is read.
        QTest::newRow("space and sign") << QStringLiteral(" -5") << -5;
        // A dollar sign starts a hexadecimal number: 15 * 16 + 15 = 255.
        QTest::newRow("hexadecimal") << QStringLiteral("$FF") << 255;
        // Eight hex digits fill all 32 bits and are taken as a signed pattern, so this is -1 and
        // not out of range.
        QTest::newRow("eight hex digits") << QStringLiteral("0XFFFFFFFF") << -1;
        // Text that is not a whole number in full reads as 0; the 1 before the point is not kept.
        QTest::newRow("decimal point") << QStringLiteral("1.5") << 0;
        // One more than INT_MAX. It reads as 0, neither clamped to 2147483647 nor wrapped to a
        // negative number.
        QTest::newRow("out of range") << QStringLiteral("2147483648") << 0;
        QTest::newRow("Chinese") << QStringLiteral("三十二") << 0;
    }
    void ValueIsTheTextRead()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        SetText(text);
        QCOMPARE(FCounter->Value(), value);
        // Reading never rewrites, not even when the focus leaves.
        FCounter->clearFocus();
        QCOMPARE(FCounter->text(), text);
        QCOMPARE(FCounter->Value(), value);
    }

    // A key has one of three outcomes: it changes the text, it is refused (text unchanged, one
    // KeyRefused), or it is a command that is not refused even when it has nothing to do, such as
    // Delete at the end.
    void Keys_data()
    {
        QTest::addColumn<TKey>("key");
        QTest::addColumn<QString>("after"); // the text after the key, typed at the end of "32"
        QTest::addColumn<bool>("refused");
        const auto row = [](const char* name, TKey key, const char* after, bool refused) {
            QTest::newRow(name) << key << QString::fromUtf8(after) << refused;
        };
        row("digit", {Qt::Key_5, QStringLiteral("5")}, "325", false);
        row("zero", {Qt::Key_0, QStringLiteral("0")}, "320", false);
        row("plus", {Qt::Key_Plus, QStringLiteral("+")}, "32+", false);
        row("minus", {Qt::Key_Minus, QStringLiteral("-")}, "32-", false);
        // No separator is set for these rows, so they rest on the counter starting out with the
        // full stop; the comma below is refused for the same reason.
        row("decimal separator", {Qt::Key_Period, QStringLiteral(".")}, "32.", false);
        row("keypad digit", {Qt::Key_7, QStringLiteral("7"), Qt::KeypadModifier}, "327", false);
        row("letter", {Qt::Key_A, QStringLiteral("a")}, "32", true);
        row("capital", {Qt::Key_X, QStringLiteral("X"), Qt::ShiftModifier}, "32", true);
        // Value reads "$FF", but the dollar sign cannot be typed. The same goes for a leading
        // space: what is read is wider than what the keys let in.
        row("dollar", {Qt::Key_Dollar, QStringLiteral("$")}, "32", true);
        row("space", {Qt::Key_Space, QStringLiteral(" ")}, "32", true);
        row("comma", {Qt::Key_Comma, QStringLiteral(",")}, "32", true);
        row("asterisk", {Qt::Key_Asterisk, QStringLiteral("*")}, "32", true);
        row("Chinese", {Qt::Key_unknown, QStringLiteral("牌")}, "32", true);
        row("full-width digit", {Qt::Key_unknown, QStringLiteral("５")}, "32", true);
        row("Enter", {Qt::Key_Return, QStringLiteral("\r")}, "32", true);
        row("keypad Enter", {Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier}, "32", true);
        // Backspace carries the text \b, so a filter that looked at the text alone would refuse
        // it.
        row("Backspace", {Qt::Key_Backspace, QStringLiteral("\b")}, "3", false);
        row("Delete at the end", {Qt::Key_Delete, QStringLiteral("\x7f")}, "32", false);
        row("Left", {Qt::Key_Left, QString()}, "32", false);
        row("Home", {Qt::Key_Home, QString()}, "32", false);
        row("Escape", {Qt::Key_Escape, QStringLiteral("\x1b")}, "32", false);
        // Qt's own spin boxes step by ten on Page Up and Page Down. Here the keys do nothing, and
        // are not counted as refused.
        row("Page Up steps nothing", {Qt::Key_PageUp, QString()}, "32", false);
        row("Page Down steps nothing", {Qt::Key_PageDown, QString()}, "32", false);
        row("select all", {Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier}, "32", false);
        // Some platforms deliver a shortcut with its letter; it still types nothing.
        row("select all with its letter", {Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier},
            "32", false);
        // Deletes back to the start of the word, and "32" is one word, so nothing is left.
        row("Ctrl+Backspace", {Qt::Key_Backspace, QStringLiteral("\b"), Qt::ControlModifier}, "",
            false);
        row("Right", {Qt::Key_Right, QString()}, "32", false);
        row("End", {Qt::Key_End, QString()}, "32", false);
        // Modifiers do not make a letter typeable.
        row("Alt with a letter", {Qt::Key_A, QStringLiteral("a"), Qt::AltModifier}, "32", true);
        row("Meta with a letter", {Qt::Key_A, QStringLiteral("a"), Qt::MetaModifier}, "32", true);
        // Ctrl alone makes a shortcut, but Ctrl+Alt is how AltGr can arrive, so the letter counts
        // as typed and is refused.
        row("Ctrl+Alt with a letter",
            {Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier | Qt::AltModifier}, "32", true);
        row("AltGr symbol", {Qt::Key_Q, QStringLiteral("@"), Qt::ControlModifier | Qt::AltModifier},
            "32", true);
        row("Alt with a capital",
            {Qt::Key_X, QStringLiteral("X"), Qt::AltModifier | Qt::ShiftModifier}, "32", true);
        // An invisible format character. Ctrl+Shift must not pass it off as a shortcut, or the
        // text would look like a number and not read as one.
        row("right-to-left mark with Ctrl+Shift",
            {Qt::Key_unknown, QStringLiteral("\u200f"), Qt::ControlModifier | Qt::ShiftModifier},
            "32", true);
        row("zero-width joiner with Ctrl+Shift",
            {Qt::Key_unknown, QStringLiteral("\u200d"), Qt::ControlModifier | Qt::ShiftModifier},
            "32", true);
        // Modifiers do not take a digit away either: with Alt it is typed as if pressed alone.
        row("Alt with a digit", {Qt::Key_5, QStringLiteral("5"), Qt::AltModifier}, "325", false);
        row("Ctrl+Alt with a sign",
            {Qt::Key_Minus, QStringLiteral("-"), Qt::ControlModifier | Qt::AltModifier}, "32-",
            false);
    }
    void Keys()
    {
        QFETCH(TKey, key);
        QFETCH(QString, after);
        QFETCH(bool, refused);
        // The spy has to be in place before the key is sent, as it records only what is emitted
        // after its creation.
        QSignalSpy refusals(FCounter, &TSpinEdit::KeyRefused);
        Press(key);
        QCOMPARE(FCounter->text(), after);
        // Press sends a press and a release, yet a refused key must report itself once, not twice.
        QCOMPARE(refusals.size(), refused ? 1 : 0);
    }

    // One chain on one counter: each step works on the text, selection and undo history the step
    // before left, so the order cannot be changed.
    void KeysMoveAndSelect()
    {
        QSignalSpy refusals(FCounter, &TSpinEdit::KeyRefused);
        Press({Qt::Key_Home, QString()});
        // The sign goes in at the cursor, which Home has put before the 3.
        Press({Qt::Key_Minus, QStringLiteral("-")});
        QCOMPARE(FCounter->text(), QStringLiteral("-32"));
        Press({Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier});
        QCOMPARE(Editor()->selectedText(), QStringLiteral("-32"));
        // Typing over the selection replaces it, and one undo must bring the whole "-32" back.
        Press({Qt::Key_9, QStringLiteral("9")});
        QCOMPARE(FCounter->text(), QStringLiteral("9"));

        Press({Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier});
        QCOMPARE(FCounter->text(), QStringLiteral("-32"));
        // Ctrl+Shift+Z is redo: the same letter as undo, told apart by Shift.
        Press({Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier | Qt::ShiftModifier});
        QCOMPARE(FCounter->text(), QStringLiteral("9"));
        // Undo delivered with its letter, as some platforms do.
        Press({Qt::Key_Z, QStringLiteral("z"), Qt::ControlModifier});
        QCOMPARE(FCounter->text(), QStringLiteral("-32"));

        // End drops any selection undo has restored, so Shift+Left then selects just the last
        // digit.
        Press({Qt::Key_End, QString()});
        Press({Qt::Key_Left, QString(), Qt::ShiftModifier});
        QCOMPARE(Editor()->selectedText(), QStringLiteral("2"));
        Press({Qt::Key_Delete, QStringLiteral("\x7f")});
        QCOMPARE(FCounter->text(), QStringLiteral("-3"));
        QCOMPARE(refusals.size(), 0);
    }

    // The filter is for typing only. Copy, paste and cut work on any text, and pasted text goes in
    // whole even where each of its letters would be refused as a key.
    void ClipboardIsNotFiltered()
    {
        QSignalSpy refusals(FCounter, &TSpinEdit::KeyRefused);
        QClipboard* clipboard = QGuiApplication::clipboard();
        FCounter->selectAll();
        Press({Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier});
        QCOMPARE(clipboard->text(), QStringLiteral("32"));

        clipboard->setText(QStringLiteral("x1f 牌"));
        FCounter->selectAll();
        Press({Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier});
        QCOMPARE(FCounter->text(), QStringLiteral("x1f 牌"));
        // The pasted text stays visible as it came, but it is no number, so the value is 0.
        QCOMPARE(FCounter->Value(), 0);

        FCounter->selectAll();
        Press({Qt::Key_X, QStringLiteral("\x18"), Qt::ControlModifier});
        QCOMPARE(FCounter->text(), QString());
        QCOMPARE(clipboard->text(), QStringLiteral("x1f 牌"));

        clipboard->setText(QStringLiteral("-99999"));
        // Shift+Insert is the second key for paste. The cut has left the counter empty, so the
        // text afterwards is the pasted text alone.
        Press({Qt::Key_Insert, QString(), Qt::ShiftModifier});
        QCOMPARE(FCounter->text(), QStringLiteral("-99999"));
        QCOMPARE(FCounter->Value(), -99999);
        QCOMPARE(refusals.size(), 0);
    }

    // Losing and regaining the focus must not correct the text, even for 99999999999, which does
    // not fit an int.
    void NothingIsClamped()
    {
        for (const QString& text : {QStringLiteral("-1"), QStringLiteral("1451"),
                                    QStringLiteral("-2147483648"), QStringLiteral("99999999999")}) {
            SetText(text);
            FCounter->clearFocus();
            FCounter->setFocus(Qt::TabFocusReason);
            QCOMPARE(FCounter->text(), text);
        }
    }

    void Steps_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("after");
        QTest::newRow("up from typed text") << QStringLiteral("-7") << 1 << QStringLiteral("-6");
        // A step starts from Value, and text that is no number reads as 0: 0 + 1 = 1.
        QTest::newRow("up from no number") << QStringLiteral("abc") << 1 << QStringLiteral("1");
        QTest::newRow("down from empty") << QString() << -1 << QStringLiteral("-1");
        QTest::newRow("down below zero") << QStringLiteral("0") << -1 << QStringLiteral("-1");
        // The result is written in decimal whatever the text was: $FF is 255, so one up gives 256
        // and not $100.
        QTest::newRow("up from hexadecimal") << QStringLiteral("$FF") << 1 << QStringLiteral("256");
        QTest::newRow("down from a decimal point")
            << QStringLiteral("1.5") << -1 << QStringLiteral("-1");
        // The step writes the text anew, so the leading spaces go.
        QTest::newRow("down from spaces") << QStringLiteral("  32") << -1 << QStringLiteral("31");
        QTest::newRow("up to the top")
            << QStringLiteral("2147483646") << 1 << QStringLiteral("2147483647");
        // At INT_MAX a step up changes nothing; it must not wrap round to the lowest int.
        QTest::newRow("up at the top")
            << QStringLiteral("2147483647") << 1 << QStringLiteral("2147483647");
        // A step that cannot move leaves the text alone, so the hex form stays and is not turned
        // into decimal.
        QTest::newRow("up at the top in hex")
            << QStringLiteral("$7FFFFFFF") << 1 << QStringLiteral("$7FFFFFFF");
        QTest::newRow("down from the top")
            << QStringLiteral("2147483647") << -1 << QStringLiteral("2147483646");
        QTest::newRow("down at the bottom")
            << QStringLiteral("-2147483648") << -1 << QStringLiteral("-2147483648");
        QTest::newRow("up from the bottom")
            << QStringLiteral("-2147483648") << 1 << QStringLiteral("-2147483647");
    }
    // Takes the same step by key, by arrow button and by wheel, and expects the same text each
    // time. The text is set back before each, since the step before has changed it.
    void Steps()
    {
        QFETCH(QString, before);
        QFETCH(int, direction);
        QFETCH(QString, after);
        QSignalSpy refusals(FCounter, &TSpinEdit::KeyRefused);

        SetText(before);
        Press({direction > 0 ? Qt::Key_Up : Qt::Key_Down, QString()});
        QCOMPARE(FCounter->text(), after);

        SetText(before);
        const QStyle::SubControl arrow =
            direction > 0 ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown;
        QTest::mouseClick(FCounter, Qt::LeftButton, Qt::NoModifier, FCounter->ArrowCentre(arrow));
        QCOMPARE(FCounter->text(), after);

        // A wheel notch is one step whatever is held; Qt's spin boxes take ten with Ctrl.
        const Qt::KeyboardModifiers held[] = {Qt::NoModifier, Qt::ControlModifier,
                                              Qt::ShiftModifier,
                                              Qt::ControlModifier | Qt::ShiftModifier};
        for (const Qt::KeyboardModifiers modifiers : held) {
            SetText(before);
            // The turn must be accepted even at either end of the range, where the text stays as
            // it was.
            QVERIFY(Wheel(120 * direction, modifiers));
            QCOMPARE(FCounter->text(), after);
        }
        // A fine wheel's half notches add up to one step.
        SetText(before);
        // 60 is half of the 120 that make a step, so the first turn only adds to the sum held by
        // the counter. The second brings it to 120 and the step is taken. The text is not set
        // again between the two.
        Wheel(60 * direction, Qt::ControlModifier);
        QCOMPARE(FCounter->text(), before);
        Wheel(60 * direction, Qt::ControlModifier);
        QCOMPARE(FCounter->text(), after);
        QCOMPARE(refusals.size(), 0);
    }

    void SeparatorFollowsTheSetting()
    {
        // The new separator replaces the old one, it is not added to it: the full stop that was
        // typeable before is now refused.
        FCounter->SetDecimalSeparator(QStringLiteral(","));
        QSignalSpy refusals(FCounter, &TSpinEdit::KeyRefused);
        Press({Qt::Key_Comma, QStringLiteral(",")});
        QCOMPARE(FCounter->text(), QStringLiteral("32,"));
        Press({Qt::Key_Period, QStringLiteral(".")});
        QCOMPARE(FCounter->text(), QStringLiteral("32,"));
        QCOMPARE(refusals.size(), 1);
    }

    // A commit is taken whole or not at all. One character that is not a digit, a sign or the
    // current separator refuses all of it, so "3a" does not leave a 3 behind.
    void InputMethodCommits_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("after"); // committed at the end of "32"
        const auto row = [](const char* name, const char* separator, const char* commit,
                            const char* after) {
            QTest::newRow(name) << QString::fromUtf8(separator) << QString::fromUtf8(commit)
                                << QString::fromUtf8(after);
        };
        row("digits", ".", "45", "3245");
        row("separator alone", ".", ".", "32.");
        row("digit and separator", ".", "3.", "323.");
        row("separator between digits", ".", "3.5", "323.5");
        row("separator first", ".", ".5", "32.5");
        // How many separators there are, and where, is not checked; the filter looks at
        // characters, not at whether the result is a number.
        row("two separators", ".", "1.2.", "321.2.");
        row("sign and digits", ".", "-7", "32-7");
        row("a comma separator", ",", "3,5", "323,5");
        row("Arabic separator", "\u066b", "3\u066b5", "323\u066b5");
        row("another locale's separator", ".", "3,5", "32");
        row("a full stop under a comma", ",", "3.", "32");
        row("letter after digits", ".", "3a", "32");
        row("separator and a letter", ".", "3.x", "32");
        row("right-to-left mark", ".", "\u200f3", "32");
        row("Chinese digit", ".", "三", "32");
        row("full-width digit and separator", ".", "５.", "32");
    }
    void InputMethodCommits()
    {
        QFETCH(QString, separator);
        QFETCH(QString, commit);
        QFETCH(QString, after);
        FCounter->SetDecimalSeparator(separator);
        QSignalSpy refusals(FCounter, &TSpinEdit::KeyRefused);
        QInputMethodEvent event;
        event.setCommitString(commit);
        QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
        QCOMPARE(FCounter->text(), after);
        // Each accepted row commits some text, so an unchanged "32" means a refusal. It is
        // reported once per commit, not once per character.
        QCOMPARE(refusals.size(), after == QStringLiteral("32") ? 1 : 0);
    }

    void InputMethodTextIsTyping()
    {
        QSignalSpy refusals(FCounter, &TSpinEdit::KeyRefused);
        // Sent where the input method sends it: to whatever holds the focus.
        QCOMPARE(QGuiApplication::focusObject(), FCounter);
        QInputMethodEvent chinese;
        chinese.setCommitString(QStringLiteral("三"));
        QCoreApplication::sendEvent(QGuiApplication::focusObject(), &chinese);
        QCOMPARE(FCounter->text(), QStringLiteral("32"));
        QCOMPARE(refusals.size(), 1);

        QInputMethodEvent digits;
        digits.setCommitString(QStringLiteral("45"));
        QCoreApplication::sendEvent(QGuiApplication::focusObject(), &digits);
        // The refused commit leaves nothing behind: the next one goes in at the end of "32" as if
        // it were the first.
        QCOMPARE(FCounter->text(), QStringLiteral("3245"));
        QCOMPARE(refusals.size(), 1);
    }
};

KORVALO_TEST_MAIN(TCounterTest)
#include "CounterTest.moc"
