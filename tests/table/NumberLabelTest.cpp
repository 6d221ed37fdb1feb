// The number label that the odds lists rewrite on every card: its picture
// must be its text's whatever it went through, the glyphs it keeps being a
// cache, never a memory of an older text, font or look.
#include "NumberLabel.h"

#include <QApplication>
#include <QImage>
#include <QTest>

namespace {

QImage Picture(TNumberLabel& label)
{
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether any pixel is strongly green, as a positive EV is drawn.
bool HasGreen(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > c.red() + 40 && c.green() > c.blue() + 40)
                return true;
        }
    return false;
}

} // namespace

class TNumberLabelTest : public QObject
{
    Q_OBJECT

private slots:
    // The same text shows the same picture, after any texts, turns positive
    // and back, and a change of colours in between; another text another.
    void PictureIsTheTextsWhateverCameBefore()
    {
        TNumberLabel label(QStringLiteral("+100.0000 %"));
        label.SetText(QStringLiteral("+1.2345 %"));
        const QImage plain = Picture(label);
        label.SetPositive(true);
        const QImage positive = Picture(label);
        QVERIFY(HasGreen(positive));
        QVERIFY(!HasGreen(plain));
        QVERIFY(positive != plain);

        for (const char* text : {"-5.0000 %", "99.9999 %", "–", "+1.2345 %"}) {
            label.SetText(QString::fromUtf8(text));
            label.SetPositive(false);
            (void)Picture(label);
            label.SetPositive(true);
            (void)Picture(label);
        }
        QPalette greyed = label.palette();
        greyed.setColor(QPalette::WindowText, Qt::darkGray);
        label.setPalette(greyed);
        (void)Picture(label);
        label.setPalette(QPalette());
        label.SetText(QStringLiteral("+1.2345 %"));
        QCOMPARE(Picture(label), positive);
        label.SetPositive(false);
        QCOMPARE(Picture(label), plain);

        label.SetText(QStringLiteral("+1.2346 %"));
        QVERIFY(Picture(label) != plain);
    }

    // A new font is taken whole: the fixed size follows it, and the text is
    // drawn in it, not in glyphs made for the old one.
    void FontChangeIsTaken()
    {
        TNumberLabel label(QStringLiteral("100.0000 %"));
        label.SetText(QStringLiteral("42.0000 %"));
        const QSize before = label.size();
        const QImage small = Picture(label);
        QFont larger = label.font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        label.setFont(larger);
        QVERIFY(label.width() > before.width() * 3 / 2);
        QVERIFY(label.height() > before.height() * 3 / 2);
        QCOMPARE(label.minimumSize(), label.maximumSize());
        label.setFont(QFont());
        QCOMPARE(label.size(), before);
        QCOMPARE(Picture(label), small);
    }
};

QTEST_MAIN(TNumberLabelTest)
#include "NumberLabelTest.moc"
