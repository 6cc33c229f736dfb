#pragma once
// AudioDevice: the world's sound output, an OpenAL Soft device opened when
// the first voice starts. Every enabled AudioSource registers here and is
// stepped at the start of each frame. Without a device the world plays
// silently and keeps the same voice bookkeeping.
//
// The output is chosen once per process, before the first device opens:
// Speakers for the game, Silent (OpenAL's null backend: mixed in real time,
// heard nowhere) for tests and headless runs.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldService.h"

namespace korvath {

class AudioClip;
class AudioSource;

enum class AudioOutput { Silent, Speakers };

class AudioDevice : public WorldService {
public:
    // Process-wide; takes effect for the first device the process opens.
    static void SetOutput(AudioOutput output);
    static AudioOutput output();

    AudioDevice();
    ~AudioDevice() override;
    static AudioDevice& Current();
    // Null when the world has not made one (or there is no world).
    static AudioDevice* TryCurrent();

    void BeginFrame() override;

    // Opens the device now if it was not yet tried; true when one is open.
    bool Open();
    bool hasOutput() const;

    // For AudioSource.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    // A device voice playing `clip` from its start; 0 when there is no device or no free voice.
    uint32_t StartVoice(const AudioClip& clip, float gain, float pitch, bool loop);
    void UpdateVoice(uint32_t voice, float gain, float pitch, bool loop);
    // Silences the voice now and frees it.
    void StopVoice(uint32_t voice);
    // Frees the voice once the device has played it out.
    void ReleaseVoice(uint32_t voice);

private:
    struct Backend;
    std::unique_ptr<Backend> backend_;
    bool tried_ = false;
    std::vector<Ref<AudioSource>> sources_;
};

} // namespace korvath
