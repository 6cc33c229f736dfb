/*
 * Keeps the volume groups in one flat list, each pointing to its parent by index, and turns their
 * decibel levels into linear gains. A level is set through its exposed parameter, and the next
 * gain query multiplies it with the levels above it. Master has to be added first: it takes index
 * 0, the fallback in GroupGain, and the other three name it as parent.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

#include "platform/core/World.h"

namespace korvath {

AudioMixer::AudioMixer() {
    AddGroup("Master", "", "volumeMaster");
    AddGroup("Gameplay", "Master", "volumeGameplay");
    AddGroup("Music", "Master", "volumeBGM");
    AddGroup("Effects", "Master", "volumeSFX");
}

AudioMixer& AudioMixer::Current() { return World::Current().Service<AudioMixer>(); }

int AudioMixer::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return int(i);
    return -1;
}

bool AudioMixer::AddGroup(std::string name, std::string_view parent, std::string exposedParameter) {
    if (name.empty() || IndexOf(name) >= 0) return false;
    int p = -1;
    if (!parent.empty() && (p = IndexOf(parent)) < 0) return false;
    // The parent must be in the list already, so its index is below its child's and the walk up in
    // GroupGain cannot go in a circle.
    groups_.push_back({std::move(name), p, std::move(exposedParameter), 0});
    ++revision_;
    return true;
}

bool AudioMixer::HasGroup(std::string_view name) const { return IndexOf(name) >= 0; }

float AudioMixer::GroupGain(std::string_view group) const {
    int i = group.empty() ? -1 : IndexOf(group);
    if (i < 0) i = groups_.empty() ? -1 : 0;
    float gain = 1;
    while (i >= 0) {
        gain *= DecibelsToGain(groups_[size_t(i)].decibels);
        i = groups_[size_t(i)].parent;
    }
    return gain;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    if (parameter.empty()) return false;
    for (auto& g : groups_)
        if (g.parameter == parameter) {
            if (g.decibels != decibels) ++revision_;
            g.decibels = decibels;
            return true;
        }
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    if (parameter.empty()) return false;
    for (auto& g : groups_)
        if (g.parameter == parameter) {
            decibels = g.decibels;
            return true;
        }
    return false;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The negated comparison sends NaN to silence as well.
    if (!(decibels > kSilenceDecibels)) return 0;
    // 0 dB gives 1 and -20 dB gives 0.1.
    return float(std::pow(10.0, double(decibels) / 20.0));
}

} // namespace korvath
