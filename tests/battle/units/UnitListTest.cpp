// The effect list: kinds by number, the dictionary from both lists, template lookup.

#include <gtest/gtest.h>

#include "battle/units/UnitList.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

using Kind = UnitList::EffectType;

// Fixture for the effect list: the test templates are loaded first, then each test builds its own
// list through MakeList and reads the outcome from the dictionary, the returned template or the
// captured log.
class UnitListTest : public test::WorldTest {
protected:
    UnitListTest() { PrefabLibrary::Current().AddFolder(std::filesystem::path(KORVATH_TEST_DATA) / "effects"); }

    UnitList& MakeList(std::vector<UnitList::EffectStruct> passive, std::vector<UnitList::EffectStruct> impact) {
        GameObject& o = GameObject::Create("GameManager");
        // The object stays inactive while the lists are filled, because the dictionary is built
        // from them when the component wakes. On an active object it would wake with both lists
        // still empty.
        o.SetActive(false);
        auto& list = o.AddComponent<UnitList>();
        list.passiveEffectList = std::move(passive);
        list.impactEffectList = std::move(impact);
        o.SetActive(true);
        return list;
    }
};

TEST(UnitListNames, KindsKeepTheirNumbers) {
    // The numbers are fixed because stored data may refer to a kind by value; 50 and -1 lie just
    // outside the range and give an empty name instead of failing.
    const std::pair<int, const char*> cases[] = {
        {0, "Parry"},       {7, "Stun"},          {22, "CriticalChanceDeBuff"}, {23, "CounterSwordsmanBuff"},
        {29, "ReboundDamage"}, {37, "Posion"},    {43, "VulnerableDeBuff"},     {44, "RevengeAttackBuff"},
        {49, "DeadEffect"}, {50, ""},             {-1, ""},
    };
    for (auto [value, name] : cases) EXPECT_EQ(Name(Kind(value)), name) << value;
}

TEST_F(UnitListTest, TheDictionaryTakesBothListsAndAKindListedTwiceKeepsItsFirstPath) {
    UnitList& list = MakeList({{Kind::Stun, "Stun"}, {Kind::Healing, "Heal"}},
                              {{Kind::Impact, "Impact"}, {Kind::Stun, "StunAgain"}});
    EXPECT_EQ(UnitList::instance.get(), &list);
    // Four entries with Stun twice make three kinds. The size is checked before the lookups below,
    // since operator[] would add a missing kind.
    EXPECT_EQ(list.EffectDict.size(), 3u);
    EXPECT_EQ(list.EffectDict[Kind::Stun], "Stun");
    EXPECT_EQ(list.EffectDict[Kind::Impact], "Impact");
    // The passive list is read first, so "Stun" stays, "StunAgain" is dropped, and the repeat
    // costs one error.
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log_.Contains("Stun is listed twice"));
}

TEST_F(UnitListTest, GetEffectObjLoadsTheTemplateKeyedByThePath) {
    UnitList& list = MakeList({{Kind::Stun, "Stun"}}, {{Kind::DeadEffect, "DeadEffect"}});
    const Prefab* stun = list.GetEffectObj(Kind::Stun);
    ASSERT_NE(stun, nullptr);
    // The key is the listed path behind the prefix "Effect_".
    EXPECT_EQ(stun->root().name, "Effect_Stun");
    EXPECT_NE(list.GetEffectObj(Kind::DeadEffect), nullptr);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(UnitListTest, AMissLogsTheKindAndTheKeyAsErrors) {
    UnitList& list = MakeList({{Kind::Healing, "NoSuchHeal"}}, {});
    struct Case {
        Kind kind;
        const char* key;
    };
    // Two ways to miss: Bleeding is not listed, so its key is the bare prefix, while Healing is
    // listed but its path has no template.
    for (Case c : {Case{Kind::Bleeding, "Effect_"}, Case{Kind::Healing, "Effect_NoSuchHeal"}}) {
        // Cleared for each case so that the counts below cover one lookup only.
        log_.Clear();
        EXPECT_EQ(list.GetEffectObj(c.kind), nullptr);
        EXPECT_EQ(log_.Count(std::string(Name(c.kind))), 1);
        EXPECT_EQ(log_.Count(c.key), 1);
        for (const LogLine& line : log_.lines()) EXPECT_EQ(line.level, LogLevel::Error) << line.text;
    }
}

} // namespace
} // namespace korvath
