#include "engine/core/component.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/registry.hpp"

namespace engine {

World& Component::world() const { return owner_ && owner_->world() ? *owner_->world() : World::current(); }

const TypeInfo* Component::typeInfo() const { return Registry::get().find(typeid(*this)); }

Behaviour::~Behaviour() {
  if (attached() && object().world()) object().world()->forget(*this);
}

void Behaviour::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (attached() && object().world()) object().world()->behaviourEnabledChanged(*this);
}

// ---- delayed calls

namespace {
const MethodInfo* resolve(const Behaviour& b, std::string_view method, const char* what) {
  const TypeInfo* type = b.typeInfo();
  const MethodInfo* m = type ? type->findMethod(method) : nullptr;
  if (!m) {
    log::error(std::string(what) + ": " + (type ? type->name : std::string("an unregistered behaviour")) +
               " has no method '" + std::string(method) + "'" +
               (b.attached() ? " (on '" + b.object().path() + "')" : std::string()));
  } else if (m->takesArgument) {
    log::error(std::string(what) + ": " + type->name + "." + std::string(method) +
               " takes an argument and cannot be called later");
    return nullptr;
  }
  return m;
}
}  // namespace

void Behaviour::invoke(std::string_view method, float delay) {
  const MethodInfo* m = resolve(*this, method, "invoke");
  if (!m || !attached()) return;
  World& w = world();
  invokes_.push_back(w.invoker().schedule(*this, *m, w.time.time + std::max(0.0f, delay), 0));
}

void Behaviour::invokeRepeating(std::string_view method, float delay, float rate) {
  const MethodInfo* m = resolve(*this, method, "invokeRepeating");
  if (!m || !attached()) return;
  if (!(rate > 0)) {
    log::error("invokeRepeating: the rate of '" + std::string(method) + "' must be above 0");
    return;
  }
  World& w = world();
  invokes_.push_back(w.invoker().schedule(*this, *m, w.time.time + std::max(0.0f, delay), rate));
}

void Behaviour::cancelInvoke(std::string_view method) {
  if (!attached()) return;
  Invoker& inv = world().invoker();
  std::erase_if(invokes_, [&](uint32_t slot) {
    if (inv.method(slot)->name != method) return false;
    inv.cancel(slot);
    return true;
  });
}

void Behaviour::cancelInvoke() {
  if (!attached()) return;
  Invoker& inv = world().invoker();
  for (uint32_t slot : invokes_) inv.cancel(slot);
  invokes_.clear();
}

bool Behaviour::isInvoking(std::string_view method) const {
  if (!attached()) return false;
  Invoker& inv = world().invoker();
  return std::any_of(invokes_.begin(), invokes_.end(), [&](uint32_t slot) { return inv.method(slot)->name == method; });
}

bool Behaviour::isInvoking() const { return !invokes_.empty(); }

// ---- routines

Ref<RoutineState> Behaviour::startRoutine(Routine routine) {
  if (!attached()) {
    log::error("startRoutine: the behaviour is not on an object");
    return {};
  }
  return world().startRoutine(*this, std::move(routine));
}

void Behaviour::stopRoutine(const Ref<RoutineState>& routine) {
  if (routine && attached() && routine->owner.get() == this) world().stopRoutine(*routine);
}

void Behaviour::stopAllRoutines() {
  if (attached()) world().stopRoutinesOf(*this);
}

}  // namespace engine
