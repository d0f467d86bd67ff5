#pragma once
// Registering a member that a shared base class declares, under the concrete
// class that the registry describes: `type.field("speed", memberOf<T>(&Base::speed))`.
// A pointer to a base member converts to a pointer to the same member of a
// derived class; the registry's builder needs the derived class spelled out.

namespace common {

template <class T, class M, class C>
constexpr M T::*memberOf(M C::*member) {
  return member;
}

}  // namespace common
