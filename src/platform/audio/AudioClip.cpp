/*
 * Holds a sound's samples, either given at creation or rendered on the first call of data(). Both
 * paths rely on the once flag, which lets threads share a clip without rendering it twice.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>

namespace korvath {

namespace {
std::atomic<uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, int frequency, size_t sampleCount, Renderer render)
    : name_(std::move(name)),
      frequency_(frequency),
      sampleCount_(sampleCount),
      id_(nextClipId.fetch_add(1)),
      render_(std::move(render)) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int frequency, std::vector<int16_t> samples) {
    // Taken before the vector is moved from.
    size_t count = samples.size();
    auto clip = std::make_shared<AudioClip>(std::move(name), frequency, count, nullptr);
    clip->data_ = std::move(samples);
    // Uses up the flag, so data() returns these samples without entering its render step.
    std::call_once(clip->rendered_, [] {});
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::CreateRendered(std::string name, int frequency, size_t sampleCount,
                                                           Renderer render) {
    return std::make_shared<AudioClip>(std::move(name), frequency, sampleCount, std::move(render));
}

const std::vector<int16_t>& AudioClip::data() const {
    std::call_once(rendered_, [this] {
        if (render_) data_ = render_();
        data_.resize(sampleCount_, 0);
        // Releases whatever the renderer captured, as it is not needed again.
        render_ = nullptr;
    });
    return data_;
}

} // namespace korvath
