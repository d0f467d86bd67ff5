/*
 * Holds references to the animators and legacy animations that have registered and advances the
 * active ones by the world's delta time. Animators run first, so a legacy animation moving the
 * same child overwrites their pose.
 */
#include "engine/anim/animation_system.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/anim/legacy_animation.hpp"

namespace engine {
namespace {
template <class T>
void addOnce(std::vector<Ref<T>>& list, T& item) {
  for (auto& r : list)
    if (r.get() == &item) return;
  list.emplace_back(&item);
}
// Empties the entry instead of erasing it: an event may deactivate a component during runAll, and
// erasing would shift the entries still to run.
template <class T>
void removeFrom(std::vector<Ref<T>>& list, T& item) {
  for (auto& r : list)
    if (r.get() == &item) r.reset();
}
// Runs each live entry; entries added meanwhile wait for the next frame.
template <class T>
void runAll(std::vector<Ref<T>>& list, float dt) {
  const size_t n = list.size();
  // Indexed because advance may append and reallocate the vector.
  for (size_t i = 0; i < n; ++i)
    if (T* t = list[i].get(); t && t->isActiveAndEnabled()) t->advance(dt);
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}
}  // namespace

void AnimationSystem::add(Animator& a) { addOnce(animators_, a); }
void AnimationSystem::remove(Animator& a) { removeFrom(animators_, a); }
void AnimationSystem::add(LegacyAnimation& a) { addOnce(legacy_, a); }
void AnimationSystem::remove(LegacyAnimation& a) { removeFrom(legacy_, a); }

void AnimationSystem::animate(World& world) {
  const float dt = world.time.deltaTime;
  runAll(animators_, dt);
  runAll(legacy_, dt);
}

}  // namespace engine
