// The ring remover takes the first ring through its volume and then nothing more.

#include "game/vont/vont_destroy_rings_challenge.hpp"
#include "tests/game/vont/vont_scene.hpp"

namespace vont_test {
namespace {

class DestroyRingsChallengeTest : public VontScene {};

TEST_F(DestroyRingsChallengeTest, RemovesOneRingAndIgnoresEverythingElse) {
  SceneObject& remover = zone("Ring Remover", vec3(0), vec3(4));
  auto& challenge = remover.add<vont::Vont_DestroyRingsChallenge>();
  Ref<SceneObject> crate = &body("Crate", vec3(0), "Untagged");
  Ref<SceneObject> first = &body("Ring A", vec3(20, 0, 0), "Rings");
  Ref<SceneObject> second = &body("Ring B", vec3(30, 0, 0), "Rings");
  frames(2);
  EXPECT_TRUE(crate);
  EXPECT_TRUE(challenge.once);

  first->setPosition(vec3(0));
  frames(2);
  EXPECT_FALSE(first);
  EXPECT_FALSE(challenge.once);

  second->setPosition(vec3(0));
  frames(2);
  EXPECT_TRUE(second);
}

}  // namespace
}  // namespace vont_test
