#pragma once
// The one catalogue of preference keys, scene names and shared tags. Game code
// names a key, a scene or a shared tag only through the constants here, so every
// spelling lives in exactly one place.
//
// Keys read and write engine::PreferenceStore::current(). A key that was never
// written reads as 0, 0.0 or the empty text unless the reader passes a default.
// Writes stay in memory until launch::flush(), which game code calls only at its
// fixed flush points (see docs/preferences.md); everything else reaches the file
// when the application closes. Main thread only, like the store.

#include <string>
#include <string_view>

namespace launch {

struct IntKey {
  std::string_view name;

  int get() const;
  int get(int def) const;
  void set(int value) const;
  // A read (default 0) followed by a write of value + delta; wraps like a 32-bit
  // integer instead of overflowing.
  void add(int delta) const;
};

struct FloatKey {
  std::string_view name;

  float get() const;
  void set(float value) const;
};

struct TextKey {
  std::string_view name;

  std::string get() const;
  void set(std::string_view value) const;
};

// Keys whose name is built at run time own their text.
struct FloatKeyOwned {
  std::string name;

  FloatKey key() const { return FloatKey{name}; }
  float get() const { return key().get(); }
  void set(float value) const { key().set(value); }
};

struct TextKeyOwned {
  std::string name;

  TextKey key() const { return TextKey{name}; }
  std::string get() const { return key().get(); }
  void set(std::string_view value) const { key().set(value); }
};

// Writes every pending change to storage. A failure is logged by the store and the
// values stay in memory for the next flush.
void flush();

namespace keys {

// Hub and launch.
inline constexpr IntKey IsFirsttime{"IsFirsttime"};  // read with explicit default 0
inline constexpr IntKey Kelda{"Kelda"};              // 1: the Kelda bundle is downloaded
inline constexpr IntKey Orvex{"Orvex"};              // 1: the Orvex bundle is downloaded
inline constexpr IntKey Vont{"Vont"};                // 1: the Vont bundle is downloaded
inline constexpr IntKey currentCash{"currentCash"};

// Vont missions (0-based level index).
inline constexpr IntKey OpenSelectedLevel{"OpenSelectedLevel"};
inline constexpr IntKey UnlockedLevels{"UnlockedLevels"};  // shared with free roam
inline constexpr IntKey Reward{"Reward"};                  // shared with free roam
inline constexpr IntKey ShootingStatus{"ShootingStatus"};  // one flag for Vont and Kelda
inline constexpr IntKey Mode{"Mode"};

// Vont free roam (0-based level path).
inline constexpr IntKey CurrentLevel{"CurrentLevel"};

// Kelda (0-based level index).
inline constexpr IntKey Kelda2_OpenSelectedLevel{"Kelda2_OpenSelectedLevel"};
inline constexpr IntKey Kelda2_UnlockedLevels{"Kelda2_UnlockedLevels"};
inline constexpr IntKey Kelda2_Reward{"Kelda2_Reward"};

// Orvex (1-based level number).
inline constexpr IntKey Orvex_CurrentLevel{"Orvex_CurrentLevel"};
inline constexpr IntKey Orvex_UnlockLevels{"Orvex_UnlockLevels"};
inline constexpr IntKey Orvex_coins{"Orvex_coins"};
inline constexpr IntKey Orvex_fuelLevel{"Orvex_fuelLevel"};

inline constexpr std::string_view LevelStarRewardPrefix = "LevelStarReward";

// A won Kelda level's star value: "LevelStarReward" followed by the 0-based level
// index in decimal, no separator ("LevelStarReward3").
FloatKeyOwned levelStarReward(int levelIndex);

// The expected byte size of a downloaded bundle, as decimal text, kept under the
// bundle's URL used verbatim as the key.
TextKeyOwned bundleSize(std::string url);

}  // namespace keys

namespace scenes {

inline constexpr std::string_view MainMenu = "MainMenu";  // the hub, opened by the startup loader
inline constexpr std::string_view Main = "Main";          // the hub, the way back from Kelda and Orvex
inline constexpr std::string_view Vont_MainMenu = "Vont_MainMenu";
inline constexpr std::string_view Vont_GamePlay = "Vont_GamePlay";
inline constexpr std::string_view Vont_GamePlayFreeMode = "Vont_GamePlayFreeMode";
inline constexpr std::string_view GamePlay = "GamePlay";  // free roam's next level
inline constexpr std::string_view Kelda_GamePlay = "Kelda_GamePlay";
inline constexpr std::string_view Orvex_MainMenu = "Orvex_MainMenu";
inline constexpr std::string_view Orvex_LevelSelection = "Orvex_LevelSelection";
inline constexpr std::string_view Orvex_GamePlay = "Orvex_GamePlay";

}  // namespace scenes

namespace tags {

inline constexpr std::string_view Player = "Player";          // the body the player drives
inline constexpr std::string_view CharPlayer = "CharPlayer";  // the walking robot form
inline constexpr std::string_view Enemy = "Enemy";
inline constexpr std::string_view EnemyCar = "EnemyCar";
inline constexpr std::string_view EnemyTank = "EnemyTank";
inline constexpr std::string_view ShootTarget = "ShootTarget";
inline constexpr std::string_view TrafficCar = "TrafficCar";
inline constexpr std::string_view Waypoints = "Waypoints";
inline constexpr std::string_view Destroy = "Destroy";
inline constexpr std::string_view Door = "Door";
inline constexpr std::string_view Rings = "Rings";

}  // namespace tags

// How each game numbers its levels in the store.
namespace levels {

inline constexpr int VontCount = 15;  // "OpenSelectedLevel" 0..14
inline constexpr int VontFirst = 0;
inline constexpr int VontLast = VontFirst + VontCount - 1;

// "Kelda2_OpenSelectedLevel" 0..11. The Kelda UI's NextLevel bound is its own
// totalLevels field (15), not this count; index 11 ends the game before that matters.
inline constexpr int KeldaCount = 12;
inline constexpr int KeldaFirst = 0;
inline constexpr int KeldaLast = KeldaFirst + KeldaCount - 1;

inline constexpr int OrvexCount = 12;  // "Orvex_CurrentLevel" 1..12
inline constexpr int OrvexFirst = 1;
inline constexpr int OrvexLast = OrvexFirst + OrvexCount - 1;

inline constexpr int FreeRoamLast = 14;  // "CurrentLevel" 0-based, up to 14

}  // namespace levels

// Stars a Kelda level shows for its stored star value, the fraction of the
// level's time left at the win: 3 when at least half was left, 2 from a quarter,
// 1 from a tenth, otherwise 0 (less, never won, or not a number).
int keldaStars(float value);

}  // namespace launch
