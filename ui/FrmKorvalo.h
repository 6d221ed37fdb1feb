// ui/FrmKorvalo.h — the program's one window and its three commands.
//
// The window owns the engine's only lasting state, the coup pattern table,
// built on the first accepted calculation and then kept. A calculation runs to
// its end inside BtnCalClick on the window's thread: the ten counters become a
// shoe, the engine checks it (a rejection is shown and changes nothing), tallies
// it while the gauge follows the walk over the table, and writes the report
// line by line into Memo1. A report that cannot be finished throws; the
// application's handler shows it. The two other handlers touch only the window:
// the stay-on-top style and the opacity.
#pragma once

#include "CoupPatterns.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QToolButton;
class TSpinEdit;

class TFormKorvalo : public QWidget
{
    Q_OBJECT

public:
    // Where the decimal separator comes from, asked at creation and again on
    // every change of the system's locale.
    using TSystemLocale = std::function<QLocale()>;

    explicit TFormKorvalo(QWidget* parent = nullptr);
    explicit TFormKorvalo(TSystemLocale systemLocale, QWidget* parent = nullptr);
    ~TFormKorvalo() override;

    void BtnCalClick();
    void BtnOnTopClick();
    void TrackBar1Change();

    [[nodiscard]] const TCoupPatterns& Patterns() const { return FPatterns; }
    // How often the table has been built; once at most in the window's life.
    [[nodiscard]] int32_t PatternBuilds() const { return FPatternBuilds; }
    // What the report writes between the integer and the decimals.
    [[nodiscard]] QString DecimalSeparator() const { return FDecimalSeparator; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ReadDecimalSeparator();
    void CreateControls();
    void FitOuterSize();

    TCoupPatterns FPatterns;
    TSystemLocale FSystemLocale;
    int32_t FPatternBuilds = 0;
    QString FDecimalSeparator;
    QByteArray FDecimalSeparatorUtf8;
    bool FOuterSizeFitted = false;

    TSpinEdit* SpinEdit1;
    TSpinEdit* SpinEdit2;
    TSpinEdit* SpinEdit3;
    TSpinEdit* SpinEdit4;
    TSpinEdit* SpinEdit5;
    TSpinEdit* SpinEdit6;
    TSpinEdit* SpinEdit7;
    TSpinEdit* SpinEdit8;
    TSpinEdit* SpinEdit9;
    TSpinEdit* SpinEdit10;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QToolButton* BtnOnTop;
    QSlider* TrackBar1;
    QPushButton* BtnCal;
    QProgressBar* Gauge1;
    QPlainTextEdit* Memo1;
};

// The first character of a locale's decimal point, or a full stop when it has none.
[[nodiscard]] QString DecimalSeparatorOf(const QLocale& locale);
