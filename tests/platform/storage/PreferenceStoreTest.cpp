/*
 * Takes PreferenceStore through its life on disk: load, change, save, and load again in a second
 * store. Values must come back exactly, and a save must write only after a real change. A file
 * that cannot be used is renamed to a numbered ".corrupt-N" name, and the store then starts empty.
 * Other tests cover the timing of FlushIfDue, which receives the time as an argument, so no test
 * has to wait. The log capture counts warnings and errors, since how often something is logged is
 * part of the checks.
 */
#include "platform/storage/PreferenceStore.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "platform/storage/AtomicFile.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the store under test finds the full
// content.
void Put(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

class PreferenceStoreTest : public testing::Test {
protected:
    test::TempFolder temp_;
    fs::path file_ = temp_.path() / "preferences.json";
    LogCapture log_;
};

TEST_F(PreferenceStoreTest, EveryValueSurvivesARestartExactly) {
    const std::vector<int32_t> ints = {std::numeric_limits<int32_t>::min(), -1, 0, 1,
                                       std::numeric_limits<int32_t>::max()};
    // Values that a careless text form would change: 0.1f and 1.0f / 3.0f need up to nine
    // significant digits, denorm_min lies below the normal range, and -0.0f must keep its sign.
    const std::vector<float> floats = {0.1f,     -0.0f,   1.0f / 3.0f, std::numeric_limits<float>::denorm_min(),
                                       FLT_MIN,  FLT_MAX, -FLT_MAX,    16777216.0f,
                                       1e-30f,   0.7f};
    // The length 10 keeps the zero byte and the text after it; without it the string would stop at
    // "nul".
    const std::vector<std::string> strings = {"", "with \"quotes\",\nnewline and \\", "ユニット 101", "tab\tend",
                                              std::string("nul\0inside", 10)};
    {
        PreferenceStore a(file_);
        a.Load();
        for (size_t i = 0; i < ints.size(); ++i) a.SetInt("int" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i) a.SetFloat("float" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < strings.size(); ++i) a.SetString("string" + std::to_string(i), strings[i]);
        EXPECT_TRUE(a.dirty());
        ASSERT_TRUE(a.Save());
        EXPECT_FALSE(a.dirty());
    }
    // A second store on the same path can know the values only from the file. The defaults 12345
    // and "?" are not among the saved values, so a lost key cannot pass for a match.
    PreferenceStore b(file_);
    b.Load();
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(b.GetInt("int" + std::to_string(i), 12345), ints[i]);
    // Compares bits, because -0.0f == 0.0f is true and a lost sign would go unnoticed.
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(b.GetFloat("float" + std::to_string(i), 12345)),
                  std::bit_cast<uint32_t>(floats[i]))
            << floats[i];
    for (size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(b.GetString("string" + std::to_string(i), "?"), strings[i]);
    EXPECT_FALSE(b.dirty());
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PreferenceStoreTest, FileHoldsSortedKeysByType) {
    PreferenceStore store(file_);
    // Set in an order that is neither alphabetical nor grouped by type, so the order in the file
    // must come from the store's own sorting.
    store.SetString("name", "Rin");
    store.SetInt("b", 2);
    store.SetFloat("volume", 0.5f);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(AtomicFile::Read(file_), R"({
  "floats": {
    "volume": 0.5
  },
  "ints": {
    "a": 1,
    "b": 2
  },
  "strings": {
    "name": "Rin"
  }
}
)");
}

// Setting a key under a new type removes the old value, and reading it as another type gives the
// default without any conversion. The reload shows that the file holds no leftover of the earlier
// types either.
TEST_F(PreferenceStoreTest, AKeyHoldsOneTypeAtATime) {
    PreferenceStore store(file_);
    store.SetInt("k", 3);
    EXPECT_EQ(store.GetInt("k", 9), 3);
    EXPECT_EQ(store.GetFloat("k", 9.5f), 9.5f);
    EXPECT_EQ(store.GetString("k", "d"), "d");

    store.SetString("k", "text");
    EXPECT_EQ(store.GetInt("k", 7), 7);
    EXPECT_EQ(store.GetString("k"), "text");

    store.SetFloat("k", 2.5f);
    EXPECT_EQ(store.GetString("k"), "");
    EXPECT_EQ(store.GetInt("k"), 0);
    EXPECT_EQ(store.GetFloat("k"), 2.5f);
    EXPECT_TRUE(store.HasKey("k"));
    ASSERT_TRUE(store.Save());

    PreferenceStore reread(file_);
    reread.Load();
    EXPECT_EQ(reread.GetFloat("k"), 2.5f);
    EXPECT_EQ(reread.GetInt("k", -1), -1);
    EXPECT_EQ(reread.GetString("k", "none"), "none");
}

TEST_F(PreferenceStoreTest, OnlyRealChangesMakeItDirty) {
    PreferenceStore store(file_);
    store.Load();
    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(file_)) << "an unchanged store writes nothing";

    store.SetInt("a", 1);
    store.SetFloat("f", -0.0f);
    ASSERT_TRUE(store.Save());
    // With the file gone, a later save that wrote anything would bring it back, so its absence
    // proves that nothing was written.
    fs::remove(file_);

    store.SetInt("a", 1);
    // Setting the same bits again is no change, yet the table below expects 0.0f over -0.0f to be
    // one. The comparison must therefore go by bits and not by ==.
    store.SetFloat("f", -0.0f);
    store.DeleteKey("missing");
    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(file_));

    struct Change {
        const char* name;
        void (*apply)(PreferenceStore&);
    };
    const Change changes[] = {
        {"new value", [](PreferenceStore& s) { s.SetInt("a", 2); }},
        {"zero to minus zero", [](PreferenceStore& s) { s.SetFloat("f", 0.0f); }},
        {"same number, other type", [](PreferenceStore& s) { s.SetFloat("a", 1.0f); }},
        {"delete", [](PreferenceStore& s) { s.DeleteKey("a"); }},
        {"delete all", [](PreferenceStore& s) { s.DeleteAll(); }},
    };
    // Every round first goes back to a = 1 and f = -0.0f and saves, so the store is clean and the
    // dirty flag can come only from the change under test.
    for (const Change& c : changes) {
        store.SetInt("a", 1);
        store.SetFloat("f", -0.0f);
        ASSERT_TRUE(store.Save());
        c.apply(store);
        EXPECT_TRUE(store.dirty()) << c.name;
    }
    store.DeleteAll();
    store.Save();
    // The first DeleteAll and Save leave nothing stored, so this one has nothing to remove and
    // must not count as a change.
    store.DeleteAll();
    EXPECT_FALSE(store.dirty()) << "clearing an empty store";
}

TEST_F(PreferenceStoreTest, MissingFileIsAnEmptyStoreWithoutWarnings) {
    // Here the folder is missing as well as the file, as on a first start.
    PreferenceStore store(temp_.path() / "not-yet" / "preferences.json");
    store.Load();
    EXPECT_FALSE(store.HasKey("anything"));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PreferenceStoreTest, MalformedFileIsMovedAsideOnceAndTheStoreStartsEmpty) {
    // Broken syntax, wrong shapes, wrong types and values out of range. 3000000000 is above the
    // int32 maximum 2147483647, 1e39 is above FLT_MAX (about 3.4e38), and the last case has one
    // key under two types. A single bad value condemns the whole file.
    const char* cases[] = {
        "",
        "not json at all",
        R"({"ints": {"a": 1})",
        R"([1, 2, 3])",
        R"({"ints": [1]})",
        R"({"ints": {"a": "1"}})",
        R"({"ints": {"a": 1.5}})",
        R"({"ints": {"a": 3000000000}})",
        R"({"ints": {"a": -3000000000}})",
        R"({"floats": {"a": "0.5"}})",
        R"({"floats": {"a": 1e39}})",
        R"({"floats": {"a": null}})",
        R"({"strings": {"a": 5}})",
        R"({"ints": {"a": 1}, "strings": {"a": "x"}})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        Put(file_, text);
        log_.Clear();
        PreferenceStore store(file_);
        // Load must drop what was in memory, unsaved changes included. It must also leave the
        // store clean, or the destructor would write a new file at the path just cleared.
        store.SetInt("stale", 1);
        store.Load();
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("stale"));
        EXPECT_FALSE(store.dirty());
        EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log_.lines().size(), 1u);
        EXPECT_TRUE(log_.Contains(file_.string()));
        EXPECT_FALSE(fs::exists(file_));
        EXPECT_EQ(AtomicFile::Read(file_.string() + ".corrupt-1"), text);
        // Frees the name, so the next case gets ".corrupt-1" again.
        fs::remove(file_.string() + ".corrupt-1");
    }
}

TEST_F(PreferenceStoreTest, UnknownSectionsAndIntegralFloatsAreAccepted) {
    // An integer literal is a valid float, since JSON does not tell 2 from 2.0. The unknown
    // "bools" section is passed over without a warning.
    Put(file_, R"({"bools": {"x": true}, "floats": {"f": 2}, "ints": {"i": -7}})");
    PreferenceStore store(file_);
    store.Load();
    EXPECT_EQ(store.GetFloat("f"), 2.0f);
    EXPECT_EQ(store.GetInt("i"), -7);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PreferenceStoreTest, EachCorruptFileGetsANewNameAndEarlierOnesSurvive) {
    // With number 2 taken, the first bad file becomes 1, the second must skip to 3 and the third
    // gets 4. Overwriting an existing name would lose an earlier file.
    Put(file_.string() + ".corrupt-2", "left by someone");
    for (const std::string text : {"first bad", "second bad", "third bad"}) {
        Put(file_, text);
        PreferenceStore(file_).Load();
    }
    EXPECT_EQ(AtomicFile::Read(file_.string() + ".corrupt-1"), "first bad");
    EXPECT_EQ(AtomicFile::Read(file_.string() + ".corrupt-2"), "left by someone");
    EXPECT_EQ(AtomicFile::Read(file_.string() + ".corrupt-3"), "second bad");
    EXPECT_EQ(AtomicFile::Read(file_.string() + ".corrupt-4"), "third bad");
    EXPECT_EQ(log_.Count(LogLevel::Warning), 3);
}

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAside) {
    // A folder at the path can be neither read as a file nor replaced by one, so saving works
    // again only once it has been renamed.
    fs::create_directory(file_);
    PreferenceStore store(file_);
    store.Load();
    EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(fs::is_directory(file_.string() + ".corrupt-1"));
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save()) << "the store works on after moving the fault away";
}

TEST_F(PreferenceStoreTest, FlushIfDueSavesAtMostTwiceASecond) {
    PreferenceStore store(file_);
    // Reads the value back from disk through a separate store; -1 means that it was never saved.
    // The reader changes nothing, so its destructor writes nothing.
    auto savedA = [&] {
        PreferenceStore reader(file_);
        reader.Load();
        return reader.GetInt("a", -1);
    };
    // A call with nothing to save must not start the waiting time, or the change made next at the
    // same moment would be held back.
    store.FlushIfDue(10.0);
    EXPECT_FALSE(fs::exists(file_)) << "nothing to save";

    store.SetInt("a", 1);
    store.FlushIfDue(10.0);
    EXPECT_EQ(savedA(), 1) << "the first change saves at once";

    store.SetInt("a", 2);
    store.FlushIfDue(10.25);
    EXPECT_EQ(savedA(), 1) << "too soon after the last save";
    EXPECT_TRUE(store.dirty());
    // Half a second after the save at 10.0 is already enough, so the limit is inclusive. The times
    // used are exact in binary, which keeps this edge free of rounding.
    store.FlushIfDue(10.5);
    EXPECT_EQ(savedA(), 2);
    EXPECT_FALSE(store.dirty());
}

TEST_F(PreferenceStoreTest, FailingSavesBackOffAndRecover) {
    // The folder does not exist and saving does not create it, so each attempt fails until the
    // test makes it.
    const fs::path folder = temp_.path() / "later";
    PreferenceStore store(folder / "preferences.json");
    store.SetInt("a", 1);
    double now = 0;
    // Ten seconds of frames make about 600 calls. A retry every half second would log about 20
    // errors, so at most 6 means that the pause after a failure is longer than the normal one.
    for (; now < 10; now += 1.0 / 60) store.FlushIfDue(now);
    const int errors = log_.Count(LogLevel::Error);
    EXPECT_GE(errors, 1);
    EXPECT_LE(errors, 6) << "a failing save is retried every frame";

    fs::create_directory(folder);
    // The clock carries on from the first loop, so the pause already running still counts. Up to
    // 70 more seconds are allowed for the next attempt to come round.
    for (; now < 80 && store.dirty(); now += 1.0 / 60) store.FlushIfDue(now);
    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(fs::exists(folder / "preferences.json"));
}

TEST_F(PreferenceStoreTest, DestructorSavesUnsavedChanges) {
    {
        PreferenceStore store(file_);
        store.SetString("language", "en");
    }
    PreferenceStore reread(file_);
    reread.Load();
    EXPECT_EQ(reread.GetString("language"), "en");
}

TEST_F(PreferenceStoreTest, NonFiniteFloatsAreRefused) {
    PreferenceStore store(file_);
    store.SetFloat("volume", 0.25f);
    ASSERT_TRUE(store.Save());
    // JSON has no way to write these values. Each is refused with a warning, and the old value and
    // the clean state stay as they were.
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()})
        store.SetFloat("volume", bad);
    EXPECT_EQ(log_.Count(LogLevel::Warning), 3);
    EXPECT_EQ(store.GetFloat("volume"), 0.25f);
    EXPECT_FALSE(store.dirty());
}

} // namespace
} // namespace korvath
