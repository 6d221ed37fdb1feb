// Shared by the window tests: the application they run in, the controls of a
// window found by name, and the answers to message boxes.
//
// Every test program installs a hook at start that answers any box with Enter
// and notes it as unexpected, so no test can wait on a box. A test that expects
// boxes puts a TBoxAnswers in scope, which notes what each box showed and
// answers it with the key it was given.
#pragma once

#include "FrmKorvalo.h"
#include "KorvaloApplication.h"
#include "MessageBox.h"
#include "SpinEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStringList>
#include <QTest>
#include <QToolButton>

#include <array>

// What a box showed, and how it went when the answer key was pressed.
struct TSeenBox
{
    QString Text;
    QString Caption;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QStringList Buttons;
    bool Modal = false;
    bool CentredOnScreen = false;
    bool ClosedByKey = false;      // the answer key closed it
    bool KeyPressedButton = false; // through its one button
};

inline TSeenBox SeeBox(QMessageBox& box)
{
    TSeenBox seen;
    seen.Text = box.text();
    seen.Caption = box.windowTitle();
    seen.Icon = box.icon();
    for (const QAbstractButton* button : box.buttons())
        seen.Buttons << button->text();
    seen.Modal = box.isModal() && QApplication::activeModalWidget() == &box;
    const QRect screen = box.screen()->availableGeometry();
    const QPoint offset = box.frameGeometry().center() - screen.center();
    seen.CentredOnScreen = offset.manhattanLength() <= 4;
    return seen;
}

inline void AnswerBox(QMessageBox& box, Qt::Key key, TSeenBox& seen)
{
    QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
    QTest::keyClick(target, key);
    seen.ClosedByKey = !box.isVisible();
    seen.KeyPressedButton =
        box.buttons().size() == 1 && box.clickedButton() == box.buttons().front();
}

inline QList<TSeenBox>& UnexpectedBoxes()
{
    static QList<TSeenBox> boxes;
    return boxes;
}

inline void AnswerUnexpectedBoxes()
{
    SetMessageBoxHook([](QMessageBox& box) {
        TSeenBox seen = SeeBox(box);
        AnswerBox(box, Qt::Key_Return, seen);
        UnexpectedBoxes() << seen;
    });
}

class TBoxAnswers
{
public:
    explicit TBoxAnswers(Qt::Key key = Qt::Key_Return)
    {
        SetMessageBoxHook([this, key](QMessageBox& box) {
            TSeenBox seen = SeeBox(box);
            AnswerBox(box, key, seen);
            Seen << seen;
        });
    }
    ~TBoxAnswers() { AnswerUnexpectedBoxes(); }
    TBoxAnswers(const TBoxAnswers&) = delete;
    TBoxAnswers& operator=(const TBoxAnswers&) = delete;

    QList<TSeenBox> Seen;
};

// The ten counters' texts, SpinEdit1 first.
using TCounterTexts = std::array<QString, 10>;

// The controls of a TFormKorvalo, looked up by their names.
struct TControls
{
    explicit TControls(const QWidget& form)
    {
        for (size_t k = 0; k < SpinEdits.size(); ++k) {
            SpinEdits[k] = Find<TSpinEdit>(form, QStringLiteral("SpinEdit%1").arg(k + 1));
            Labels[k] = Find<QLabel>(form, QStringLiteral("Label%1").arg(k + 1));
        }
        BtnOnTop = Find<QToolButton>(form, QStringLiteral("BtnOnTop"));
        TrackBar1 = Find<QSlider>(form, QStringLiteral("TrackBar1"));
        BtnCal = Find<QPushButton>(form, QStringLiteral("BtnCal"));
        Gauge1 = Find<QProgressBar>(form, QStringLiteral("Gauge1"));
        Memo1 = Find<QPlainTextEdit>(form, QStringLiteral("Memo1"));
    }

    [[nodiscard]] bool Found() const
    {
        for (size_t k = 0; k < SpinEdits.size(); ++k)
            if (!SpinEdits[k] || !Labels[k])
                return false;
        return BtnOnTop && TrackBar1 && BtnCal && Gauge1 && Memo1;
    }

    // Sets the ten counters' texts as a paste would, unfiltered.
    void SetCounters(const TCounterTexts& texts) const
    {
        for (size_t k = 0; k < SpinEdits.size(); ++k)
            Editor(SpinEdits[k])->setText(texts[k]);
    }

    [[nodiscard]] QStringList MemoLines() const
    {
        const QString text = Memo1->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(u'\n');
    }

    static QLineEdit* Editor(const TSpinEdit* counter) { return counter->findChild<QLineEdit*>(); }

    std::array<TSpinEdit*, 10> SpinEdits{};
    std::array<QLabel*, 10> Labels{};
    QToolButton* BtnOnTop = nullptr;
    QSlider* TrackBar1 = nullptr;
    QPushButton* BtnCal = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

private:
    template <class T> static T* Find(const QWidget& form, const QString& name)
    {
        return form.findChild<T*>(name, Qt::FindDirectChildrenOnly);
    }
};

inline const TCounterTexts kEightDecks = {
    QStringLiteral("32"), QStringLiteral("32"),  QStringLiteral("32"), QStringLiteral("32"),
    QStringLiteral("32"), QStringLiteral("32"),  QStringLiteral("32"), QStringLiteral("32"),
    QStringLiteral("32"), QStringLiteral("128"),
};

inline const QStringList kEightDeckLines = {
    QStringLiteral("所有的組合: 4998398275503360"), QStringLiteral("開莊的組合: 2292252566437888"),
    QStringLiteral("開閒的組合: 2230518282592256"), QStringLiteral("開和的組合: 475627426473216"),
    QStringLiteral("莊/(莊+閒): 50.6825%"),         QStringLiteral("閒/(莊+閒): 49.3175%"),
    QStringLiteral("莊的回報率: 98.8308%"),         QStringLiteral("閒的回報率: 98.6350%"),
    QStringLiteral("和的回報率: 85.6404%"),
};

// The eight-deck lines as a locale with this decimal separator writes them:
// the five lines of ratios carry it, the four counts have none.
inline QStringList EightDeckLinesWith(const QString& separator)
{
    QStringList lines = kEightDeckLines;
    for (qsizetype k = 4; k < lines.size(); ++k)
        lines[k].replace(QStringLiteral("."), separator);
    return lines;
}

// A test program whose application is the program's own, with the error
// handler in place and every box answered.
#define KORVALO_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        TKorvaloApplication application(argc, argv);                                               \
        AnswerUnexpectedBoxes();                                                                   \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
