// The window started in a system whose locale writes decimals with a comma.
#include "WindowTestSupport.h"

#include <QSignalSpy>

class TGermanSystemTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Without the German environment this program would prove nothing.
        QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
    }
    void cleanup() { QCOMPARE(UnexpectedBoxes().size(), 0); }

    void CommaFromStartUp()
    {
        TFormKorvalo form;
        const TControls c(form);
        QVERIFY(c.Found());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.DecimalSeparator(), QStringLiteral(","));

        QTest::mouseClick(c.BtnCal, Qt::LeftButton);
        QCOMPARE(c.MemoLines(), EightDeckLinesWith(QStringLiteral(",")));
        QCOMPARE(c.Gauge1->text(), QStringLiteral("100%"));

        // Typing takes the comma and refuses the full stop.
        QSignalSpy refusals(c.SpinEdits[0], &TSpinEdit::KeyRefused);
        c.SpinEdits[0]->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(c.SpinEdits[0], Qt::Key_End);
        QTest::keyClick(c.SpinEdits[0], Qt::Key_Comma, Qt::NoModifier);
        QTest::keyClick(c.SpinEdits[0], Qt::Key_Period, Qt::NoModifier);
        QCOMPARE(c.SpinEdits[0]->text(), QStringLiteral("32,"));
        QCOMPARE(refusals.size(), 1);
    }
};

KORVALO_TEST_MAIN(TGermanSystemTest)
#include "GermanSystemTest.moc"
