#pragma once
// A battle scene for hero and spell tests: heroes built with their spell set
// before they wake (as a template would), a skill-area template on the skill
// layer, and the HUD's skill manager.

#include <string>

#include <nlohmann/json.hpp>

#include "battle/skills/AreaAttackMagic.h"
#include "battle/skills/AreaBuffSkill.h"
#include "battle/skills/Hero.h"
#include "battle/skills/HeroSkillManager.h"
#include "battle/skills/SkillData.h"
#include "battle/support/BattleFixture.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"

namespace korvath::test {

struct TestHero {
    TestUnit unit;
    Hero* hero = nullptr;
};

class HeroTest : public BattleTest {
protected:
    static constexpr const char* kArea = "Skill_TestArea";  // a 4 x 2 x 4 trigger box
    static constexpr int32_t kSkillID = 900;

    HeroTest() {
        skills_ = &manager_->AddComponent<HeroSkillManager>();
        const nlohmann::json area = {
            {"name", "Area"},
            {"layer", kSkillLayer},
            {"components",
             {{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", {0, 1, 0}}, {"size", {4, 2, 4}}},
              {{"type", "SkillData"}}}},
        };
        PrefabLibrary::Current().Add(kArea, Prefab::Parse(area, "test skill area"));
    }

    // A hero at `at` whose active skill `kSkillID` is at `skillLevel`; it carries
    // no spell until AddSpell.
    TestHero MakeHero(UnitStat::Faction side, const UnitSetup& setup = {}, glm::vec3 at = glm::vec3(0),
                      int32_t skillLevel = 1) {
        TestHero h;
        h.unit = MakeUnit(UnitStat::unitType::Hero, side, setup, at, false);
        h.unit.stat->skillDetailList = {{true, kSkillID, skillLevel}};
        h.unit.object->SetActive(false);
        h.hero = &h.unit.object->AddComponent<Hero>();
        h.unit.object->SetActive(true);
        return h;
    }

    // Adds a spell configured by `configure` before it binds to the hero.
    template <class Spell, class Configure>
    Spell& AddSpell(TestHero& h, Configure configure) {
        h.unit.object->SetActive(false);
        Spell& spell = h.unit.object->AddComponent<Spell>();
        spell.activeSkill_ID = kSkillID;
        configure(spell);
        h.unit.object->SetActive(true);
        return spell;
    }

    // A unit standing still where the test puts it: no agent moves it.
    TestUnit StillUnit(UnitStat::Faction side, glm::vec3 at, bool listed = true, float lives = 1000) {
        TestUnit u = MakeUnit(UnitStat::unitType::Swordsman, side, {.lives = lives}, at, listed);
        u.agent->SetEnabled(false);
        return u;
    }

    float Lost(const TestUnit& u) const { return u.stat->maxLives - u.stat->lives; }

    HeroSkillManager* skills_ = nullptr;
};

} // namespace korvath::test
