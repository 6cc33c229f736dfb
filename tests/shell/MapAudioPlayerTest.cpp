/*
 * Checks that a map's MapAudioPlayer starts its ambience and picks one piece of music through the
 * shared AudioPlayer as soon as it wakes, and silences the ambience on request or when the map is
 * destroyed. The fixture creates the AudioPlayer first, because a map asks it for sounds during
 * activation. Names connect the two: those listed on the map must match sounds configured on the
 * player.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "shell/AudioPlayer.h"
#include "shell/MapAudioPlayer.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

using Kind = Sound::AudioClipType;

// Every sound loops, so a voice that has gone quiet was stopped and did not simply run out.
Sound MakeSound(const std::string& name, Kind kind) {
    Sound s;
    s.name = name;
    s.clip = AudioClip::Create(name, 1000, std::vector<int16_t>(2000, 100));
    s.isLoop = true;
    s.audioClipType = kind;
    return s;
}

class MapAudioPlayerTest : public test::WorldTest {
protected:
    MapAudioPlayerTest() {
        GameObject& object = GameObject::Create("AudioPlayer");
        object.SetActive(false);
        player_ = &object.AddComponent<AudioPlayer>();
        player_->loadContentSounds = false;
        player_->gameplay_Environment = {MakeSound("wind", Kind::Environment), MakeSound("birds", Kind::Environment)};
        player_->bgmAudios = {MakeSound("battle1", Kind::BGM), MakeSound("battle2", Kind::BGM)};
        object.SetActive(true);
    }
    // Each call makes a new map, inactive until its lists are set, since waking is what starts the
    // sounds. By the time it returns, the ambience has been requested.
    MapAudioPlayer& MakeMap() {
        GameObject& map = GameObject::Create("Map");
        map.SetActive(false);
        auto& m = map.AddComponent<MapAudioPlayer>();
        m.awakeAudio = {"wind", "birds"};
        m.awakeBGM = {"battle1", "battle2"};
        map.SetActive(true);
        return m;
    }
    bool Playing(const char* name) { return player_->FindSound(name)->source->isPlaying(); }
    AudioPlayer* player_;
};

TEST_F(MapAudioPlayerTest, AMapStartsItsAmbienceAndOneOfItsPieces) {
    MapAudioPlayer& map = MakeMap();
    EXPECT_EQ(MapAudioPlayer::instance.get(), &map);
    EXPECT_TRUE(Playing("wind"));
    EXPECT_TRUE(Playing("birds"));
    // The choice is random, so either piece is right. It is known at once, but its voice starts
    // only after the music change has had time to run.
    EXPECT_TRUE(player_->targetBGM == "battle1" || player_->targetBGM == "battle2") << player_->targetBGM;
    Seconds(1.2);
    EXPECT_TRUE(Playing(player_->targetBGM.c_str()));
}

// If both pieces are equally likely, the chance that 20 maps all pick the same one is 2 / 2^20,
// about one in 500000.
TEST_F(MapAudioPlayerTest, EveryPieceCanBeChosen) {
    std::vector<std::string> chosen;
    for (int i = 0; i < 20; ++i) {
        // Clearing the target makes sure that the name read below was set by this round's map.
        player_->targetBGM.clear();
        Destroy(MakeMap().gameObject());
        Frames(1);
        if (std::find(chosen.begin(), chosen.end(), player_->targetBGM) == chosen.end()) chosen.push_back(player_->targetBGM);
    }
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (std::vector<std::string>{"battle1", "battle2"}));
}

TEST_F(MapAudioPlayerTest, TheAmbienceStopsWhenAskedAndWhenTheMapGoes) {
    MapAudioPlayer& map = MakeMap();
    Seconds(0.6);
    map.StopAudio();
    EXPECT_FALSE(Playing("wind"));
    EXPECT_FALSE(Playing("birds"));

    // The first map still exists but is silent, so the playing ambience that the destruction must
    // end comes from this new one.
    MapAudioPlayer& next = MakeMap();
    Seconds(0.6);
    Destroy(next.gameObject());
    Frames(1);
    EXPECT_FALSE(Playing("wind"));
    EXPECT_FALSE(Playing("birds"));
    EXPECT_FALSE(MapAudioPlayer::instance);
}

TEST_F(MapAudioPlayerTest, WithoutAnAudioPlayerAMapIsSilent) {
    // The player has to be gone before the map wakes, hence the immediate form. After this player_
    // points to nothing, so Playing cannot be used in this test.
    DestroyImmediate(player_->gameObject());
    MapAudioPlayer& map = MakeMap();
    map.StopAudio();
    EXPECT_EQ(MapAudioPlayer::instance.get(), &map);
    EXPECT_TRUE(log_.lines().empty());
}

} // namespace
} // namespace korvath
