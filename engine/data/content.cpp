/*
 * Resolves relative content paths against a list of sources. A mount goes to the front, so a newer
 * source hides a file of the same path in an older one. Paths are checked as text before they are
 * joined to a folder.
 */
#include "engine/data/content.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

bool isSafeContentPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find(':') != std::string_view::npos)
    return false;
  size_t start = 0;
  // The `<=` gives a trailing slash one more round: "a/" has size 2, so start 2 yields an empty
  // part and is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> DirectorySource::read(std::string_view path) const {
  if (!isSafeContentPath(path)) return std::nullopt;
  std::ifstream in(root_ / std::string(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return std::move(out).str();
}

bool DirectorySource::exists(std::string_view path) const {
  std::error_code ec;
  return isSafeContentPath(path) && std::filesystem::is_regular_file(root_ / std::string(path), ec);
}

std::vector<std::string> DirectorySource::files() const {
  std::vector<std::string> out;
  std::error_code ec;
  // An error ends the walk and the files found so far are returned, so a missing folder gives an
  // empty list.
  for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file()) out.push_back(std::filesystem::relative(it->path(), root_).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

std::filesystem::path DirectorySource::localPath(std::string_view path) const {
  return exists(path) ? root_ / std::string(path) : std::filesystem::path{};
}

Content& Content::get() {
  static Content content;
  return content;
}

void Content::mount(std::shared_ptr<ContentSource> source) { sources_.insert(sources_.begin(), std::move(source)); }

// Matches by address, so the caller passes the mounted object itself, not an equal one.
void Content::unmount(const ContentSource& source) {
  std::erase_if(sources_, [&](auto& s) { return s.get() == &source; });
}

void Content::clear() { sources_.clear(); }

void Content::setRoot(std::filesystem::path root) {
  sources_.clear();
  mount(std::make_shared<DirectorySource>(std::move(root)));
}

std::optional<std::string> Content::read(std::string_view path) const {
  if (!isSafeContentPath(path)) return std::nullopt;
  // A source that can't read the path passes the question to the next older one.
  for (auto& s : sources_)
    if (auto text = s->read(path)) return text;
  return std::nullopt;
}

bool Content::exists(std::string_view path) const {
  if (!isSafeContentPath(path)) return false;
  return std::any_of(sources_.begin(), sources_.end(), [&](auto& s) { return s->exists(path); });
}

std::filesystem::path Content::localPath(std::string_view path) const {
  // The first source holding the path decides, even if it has no local path; an older source's
  // file would be the hidden one.
  for (auto& s : sources_)
    if (s->exists(path)) return s->localPath(path);
  return {};
}

}  // namespace engine
