/*
 * Pins down what the launch catalogue promises to saved games and content: key spellings and value
 * types, scene and tag names, level ranges, star thresholds and wrapping addition. The key objects
 * hold no store; they act on whichever PreferenceStore is installed at the time of the call. The
 * fixture therefore installs a file-backed store before a case and removes it afterwards. Cases
 * write through a key and read back through the store under a literal spelling, so a changed
 * constant shows up as a mismatch with data already on disk.
 */
#include "game/launch/catalogue.hpp"

#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/trace.hpp"
#include "engine/services/preference_store.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

// Every case runs against a file-backed store installed as the current one, in a
// fresh folder of its own.
class CatalogueTest : public ::testing::Test {
 protected:
  // The order matters: the store is built from the finished path, and its address is installed
  // only once it exists inside the optional.
  CatalogueTest() {
    file_ = dir_ / "prefs.json";
    store_.emplace(file_);
    PreferenceStore::install(&*store_);
  }
  ~CatalogueTest() override {
    // The installed pointer is taken back before the store is destroyed, so no key can reach a
    // dead store.
    PreferenceStore::install(nullptr);
    store_.reset();
  }

  PreferenceStore& store() { return *store_; }
  const fs::path& file() const { return file_; }

 private:
  // Declared first and so destroyed last; the folder outlives the store whose file lies in it.
  testing_support::TempDir dir_{"vont-catalogue"};
  fs::path file_;
  std::optional<PreferenceStore> store_;
};

// The spelling of every integer key, as the games' progress files have always had it.
// All of them read 0 on a fresh installation.
struct IntKeyCase {
  launch::IntKey key;
  std::string_view spelling;
};
constexpr IntKeyCase kIntKeys[] = {
    {launch::keys::IsFirsttime, "IsFirsttime"},
    {launch::keys::Kelda, "Kelda"},
    {launch::keys::Orvex, "Orvex"},
    {launch::keys::Vont, "Vont"},
    {launch::keys::currentCash, "currentCash"},
    {launch::keys::OpenSelectedLevel, "OpenSelectedLevel"},
    {launch::keys::UnlockedLevels, "UnlockedLevels"},
    {launch::keys::Reward, "Reward"},
    {launch::keys::ShootingStatus, "ShootingStatus"},
    {launch::keys::Mode, "Mode"},
    {launch::keys::CurrentLevel, "CurrentLevel"},
    {launch::keys::Kelda2_OpenSelectedLevel, "Kelda2_OpenSelectedLevel"},
    {launch::keys::Kelda2_UnlockedLevels, "Kelda2_UnlockedLevels"},
    {launch::keys::Kelda2_Reward, "Kelda2_Reward"},
    {launch::keys::Orvex_CurrentLevel, "Orvex_CurrentLevel"},
    {launch::keys::Orvex_UnlockLevels, "Orvex_UnlockLevels"},
    {launch::keys::Orvex_coins, "Orvex_coins"},
    {launch::keys::Orvex_fuelLevel, "Orvex_fuelLevel"},
};

TEST_F(CatalogueTest, IntegerKeysAreSpelledAsStoredAndReadZeroWhenFresh) {
  // Each key gets a different value, 1 to 18. Two keys sharing an entry would show up, because the
  // later one would not read 0 before its own write.
  int n = 0;
  for (const auto& c : kIntKeys) {
    SCOPED_TRACE(c.spelling);
    EXPECT_EQ(c.key.name, c.spelling);
    EXPECT_EQ(c.key.get(), 0);
    // A write lands in the current store under exactly that spelling, as an integer.
    c.key.set(++n);
    // The fallback of -1 can't be mistaken for a stored value, as n is at least 1 here.
    EXPECT_EQ(store().getInt(c.spelling, -1), n);
    EXPECT_EQ(c.key.get(), n);
    // Entries are typed: asking for a float where an integer is stored gives the fallback, not a
    // converted number.
    EXPECT_EQ(store().getFloat(c.spelling, -1.0f), -1.0f);
  }
  // One entry per key, so reading and writing leave no additional entries behind.
  EXPECT_EQ(store().size(), std::size(kIntKeys));
}

TEST_F(CatalogueTest, AnExplicitDefaultIsUsedOnlyWhileTheKeyIsUnwritten) {
  EXPECT_EQ(launch::keys::IsFirsttime.get(0), 0);
  // Would fail if the read above had stored its default: the key would then give 0 instead of 7.
  EXPECT_EQ(launch::keys::IsFirsttime.get(7), 7);
  launch::keys::IsFirsttime.set(1);
  EXPECT_EQ(launch::keys::IsFirsttime.get(7), 1);
}

TEST_F(CatalogueTest, LevelStarKeysAreThePrefixAndTheDecimalIndex) {
  struct Case {
    int level;
    std::string_view spelling;
  };
  // 10 and 11 show that a second digit is simply appended, without padding or a separator.
  constexpr Case cases[] = {
      {0, "LevelStarReward0"}, {3, "LevelStarReward3"}, {10, "LevelStarReward10"}, {11, "LevelStarReward11"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spelling);
    auto key = launch::keys::levelStarReward(c.level);
    EXPECT_EQ(key.name, c.spelling);
    // Compares bits because -0.0f == 0.0f is true; a fresh key has to read as positive zero.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(key.get()), std::bit_cast<std::uint32_t>(0.0f));
    // Multiples of a quarter are exact in binary (level 3 gives 0.75, level 11 gives 2.75), so
    // plain equality holds. Level 0 writes 0, which the fallback of -1 below tells apart from an
    // unwritten key.
    key.set(0.25f * static_cast<float>(c.level));
    EXPECT_EQ(store().getFloat(c.spelling, -1.0f), 0.25f * static_cast<float>(c.level));
    EXPECT_EQ(store().getInt(c.spelling, -1), -1);  // a float, not an integer
  }
  EXPECT_EQ(launch::keys::LevelStarRewardPrefix, "LevelStarReward");
}

TEST_F(CatalogueTest, BundleSizeIsATextUnderTheUrlItself) {
  const std::string url = "https://cdn.example.org/bundles/kelda.zip?v=3";
  auto key = launch::keys::bundleSize(url);
  // The whole address is the key, query included, so the same bundle with another query has a
  // separate size entry.
  EXPECT_EQ(key.name, url);
  EXPECT_EQ(key.get(), "");
  key.set("5230042");
  EXPECT_EQ(store().getText(url), "5230042");
  // A second key built from the same address finds the value, so it lives in the store and not in
  // the key object.
  EXPECT_EQ(launch::keys::bundleSize(url).get(), "5230042");
}

TEST_F(CatalogueTest, SceneNamesAndSharedTagsAreSpelledAsContentUsesThem) {
  struct Case {
    std::string_view constant;
    std::string_view spelling;
  };
  const Case cases[] = {
      {launch::scenes::MainMenu, "MainMenu"},
      {launch::scenes::Main, "Main"},
      {launch::scenes::Vont_MainMenu, "Vont_MainMenu"},
      {launch::scenes::Vont_GamePlay, "Vont_GamePlay"},
      {launch::scenes::Vont_GamePlayFreeMode, "Vont_GamePlayFreeMode"},
      {launch::scenes::GamePlay, "GamePlay"},
      {launch::scenes::Kelda_GamePlay, "Kelda_GamePlay"},
      {launch::scenes::Orvex_MainMenu, "Orvex_MainMenu"},
      {launch::scenes::Orvex_LevelSelection, "Orvex_LevelSelection"},
      {launch::scenes::Orvex_GamePlay, "Orvex_GamePlay"},
      {launch::tags::Player, "Player"},
      {launch::tags::CharPlayer, "CharPlayer"},
      {launch::tags::Enemy, "Enemy"},
      {launch::tags::EnemyCar, "EnemyCar"},
      {launch::tags::EnemyTank, "EnemyTank"},
      {launch::tags::ShootTarget, "ShootTarget"},
      {launch::tags::TrafficCar, "TrafficCar"},
      {launch::tags::Waypoints, "Waypoints"},
      {launch::tags::Destroy, "Destroy"},
      {launch::tags::Door, "Door"},
      {launch::tags::Rings, "Rings"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.constant, c.spelling);
}

TEST_F(CatalogueTest, LevelNumberingPerGame) {
  struct Case {
    const char* game;
    int first, last, count;
    int expectFirst, expectLast, expectCount;
  };
  // Both ends are inclusive, so the count is last - first + 1. Kelda's 0 to 11 and Orvex's 1 to 12
  // both make 12 levels, though the numbering starts differently.
  const Case cases[] = {
      {"Vont", launch::levels::VontFirst, launch::levels::VontLast, launch::levels::VontCount, 0, 14, 15},
      {"Kelda", launch::levels::KeldaFirst, launch::levels::KeldaLast, launch::levels::KeldaCount, 0, 11, 12},
      {"Orvex", launch::levels::OrvexFirst, launch::levels::OrvexLast, launch::levels::OrvexCount, 1, 12, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.game);
    EXPECT_EQ(c.first, c.expectFirst);
    EXPECT_EQ(c.last, c.expectLast);
    EXPECT_EQ(c.count, c.expectCount);
  }
  EXPECT_EQ(launch::levels::FreeRoamLast, 14);
}

// The thresholds 0.1, 0.25 and 0.5 belong to the higher band. nextafter gives the closest float
// below each of them, which still has to earn one star less. Negative values and NaN earn none.
TEST_F(CatalogueTest, KeldaStarsByThreshold) {
  struct Case {
    float value;
    int stars;
  };
  constexpr float inf = std::numeric_limits<float>::infinity();
  // The value is the fraction of the level's time left at the win.
  const Case cases[] = {
      {0.0f, 0},  // never won
      {-0.0f, 0},
      {-0.25f, 0},
      {std::numeric_limits<float>::denorm_min(), 0},
      {0.05f, 0},
      {std::nextafter(0.1f, 0.0f), 0},
      {0.1f, 1},
      {0.2f, 1},
      {std::nextafter(0.25f, 0.0f), 1},
      {0.25f, 2},
      {0.3f, 2},
      {std::nextafter(0.5f, 0.0f), 2},
      {0.5f, 3},
      {0.8f, 3},
      {0.95f, 3},
      {1.0f, 3},
      {-inf, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(launch::keldaStars(c.value), c.stars) << "value " << c.value;
}

// Signed overflow is undefined in C++, yet the sum has to wrap: max + 1 gives min, and -1 + min
// gives -2147483649, which wraps to max.
TEST_F(CatalogueTest, AddReadsWritesAndWrapsLikeA32BitInteger) {
  constexpr int max = std::numeric_limits<int>::max();
  constexpr int min = std::numeric_limits<int>::min();
  struct Case {
    const char* what;
    bool written;
    int start;
    int delta;
    int result;
  };
  const Case cases[] = {
      {"an unwritten key counts from 0", false, 0, 100, 100},
      {"a level's coins", true, 400, 100, 500},
      {"a fuel upgrade", true, 500, -500, 0},
      {"below zero", true, 0, -1, -1},
      {"past the top", true, max, 1, min},
      {"past the bottom", true, min, -1, max},
      {"a large negative delta", true, -1, min, max},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const launch::IntKey key{launch::keys::Orvex_coins};
    // A separate store per row keeps the rows' writes out of the fixture's store and lets the
    // first row start with an unwritten key.
    PreferenceStore fresh(file().parent_path() / "fresh.json");
    PreferenceStore::install(&fresh);
    if (c.written) key.set(c.start);
    key.add(c.delta);
    EXPECT_EQ(key.get(), c.result);
    EXPECT_EQ(fresh.getInt("Orvex_coins"), c.result);
    // Puts the fixture's store back before fresh goes out of scope, or the installed pointer would
    // dangle.
    PreferenceStore::install(&store());
  }
}

TEST_F(CatalogueTest, FlushWritesTheCurrentStoreToItsFile) {
  engine::trace::Capture trace;
  launch::keys::Orvex_coins.add(100);
  launch::keys::levelStarReward(4).set(0.375f);
  launch::keys::bundleSize("https://host/orvex.zip").set("77");
  launch::flush();
  EXPECT_FALSE(store().dirty());
  ASSERT_EQ(trace.named("prefs-flush").size(), 1u);
  // One integer, one float and one text were written, hence three keys in the flush event.
  EXPECT_EQ(trace.named("prefs-flush")[0]["keys"], 3);

  // A second store on the same path sees only what reached the disk, as a restarted game would.
  PreferenceStore restarted(file());
  EXPECT_EQ(restarted.getInt("Orvex_coins"), 100);
  EXPECT_EQ(restarted.getFloat("LevelStarReward4"), 0.375f);
  EXPECT_EQ(restarted.getText("https://host/orvex.zip"), "77");
}

}  // namespace
