#pragma once
// Response headers of one HTTP answer, looked up without regard to case.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

struct CaseInsensitiveLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// A header repeated in several lines reads as one comma-separated list, except
// Content-Length, which HTTP allows to repeat only with one value: equal values
// (in several lines, or as a list in one) are that value; differing or
// non-decimal ones make the length unknown (get() finds none, lengthInvalid()
// is true). At most kMaxBytes of header lines are taken per answer.
class ResponseHeaders {
 public:
  static constexpr size_t kMaxBytes = 64 * 1024;
  // Takes one raw header line ("Name: value\r\n"). A status line ("HTTP/1.1 200 OK")
  // starts a new answer (after a redirect) and forgets the earlier headers.
  // False once the answer's header lines exceed kMaxBytes (the line is dropped).
  bool addLine(std::string_view line);
  bool lengthInvalid() const { return lengthInvalid_; }
  std::optional<std::string> get(std::string_view name) const;
  bool has(std::string_view name) const { return headers_.count(name) > 0; }
  const std::map<std::string, std::string, CaseInsensitiveLess>& all() const { return headers_; }

 private:
  void addLength(std::string_view value);
  std::map<std::string, std::string, CaseInsensitiveLess> headers_;
  size_t bytes_ = 0;
  bool lengthInvalid_ = false;
};

}  // namespace engine::net
