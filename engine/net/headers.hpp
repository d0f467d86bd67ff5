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

class ResponseHeaders {
 public:
  // Takes one raw header line ("Name: value\r\n"). A status line ("HTTP/1.1 200 OK")
  // starts a new answer (after a redirect) and forgets the earlier headers.
  void addLine(std::string_view line);
  std::optional<std::string> get(std::string_view name) const;
  bool has(std::string_view name) const { return headers_.count(name) > 0; }
  const std::map<std::string, std::string, CaseInsensitiveLess>& all() const { return headers_; }

 private:
  std::map<std::string, std::string, CaseInsensitiveLess> headers_;
};

}  // namespace engine::net
