// Objects: refs, lookups, cloning, the singleton rule.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace korvath {

// Registered, so that cloning copies its fields.
class CloneProbe : public Behaviour {
public:
    int hits = 0;
    float speed = 1.5f;
    std::string title = "probe";
    std::vector<int> path;
    Ref<GameObject> partner;
    Ref<CloneProbe> other;
    // Null except while a test points it at a local vector, so Awake records nothing elsewhere.
    // The test must set it back to null before that vector goes out of scope.
    static inline thread_local std::vector<std::string>* journal = nullptr;

    void Awake() override {
        // Reading partner inside Awake shows whether a copy's refs are already filled in at that
        // moment.
        if (journal) journal->push_back("Awake " + name() + (partner ? " partner=" + partner->name : ""));
    }
    // f can be any visitor that takes a name and a pointer to member. A new field has to be listed
    // here to reach it; the static journal is not per-instance state and stays out.
    static void Describe(auto& f) {
        f("hits", &CloneProbe::hits);
        f("speed", &CloneProbe::speed);
        f("title", &CloneProbe::title);
        f("path", &CloneProbe::path);
        f("partner", &CloneProbe::partner);
        f("other", &CloneProbe::other);
    }
};
KORVATH_REGISTER_COMPONENT(CloneProbe);

namespace {

using ::testing::ElementsAre;
using ObjectTest = test::WorldTest;

TEST_F(ObjectTest, RefsReadNullOnceTheObjectIsGoneAndNeverDangle) {
    GameObject& a = GameObject::Create("A");
    auto& probe = a.AddComponent<CloneProbe>();
    Ref<GameObject> object = &a;
    Ref<CloneProbe> component = &probe;
    // One ref to a base type and one plain copy, so that refs made from other refs are checked as
    // well as those made from pointers.
    Ref<Component> base = component;
    Ref<CloneProbe> copy = component;

    Destroy(probe);
    // Destroy is deferred: the component can still be reached until the end of the frame.
    EXPECT_TRUE(component);
    Frames(1);
    EXPECT_FALSE(component);
    EXPECT_FALSE(base);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(object) << "destroying a component leaves its object";
    EXPECT_EQ(a.GetComponent<CloneProbe>(), nullptr);

    // Takes effect inside the call, without a frame. The reference a is dead from here on, so the
    // checks below go through the ref.
    DestroyImmediate(a);
    EXPECT_FALSE(object);
    EXPECT_EQ(object.get(), nullptr);
}

TEST_F(ObjectTest, FindAndComponentLookups) {
    GameObject& root = GameObject::Create("Army");
    GameObject& unit = GameObject::Create("Unit", &root.transform());
    GameObject& hidden = GameObject::Create("Hidden", &root.transform());
    unit.tag = "Enemy";
    hidden.tag = "Enemy";
    auto& p = unit.AddComponent<CloneProbe>();
    auto& q = hidden.AddComponent<CloneProbe>();
    // Deactivated last, once it has the same tag and component as unit. Each search by tag or type
    // thus has a second candidate that it must skip.
    hidden.SetActive(false);

    EXPECT_EQ(GameObject::Find("Unit"), &unit);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), &unit);
    EXPECT_THAT(GameObject::FindGameObjectsWithTag("Enemy"), ElementsAre(&unit));
    EXPECT_EQ(root.GetComponentInChildren<CloneProbe>(), &p);
    // Passing true includes inactive objects, which brings in q.
    EXPECT_THAT(root.GetComponentsInChildren<CloneProbe>(true), ElementsAre(&p, &q));
    // The search starts at the object itself, so unit's own Transform is found before its
    // parent's.
    EXPECT_EQ(unit.GetComponentInParent<Transform>(), &unit.transform());
    EXPECT_EQ(p.GetComponentInParent<CloneProbe>(), &p);
    EXPECT_EQ(GameObject::FindObjectOfType<CloneProbe>(), &p);
    EXPECT_TRUE(unit.CompareTag("Enemy"));
}

TEST_F(ObjectTest, InstantiateCopiesFieldsAndPointsInnerRefsIntoTheCopy) {
    GameObject& outsider = GameObject::Create("Outsider");
    GameObject& original = GameObject::Create("Squad");
    GameObject& member = GameObject::Create("Member", &original.transform());
    original.SetLayer(9);
    original.tag = "Ally";
    auto& lead = original.AddComponent<CloneProbe>();
    auto& follower = member.AddComponent<CloneProbe>();
    lead.hits = 7;
    lead.speed = 3.25f;
    lead.title = "lead";
    lead.path = {1, 2, 3};
    // lead refers to an object and a component inside the tree, follower to an object outside it:
    // the two cases that cloning must tell apart.
    lead.partner = &member;
    lead.other = &follower;
    follower.partner = &outsider;
    follower.SetEnabled(false);

    // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
    GameObject& copy = Instantiate(original, glm::vec3(4, 0, 2), glm::quat(1, 0, 0, 0));
    auto* copyLead = copy.GetComponent<CloneProbe>();
    ASSERT_NE(copyLead, nullptr);
    // Reached through the copy's hierarchy: a search by name could return the original Member
    // instead.
    GameObject* copyMember = &copy.transform().GetChild(0)->gameObject();
    EXPECT_EQ(copy.layer(), 9);
    EXPECT_EQ(copy.tag, "Ally");
    EXPECT_EQ(copyLead->hits, 7);
    EXPECT_EQ(copyLead->speed, 3.25f);
    EXPECT_EQ(copyLead->title, "lead");
    EXPECT_THAT(copyLead->path, ElementsAre(1, 2, 3));
    EXPECT_EQ(copyLead->partner.get(), copyMember) << "refs inside the tree point into the copy";
    EXPECT_EQ(copyLead->other.get(), copyMember->GetComponent<CloneProbe>());
    EXPECT_EQ(copyMember->GetComponent<CloneProbe>()->partner.get(), &outsider) << "refs outside stay";
    // The enabled flag is carried over too, although Describe does not list it.
    EXPECT_FALSE(copyMember->GetComponent<CloneProbe>()->enabled());
    EXPECT_EQ(copy.transform().position(), glm::vec3(4, 0, 2));
}

TEST_F(ObjectTest, AwakeOfACopyRunsOnceTheWholeTreeExistsWithItsFields) {
    GameObject& original = GameObject::Create("Root");
    GameObject& child = GameObject::Create("Child", &original.transform());
    // Child gets its probe before Root does, so Root waking first below reflects the creation
    // order of the objects, not of the components.
    child.AddComponent<CloneProbe>();
    original.AddComponent<CloneProbe>().partner = &child;

    std::vector<std::string> journal;
    // Set after the originals have woken, so the entries come from the copies alone. Those keep
    // the original names, and the child's entry ends after its name because its partner is null.
    CloneProbe::journal = &journal;
    Instantiate(original);
    CloneProbe::journal = nullptr;
    // Root wakes first (creation order) and already sees its copied partner.
    EXPECT_THAT(journal, ElementsAre("Awake Root partner=Child", "Awake Child"));
}

class Manager : public Behaviour {
public:
    // A Ref instead of a raw pointer, so it reads null once the Manager it names is destroyed.
    static inline thread_local Ref<Manager> instance;
    // On an active object AddComponent runs Awake at once, so the claim is settled before
    // AddComponent returns.
    void Awake() override { ClaimSingleton(*this, "Manager already exsists, destorying object!"); }
};

TEST_F(ObjectTest, ASecondSingletonDestroysItselfAndTheFirstSurvivesSceneLoads) {
    // The scene builds nothing, so whatever exists after the load has survived it.
    SceneManager::RegisterScene("Next", [](Scene&) {});
    auto& first = GameObject::Create("M1").AddComponent<Manager>();
    GameObject::Create("M2").AddComponent<Manager>();
    EXPECT_EQ(Manager::instance.get(), &first);
    EXPECT_EQ(log_.Count("Manager already exsists, destorying object!"), 1);
    // The second Manager's object goes at the end of the frame, like after any deferred Destroy,
    // hence the frame before the lookup.
    Frames(1);
    EXPECT_EQ(GameObject::Find("M2"), nullptr);

    SceneManager::LoadScene("Next");
    Frames(1);
    EXPECT_EQ(Manager::instance.get(), &first);
    // The claim also moved the object into a scene of its own, which is why replacing the loaded
    // scene does not take it along.
    EXPECT_EQ(first.gameObject().scene().name(), "DontDestroyOnLoad");
}

} // namespace
} // namespace korvath
