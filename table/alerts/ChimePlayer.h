// table/alerts/ChimePlayer.h — plays the chimes through Qt Multimedia.
//
// Each chime is made once (ChimeSound.h) and played from memory through a
// QAudioSink on the default output, without waiting for it. A chime asked for
// while another sounds follows it (a bet turning positive on the card that
// brings out the cut card sounds both), but no more than one waits: cards
// entered fast do not leave a tail of chimes behind them. Without an audio device (a test machine,
// a headless display) nothing is played and nothing fails; Chimed fires all the same, so what was
// asked for can be followed anyway.
#pragma once

#include "ChimeSound.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>

#include <deque>
#include <map>

class QAudioSink;
class QBuffer;

class TChimePlayer : public QObject
{
    Q_OBJECT

public:
    explicit TChimePlayer(QObject* parent = nullptr);
    ~TChimePlayer() override;

    void Play(TChime chime);
    // The chime as the sink takes it: 16-bit mono PCM at kChimeSampleRate.
    [[nodiscard]] static QByteArray Pcm(TChime chime);
    [[nodiscard]] static QAudioFormat Format();
    // Whether a chime is playing on an audio device.
    [[nodiscard]] bool Sounding() const { return FSink != nullptr; }
    // The most chimes that wait for the one sounding.
    static constexpr size_t kMaxWaiting = 1;

signals:
    // Every chime asked for, with a device to play it on or not.
    void Chimed(TChime chime);

private:
    void StartNext();
    void Stop();

    std::map<TChime, QByteArray> FPcm;
    QAudioSink* FSink = nullptr;
    QBuffer* FBuffer = nullptr;
    std::deque<TChime> FWaiting;
};
