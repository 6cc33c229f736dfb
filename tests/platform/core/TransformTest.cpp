// Transform hierarchy: world and local conversions, re-parenting, sibling order.

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// Compares each component against an absolute tolerance. A NaN fails too, since a comparison with
// NaN is false.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << ","
                                                       << b.y << "," << b.z;
}

using TransformTest = test::WorldTest;

TEST_F(TransformTest, ChildWorldPositionFollowsParentRotationAndScale) {
    Transform& parent = GameObject::Create("P").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});  // yaw right: forward becomes +x
    parent.SetLocalScale({2, 2, 2});
    Transform& child = GameObject::Create("C", &parent).transform();
    // Worked through: scale turns (0, 0, 1) into (0, 0, 2), the yaw of 90 turns that into (2, 0,
    // 0), and the parent's position makes it (12, 0, 0).
    child.SetLocalPosition({0, 0, 1});

    ExpectNear(parent.forward(), {1, 0, 0});
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
    // A direction is rotated only and keeps its length of 1; a vector is scaled as well and comes
    // out as 2. Neither has the parent's position added.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});

    // The target lies 4 above the parent. Yaw leaves y alone, and dividing by the scale of 2 gives
    // a local height of 2.
    child.SetPosition({10, 4, 0});
    ExpectNear(child.localPosition(), {0, 2, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementUnlessAskedNotTo) {
    Transform& a = GameObject::Create("A").transform();
    a.SetPosition({5, 0, 0});
    a.SetEulerAngles({0, 45, 0});
    Transform& c = GameObject::Create("C").transform();
    c.SetPosition({1, 2, 3});

    // With true the world placement stays and the local values are recomputed: 0 - 45 is reported
    // as 315, as angles come back in the range from 0 to 360.
    c.SetParent(&a, true);
    ExpectNear(c.position(), {1, 2, 3});
    ExpectNear(c.eulerAngles(), {0, 0, 0}, 1e-3f);
    ExpectNear(c.localEulerAngles(), {0, 315, 0}, 1e-3f);  // the parent's 45 taken off

    // With false the local values are kept and read against the new parent. For a root, local and
    // world position are the same.
    c.SetParent(nullptr, false);
    EXPECT_EQ(c.parent(), nullptr);
    ExpectNear(c.position(), c.localPosition());
}

TEST_F(TransformTest, SiblingOrderAndFindByPath) {
    Transform& root = GameObject::Create("Root").transform();
    Transform& a = GameObject::Create("A", &root).transform();
    Transform& b = GameObject::Create("B", &root).transform();
    Transform& c = GameObject::Create("C", &root).transform();
    GameObject::Create("Deep", &b);

    EXPECT_EQ(b.GetSiblingIndex(), 1);
    // The order goes from A, B, C to C, A, B here, and to C, B, A once A is moved last.
    c.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &c);
    EXPECT_EQ(root.GetChild(1), &a);
    a.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(2), &a);
    // An index past the end is clamped: 99 becomes 2, the last place among three children.
    b.SetSiblingIndex(99);
    EXPECT_EQ(b.GetSiblingIndex(), 2);

    ASSERT_NE(root.Find("B/Deep"), nullptr);
    EXPECT_EQ(root.Find("Deep"), nullptr) << "a bare name looks at direct children only";
    // GameObject::Find takes a path that starts with the root's own name, or a bare name at any
    // depth; Transform::Find starts below the transform it is called on.
    EXPECT_EQ(GameObject::Find("Root/B/Deep"), &root.Find("B/Deep")->gameObject());
    EXPECT_EQ(GameObject::Find("Deep"), &root.Find("B/Deep")->gameObject());
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnDescendant) {
    Transform& a = GameObject::Create("A").transform();
    Transform& b = GameObject::Create("B", &a).transform();
    // The request is refused with a log entry and both parents stay as they were; accepting it
    // would make a cycle in the hierarchy.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_TRUE(log_.Contains("own descendant"));
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 120, 0}, {0, 0, 270}, {10, 20, 30}, {80, 200, 5}, {350, 10, 190}};
    for (glm::vec3 e : cases) {
        // Rotations are compared, not angles, because different Euler triples can describe the
        // same rotation. q and -q are also the same rotation, hence the absolute value of the dot
        // product.
        glm::quat q = QuatFromEuler(e);
        glm::quat back = QuatFromEuler(EulerFromQuat(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    // A pitch of -90 comes back as 270. At this pole yaw and roll turn about the same axis, so the
    // split between them is not unique; the expected result has both at zero.
    ExpectNear(EulerFromQuat(QuatFromEuler({-90, 0, 0})), {270, 0, 0}, 1e-2f);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    Transform& t = GameObject::Create("T").transform();
    t.SetPosition({1, 0, 1});
    // The target has the same x and height and lies 6 units towards -z, so forward is exactly (0,
    // 0, -1).
    t.LookAt(glm::vec3(1, 0, -5));
    ExpectNear(t.forward(), {0, 0, -1});
    ExpectNear(t.up(), {0, 1, 0});
    // Forward is now parallel to the world's up axis, and their cross product, being zero, cannot
    // be normalised.
    t.LookAt(glm::vec3(1, 10, 1));  // straight up must not produce NaN
    ExpectNear(t.forward(), {0, 1, 0});
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectDeactivates) {
    GameObject& off = GameObject::Create("Off");
    off.SetActive(false);
    GameObject& c = GameObject::Create("C");
    c.transform().SetParent(&off.transform());
    // activeSelf is the object's own flag and is not touched by the parent; activeInHierarchy also
    // depends on the ancestors. Detaching thus makes c active again without a call to SetActive.
    EXPECT_TRUE(c.activeSelf());
    EXPECT_FALSE(c.activeInHierarchy());
    c.transform().SetParent(nullptr);
    EXPECT_TRUE(c.activeInHierarchy());
}

} // namespace
} // namespace korvath
