#pragma once
// MapAudioPlayer: a battle map's sound: on creation it starts the map's
// ambience and one of its music pieces, chosen at random; it stops the
// ambience when asked and when the map goes.

#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace korvath {

class MapAudioPlayer : public Behaviour {
public:
    static inline thread_local Ref<MapAudioPlayer> instance;

    // Battle sound names (ambience) started on creation.
    std::vector<std::string> awakeAudio;
    // Music names; one plays.
    std::vector<std::string> awakeBGM;

    void Awake() override;
    void OnDestroy() override;
    void StopAudio();

    static void Describe(auto& f) {
        f("awakeAudio", &MapAudioPlayer::awakeAudio);
        f("awakeBGM", &MapAudioPlayer::awakeBGM);
    }
};

} // namespace korvath
