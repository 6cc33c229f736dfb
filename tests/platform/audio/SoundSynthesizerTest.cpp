/*
 * Checks the way from a JSON sound description to 16-bit samples: Parse turns the JSON into a
 * Description or an error text, and Render turns the Description into samples. ParseNotes, which
 * reads the note text of a track, is also tested alone. Sample checks cover repeatability, length,
 * peak level and the tail of a loop; parse checks compare error texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/audio/SoundSynthesizer.h"

namespace korvath {
namespace {

using Synth = SoundSynthesizer;
using json = nlohmann::json;

// A refused text fails the test through EXPECT_TRUE, yet the caller still gets an empty
// Description, so no empty optional is read. Loop and seed are not part of the JSON and are passed
// beside it.
Synth::Description Parse(const char* text, bool loop = false, uint32_t seed = 7) {
    std::string error;
    auto d = Synth::Parse(json::parse(text), loop, seed, error);
    EXPECT_TRUE(d) << error;
    return d.value_or(Synth::Description{});
}

int Peak(const std::vector<int16_t>& s) {
    int peak = 0;
    // Widening to int first lets -32768 become 32768, which int16_t cannot hold.
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    return peak;
}

// The noise ends at 0.05 + 0.02 = 0.07 s and the sine at 0.01 + 0.3 + 0.03 = 0.34 s, so the sine
// sets the length of the sound.
constexpr const char* kStrike = R"({"layers": [
    {"wave": "noise", "length": 0.05, "env": {"attack": 0.001, "decay": 0.05, "sustain": 0, "release": 0.02},
     "filter": {"type": "bandpass", "cutoff": 3000, "cutoffEnd": 1500, "q": 1.5}},
    {"wave": "sine", "freq": 1200, "start": 0.01, "length": 0.3, "partials": [[2.76, 0.5]], "partialDecay": 8,
     "env": {"attack": 0.001, "decay": 0.3, "sustain": 0, "release": 0.03}}]})";

constexpr const char* kTune = R"({"sequence": {"bpm": 120, "beats": 8, "tracks": [
    {"instrument": {"wave": "saw", "unison": 2, "detune": 10, "filter": {"type": "lowpass", "cutoff": 1500}},
     "notes": "C4:1 E4:1 G4:1 C5+E5:1"},
    {"instrument": {"wave": "noise", "env": {"attack": 0.001, "decay": 0.05, "sustain": 0, "release": 0.02}},
     "notes": "x:0.5 R:0.5", "echo": {"time": 0.2, "feedback": 0.3, "mix": 0.3}}]}})";

TEST(SoundSynthesizerTest, TheSameDescriptionAndSeedGiveTheSameSamples) {
    for (const char* text : {kStrike, kTune}) {
        auto a = Synth::Render(Parse(text, false, 7));
        auto b = Synth::Render(Parse(text, false, 7));
        auto c = Synth::Render(Parse(text, false, 8));
        EXPECT_EQ(a, b);
        EXPECT_NE(a, c);  // the noise follows the seed
    }
}

TEST(SoundSynthesizerTest, SoundsHaveTheirLengthAndReachThePeakWithoutClipping) {
    struct Case {
        const char* text;
        bool loop;
        double seconds;
    };
    // Without a duration a layered sound ends with its last release; the third case's duration
    // cuts a 3 s layer to 1.5 s.
    const Case cases[] = {
        {kStrike, false, 0.01 + 0.3 + 0.03},
        {kTune, true, 4.0},  // 8 beats at 120
        {R"({"duration": 1.5, "peak": 0.5, "layers": [{"wave": "triangle", "freq": 220, "length": 3}]})", false, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Synth::Description d = Parse(c.text, c.loop);
        auto samples = Synth::Render(d);
        EXPECT_EQ(samples.size(), size_t(std::lround(c.seconds * Synth::kSampleRate)));
        EXPECT_EQ(Synth::SampleCount(d), samples.size());
        EXPECT_NEAR(Peak(samples), d.peak * 32767, 1);
        double energy = 0;
        // Squares are summed as double, since three full-scale samples would already overflow a
        // 32-bit int.
        for (int16_t s : samples) energy += double(s) * s;
        EXPECT_GT(std::sqrt(energy / double(samples.size())), 300);  // clearly audible
    }
}

TEST(SoundSynthesizerTest, AOnceSoundFadesToSilenceWhileALoopsTailWrapsToItsStart) {
    const char* text = R"({"sequence": {"bpm": 60, "beats": 2, "tracks": [
        {"instrument": {"wave": "sine", "env": {"attack": 0.01, "decay": 0.1, "sustain": 0.8, "release": 0.5}},
         "notes": "R:1 A4:1"}]}})";
    auto once = Synth::Render(Parse(text, false));
    auto loop = Synth::Render(Parse(text, true));
    // At 60 bpm a beat is a second: the note starts at 1 s, is held for 0.9 of its beat and
    // releases for 0.5 s, 2.4 s in all. The loop keeps to its 2 beats.
    EXPECT_EQ(once.size(), size_t(std::lround((1 + 0.9 + 0.5) * Synth::kSampleRate)));
    EXPECT_EQ(loop.size(), size_t(2 * Synth::kSampleRate));
    EXPECT_EQ(once.front(), 0);
    EXPECT_EQ(once.back(), 0);
    // The release goes on past the loop's end, so the loop starts with it.
    int start = 0;
    // The loop opens with a rest, so any sound here is the 0.4 s of release past its end. 200
    // samples span about four waves of A4, enough to meet a crest.
    for (size_t i = 0; i < 200; ++i) start = std::max(start, std::abs(int(loop[i])));
    EXPECT_GT(start, 1000);
}

TEST(SoundSynthesizerTest, NotesReadPitchLengthVelocityChordsAndRepeats) {
    Synth::Track track;
    std::string error;
    ASSERT_TRUE(Synth::ParseNotes("A4:1 | C#5+E5:0.5@0.5 R:0.5 (x:0.25 Bb3:0.25)*2", track, error)) << error;
    // The rest takes time but makes no entry, and the group counts twice: A4, the chord, then x
    // and Bb3 two times. The pass is 1 + 0.5 + 0.5 + 2 * 0.5 = 3 beats.
    ASSERT_EQ(track.notes.size(), 6u);
    EXPECT_DOUBLE_EQ(track.passBeats, 3.0);
    EXPECT_NEAR(track.notes[0].freqs[0], 440.0, 1e-9);
    EXPECT_NEAR(track.notes[1].freqs[0], 554.365, 1e-3);
    EXPECT_NEAR(track.notes[1].freqs[1], 659.255, 1e-3);
    EXPECT_DOUBLE_EQ(track.notes[1].beat, 1.0);
    EXPECT_DOUBLE_EQ(track.notes[1].velocity, 0.5);
    EXPECT_EQ(track.notes[2].freqs, std::vector<double>{0});  // x: the instrument's own pitch
    EXPECT_DOUBLE_EQ(track.notes[2].beat, 2.0);
    EXPECT_NEAR(track.notes[3].freqs[0], 233.082, 1e-3);
    // The repeated group starts at 2.0 and 2.5, and its Bb3 comes 0.25 later.
    EXPECT_DOUBLE_EQ(track.notes[5].beat, 2.75);

    // Transposing works in semitones, 12 doubling the frequency, and must be set before
    // ParseNotes, which computes the frequencies. The second call replaces the earlier notes, or
    // notes[0] would still be 440.
    track.transpose = 12;
    ASSERT_TRUE(Synth::ParseNotes("A4:1", track, error));
    EXPECT_NEAR(track.notes[0].freqs[0], 880.0, 1e-9);
}

TEST(SoundSynthesizerTest, ABadDescriptionNamesTheKeyAndTheFault) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"layers": [{"wav": "sine"}]})", "layers[0].wav: unknown key"},
        {R"({"layers": [{"wave": "sinus"}]})", "layers[0].wave: unknown wave \"sinus\""},
        {R"({"layers": [{"freq": 30000}]})", "layers[0].freq: 30000 is outside 10 to 10000"},
        {R"({"layers": [{"env": {"attack": "slow"}}]})", "layers[0].env.attack: expected a number"},
        {R"({"layers": [{"filter": {"type": "comb"}}]})", "layers[0].filter.type: unknown filter \"comb\""},
        {R"({"sequence": {"tracks": [{"notes": "C4:1"}]}})", "sequence.tracks[0].instrument: missing"},
        {R"({"sequence": {"tracks": [{"instrument": {}, "notes": "H4:1"}]}})", "sequence.tracks[0].notes: note \"H4:1\": unknown pitch"},
        {R"({"sequence": {"tracks": [{"instrument": {}, "notes": "C4"}]}})", "sequence.tracks[0].notes: note \"C4\" has no length"},
        {R"({"sequence": {"tracks": [{"instrument": {}, "notes": "(C4:1"}]}})", "\"(\" without \")\""},
        {R"({"peak": 0})", "peak: 0 is outside"},
        {R"({})", "no layers and no sequence"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Synth::Parse(json::parse(c.text), false, 1, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

} // namespace
} // namespace korvath
