#pragma once
// AudioMixer: the world's mixer, a tree of groups that voices are routed to.
// Each group may expose a volume parameter in decibels; a voice sounds at its
// own volume times the gain of its group and of every group above it. The
// game's layout is made on first use: "Master" (parameter "volumeMaster")
// above "Gameplay" ("volumeGameplay"), "Music" ("volumeBGM") and "Effects"
// ("volumeSFX").

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/WorldService.h"

namespace korvath {

class AudioMixer : public WorldService {
public:
    // Levels at or below this are silence (the mixer's floor).
    static constexpr float kSilenceDecibels = -80.0f;

    AudioMixer();
    static AudioMixer& Current();

    // Adds a group under `parent` ("" for a root); false if the name is taken
    // or the parent is unknown. `exposedParameter` may be "".
    bool AddGroup(std::string name, std::string_view parent, std::string exposedParameter);
    bool HasGroup(std::string_view name) const;
    // The group's own level and every level above it, as a linear gain; the
    // root's gain for "" and for an unknown group.
    float GroupGain(std::string_view group) const;

    // Sets an exposed parameter in decibels; false if no group exposes it.
    bool SetFloat(std::string_view parameter, float decibels);
    // Reads an exposed parameter; false if no group exposes it.
    bool GetFloat(std::string_view parameter, float& decibels) const;

    // Decibels to a linear gain (0 at or below the floor) and back (the floor for 0).
    static float DecibelsToGain(float decibels);

    // Counts every change of a level, so voices re-apply their gains only when needed.
    unsigned revision() const { return revision_; }

private:
    struct Group {
        std::string name;
        int parent;  // -1 for a root
        std::string parameter;
        float decibels = 0;
    };
    int IndexOf(std::string_view name) const;
    std::vector<Group> groups_;
    unsigned revision_ = 0;
};

} // namespace korvath
