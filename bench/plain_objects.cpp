/*
 * Makes objects of exactly 16 or 88 bytes behind the PlainObject interface, turning the size asked
 * for at run time into a template instance.
 */
#include "bench/plain_objects.hpp"

#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace bench {
namespace {

struct NoHeader {};
template <std::size_t Bytes>
struct Header {
  char bytes[Bytes];
};

// Size bytes: the vtable pointer, a header of what is left, the field.
template <std::size_t Size>
class Plain final : public PlainObject {
 public:
  void tick() override { value_ = value_ * 3 + 1; }

 private:
  // With 8-byte pointers, 88 leaves 72 bytes and 16 leaves none.
  static constexpr std::size_t kHeader = Size - sizeof(void*) - sizeof(uint64_t);
  // An array cannot have zero length, so the empty NoHeader stands in, and the attribute lets it
  // take no space.
  [[no_unique_address, maybe_unused]] std::conditional_t<kHeader == 0, NoHeader, Header<kHeader>> header_;
  uint64_t value_ = 0;
};
static_assert(sizeof(Plain<16>) == 16 && sizeof(Plain<88>) == 88);

template <std::size_t Size>
std::vector<std::unique_ptr<PlainObject>> make(int count) {
  std::vector<std::unique_ptr<PlainObject>> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(std::make_unique<Plain<Size>>());
  return out;
}

}  // namespace

// Any other size throws, since each needs its own instance.
std::vector<std::unique_ptr<PlainObject>> makePlainObjects(int count, std::size_t size) {
  switch (size) {
    case 16: return make<16>(count);
    case 88: return make<88>(count);
    default: throw std::invalid_argument("plain objects come in 16 and 88 bytes");
  }
}

}  // namespace bench
