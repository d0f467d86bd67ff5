/*
 * Forwards each typed key to the preference store that is current at the time of the call, and
 * turns a stored level value into stars.
 */
#include "game/launch/catalogue.hpp"

#include <cstdint>

#include "engine/services/preference_store.hpp"

namespace launch {
namespace {
engine::PreferenceStore& store() { return engine::PreferenceStore::current(); }
}  // namespace

int IntKey::get() const { return store().getInt(name); }

int IntKey::get(int def) const { return store().getInt(name, def); }

void IntKey::set(int value) const { store().setInt(name, value); }

// For example, 2147483647 plus 1 is stored as -2147483648.
void IntKey::add(int delta) const {
  // Unsigned arithmetic wraps instead of overflowing; the conversion back is modular.
  auto sum = static_cast<std::uint32_t>(get()) + static_cast<std::uint32_t>(delta);
  set(static_cast<int>(sum));
}

float FloatKey::get() const { return store().getFloat(name); }

void FloatKey::set(float value) const { store().setFloat(name, value); }

std::string TextKey::get() const { return store().getText(name); }

void TextKey::set(std::string_view value) const { store().setText(name, value); }

void flush() { store().flush(); }

namespace keys {

FloatKeyOwned levelStarReward(int levelIndex) {
  return FloatKeyOwned{std::string(LevelStarRewardPrefix) + std::to_string(levelIndex)};
}

TextKeyOwned bundleSize(std::string url) { return TextKeyOwned{std::move(url)}; }

}  // namespace keys

// The limits are tested from the highest down, so the first match decides: 0.3 fails 0.5, passes
// 0.25 and gives 2. Not-a-number fails every comparison and falls through to 0.
int keldaStars(float value) {
  if (value >= 0.5f) return 3;
  if (value >= 0.25f) return 2;
  if (value >= 0.1f) return 1;
  return 0;  // under a tenth, never won (0) or not a number
}

}  // namespace launch
