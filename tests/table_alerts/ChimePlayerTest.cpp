// The chime player on a machine without sound: every chime asked for is
// signalled, playing neither fails nor waits, and the PCM handed to the sink
// is the synthesised chime byte for byte, in the sink's format.
#include "ChimePlayer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

class TChimePlayerTest : public QObject
{
    Q_OBJECT

private slots:
    void PcmIsTheChimeInTheSinksFormat()
    {
        const QAudioFormat format = TChimePlayer::Format();
        QCOMPARE(format.sampleFormat(), QAudioFormat::Int16);
        QCOMPARE(format.channelCount(), 1);
        QCOMPARE(format.sampleRate(), kChimeSampleRate);
        for (const TChime chime : {TChime::BetPositive, TChime::CutCard}) {
            const std::vector<int16_t> samples = ChimeSamples(chime, kChimeSampleRate);
            const QByteArray pcm = TChimePlayer::Pcm(chime);
            QCOMPARE(pcm.size(), qsizetype(samples.size()) * format.bytesPerFrame());
            QCOMPARE(format.durationForBytes(static_cast<qint32>(pcm.size())),
                     qint64(samples.size()) * 1000000 / kChimeSampleRate);
            QVERIFY(std::memcmp(pcm.constData(), samples.data(), size_t(pcm.size())) == 0);
            // Not silent: some frame far from zero.
            QVERIFY(std::ranges::any_of(samples, [](int16_t s) { return s > 10000; }));
        }
        QVERIFY(TChimePlayer::Pcm(TChime::BetPositive) != TChimePlayer::Pcm(TChime::CutCard));
    }

    void PlayingWithoutADeviceNeitherFailsNorWaits()
    {
        TChimePlayer player;
        QSignalSpy chimed(&player, &TChimePlayer::Chimed);
        QElapsedTimer timer;
        timer.start();
        const TChime asked[] = {TChime::BetPositive, TChime::CutCard, TChime::BetPositive};
        for (const TChime chime : asked)
            player.Play(chime);
        // Each chime is longer than a tenth of a second: three played in turn
        // and waited for would take longer than this.
        QVERIFY2(timer.elapsed() < 300, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(chimed.count(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(chimed.at(i).at(0).value<TChime>(), asked[i]);
        // Whatever the machine has, the event loop goes on and the player goes away cleanly.
        QTest::qWait(50);
    }
};

QTEST_GUILESS_MAIN(TChimePlayerTest)
#include "ChimePlayerTest.moc"
