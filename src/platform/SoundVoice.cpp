/*
 * Plays sounds through OpenAL in two ways: an effect comes from one buffer decoded in full, while
 * music runs through a ring of small buffers that a worker thread keeps refilling. `Apply` sets
 * volume and pitch and then hands on the pause state, which an effect acts on at once and a stream
 * records as a request for its worker. The request counters, guarded by one mutex, let `Settle`
 * wait until the worker has caught up.
 */
#include "platform/SoundVoice.h"

#include <array>
#include <chrono>
#include <vector>

#include <AL/al.h>
#include <AL/alext.h>

#include "engine/audio/OggReader.h"

namespace Velloran::Platform {
namespace {

// A second and a half of music is queued: 256 kB, where a whole tune would be 14 MB.
constexpr std::size_t StreamBufferCount = 8;
constexpr std::size_t StreamBufferFrames = 8192;
constexpr std::chrono::milliseconds FeedInterval{100};

ALint SourceValue(ALuint source, ALenum property) {
    ALint value = 0;
    alGetSourcei(source, property, &value);
    return value;
}

} // namespace

SoundBuffer::SoundBuffer() {
    alGenBuffers(1, &name);
}

// Delegating first means that the destructor still frees the OpenAL name if decoding throws.
SoundBuffer::SoundBuffer(const AudioClip& clip) : SoundBuffer() {
    OggReader reader(clip.encoded);
    std::vector<std::int16_t> samples(reader.FrameCount() * OggReader::Channels);
    Fill(reader.Read(samples), reader.SampleRate());
}

SoundBuffer::~SoundBuffer() {
    alDeleteBuffers(1, &name);
}

void SoundBuffer::Fill(std::span<const std::int16_t> samples, int sampleRate) {
    alBufferData(name, AL_FORMAT_STEREO16, samples.data(), static_cast<ALsizei>(samples.size_bytes()), sampleRate);
}

SoundVoice::SoundVoice() {
    alGenSources(1, &source);
    // Straight to the speakers: placing sounds in space would upset the balance that they were mixed for.
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
}

SoundVoice::~SoundVoice() {
    alDeleteSources(1, &source);
}

void SoundVoice::Apply(const VoiceSettings& settings) {
    alSourcef(source, AL_GAIN, settings.volume);
    alSourcef(source, AL_PITCH, settings.pitch);
    SetPaused(settings.paused);
}

int SoundVoice::State() const {
    return SourceValue(source, AL_SOURCE_STATE);
}

void SoundVoice::SetRunning(bool running) {
    const int state = State();
    // A stopped source is left alone, since playing it would start a finished effect over again.
    if (running && (state == AL_INITIAL || state == AL_PAUSED)) alSourcePlay(source);
    if (!running && state == AL_PLAYING) alSourcePause(source);
}

EffectVoice::EffectVoice(const SoundBuffer& buffer, bool loop) {
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer.Name()));
    alSourcei(source, AL_LOOPING, loop);
}

bool EffectVoice::HasEnded() const {
    return State() == AL_STOPPED;
}

/// Keeps a source's queue full from a clip.
class StreamVoice::Feeder {
public:
    Feeder(ALuint target, const AudioClip& clip, bool looping) : source(target), reader(clip.encoded), loop(looping) {}
    // OpenAL will not delete a buffer that a source still holds, so the queue is let go before
    // `buffers` is destroyed.
    ~Feeder() { EmptyQueue(); }

    /// False once the clip has been played to its end.
    bool Feed(const std::stop_token& stop) {
        if (SourceValue(source, AL_SOURCE_STATE) == AL_STOPPED) EmptyQueue();
        for (ALint played = SourceValue(source, AL_BUFFERS_PROCESSED); played > 0; --played, --queued) {
            ALuint name = 0;
            alSourceUnqueueBuffers(source, 1, &name);
        }
        while (queued < buffers.size() && !stop.stop_requested() && QueueNext()) ++queued;
        // The tail of a clip may still be queued after the reader has run out, so the end comes
        // only once that has played too.
        return queued > 0;
    }

private:
    /// Leaves the source as new, so that one that ran dry can be started again.
    void EmptyQueue() {
        // The queue can be detached only from a source that is not playing or paused, hence the
        // rewind first.
        alSourceRewind(source);
        alSourcei(source, AL_BUFFER, 0);
        queued = 0;
    }

    bool QueueNext() {
        auto decoded = reader.Read(samples);
        // Only one rewind is tried, so a looping clip without any samples ends instead of spinning
        // here.
        if (decoded.empty() && loop) {
            reader.Rewind();
            decoded = reader.Read(samples);
        }
        if (decoded.empty()) return false;
        // Buffers leave the queue in the order they joined it, so the next in the ring is free
        // whenever fewer than eight are queued: the ninth fill takes `buffers[0]` again.
        SoundBuffer& buffer = buffers[next++ % buffers.size()];
        buffer.Fill(decoded, reader.SampleRate());
        const ALuint name = buffer.Name();
        alSourceQueueBuffers(source, 1, &name);
        return true;
    }

    ALuint source;
    OggReader reader;
    bool loop;
    std::array<SoundBuffer, StreamBufferCount> buffers;
    std::array<std::int16_t, StreamBufferFrames * OggReader::Channels> samples{};
    std::size_t queued = 0;
    std::size_t next = 0;
};

StreamVoice::StreamVoice(AudioClipPtr clip, bool loop)
    : worker([this, music = std::move(clip), loop](const std::stop_token& stop) { Work(stop, *music, loop); }) {}

bool StreamVoice::HasEnded() const {
    const std::scoped_lock lock(mutex);
    return ended;
}

void StreamVoice::Settle() {
    std::unique_lock lock(mutex);
    ++requests;
    changed.notify_all();
    changed.wait(lock, [this] { return ended || requestsServed == requests; });
}

void StreamVoice::SetPaused(bool value) {
    const std::scoped_lock lock(mutex);
    if (paused == value) return;
    paused = value;
    ++requests;
    changed.notify_all();
}

void StreamVoice::Work(const std::stop_token& stop, const AudioClip& clip, bool loop) {
    Feeder feeder(source, clip, loop);
    const auto isRequested = [this] { return requests != requestsServed; };
    std::unique_lock lock(mutex);
    while (!ended && !stop.stop_requested()) {
        // Noted before unlocking, so that a request made during decoding is not lost: if 3 is
        // noted and a fourth arrives, 3 is marked served and the wait below returns at once.
        const std::uint64_t serving = requests;
        lock.unlock();
        const bool hasMore = feeder.Feed(stop);
        lock.lock();

        ended = !hasMore;
        SetRunning(hasMore && !paused);
        requestsServed = serving;
        changed.notify_all();
        // A paused source uses up no buffers, so only a request or a stop need wake the worker.
        if (paused) {
            changed.wait(lock, stop, isRequested);
        } else {
            changed.wait_for(lock, stop, FeedInterval, isRequested);
        }
    }
}

} // namespace Velloran::Platform
