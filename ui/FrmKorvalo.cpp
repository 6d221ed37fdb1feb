#include "FrmKorvalo.h"

#include "GaugeRule.h"
#include "KorvaloApplication.h"
#include "MessageBox.h"
#include "OddsReport.h"
#include "ShoeTally.h"
#include "SpinEdit.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QToolButton>
#include <QWindow>

#include <array>
#include <string_view>
#include <utility>

namespace {

// The designed outer size; the client area is what is left inside the frame.
constexpr QSize kOuterSize(389, 181);
constexpr QPoint kPosition(192, 107);

template <class T> T* Place(QWidget* parent, const char* name, int x, int y, int width, int height)
{
    T* control = new T(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(x, y, width, height);
    return control;
}

QLabel* PlaceLabel(QWidget* parent, const char* name, int x, int y, const QString& text)
{
    QLabel* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(x, y);
    label->adjustSize();
    return label;
}

TSpinEdit* PlaceCounter(QWidget* parent, const char* name, int x, int y, int32_t value)
{
    TSpinEdit* counter = Place<TSpinEdit>(parent, name, x, y, 45, 23);
    counter->SetValue(value);
    return counter;
}

} // namespace

TFormKorvalo::TFormKorvalo(QWidget* parent) : TFormKorvalo(&QLocale::system, parent) {}

TFormKorvalo::TFormKorvalo(TSystemLocale systemLocale, QWidget* parent)
    : QWidget(parent), FSystemLocale(std::move(systemLocale))
{
    setObjectName(QStringLiteral("FormKorvalo"));
    setWindowTitle(QStringLiteral("Korvalo"));
    setWindowIcon(QIcon(QStringLiteral(":/korvalo.xpm")));
    move(kPosition);
    resize(kOuterSize);

    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);

    CreateControls();
    ReadDecimalSeparator();

    connect(BtnCal, &QPushButton::clicked, this, Guarded(this, &TFormKorvalo::BtnCalClick));
    connect(BtnOnTop, &QToolButton::clicked, this, Guarded(this, &TFormKorvalo::BtnOnTopClick));
    // Connected only now, so that setting up the slider does not change the opacity.
    connect(TrackBar1, &QSlider::valueChanged, this, Guarded(this, &TFormKorvalo::TrackBar1Change));
    // The button takes no focus, so that a click leaves the keyboard where it
    // was; the shortcut is how the keyboard reaches it, through the same click.
    auto* onTopShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
    connect(onTopShortcut, &QShortcut::activated, BtnOnTop, &QToolButton::click);

    SpinEdit1->setFocus();
    SpinEdit1->selectAll();
}

TFormKorvalo::~TFormKorvalo() = default;

void TFormKorvalo::CreateControls()
{
    SpinEdit1 = PlaceCounter(this, "SpinEdit1", 8, 0, 32);
    SpinEdit2 = PlaceCounter(this, "SpinEdit2", 8, 24, 32);
    SpinEdit3 = PlaceCounter(this, "SpinEdit3", 8, 48, 32);
    SpinEdit4 = PlaceCounter(this, "SpinEdit4", 8, 72, 32);
    SpinEdit5 = PlaceCounter(this, "SpinEdit5", 8, 96, 32);
    SpinEdit6 = PlaceCounter(this, "SpinEdit6", 80, 0, 32);
    SpinEdit7 = PlaceCounter(this, "SpinEdit7", 80, 24, 32);
    SpinEdit8 = PlaceCounter(this, "SpinEdit8", 80, 48, 32);
    SpinEdit9 = PlaceCounter(this, "SpinEdit9", 80, 72, 32);
    SpinEdit10 = PlaceCounter(this, "SpinEdit10", 80, 96, 128);

    BtnCal = Place<QPushButton>(this, "BtnCal", 144, 80, 33, 25);
    BtnCal->setText(QStringLiteral("算牌"));
    BtnCal->setFocusPolicy(Qt::StrongFocus);

    Memo1 = Place<QPlainTextEdit>(this, "Memo1", 184, 0, 193, 137);
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setTabChangesFocus(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setAccessibleName(QStringLiteral("結果"));

    TrackBar1 = Place<QSlider>(this, "TrackBar1", 144, 24, 33, 57);
    TrackBar1->setOrientation(Qt::Vertical);
    TrackBar1->setRange(128, 255);
    TrackBar1->setValue(255);
    // The least opacity at the top, and Up moving the thumb up.
    TrackBar1->setInvertedAppearance(true);
    TrackBar1->setInvertedControls(true);
    TrackBar1->setTickPosition(QSlider::TicksRight);
    TrackBar1->setTickInterval(1);
    TrackBar1->setFocusPolicy(Qt::StrongFocus);
    TrackBar1->setAccessibleName(QStringLiteral("不透明度"));

    setTabOrder(SpinEdit1, SpinEdit2);
    setTabOrder(SpinEdit2, SpinEdit3);
    setTabOrder(SpinEdit3, SpinEdit4);
    setTabOrder(SpinEdit4, SpinEdit5);
    setTabOrder(SpinEdit5, SpinEdit6);
    setTabOrder(SpinEdit6, SpinEdit7);
    setTabOrder(SpinEdit7, SpinEdit8);
    setTabOrder(SpinEdit8, SpinEdit9);
    setTabOrder(SpinEdit9, SpinEdit10);
    setTabOrder(SpinEdit10, BtnCal);
    setTabOrder(BtnCal, Memo1);
    setTabOrder(Memo1, TrackBar1);

    Label1 = PlaceLabel(this, "Label1", 56, 8, QStringLiteral("A"));
    Label2 = PlaceLabel(this, "Label2", 56, 32, QStringLiteral("2"));
    Label3 = PlaceLabel(this, "Label3", 56, 56, QStringLiteral("3"));
    Label4 = PlaceLabel(this, "Label4", 56, 80, QStringLiteral("4"));
    Label5 = PlaceLabel(this, "Label5", 56, 104, QStringLiteral("5"));
    Label6 = PlaceLabel(this, "Label6", 128, 8, QStringLiteral("6"));
    Label7 = PlaceLabel(this, "Label7", 128, 32, QStringLiteral("7"));
    Label8 = PlaceLabel(this, "Label8", 128, 56, QStringLiteral("8"));
    Label9 = PlaceLabel(this, "Label9", 128, 80, QStringLiteral("9"));
    Label10 = PlaceLabel(this, "Label10", 128, 104, QStringLiteral("10, J, Q, K"));
    // A screen reader names each counter by its label; the labels have no
    // mnemonic, so the buddies change nothing on screen.
    const std::array<std::pair<QLabel*, TSpinEdit*>, 10> buddies = {{
        {Label1, SpinEdit1},
        {Label2, SpinEdit2},
        {Label3, SpinEdit3},
        {Label4, SpinEdit4},
        {Label5, SpinEdit5},
        {Label6, SpinEdit6},
        {Label7, SpinEdit7},
        {Label8, SpinEdit8},
        {Label9, SpinEdit9},
        {Label10, SpinEdit10},
    }};
    for (const auto& [label, counter] : buddies)
        label->setBuddy(counter);

    BtnOnTop = Place<QToolButton>(this, "BtnOnTop", 144, 0, 33, 22);
    BtnOnTop->setText(QStringLiteral("最頂"));
    BtnOnTop->setCheckable(true);
    BtnOnTop->setFocusPolicy(Qt::NoFocus);

    Gauge1 = Place<QProgressBar>(this, "Gauge1", 8, 120, 169, 17);
    Gauge1->setOrientation(Qt::Horizontal);
    Gauge1->setRange(0, kGaugeMax);
    Gauge1->setValue(0);
    Gauge1->setTextVisible(true);
    Gauge1->setFormat(QStringLiteral("%p%"));
    // Qt writes the percentage in the locale's digits; the gauge shows ASCII
    // digits whatever the locale.
    Gauge1->setLocale(QLocale::c());
    Gauge1->setAlignment(Qt::AlignCenter);
    Gauge1->setAccessibleName(QStringLiteral("進度"));
    QPalette gaugeColours = Gauge1->palette();
    gaugeColours.setColor(QPalette::Highlight, QColor(0, 0, 128));
    gaugeColours.setColor(QPalette::Base, gaugeColours.color(QPalette::Button));
    Gauge1->setPalette(gaugeColours);
}

void TFormKorvalo::BtnCalClick()
{
    const std::array<const TSpinEdit*, 10> counters = {
        SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4, SpinEdit5,
        SpinEdit6, SpinEdit7, SpinEdit8, SpinEdit9, SpinEdit10,
    };
    TShoeCounts counts;
    for (int32_t value = kAce; value <= kTenValue; ++value)
        counts[value] = counters[static_cast<size_t>(value - 1)]->Value();

    const TShoeCheck check = CheckShoe(counts);
    if (!check.Accepted()) {
        ShowMessage(QString::fromUtf8(check.Rejection.data(),
                                      static_cast<qsizetype>(check.Rejection.size())));
        return;
    }

    if (FPatterns.empty()) {
        BuildPatterns(FPatterns);
        ++FPatternBuilds;
    }

    // The box shows empty while the tally runs, although no event is handled until the end.
    Memo1->clear();
    Memo1->viewport()->repaint();

    // QProgressBar::setValue paints at once whenever the shown percentage
    // changes, which is exactly when the gauge must reach the screen.
    Gauge1->setValue(0);
    int32_t progress = 0;
    const TShoeTally tally =
        TallyShoe(counts, check.CardTotal, FPatterns, [&](int32_t i, int32_t last) {
            const int32_t next = NextGaugeProgress(progress, i, last);
            if (next != progress) {
                progress = next;
                Gauge1->setValue(progress);
            }
        });

    const std::string_view separator(FDecimalSeparatorUtf8.constData(),
                                     static_cast<size_t>(FDecimalSeparatorUtf8.size()));
    ReportLines(tally, separator, [this](std::string_view line) {
        Memo1->appendPlainText(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
        Memo1->moveCursor(QTextCursor::End);
        Memo1->ensureCursorVisible();
    });

    Gauge1->setValue(kGaugeMax);
}

void TFormKorvalo::BtnOnTopClick()
{
    // New flags make Qt replace the native window and hide it; the new one
    // must come back where the old one was.
    const QPoint where = pos();
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, BtnOnTop->isChecked());
    move(where);
    if (visible) {
        show();
        // The counter that had the keyboard gets it back only once the window
        // is active again, and the new native window does not ask for that.
        activateWindow();
        // Hiding the window took the activation from its widgets, but the
        // window system may still count the window as focused, and then it
        // reports no activation that would give it back to them.
        if (windowHandle()->isActive() && !isActiveWindow()) {
            // Deprecated in later Qt in favour of activateWindow(), which
            // cannot help once the window system sees nothing to change.
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            QApplication::setActiveWindow(this);
            QT_WARNING_POP
        }
    }
}

void TFormKorvalo::TrackBar1Change()
{
    setWindowOpacity(TrackBar1->value() / 255.0);
}

bool TFormKorvalo::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        FitOuterSize();
        break;
    default:
        break;
    }
    return handled;
}

void TFormKorvalo::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        ReadDecimalSeparator();
    QWidget::changeEvent(event);
}

void TFormKorvalo::ReadDecimalSeparator()
{
    FDecimalSeparator = DecimalSeparatorOf(FSystemLocale());
    FDecimalSeparatorUtf8 = FDecimalSeparator.toUtf8();
    for (TSpinEdit* counter : {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4, SpinEdit5, SpinEdit6,
                               SpinEdit7, SpinEdit8, SpinEdit9, SpinEdit10})
        counter->SetDecimalSeparator(FDecimalSeparator);
}

void TFormKorvalo::FitOuterSize()
{
    // The frame is known only once the window manager has framed the window,
    // some time after it is shown; without one the client area is the whole window.
    if (FOuterSizeFitted)
        return;
    const QSize frame = frameGeometry().size() - size();
    if (frame.isNull())
        return;
    FOuterSizeFitted = true;
    resize(kOuterSize - frame);
}

QString DecimalSeparatorOf(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    if (point.isEmpty())
        return QStringLiteral(".");
    return point.left(point.front().isHighSurrogate() && point.size() > 1 ? 2 : 1);
}
