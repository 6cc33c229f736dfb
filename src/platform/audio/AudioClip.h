#pragma once
// AudioClip: one sound's samples, mono 16-bit PCM made in memory. A clip may
// be rendered lazily on first use of its samples (a long music loop costs
// nothing until something plays it); it never changes afterwards, so worlds
// on several threads may share one.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace korvath {

class AudioClip {
public:
    using Renderer = std::function<std::vector<int16_t>()>;

    // A clip of the given samples.
    static std::shared_ptr<const AudioClip> Create(std::string name, int frequency, std::vector<int16_t> samples);
    // A clip of `sampleCount` samples made by `render` the first time they are needed.
    // The renderer's result is cut or padded with silence to `sampleCount`.
    static std::shared_ptr<const AudioClip> CreateRendered(std::string name, int frequency, size_t sampleCount,
                                                           Renderer render);

    const std::string& name() const { return name_; }
    // Samples per second.
    int frequency() const { return frequency_; }
    // Number of samples.
    size_t samples() const { return sampleCount_; }
    // Seconds at pitch 1.
    float length() const { return frequency_ > 0 ? float(double(sampleCount_) / frequency_) : 0.0f; }
    // The samples, rendered now if they were not yet.
    const std::vector<int16_t>& data() const;
    // Unique in the process: what the audio device keys its buffers by.
    uint64_t id() const { return id_; }

    AudioClip(std::string name, int frequency, size_t sampleCount, Renderer render);

private:
    std::string name_;
    int frequency_;
    size_t sampleCount_;
    uint64_t id_;
    mutable Renderer render_;
    mutable std::once_flag rendered_;
    mutable std::vector<int16_t> data_;
};

} // namespace korvath
