// Euler conventions (left-handed, Y up, +Z forward; Z then X then Y; read back in
// [0, 360)) and poses of parents and children.

#include <cmath>
#include <ostream>

#include "engine/core/log.hpp"
#include "tests/engine/core/probe.hpp"

namespace coretest {
namespace {

using engine::fromEuler;
using engine::quat;
using engine::SceneObject;
using engine::toEuler;
using engine::vec3;

// A limit on the distance between two points or directions, in the same units as the vectors.
constexpr float kEps = 1e-4f;

// Both arguments are copied first, so an expression with side effects runs once although its
// result is used several times. The do/while wrapper makes the macro one statement that takes a
// semicolon, even under an if without braces.
#define EXPECT_VEC_NEAR(a, b)                                                           \
  do {                                                                                  \
    const vec3 va_ = (a), vb_ = (b);                                                    \
    EXPECT_LT(glm::distance(va_, vb_), kEps) << "(" << va_.x << ", " << va_.y << ", " \
                                             << va_.z << ") vs (" << vb_.x << ", "    \
                                             << vb_.y << ", " << vb_.z << ")";        \
  } while (0)

// Distance between two angles on the circle, in degrees.
float angleGap(float a, float b) {
  // The remainder drops whole turns and the minimum takes the shorter way round: 359.99 against 0
  // gives 0.01 rather than 359.99, and 370 against 0 gives 10.
  float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360 - d);
}

// Same rotation, whichever sign the quaternion has.
bool sameRotation(const quat& a, const quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

// An angle triple and where it must send the three unit axes; checking all three also catches a
// mirrored result.
struct AxesCase {
  const char* name;
  vec3 euler;
  vec3 forward, up, right;
};

void PrintTo(const AxesCase& c, std::ostream* os) {
  *os << c.name << ": euler " << c.euler.x << ", " << c.euler.y << ", " << c.euler.z;
}

class EulerAxes : public ::testing::TestWithParam<AxesCase> {};

TEST_P(EulerAxes, TurnTheAxesAsTheConventionSays) {
  const AxesCase& c = GetParam();
  // A rotation times a local axis gives that axis in world space, so the convention is checked
  // without reading angles back.
  const quat q = fromEuler(c.euler);
  EXPECT_VEC_NEAR(q * engine::kForward, c.forward);
  EXPECT_VEC_NEAR(q * engine::kUp, c.up);
  EXPECT_VEC_NEAR(q * engine::kRight, c.right);
}

// The sine and cosine of 45 degrees. These constants stand above the table because globals of one
// file are initialised from top to bottom and the table copies their values.
const float h = std::sqrt(0.5f);
const float s30 = 0.5f, c30 = std::sqrt(3.0f) / 2;

// Worked row, PitchThenYaw: a pitch of 30 turns forward (0, 0, 1) into (0, -0.5, 0.866), and a yaw
// of 90 then carries +Z onto +X, giving (0.866, -0.5, 0). Yaw applied first would end elsewhere,
// so the mixed rows fix the order of the turns.
const AxesCase kAxesCases[] = {
    {"Identity", {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
    {"YawRight", {0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
    {"YawLeft", {0, -90, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {"YawAround", {0, 180, 0}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}},
    {"Yaw45", {0, 45, 0}, {h, 0, h}, {0, 1, 0}, {h, 0, -h}},
    {"PitchNoseDown", {90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
    {"PitchNoseUp", {-90, 0, 0}, {0, 1, 0}, {0, 0, -1}, {1, 0, 0}},
    {"Pitch30", {30, 0, 0}, {0, -s30, c30}, {0, c30, s30}, {1, 0, 0}},
    {"RollLeftWingUp", {0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    // Roll first, then pitch, then yaw.
    {"PitchThenYaw", {30, 90, 0}, {c30, -s30, 0}, {s30, c30, 0}, {0, 0, -1}},
    {"RollThenYaw", {0, 90, 90}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {"RollThenPitch", {90, 0, 90}, {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
};

INSTANTIATE_TEST_SUITE_P(Transforms, EulerAxes, ::testing::ValuesIn(kAxesCases), ByName());

// `readBack` may differ from `given`, since many triples describe one rotation.
struct ReadBackCase {
  const char* name;
  vec3 given;
  vec3 readBack;
};

void PrintTo(const ReadBackCase& c, std::ostream* os) {
  *os << c.name << ": " << c.given.x << ", " << c.given.y << ", " << c.given.z << " reads " << c.readBack.x << ", "
      << c.readBack.y << ", " << c.readBack.z;
}

class EulerReadBack : public ::testing::TestWithParam<ReadBackCase> {};

TEST_P(EulerReadBack, AnglesComeBackInZeroTo360) {
  const ReadBackCase& c = GetParam();
  const quat q = fromEuler(c.given);
  const vec3 e = toEuler(q);
  // The range is tested on the raw numbers, because angleGap would accept 360 or a slightly
  // negative angle as equal to 0.
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(e[i], 0.0f) << i;
    EXPECT_LT(e[i], 360.0f) << i;
  }
  // Holds whichever triple was chosen, so it separates a wrong rotation from a merely different
  // reading of the right one.
  EXPECT_TRUE(sameRotation(fromEuler(e), q));
  // On the circle, so that 359.99998 and 0 are the same reading.
  for (int i = 0; i < 3; ++i)
    EXPECT_LT(angleGap(e[i], c.readBack[i]), 1e-2f) << "angle " << i << ": " << e[i] << " vs " << c.readBack[i];
}

// Negative angles gain a turn: -30 reads 330. A pitch of 120 reads as 60 with yaw and roll at 180:
// pitch 60 sends forward to (0, -0.866, 0.5), and the half turn of yaw makes that (0, -0.866,
// -0.5), just where 120 points. At 90 and 270 yaw and roll turn about the same line, so only their
// combination is fixed; the rows expect all of it in the yaw and a roll of 0.
const ReadBackCase kReadBackCases[] = {
    {"Zero", {0, 0, 0}, {0, 0, 0}},
    {"Plain", {10, 20, 30}, {10, 20, 30}},
    {"NegativeWrap", {-30, -45, -10}, {330, 315, 350}},
    {"OverOneTurn", {0, 370, 0}, {0, 10, 0}},
    {"TwoTurns", {0, 720, 0}, {0, 0, 0}},
    {"YawBehind", {0, 270, 0}, {0, 270, 0}},
    {"AllThree", {45, 200, 300}, {45, 200, 300}},
    {"NoseUp", {-60, 90, 0}, {300, 90, 0}},
    // Pitch past the vertical reads back as the same rotation turned around.
    {"PitchPastVertical", {120, 0, 0}, {60, 180, 180}},
    {"StraightDown", {90, 30, 0}, {90, 30, 0}},
    {"StraightUp", {270, 45, 0}, {270, 45, 0}},
};

INSTANTIATE_TEST_SUITE_P(Transforms, EulerReadBack, ::testing::ValuesIn(kReadBackCases), ByName());

TEST(Transforms, EulerRoundTripOverAGrid) {
  // The pitch stays within 85 degrees of level, where it has a single reading and can be compared
  // directly; yaw and roll are covered by the rotation check. The yaw runs over two full turns to
  // include values that need wrapping.
  for (float x = -85; x <= 85; x += 17)
    for (float y = -180; y < 540; y += 45)
      for (float z = -170; z <= 170; z += 34) {
        const quat q = fromEuler({x, y, z});
        const vec3 e = toEuler(q);
        ASSERT_TRUE(sameRotation(fromEuler(e), q)) << x << " " << y << " " << z;
        ASSERT_LT(angleGap(e.x, x), 1e-2f) << x << " " << y << " " << z;
      }
}

TEST(Transforms, WrapDegrees) {
  // 725 loses two turns and gives 5. The tiny negative value is the hard one: -1e-7 plus 360
  // rounds to exactly 360 in a float, which would break the upper bound, so it has to come out as
  // 0.
  const std::pair<float, float> cases[] = {{0, 0}, {360, 0}, {-1, 359}, {725, 5}, {-720, 0}, {359.5f, 359.5f},
                                           {-1e-7f, 0}};
  for (auto [in, out] : cases) {
    float w = engine::wrapDegrees(in);
    EXPECT_GE(w, 0.0f) << in;
    EXPECT_LT(w, 360.0f) << in;
    EXPECT_NEAR(w, out, 1e-3f) << in;
  }
}

// ---- poses in a hierarchy

TEST_F(CoreTest, ChildFollowsItsParentsPose) {
  SceneObject& parent = world.create("Parent");
  SceneObject& child = world.create("Child", &parent);
  parent.setPosition({10, 0, 0});
  parent.setEulerAngles({0, 90, 0});
  parent.setLocalScale(vec3(2));
  child.setLocalPosition({0, 0, 1});
  child.setLocalEulerAngles({0, 90, 0});

  // Scale, then rotation, then position: the local (0, 0, 1) doubles to (0, 0, 2), the yaw of 90
  // turns it to (2, 0, 0), and the parent's place makes it (12, 0, 0).
  EXPECT_VEC_NEAR(child.position(), vec3(12, 0, 0));
  // The yaws add up, 90 + 90 = 180, so the child looks backwards.
  EXPECT_VEC_NEAR(child.forward(), vec3(0, 0, -1));
  EXPECT_NEAR(child.eulerAngles().y, 180, 1e-3);
  EXPECT_VEC_NEAR(child.lossyScale(), vec3(2));
  EXPECT_VEC_NEAR(parent.transformPoint({0, 0, 1}), vec3(12, 0, 0));
  EXPECT_VEC_NEAR(parent.inverseTransformPoint({12, 0, 0}), vec3(0, 0, 1));
  // Directions are only rotated: the result keeps length 1 in spite of the parent's scale of 2,
  // and the parent's position plays no part.
  EXPECT_VEC_NEAR(parent.transformDirection({0, 0, 1}), vec3(1, 0, 0));
  EXPECT_VEC_NEAR(parent.inverseTransformDirection({1, 0, 0}), vec3(0, 0, 1));

  // Moving the parent after the child's pose was read moves the child.
  parent.setPosition({0, 5, 0});
  EXPECT_VEC_NEAR(child.position(), vec3(2, 5, 0));
  parent.setEulerAngles({0, 0, 0});
  EXPECT_VEC_NEAR(child.position(), vec3(0, 5, 2));
  // The parent no longer turns, so what remains is the child's own local yaw of 90.
  EXPECT_VEC_NEAR(child.forward(), vec3(1, 0, 0));

  // Setting the child's world pose stores the matching local pose.
  child.setPosition({0, 5, 6});
  // The offset from the parent is (0, 0, 6), and dividing by its scale of 2 leaves 3.
  EXPECT_VEC_NEAR(child.localPosition(), vec3(0, 0, 3));
  child.setEulerAngles({0, 30, 0});
  EXPECT_NEAR(child.localEulerAngles().y, 30, 1e-3);
}

TEST_F(CoreTest, GrandchildSeesChangesTwoLevelsUp) {
  SceneObject& a = world.create("A");
  SceneObject& b = world.create("B", &a);
  SceneObject& c = world.create("C", &b);
  b.setLocalPosition({0, 0, 1});
  c.setLocalPosition({0, 0, 1});
  // Reading the pose before the change matters: a value kept from this read must not survive the
  // turn of `a` below.
  EXPECT_VEC_NEAR(c.position(), vec3(0, 0, 2));
  uint64_t before = c.poseVersion();
  a.setEulerAngles({0, 90, 0});
  // The version has to move as soon as an ancestor turns, before anyone reads the new pose.
  EXPECT_NE(c.poseVersion(), before);
  EXPECT_VEC_NEAR(c.position(), vec3(2, 0, 0));
  // Reading the middle first must not hide the change from the grandchild.
  a.setPosition({0, 1, 0});
  EXPECT_VEC_NEAR(b.position(), vec3(1, 1, 0));
  EXPECT_VEC_NEAR(c.position(), vec3(2, 1, 0));
}

// The pose expected after the move under the holder; `yaw` is the world yaw in degrees.
struct ReparentCase {
  const char* name;
  bool keepWorldPose;
  vec3 localPosition;
  vec3 position;
  float yaw;
};

void PrintTo(const ReparentCase& c, std::ostream* os) {
  *os << c.name << ": " << (c.keepWorldPose ? "keeps the world pose" : "keeps the local pose");
}

// TestWithParam would bring in a second GoogleTest base class next to CoreTest's, so only the
// parameter interface is added.
class Reparent : public CoreTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(Reparent, KeepsTheWorldPoseOrTheLocalOne) {
  const ReparentCase& c = GetParam();
  SceneObject& holder = world.create("Holder");
  holder.setPosition({0, 0, 10});
  holder.setEulerAngles({0, 90, 0});
  SceneObject& o = world.create("O");
  o.setPosition({1, 0, 0});
  o.setEulerAngles({0, 90, 0});
  o.setParent(&holder, c.keepWorldPose);
  EXPECT_EQ(o.parent(), &holder);
  EXPECT_EQ(holder.child(0), &o);
  // Once it has a parent, the object is no longer found by its bare name, only by its path.
  EXPECT_TRUE(world.find("O") == nullptr);
  EXPECT_EQ(world.find("Holder/O"), &o);
  EXPECT_VEC_NEAR(o.localPosition(), c.localPosition);
  EXPECT_VEC_NEAR(o.position(), c.position);
  EXPECT_NEAR(o.eulerAngles().y, c.yaw, 1e-3);
}

// KeepWorld: the offset from the holder is (1, 0, -10), and undoing the holder's yaw of 90 gives
// the local (10, 0, 1). KeepLocal: the local (1, 0, 0) turns to (0, 0, -1), which added to (0, 0,
// 10) gives (0, 0, 9), and the yaws add up to 180.
INSTANTIATE_TEST_SUITE_P(Transforms, Reparent,
                         ::testing::Values(ReparentCase{"KeepWorld", true, {10, 0, 1}, {1, 0, 0}, 90},
                                           ReparentCase{"KeepLocal", false, {1, 0, 0}, {0, 0, 9}, 180}),
                         ByName());

TEST_F(CoreTest, CannotBecomeItsOwnDescendant) {
  SceneObject& a = world.create("A");
  SceneObject& b = world.create("B", &a);
  engine::log::Capture log;
  b.setParent(&a);  // already there
  EXPECT_FALSE(log.hasError());
  // Each of these would close a loop in the tree, one through a child and one directly. Both are
  // refused with an error and leave the tree as it was, which the checks on parents and path
  // confirm.
  a.setParent(&b);
  a.setParent(&a);
  EXPECT_EQ(log.count("descendant"), 2);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
  EXPECT_EQ(b.path(), "A/B");
}

TEST_F(CoreTest, LookAtAndMoves) {
  SceneObject& o = world.create("O");
  o.setPosition({1, 0, 1});
  o.lookAt({1, 0, 5});
  EXPECT_VEC_NEAR(o.forward(), vec3(0, 0, 1));
  o.lookAt({5, 0, 1});
  EXPECT_VEC_NEAR(o.forward(), vec3(1, 0, 0));
  EXPECT_NEAR(o.eulerAngles().y, 90, 1e-3);
  o.lookAt({1, -4, 1 + 4 * std::sqrt(3.0f)});  // 30 degrees below the horizon, straight ahead
  EXPECT_NEAR(o.eulerAngles().x, 30, 1e-2);
  EXPECT_NEAR(o.eulerAngles().y, 0, 1e-2);
  // Comparing the up vector as well shows that lookAt adds no roll; the forward direction alone
  // could not tell.
  EXPECT_VEC_NEAR(o.up(), fromEuler({30, 0, 0}) * engine::kUp);

  o.setRotation(fromEuler({0, 90, 0}));
  o.setPosition({0, 0, 0});
  o.translate({0, 0, 2});  // along its own forward
  EXPECT_VEC_NEAR(o.position(), vec3(2, 0, 0));
  // With the flag set the move follows the world axes, so z grows although the object faces +X.
  o.translate({0, 0, 2}, true);
  EXPECT_VEC_NEAR(o.position(), vec3(2, 0, 2));
  o.rotate({0, 90, 0});
  EXPECT_VEC_NEAR(o.forward(), vec3(0, 0, -1));
  o.setPosition({1, 0, 0});
  // Turns both the place and the object: (1, 0, 0) swings to (0, 0, -1), and the yaw goes from 180
  // to 270, which faces -X.
  o.rotateAround({0, 0, 0}, engine::kUp, 90);
  EXPECT_VEC_NEAR(o.position(), vec3(0, 0, -1));
  EXPECT_VEC_NEAR(o.forward(), vec3(-1, 0, 0));
}

}  // namespace
}  // namespace coretest
