// The window as it starts, and its two options: stay on top and opacity.
#include "WindowTestSupport.h"

#include <QAccessible>
#include <QScrollBar>
#include <QWindow>

#include <memory>
#include <utility>

// Drives one TFormKorvalo through its own widgets and reads back what the user, a screen reader or
// the window system would see. Qt Test runs init before and cleanup after each test function, and
// again for each data row, so every run starts from a newly built form held in FForm. The tests
// find the controls through TControls, act on them with clicks, keys or setters, and compare the
// result. Anything that depends on keyboard focus or on the native window has to call ShowForm
// first. Message boxes are answered by the hook that the main program installs, and cleanup fails
// when one was noted.
class TWindowTest : public QObject
{
    Q_OBJECT

private:
    // Owns the form and with it all its controls. A TControls holds plain pointers into it, so one
    // taken before FForm is replaced or reset must not be used afterwards.
    std::unique_ptr<TFormKorvalo> FForm;

    // Waits until the window is active, because key events and focusWidget() mean nothing before
    // that. It returns false on a timeout; callers wrap it in QVERIFY, which ends the test at that
    // point.
    bool ShowForm()
    {
        FForm->show();
        return QTest::qWaitForWindowActive(FForm.get());
    }

    // The named widget that holds the keyboard focus, looking through a
    // counter's inner editor.
    static QString FocusName()
    {
        // Climbs from the focused widget to the first ancestor with a usable name. Names starting
        // with "qt_" are skipped because Qt gives them to its own inner widgets, so an editor
        // inside a counter is reported as, say, SpinEdit1.
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_"))
                return w->objectName();
        // No focus, or no named widget on the way up: the empty string matches no expected name,
        // so the comparison fails instead of crashing.
        return {};
    }

private Q_SLOTS:
    // When the check in here fails, Qt Test does not run the test function. The tests can
    // therefore use every pointer in TControls without testing it for null.
    void init()
    {
        FForm = std::make_unique<TFormKorvalo>();
        QVERIFY(TControls(*FForm).Found());
    }
    void cleanup()
    {
        // The form goes first, so that a box raised while it is being destroyed is counted too.
        FForm.reset();
        QCOMPARE(UnexpectedBoxes().size(), 0);
    }

    void Window()
    {
        QVERIFY(ShowForm());
        QCOMPARE(FForm->objectName(), QStringLiteral("FormKorvalo"));
        QCOMPARE(FForm->windowTitle(), QStringLiteral("Korvalo"));
        // The offscreen platform reports a frame of its own, so this checks that
        // the outer size, not the client area, is the designed one.
        QCOMPARE(FForm->frameGeometry(), QRect(192, 107, 389, 181));
        // Guards the check above: without a frame both rectangles would be equal, and the outer
        // size could not be told from the client size.
        QVERIFY(FForm->frameGeometry() != FForm->geometry());
        // QWIDGETSIZE_MAX is Qt's default, meaning no upper limit. Together with a minimum below
        // the designed size on both axes, the window can be both enlarged and shrunk.
        QCOMPARE(FForm->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QVERIFY(FForm->minimumSize().width() < 389 && FForm->minimumSize().height() < 181);

        const QFont font = FForm->font();
        QCOMPARE(font.family(), QStringLiteral("Arial"));
        // pixelSize() returns -1 for a font set in points, so this also requires that the size was
        // given in pixels.
        QCOMPARE(font.pixelSize(), 11);
        QVERIFY(!font.bold() && !font.italic() && !font.underline());
        const QPalette colours = FForm->palette();
        QCOMPARE(colours.color(QPalette::Window), colours.color(QPalette::Button));

        const QIcon icon = FForm->windowIcon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
        const QImage picture = icon.pixmap(32, 32).toImage();
        QCOMPARE(picture.size(), QSize(32, 32));
        // Counts distinct pixel values, alpha included. More than two rules out a blank or
        // two-tone picture.
        QSet<QRgb> colourCount;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                colourCount.insert(picture.pixel(x, y));
        QVERIFY(colourCount.size() > 2);
        QVERIFY(colourCount.size() <= 16);
    }

    void ControlGeometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry"); // an empty size: as large as the text needs
        // The first argument serves as the row's label in the test log and as the object name to
        // look up.
        const auto row = [](const char* name, const char* kind, int x, int y, int w, int h) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind)
                                << QRect(x, y, w, h);
        };
        // Two columns of five counters, 24 pixels apart at a height of 23, which leaves a gap of
        // one pixel.
        row("SpinEdit1", "TSpinEdit", 8, 0, 45, 23);
        row("SpinEdit2", "TSpinEdit", 8, 24, 45, 23);
        row("SpinEdit3", "TSpinEdit", 8, 48, 45, 23);
        row("SpinEdit4", "TSpinEdit", 8, 72, 45, 23);
        row("SpinEdit5", "TSpinEdit", 8, 96, 45, 23);
        row("SpinEdit6", "TSpinEdit", 80, 0, 45, 23);
        row("SpinEdit7", "TSpinEdit", 80, 24, 45, 23);
        row("SpinEdit8", "TSpinEdit", 80, 48, 45, 23);
        row("SpinEdit9", "TSpinEdit", 80, 72, 45, 23);
        row("SpinEdit10", "TSpinEdit", 80, 96, 45, 23);
        // Labels are given as 0 by 0, which QRect::isEmpty() reports as empty, so the test takes
        // their size from sizeHint() and only the position is fixed.
        row("Label1", "QLabel", 56, 8, 0, 0);
        row("Label2", "QLabel", 56, 32, 0, 0);
        row("Label3", "QLabel", 56, 56, 0, 0);
        row("Label4", "QLabel", 56, 80, 0, 0);
        row("Label5", "QLabel", 56, 104, 0, 0);
        row("Label6", "QLabel", 128, 8, 0, 0);
        row("Label7", "QLabel", 128, 32, 0, 0);
        row("Label8", "QLabel", 128, 56, 0, 0);
        row("Label9", "QLabel", 128, 80, 0, 0);
        row("Label10", "QLabel", 128, 104, 0, 0);
        row("BtnOnTop", "QToolButton", 144, 0, 33, 22);
        row("TrackBar1", "QSlider", 144, 24, 33, 57);
        row("BtnCal", "QPushButton", 144, 80, 33, 25);
        row("Gauge1", "QProgressBar", 8, 120, 169, 17);
        row("Memo1", "QPlainTextEdit", 184, 0, 193, 137);
    }
    void ControlGeometry()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QVERIFY(ShowForm());
        // Only direct children count, so the geometry below is relative to the form itself and not
        // to some container.
        QWidget* control = FForm->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        QVERIFY(control);
        // className() names the exact class, whereas findChild would also accept a subclass.
        QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
        // Worked out once, before the resizing below, so that the loop compares with the size at
        // the start and not with a hint that may have changed.
        const QSize wanted = geometry.isEmpty() ? control->sizeHint() : geometry.size();
        QCOMPARE(control->geometry(), QRect(geometry.topLeft(), wanted));
        QCOMPARE(control->font().pixelSize(), 11);
        QCOMPARE(control->font().family(), QStringLiteral("Arial"));

        // Resizing the window neither moves nor stretches anything.
        for (const QSize size : {QSize(700, 500), QSize(120, 60), QSize(389, 181)}) {
            FForm->resize(size);
            QCOMPARE(control->geometry(), QRect(geometry.topLeft(), wanted));
        }
    }

    // The window is not shown here: all of this has to be in place once the constructor returns.
    void InitialContents()
    {
        const TControls c(*FForm);
        const QStringList captions = {QStringLiteral("A"), QStringLiteral("2"),
                                      QStringLiteral("3"), QStringLiteral("4"),
                                      QStringLiteral("5"), QStringLiteral("6"),
                                      QStringLiteral("7"), QStringLiteral("8"),
                                      QStringLiteral("9"), QStringLiteral("10, J, Q, K")};
        // Index 0 stands for SpinEdit1 and Label1. QRect::right() is the last pixel inside the
        // rectangle, so for the first counter it is 8 + 45 - 1 = 52, and adding 4 gives the
        // label's x of 56.
        for (size_t k = 0; k < 10; ++k) {
            QCOMPARE(c.SpinEdits[k]->text(), kEightDecks[k]);
            // The text and the number read from it are checked separately; the last counter must
            // show "128" and also yield 128.
            QCOMPARE(c.SpinEdits[k]->Value(), kEightDecks[k].toInt());
            QCOMPARE(c.Labels[k]->text(), captions[int(k)]);
            // The label of the same number stands right of its counter.
            QCOMPARE(c.Labels[k]->x(), c.SpinEdits[k]->geometry().right() + 4);
        }

        QCOMPARE(c.BtnOnTop->text(), QStringLiteral("最頂"));
        QVERIFY(c.BtnOnTop->isCheckable());
        QVERIFY(!c.BtnOnTop->isChecked());
        QCOMPARE(c.BtnOnTop->focusPolicy(), Qt::NoFocus);

        QCOMPARE(c.BtnCal->text(), QStringLiteral("算牌"));

        QCOMPARE(c.TrackBar1->orientation(), Qt::Vertical);
        // The position divided by 255 is the opacity, so the lower end allows about 0.502 and the
        // window can never be made invisible with the slider.
        QCOMPARE(c.TrackBar1->minimum(), 128);
        QCOMPARE(c.TrackBar1->maximum(), 255);
        QCOMPARE(c.TrackBar1->value(), 255);
        // Qt draws a vertical slider's minimum at the bottom unless inverted.
        QVERIFY(c.TrackBar1->invertedAppearance());
        QCOMPARE(c.TrackBar1->tickPosition(), QSlider::TicksRight);
        QCOMPARE(c.TrackBar1->tickInterval(), 1);

        QCOMPARE(c.Gauge1->orientation(), Qt::Horizontal);
        QCOMPARE(c.Gauge1->minimum(), 0);
        QCOMPARE(c.Gauge1->maximum(), 100);
        QCOMPARE(c.Gauge1->value(), 0);
        QVERIFY(c.Gauge1->isTextVisible());
        QCOMPARE(c.Gauge1->text(), QStringLiteral("0%"));
        // alignment() also carries vertical flags, which the mask removes before the comparison.
        QCOMPARE(c.Gauge1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(c.Gauge1->palette().color(QPalette::Highlight), QColor(0, 0, 128));
        QCOMPARE(c.Gauge1->palette().color(QPalette::Base),
                 FForm->palette().color(QPalette::Button));
        c.Gauge1->setValue(57);
        QCOMPARE(c.Gauge1->text(), QStringLiteral("57%"));

        QVERIFY(c.Memo1->toPlainText().isEmpty());
        QVERIFY(c.Memo1->isReadOnly());
        // setReadOnly(true) on its own leaves a QPlainTextEdit selectable by mouse only, so the
        // keyboard flag has to be set as well, and after that call.
        QVERIFY(c.Memo1->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        QVERIFY(c.Memo1->textInteractionFlags() & Qt::TextSelectableByMouse);
        QCOMPARE(c.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(c.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);

        QVERIFY(FForm->Patterns().empty());
    }

    void FocusAndTabOrder()
    {
        QVERIFY(ShowForm());
        const TControls c(*FForm);
        QCOMPARE(FocusName(), QStringLiteral("SpinEdit1"));
        QCOMPARE(TControls::Editor(c.SpinEdits[0])->selectedText(), QStringLiteral("32"));

        QStringList visited;
        // Thirteen stops make the full circle: from SpinEdit1 the twelfth Tab reaches TrackBar1
        // and the thirteenth comes back. BtnOnTop is absent because it takes no focus.
        for (int k = 0; k < 13; ++k) {
            // The receiver is looked up anew for each key, since the previous Tab moved the focus.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << FocusName();
        }
        const QStringList expected = {
            QStringLiteral("SpinEdit2"), QStringLiteral("SpinEdit3"), QStringLiteral("SpinEdit4"),
            QStringLiteral("SpinEdit5"), QStringLiteral("SpinEdit6"), QStringLiteral("SpinEdit7"),
            QStringLiteral("SpinEdit8"), QStringLiteral("SpinEdit9"), QStringLiteral("SpinEdit10"),
            QStringLiteral("BtnCal"),    QStringLiteral("Memo1"),     QStringLiteral("TrackBar1"),
            QStringLiteral("SpinEdit1"),
        };
        QCOMPARE(visited, expected);
        // Entering a counter with Tab selects its text.
        QCOMPARE(TControls::Editor(c.SpinEdits[0])->selectedText(), QStringLiteral("32"));

        // Tab in the result box moves on; it types nothing there.
        c.Memo1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("TrackBar1"));
        QVERIFY(c.Memo1->toPlainText().isEmpty());
    }

    void OpaqueAndOrdinaryAtStart()
    {
        // Qt marks a window whose opacity was ever set, to any value: so this
        // tells whether the slider's handler ran while the window was built.
        QVERIFY(!FForm->testAttribute(Qt::WA_WState_WindowOpacitySet));
        // Checked again after showing, as the handler could also run at that point. windowHandle()
        // below needs the shown window as well.
        QVERIFY(ShowForm());
        QVERIFY(!FForm->testAttribute(Qt::WA_WState_WindowOpacitySet));
        QCOMPARE(FForm->windowOpacity(), 1.0);
        QCOMPARE(FForm->windowHandle()->opacity(), 1.0);
        QVERIFY(!(FForm->windowFlags() & Qt::WindowStaysOnTopHint));

        // The mark does show the handler: the first move sets it.
        TControls(*FForm).TrackBar1->setValue(254);
        // The move goes to 254 because the slider already stands at 255, and setting an unchanged
        // value emits no valueChanged.
        QVERIFY(FForm->testAttribute(Qt::WA_WState_WindowOpacitySet));
    }

    void GaugeWritesAsciiDigits_data()
    {
        QTest::addColumn<bool>("beforeCreation");
        QTest::newRow("locale set before the window is created") << true;
        QTest::newRow("locale changed while the window is open") << false;
    }
    void GaugeWritesAsciiDigits()
    {
        QFETCH(bool, beforeCreation);
        const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
        // Qt writes this locale's numbers in Arabic-Indic digits.
        QCOMPARE(arabic.toString(57), QStringLiteral("\u0665\u0667"));
        // A failing QCOMPARE returns from the function at once, so the default locale is put back
        // by a destructor. Otherwise the tests that follow would run in Arabic.
        struct TDefaultLocale
        {
            // A default-constructed QLocale is a copy of the current default, taken here before
            // either branch changes it.
            QLocale Saved;
            ~TDefaultLocale() { QLocale::setDefault(Saved); }
        } restore;

        if (beforeCreation) {
            QLocale::setDefault(arabic);
            // The form from init was built under the old locale, so a second one replaces it.
            FForm = std::make_unique<TFormKorvalo>();
        } else {
            QVERIFY(ShowForm());
            QLocale::setDefault(arabic);
            // QLocale::setDefault notifies no widget. Sending the event to the application makes
            // Qt pass the new default on to its open windows.
            QEvent change(QEvent::LocaleChange);
            QCoreApplication::sendEvent(qApp, &change);
            // The change reached the window, which speaks Arabic now.
            QCOMPARE(FForm->locale(), arabic);
        }
        // Looked up only now, because the first branch deletes the form that init made.
        const TControls c(*FForm);
        QCOMPARE(c.Gauge1->text(), QStringLiteral("0%"));
        c.Gauge1->setValue(57);
        QCOMPARE(c.Gauge1->text(), QStringLiteral("57%"));
        c.Gauge1->setValue(100);
        QCOMPARE(c.Gauge1->text(), QStringLiteral("100%"));
    }

    void StayOnTopFollowsTheButton_data()
    {
        QTest::addColumn<bool>("byShortcut");
        QTest::newRow("a click") << false;
        // The button takes no focus, so the keyboard reaches it only through Ctrl+T.
        QTest::newRow("Ctrl+T") << true;
    }
    void StayOnTopFollowsTheButton()
    {
        QFETCH(bool, byShortcut);
        QVERIFY(ShowForm());
        const TControls c(*FForm);
        // Calculates first, so that the memo and the gauge hold something that could get lost. The
        // counter is changed to "abc" only afterwards, which keeps the result that of eight decks.
        QTest::mouseClick(c.BtnCal, Qt::LeftButton);
        TControls::Editor(c.SpinEdits[2])->setText(QStringLiteral("abc"));
        c.TrackBar1->setValue(200);
        c.SpinEdits[4]->setFocus(Qt::OtherFocusReason);
        const QStringList lines = c.MemoLines();
        QCOMPARE(lines, kEightDeckLines);
        const QRect frame = FForm->frameGeometry();

        // Kept as a pointer to the very widget with the focus, which may be an editor inside the
        // counter; FocusName would not tell the two apart.
        QWidget* const focus = QApplication::focusWidget();
        QCOMPARE(FocusName(), QStringLiteral("SpinEdit5"));

        // Goes through on and off twice, so that switching on is also tried on a window that has
        // been switched before.
        for (const bool onTop : {true, false, true, false}) {
            if (byShortcut)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
            else
                QTest::mouseClick(c.BtnOnTop, Qt::LeftButton);
            QCOMPARE(c.BtnOnTop->isChecked(), onTop);
            QCOMPARE(bool(FForm->windowFlags() & Qt::WindowStaysOnTopHint), onTop);
            // QWidget::setWindowFlags hides a window that is showing, so a switch made that way
            // has to show it again.
            QVERIFY(FForm->isVisible());
            QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
            // The new native window is the active one, and the keyboard is back
            // where it was.
            QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
            QCOMPARE(QApplication::activeWindow(), FForm.get());
            QCOMPARE(QApplication::focusWidget(), focus);
            // A recreated window must not drift, for instance by the width of its frame.
            QCOMPARE(FForm->frameGeometry(), frame);
            QCOMPARE(c.MemoLines(), lines);
            QCOMPARE(c.SpinEdits[2]->text(), QStringLiteral("abc"));
            QCOMPARE(c.SpinEdits[9]->text(), QStringLiteral("128"));
            QCOMPARE(c.Gauge1->value(), 100);
            QCOMPARE(c.TrackBar1->value(), 200);
            QCOMPARE(FForm->windowOpacity(), 200 / 255.0);
            // The handle is fetched in each round, since the native window may be a new one that
            // needs its opacity applied again; windowOpacity() alone reports only the widget's own
            // record.
            QCOMPARE(FForm->windowHandle()->opacity(), 200 / 255.0);
            // The button takes no focus from the counter that had it, and the
            // new native window gives it back to that counter.
            QCOMPARE(FForm->focusWidget(), c.SpinEdits[4]);
            QCOMPARE(c.SpinEdits[4]->text(), QStringLiteral("32")); // nothing typed
        }
    }

    void ScreenReaderNames()
    {
        QVERIFY(ShowForm());
        const TControls c(*FForm);
        // What a screen reader announces before the role and the value.
        const std::pair<QWidget*, QString> expected[] = {
            {c.SpinEdits[0], QStringLiteral("A")},
            {c.SpinEdits[1], QStringLiteral("2")},
            {c.SpinEdits[2], QStringLiteral("3")},
            {c.SpinEdits[3], QStringLiteral("4")},
            {c.SpinEdits[4], QStringLiteral("5")},
            {c.SpinEdits[5], QStringLiteral("6")},
            {c.SpinEdits[6], QStringLiteral("7")},
            {c.SpinEdits[7], QStringLiteral("8")},
            {c.SpinEdits[8], QStringLiteral("9")},
            {c.SpinEdits[9], QStringLiteral("10, J, Q, K")},
            {c.BtnCal, QStringLiteral("算牌")},
            {c.BtnOnTop, QStringLiteral("最頂")},
            {c.TrackBar1, QStringLiteral("不透明度")},
            {c.Gauge1, QStringLiteral("進度")},
            {c.Memo1, QStringLiteral("結果")},
        };
        for (const auto& [widget, name] : expected) {
            // Qt keeps ownership of the interface, so it is not deleted here.
            const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(accessible, qPrintable(widget->objectName()));
            QCOMPARE(accessible->text(QAccessible::Name), name);
        }
        for (size_t k = 0; k < c.Labels.size(); ++k) {
            QCOMPARE(c.Labels[k]->buddy(), c.SpinEdits[k]);
            // No mnemonic: the label's text is shown as it is.
            QVERIFY(!c.Labels[k]->text().contains(u'&'));
        }
        // The counter's value still follows its name.
        const QAccessibleInterface* ace = QAccessible::queryAccessibleInterface(c.SpinEdits[0]);
        // Guards against a name that replaces the value: the first counter must give "A" as its
        // name and still "32" as its value.
        QCOMPARE(ace->text(QAccessible::Value), QStringLiteral("32"));
        QCOMPARE(ace->role(), QAccessible::SpinBox);
    }

    void SliderSetsOpacity()
    {
        QVERIFY(ShowForm());
        const TControls c(*FForm);
        // Each position differs from the one before, and the first from the initial 255, so every
        // setValue is a real change. For example, 200 gives 200 / 255, about 0.784.
        for (const int position : {128, 200, 254, 255, 129}) {
            c.TrackBar1->setValue(position);
            QCOMPARE(FForm->windowOpacity(), position / 255.0);
            QCOMPARE(FForm->windowHandle()->opacity(), position / 255.0);
        }

        // Dragging the thumb applies every position it passes, not just the last.
        c.TrackBar1->setSliderDown(true);
        // With tracking on, Qt's default, the value follows the thumb while it is held down. With
        // tracking off it would change only on release, and the first comparison, at 130, would
        // fail.
        for (int position = 130; position <= 180; position += 5) {
            c.TrackBar1->setSliderPosition(position);
            QCOMPARE(FForm->windowOpacity(), position / 255.0);
        }
        c.TrackBar1->setSliderDown(false);

        // The least opacity is at the top, so Up moves the thumb towards it.
        c.TrackBar1->setFocus(Qt::TabFocusReason);
        // A known start for the keys: Up gives 199, then two Downs give 201, which passes the
        // start and so shows that Down raises the value.
        c.TrackBar1->setValue(200);
        QTest::keyClick(c.TrackBar1, Qt::Key_Up);
        QCOMPARE(c.TrackBar1->value(), 199);
        QCOMPARE(FForm->windowOpacity(), 199 / 255.0);
        QTest::keyClick(c.TrackBar1, Qt::Key_Down);
        QTest::keyClick(c.TrackBar1, Qt::Key_Down);
        QCOMPARE(c.TrackBar1->value(), 201);
        // Home goes to the minimum, which the inverted appearance puts at the top.
        QTest::keyClick(c.TrackBar1, Qt::Key_Home);
        QCOMPARE(c.TrackBar1->value(), 128);
        QCOMPARE(FForm->windowOpacity(), 128 / 255.0);
    }
};

// Supplies main, which creates the application before the test object, as widgets need one, and
// installs the hook that fills the list cleanup checks. The moc file is included after it because
// the Q_OBJECT class is defined in this source file and not in a header.
KORVALO_TEST_MAIN(TWindowTest)
#include "WindowTest.moc"
