/*
 * Plays clips through OpenAL Soft for one world, handing out numbered voices that the caller keeps
 * and passes back. The device opens on the first voice request, and a failed attempt is not
 * repeated, after which voice requests return 0 and the other voice calls do nothing. Starting a
 * voice uploads the clip's samples once, picks a source that is free or has played out, and sets
 * it playing. A started voice stays taken until it is stopped, or released and found finished by a
 * later search. OpenAL calls act on the thread's current context, so each path binds its own
 * first.
 */
#include "platform/audio/AudioDevice.h"

// Sections: output choice; the OpenAL backend (device, context, voices,
// buffers); the service.

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace korvath {

// --- output choice

namespace {
std::atomic<AudioOutput> chosenOutput{AudioOutput::Silent};
std::once_flag driversChosen;
std::atomic<bool> reportedNoDevice{false};

// OpenAL Soft reads its driver list once, when the process first opens a device.
void ChooseDrivers() {
    // Runs once per process, so a later SetOutput changes the stored choice but not the drivers.
    // With Speakers the environment is left untouched.
    std::call_once(driversChosen, [] {
        if (chosenOutput.load() == AudioOutput::Silent) ::setenv("ALSOFT_DRIVERS", "null", 1);
    });
}

using SetThreadContextFn = ALCboolean(ALC_APIENTRY*)(ALCcontext*);
} // namespace

void AudioDevice::SetOutput(AudioOutput output) { chosenOutput.store(output); }
AudioOutput AudioDevice::output() { return chosenOutput.load(); }

// --- the OpenAL backend

struct AudioDevice::Backend {
    static constexpr int kMaxSources = 255;

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    SetThreadContextFn setThreadContext = nullptr;

    struct Voice {
        ALuint source = 0;
        bool inUse = false;
        bool draining = false;  // released, still playing out
        // -1 marks a value not yet sent, so the first Apply on a new source sends its settings.
        float gain = -1, pitch = -1;
        int loop = -1;
    };
    std::vector<Voice> voices;            // index + 1 is the voice number
    std::map<uint64_t, ALuint> buffers;   // by clip id

    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source. The context is then unbound, since a current context must not be destroyed.
    ~Backend() {
        if (!device) return;
        Bind();
        for (auto& v : voices) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            alDeleteSources(1, &v.source);
        }
        for (auto& [id, b] : buffers) alDeleteBuffers(1, &b);
        if (setThreadContext) setThreadContext(nullptr);
        else alcMakeContextCurrent(nullptr);
        boundHere = nullptr;
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    // Worlds on several threads each have their own context, made current per thread.
    static inline thread_local ALCcontext* boundHere = nullptr;
    void Bind() {
        if (boundHere == context) return;
        if (setThreadContext) setThreadContext(context);
        else alcMakeContextCurrent(context);
        boundHere = context;
    }

    bool Open() {
        ChooseDrivers();
        device = alcOpenDevice(nullptr);
        if (!device) return false;
        // Name and value pairs closed by 0; the source count is a request to the driver, while
        // FreeVoice enforces the limit.
        const ALCint attributes[] = {ALC_MONO_SOURCES, kMaxSources, 0};
        context = alcCreateContext(device, attributes);
        if (!context) {
            alcCloseDevice(device);
            device = nullptr;
            return false;
        }
        if (alcIsExtensionPresent(device, "ALC_EXT_thread_local_context"))
            setThreadContext = reinterpret_cast<SetThreadContextFn>(alcGetProcAddress(device, "alcSetThreadContext"));
        Bind();
        // Clears any earlier error so that the next check reports only its own calls.
        alGetError();
        return true;
    }

    // Voice 1 is voices[0]; 0, numbers past the end and freed voices give null.
    Voice* At(uint32_t voice) {
        if (voice == 0 || voice > voices.size()) return nullptr;
        Voice& v = voices[voice - 1];
        return v.inUse ? &v : nullptr;
    }

    ALuint BufferOf(const AudioClip& clip) {
        auto it = buffers.find(clip.id());
        if (it != buffers.end()) return it->second;
        const auto& samples = clip.data();
        ALuint b = 0;
        alGenBuffers(1, &b);
        // The size is in bytes: 1000 samples are passed as 2000.
        alBufferData(b, AL_FORMAT_MONO16, samples.data(), ALsizei(samples.size() * sizeof(int16_t)),
                     ALsizei(clip.frequency()));
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &b);
            b = 0;
        }
        // A failed upload is stored as 0 too, so that clip is not tried again and StartVoice keeps
        // returning 0 for it.
        buffers.emplace(clip.id(), b);
        return b;
    }

    // A free voice: an idle one, one that has played out, or a new one while the device has room.
    uint32_t FreeVoice() {
        for (size_t i = 0; i < voices.size(); ++i) {
            Voice& v = voices[i];
            // Only released voices are polled; one that has ended but was not released still
            // belongs to its holder.
            if (v.inUse && v.draining) {
                ALint state = 0;
                alGetSourcei(v.source, AL_SOURCE_STATE, &state);
                if (state != AL_PLAYING) v.inUse = v.draining = false;
            }
            if (!v.inUse) return uint32_t(i + 1);
        }
        if (voices.size() >= size_t(kMaxSources)) return 0;
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);  // flat: at the listener
        alSource3f(s, AL_POSITION, 0, 0, 0);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0);
        voices.push_back(Voice{s});
        return uint32_t(voices.size());
    }

    // Sends only what differs from the last values sent. These stay with the source when its voice
    // is reused, so they still match it.
    void Apply(Voice& v, float gain, float pitch, bool loop) {
        if (v.gain != gain) alSourcef(v.source, AL_GAIN, v.gain = gain);
        if (v.pitch != pitch) alSourcef(v.source, AL_PITCH, v.pitch = pitch);
        if (v.loop != int(loop)) alSourcei(v.source, AL_LOOPING, (v.loop = int(loop)) ? AL_TRUE : AL_FALSE);
    }
};

// --- the service

AudioDevice::AudioDevice() = default;
// Defined here because unique_ptr needs the complete Backend to delete it.
AudioDevice::~AudioDevice() = default;

AudioDevice& AudioDevice::Current() { return World::Current().Service<AudioDevice>(); }

AudioDevice* AudioDevice::TryCurrent() {
    World* w = World::TryCurrent();
    return w ? w->FindService<AudioDevice>() : nullptr;
}

bool AudioDevice::Open() {
    if (!tried_) {
        tried_ = true;
        auto b = std::make_unique<Backend>();
        // The exchange lets the message through once per process, however many worlds fail to open
        // a device.
        if (b->Open()) backend_ = std::move(b);
        else if (!reportedNoDevice.exchange(true))
            Log::Info("No sound device could be opened; sounds play silently");
    }
    return backend_ != nullptr;
}

bool AudioDevice::hasOutput() const { return backend_ != nullptr; }

void AudioDevice::Register(AudioSource& source) {
    for (auto& s : sources_)
        if (s.get() == &source) return;
    sources_.emplace_back(&source);
}

void AudioDevice::Unregister(AudioSource& source) {
    std::erase_if(sources_, [&](const Ref<AudioSource>& s) { return !s || s.get() == &source; });
}

void AudioDevice::BeginFrame() {
    // Unscaled time, so slowing or pausing game time does not slow the sources' stepping.
    double dt = Time::unscaledDeltaTime();
    if (backend_) backend_->Bind();
    // Indexing stays valid if a step registers another source and the vector reallocates.
    for (size_t i = 0; i < sources_.size(); ++i)
        if (AudioSource* s = sources_[i].get()) s->Advance(dt);
}

uint32_t AudioDevice::StartVoice(const AudioClip& clip, float gain, float pitch, bool loop) {
    // An empty clip returns before Open, so it does not cause the device to be opened.
    if (clip.samples() == 0 || !Open()) return 0;
    Backend& b = *backend_;
    b.Bind();
    ALuint buffer = b.BufferOf(clip);
    if (buffer == 0) return 0;
    uint32_t id = b.FreeVoice();
    if (id == 0) return 0;
    // Taken only after FreeVoice, which may grow the vector and move its elements.
    Backend::Voice& v = b.voices[id - 1];
    v.inUse = true;
    v.draining = false;
    // A source must not be playing or paused when its buffer is replaced.
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, ALint(buffer));
    b.Apply(v, gain, pitch, loop);
    alSourcePlay(v.source);
    return id;
}

void AudioDevice::UpdateVoice(uint32_t voice, float gain, float pitch, bool loop) {
    if (!backend_) return;
    if (auto* v = backend_->At(voice)) {
        backend_->Bind();
        backend_->Apply(*v, gain, pitch, loop);
    }
}

void AudioDevice::StopVoice(uint32_t voice) {
    if (!backend_) return;
    if (auto* v = backend_->At(voice)) {
        backend_->Bind();
        alSourceStop(v->source);
        v->inUse = v->draining = false;
    }
}

void AudioDevice::ReleaseVoice(uint32_t voice) {
    if (!backend_) return;
    if (auto* v = backend_->At(voice)) {
        // A loop would never play out.
        backend_->Bind();
        // Passing the stored gain and pitch back means only the loop flag can change; the voice
        // stays in use until FreeVoice sees that it has stopped.
        backend_->Apply(*v, v->gain, v->pitch, false);
        v->draining = true;
    }
}

} // namespace korvath
