// The nitrous button in a free-roam scene with both managers: a boost only
// under a car, released by the button, by the free-roam manager's 10 s window
// and by leaving the car.

#include "engine/input/input_system.hpp"
#include "engine/input/virtual_input.hpp"
#include "game/vont/free_roam/nos_controller.hpp"
#include "kits/car/car_camera.hpp"
#include "kits/car/car_controller.hpp"
#include "kits/car/car_exhaust.hpp"
#include "kits/car/car_gas_pedal.hpp"
#include "tests/game/vont/free_roam_managers_fixture.hpp"

namespace vont_test {
namespace {

using engine::VirtualInput;
using vont::NOS_Controller;

// Drives the nitrous button through virtual input and checks the boost's effects on the car,
// camera, exhaust, gas pedal and sound together. The fixture wires the controller to its camera
// and pedal, hands the button to the free-roam manager and then begins the scene. A boost needs
// the car form first, through TransformCurrentPlayer(1), and then EnableNOS to open the window.
// After that, hold and letGo change the input and step the world so that the change takes effect.
class NitrousTest : public FreeRoamFixture {
 protected:
  engine::InputSystem& input = engine::InputSystem::of(world);
  engine::SceneObject& button = hidden("NosButton");
  NOS_Controller& nos = button.add<NOS_Controller>();
  engine::AudioSource& sound = button.add<engine::AudioSource>();
  kits::CarCamera& camera = world.create("CarCamera").add<kits::CarCamera>();
  kits::CarGasPedal& pedal = world.create("GasPedal").add<kits::CarGasPedal>();
  kits::CarExhaust& exhaust = world.create("Exhaust", car).add<kits::CarExhaust>();

  NitrousTest() {
    // The virtual input is one shared object that outlives a test, so it is emptied here and again
    // in the destructor. A button left down by hold() would otherwise carry over into the next
    // test.
    VirtualInput::get().clear();
    auto clip = std::make_shared<engine::SoundClip>();
    clip->samples.assign(44100 * 30, 1);
    sound.clip = clip;
    sound.playOnAwake = false;
    // A looping sound does not run out by itself, so when expectBoost(false) finds it silent, the
    // boost's end has stopped it. With playOnAwake off, it is also silent before the first boost.
    sound.loop = true;
    nos._tarvCamera = &camera;
    nos.gas = &pedal.object();
    fm->_nosBtn = &button;
    begin();
  }
  ~NitrousTest() override { VirtualInput::get().clear(); }

  kits::CarController& carController() { return *car->get<kits::CarController>(); }

  // Leaves the button down after the step. Tests that never call letGo therefore show the boost
  // ending for another reason while the input is still pressed.
  void hold() {
    VirtualInput::get().press(nos.nosButton);
    step(0.05);
  }
  void letGo() {
    VirtualInput::get().release(nos.nosButton);
    step(0.05);
  }
  // Checks both directions of each effect, so a boost that is only partly undone fails. The view
  // limits both move by 50, from 50 and 70 to 100 and 120, and the speed value goes from 3000 to
  // 4000.
  void expectBoost(bool on) {
    EXPECT_EQ(nos.boosting(), on);
    EXPECT_FLOAT_EQ(carController().speedValue, on ? 4000 : 3000);
    EXPECT_FLOAT_EQ(camera.minFov, on ? 100 : 50);
    EXPECT_FLOAT_EQ(camera.maxFov, on ? 120 : 70);
    EXPECT_EQ(exhaust.flames(), on);
    EXPECT_EQ(pedal.held(), on);
    EXPECT_EQ(sound.isPlaying(), on);
  }
};

TEST_F(NitrousTest, HeldUnderACarItBoostsAndLettingGoPutsItBack) {
  fm->TransformCurrentPlayer(1);
  fm->EnableNOS();
  hold();
  expectBoost(true);
  letGo();
  expectBoost(false);
}

TEST_F(NitrousTest, WithTheRobotItDoesNothing) {
  fm->EnableNOS();
  hold();
  EXPECT_FALSE(nos.boosting());
  EXPECT_FLOAT_EQ(camera.minFov, 50);
  EXPECT_FALSE(sound.isPlaying());
  EXPECT_FALSE(pedal.held());
  letGo();
  EXPECT_FLOAT_EQ(carController().speedValue, 3000);
}

TEST_F(NitrousTest, HeldPastTheTenSecondWindowItIsReleasedAndHidden) {
  fm->TransformCurrentPlayer(1);
  fm->EnableNOS();
  hold();
  // hold() has already used 0.05 s of the window, so this reaches 9.85 s with the boost still on.
  // The next step reaches 10.05 s, just past the end.
  step(9.8);
  expectBoost(true);
  step(0.2);
  EXPECT_FALSE(button.activeSelf());
  expectBoost(false);
}

TEST_F(NitrousTest, LeavingTheCarReleasesIt) {
  fm->TransformCurrentPlayer(1);
  fm->EnableNOS();
  hold();
  // The input stays pressed across the change of form, so the change itself has to end the boost.
  // The car's speed value must be restored even though the car is no longer the current form.
  fm->TransformCurrentPlayer(0);
  step(0.05);
  expectBoost(false);
  EXPECT_TRUE(button.activeSelf()) << "the button stays for the rest of its window";
}

TEST_F(NitrousTest, TheWindowClosingWithoutABoostLeavesTheGasPedalAlone) {
  fm->TransformCurrentPlayer(1);
  fm->EnableNOS();
  // The pedal is pressed directly, not by a boost. The closing window may let go of a press that
  // the boost made, but not of this one.
  pedal.press();
  step(10.1);
  EXPECT_FALSE(button.activeSelf());
  EXPECT_TRUE(pedal.held()) << "the player still holds the gas";
}

}  // namespace
}  // namespace vont_test
