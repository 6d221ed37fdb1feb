// The application object: its title, its error handler, its message boxes, its end.
#include "WindowTestSupport.h"

#include <QFileInfo>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace {

// Throws from its handler whatever it was told to.
class TThrower : public QObject
{
public:
    // Picks the throw below. It is also a column of a data table, which is why it needs the
    // metatype declaration further down.
    enum class TKind
    {
        Runtime,
        Logic,
        NotAnException
    };

    explicit TThrower(TKind kind, QString message) : FKind(kind), FMessage(std::move(message)) {}

    int Handled = 0;

protected:
    // Each kind leaves by an exception, after the count has gone up, so Handled tells of
    // deliveries that did not return. Other events go to QObject and are not counted.
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ++Handled;
        switch (FKind) {
        case TKind::Runtime:
            throw std::runtime_error(FMessage.toStdString());
        case TKind::Logic:
            throw std::logic_error(FMessage.toStdString());
        case TKind::NotAnException:
            // An int does not match a catch of std::exception and has no what(), so it needs a
            // catch-all and a text that does not come from the thrown value.
            throw 42;
        }
        return true;
    }

private:
    TKind FKind;
    QString FMessage;
};

// A handler that fails the first time it runs.
class TFailsOnce
{
public:
    int Runs = 0;

    // Counts first and tests afterwards: the first call makes Runs 1 and throws, the second makes
    // it 2 and returns. A run that failed can thus be told from one that did not happen.
    void Run()
    {
        if (++Runs == 1)
            throw std::runtime_error("First run fails");
    }
};

} // namespace

Q_DECLARE_METATYPE(TThrower::TKind)

class TApplicationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, so an unexpected box fails the
    // row that raised it.
    void cleanup() { QCOMPARE(UnexpectedBoxes().size(), 0); }

    void TitleOfAProgramFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("installed")
            << QStringLiteral("/usr/bin/korvalo") << QStringLiteral("korvalo");
        QTest::newRow("capitals and an extension")
            << QStringLiteral("/opt/KORVALO.EXE") << QStringLiteral("Korvalo");
        QTest::newRow("mixed case") << QStringLiteral("/x/KorVaLo") << QStringLiteral("Korvalo");
        QTest::newRow("bare name") << QStringLiteral("korvalo") << QStringLiteral("korvalo");
        QTest::newRow("up to the first full stop")
            << QStringLiteral("/x/My.App.bin") << QStringLiteral("My");
        // The folders must go before the cut is made; cutting the whole path at its first stop
        // would leave "/x".
        QTest::newRow("a full stop in a folder")
            << QStringLiteral("/x.y/Korvalo") << QStringLiteral("Korvalo");
        // Nothing stands before the stop, so the title is empty. QString() compares equal to any
        // empty string, null or not.
        QTest::newRow("starts with a full stop") << QStringLiteral("/x/.hidden") << QString();
        QTest::newRow("accented") << QStringLiteral("/x/ÉCOLE.exe") << QStringLiteral("École");
        QTest::newRow("digits first") << QStringLiteral("/x/9LIVES") << QStringLiteral("9lives");
        // Each of these letters takes two QChars. The first must stay whole and unchanged, while
        // the second, U+10401, becomes U+10429; lowering one QChar at a time would miss it.
        QTest::newRow("first letter outside the BMP")
            << QStringLiteral("/x/\U00010400\U00010401") << QStringLiteral("\U00010400\U00010429");
    }
    void TitleOfAProgramFile()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitleOf(path), title);
    }

    void OwnTitle()
    {
        // This program's file is named so that every part of the rule shows.
        QCOMPARE(QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                 QStringLiteral("UIApplication.Tests"));
        // Cut at the stop, the name gives "UIApplication"; its first letter stays and the rest
        // goes to lower case, so the second capital is lost.
        QCOMPARE(TKorvaloApplication::Title(), QStringLiteral("Uiapplication"));
    }

    void ErrorBoxText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("a full stop added") << QStringLiteral("Invalid floating point operation")
                                           << QStringLiteral("Invalid floating point operation.");
        QTest::newRow("one already there")
            << QStringLiteral("Stopped.") << QStringLiteral("Stopped.");
        QTest::newRow("other punctuation") << QStringLiteral("Why?") << QStringLiteral("Why?.");
        QTest::newRow("Chinese") << QStringLiteral("錯誤") << QStringLiteral("錯誤.");
        QTest::newRow("empty") << QString() << QString();
    }
    void ErrorBoxText()
    {
        QFETCH(QString, message);
        QFETCH(QString, text);
        // The leading :: is needed: inside this class the plain name finds the test function,
        // which takes no arguments.
        QCOMPARE(::ErrorBoxText(message), text);
    }

    void MessageBoxes_data()
    {
        QTest::addColumn<bool>("error");
        QTest::addColumn<int>("key");
        QTest::newRow("message, Enter") << false << int(Qt::Key_Return);
        QTest::newRow("message, keypad Enter") << false << int(Qt::Key_Enter);
        QTest::newRow("message, Esc") << false << int(Qt::Key_Escape);
        QTest::newRow("error, Enter") << true << int(Qt::Key_Return);
        QTest::newRow("error, Esc") << true << int(Qt::Key_Escape);
    }
    void MessageBoxes()
    {
        QFETCH(bool, error);
        QFETCH(int, key);
        // Over a window, to show that the box centres on the screen instead.
        TFormKorvalo form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        // Made before the box is asked for, since Seen must already hold the box when the call
        // returns. The key came through the table as an int and is turned back here.
        TBoxAnswers answers(static_cast<Qt::Key>(key));
        const QString text = QStringLiteral("牌的總數不能少於六");
        if (error)
            ShowErrorMessage(text);
        else
            ShowMessage(text);
        // A failed QCOMPARE leaves the function, so front() below is not reached with an empty
        // list.
        QCOMPARE(answers.Seen.size(), 1);
        const TSeenBox& box = answers.Seen.front();
        QCOMPARE(box.Text, text);
        QCOMPARE(box.Caption, QStringLiteral("Uiapplication"));
        QCOMPARE(box.Icon, error ? QMessageBox::Critical : QMessageBox::NoIcon);
        QCOMPARE(box.Buttons, QStringList{QStringLiteral("OK")});
        QVERIFY(box.Modal);
        QVERIFY(box.CentredOnScreen);
        QVERIFY(box.ClosedByKey);
        QVERIFY(box.KeyPressedButton);
    }

    void ExceptionsReachTheErrorBox_data()
    {
        QTest::addColumn<TThrower::TKind>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("runtime error")
            << TThrower::TKind::Runtime << QStringLiteral("Invalid floating point operation")
            << QStringLiteral("Invalid floating point operation.");
        QTest::newRow("logic error, stop included")
            << TThrower::TKind::Logic << QStringLiteral("Broken.") << QStringLiteral("Broken.");
        // toStdString() gives UTF-8 bytes, so what() has to be read back as UTF-8 for these
        // characters to survive.
        QTest::newRow("UTF-8 message")
            << TThrower::TKind::Runtime << QStringLiteral("牌錯") << QStringLiteral("牌錯.");
        QTest::newRow("not an exception")
            << TThrower::TKind::NotAnException << QString() << QStringLiteral("Unknown exception.");
    }
    void ExceptionsReachTheErrorBox()
    {
        QFETCH(TThrower::TKind, kind);
        QFETCH(QString, message);
        QFETCH(QString, text);
        TThrower thrower(kind, message);
        TBoxAnswers answers;

        QEvent sent(QEvent::User);
        // False is the answer for a delivery cut short by an exception.
        QVERIFY(!QCoreApplication::sendEvent(&thrower, &sent));
        QCOMPARE(thrower.Handled, 1);
        QCOMPARE(answers.Seen.size(), 1);
        QCOMPARE(answers.Seen.front().Text, text);
        QCOMPARE(answers.Seen.front().Icon, QMessageBox::Critical);
        QCOMPARE(answers.Seen.front().Caption, QStringLiteral("Uiapplication"));
        QCOMPARE(answers.Seen.front().Buttons, QStringList{QStringLiteral("OK")});

        // The loop goes on, and the next failure is handled the same way.
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QTRY_COMPARE(thrower.Handled, 2);
        QCOMPARE(answers.Seen.size(), 2);
        QCOMPARE(answers.Seen.back().Text, text);
    }

    void ClickHandlerThatThrows()
    {
        QWidget window;
        QPushButton* button = new QPushButton(QStringLiteral("Go"), &window);
        TFailsOnce handler;
        QObject::connect(button, &QPushButton::clicked, &window,
                         Guarded(&handler, &TFailsOnce::Run));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        TBoxAnswers answers;
        // Sends press and release; clicked comes with the release, so the handler has run and its
        // box has been answered when this returns.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(handler.Runs, 1);
        QCOMPARE(answers.Seen.size(), 1);
        QCOMPARE(answers.Seen.front().Text, QStringLiteral("First run fails."));
        QCOMPARE(answers.Seen.front().Icon, QMessageBox::Critical);
        QVERIFY(!button->isDown());

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(handler.Runs, 2);
        QCOMPARE(answers.Seen.size(), 1);
    }

    void FailureOutsideAnyEventWaitsForTheNext()
    {
        TFailsOnce handler;
        TBoxAnswers answers;
        // Called directly, with no event being delivered. The exception must not come out of this
        // call, or the test itself would end here; it is held back and no box appears yet.
        Guarded(&handler, &TFailsOnce::Run)();
        QCOMPARE(handler.Runs, 1);
        QCOMPARE(answers.Seen.size(), 0);

        QObject receiver;
        QEvent event(QEvent::User);
        // A plain QObject answers true to a User event, so false here comes from the held failure.
        QVERIFY(!QCoreApplication::sendEvent(&receiver, &event));
        QCOMPARE(answers.Seen.size(), 1);
        QCOMPARE(answers.Seen.front().Text, QStringLiteral("First run fails."));

        // Shown once only; the next delivery is an ordinary one.
        QVERIFY(QCoreApplication::sendEvent(&receiver, &event));
        QCOMPARE(answers.Seen.size(), 1);
    }

    void ClosingTheWindowEndsTheProgram()
    {
        TFormKorvalo form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Zero delay does not mean now: the close waits until exec() below runs the loop, so there
        // is a loop for the last window's closing to end.
        QTimer::singleShot(0, &form, &QWidget::close);
        // A guard, should the close not end the loop; gone with the test.
        QTimer guard;
        guard.setSingleShot(true);
        // After ten seconds the loop ends with 1, which fails the comparison with 0 below instead
        // of hanging the run.
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!form.isVisible());
    }
};

KORVALO_TEST_MAIN(TApplicationTest)
#include "ApplicationTest.moc"
