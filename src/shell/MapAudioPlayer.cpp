#include "shell/MapAudioPlayer.h"

#include "platform/core/ComponentType.h"
#include "platform/random/Random.h"
#include "shell/AudioPlayer.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(MapAudioPlayer);

void MapAudioPlayer::Awake() {
    instance = this;
    // Drawn whether or not a player exists, so a battle's random sequence does not depend on sound.
    const int32_t pick = awakeBGM.empty() ? -1 : Random::Range(0, int32_t(awakeBGM.size()));
    AudioPlayer* player = AudioPlayer::instance.get();
    if (!player) return;
    for (const std::string& name : awakeAudio) player->PlayGamePlaySound(name);
    if (pick >= 0) player->PlayBGM(awakeBGM[size_t(pick)]);
}

void MapAudioPlayer::OnDestroy() { StopAudio(); }

void MapAudioPlayer::StopAudio() {
    AudioPlayer* player = AudioPlayer::instance.get();
    if (!player) return;
    for (const std::string& name : awakeAudio) player->StopGameplaySound(name);
}

} // namespace korvath
