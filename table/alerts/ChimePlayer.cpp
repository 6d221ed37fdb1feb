/*
 * Queues chimes and plays them one at a time from memory. Play adds to FWaiting and starts the
 * queue only while FSink is null; StartNext takes the front chime, and the sink's state change
 * runs Stop and then StartNext until nothing waits. FSink doubles as the busy flag, so Stop has to
 * clear it before the next chime starts.
 */
#include "ChimePlayer.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

TChimePlayer::TChimePlayer(QObject* parent) : QObject(parent) {}

TChimePlayer::~TChimePlayer()
{
    FWaiting.clear();
    Stop();
}

QAudioFormat TChimePlayer::Format()
{
    QAudioFormat format;
    format.setSampleRate(kChimeSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

QByteArray TChimePlayer::Pcm(TChime chime)
{
    const std::vector<int16_t> samples = ChimeSamples(chime, kChimeSampleRate);
    return {reinterpret_cast<const char*>(samples.data()),
            static_cast<qsizetype>(samples.size() * sizeof(int16_t))};
}

void TChimePlayer::Play(TChime chime)
{
    emit Chimed(chime);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(Format()))
        return;
    // The newest request wins: with A sounding and B waiting, asking for C drops B.
    if (FWaiting.size() == kMaxWaiting)
        FWaiting.pop_front();
    FWaiting.push_back(chime);
    if (!FSink)
        StartNext();
}

void TChimePlayer::StartNext()
{
    if (FWaiting.empty())
        return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    // The device may have gone since Play checked it; the waiting chimes are dropped rather than
    // played late.
    if (device.isNull()) {
        FWaiting.clear();
        return;
    }
    const TChime chime = FWaiting.front();
    FWaiting.pop_front();
    auto [entry, made] = FPcm.try_emplace(chime);
    if (made)
        entry->second = Pcm(chime);
    FBuffer = new QBuffer(this);
    FBuffer->setData(entry->second);
    FBuffer->open(QIODevice::ReadOnly);
    FSink = new QAudioSink(device, Format(), this);
    connect(FSink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        // Played out, or the device went away: either way this chime is over.
        if (state == QAudio::IdleState ||
            (state == QAudio::StoppedState && FSink && FSink->error() != QAudio::NoError)) {
            Stop();
            StartNext();
        }
    });
    FSink->start(FBuffer);
}

void TChimePlayer::Stop()
{
    // Deleted later: Stop may run inside the sink's own signal.
    if (FSink) {
        // Disconnected before stop(), whose own state change could otherwise bring the handler
        // back into Stop.
        FSink->disconnect(this);
        FSink->stop();
        FSink->deleteLater();
        FSink = nullptr;
    }
    if (FBuffer) {
        FBuffer->deleteLater();
        FBuffer = nullptr;
    }
}
