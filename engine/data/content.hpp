#pragma once
// Where content files come from: the content folder on disk and, later in a
// run, loaded bundles. Paths are relative, with "/" separators
// ("scenes/menu.json"); absolute paths and ".." are refused.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentSource {
 public:
  virtual ~ContentSource() = default;
  virtual std::optional<std::string> read(std::string_view path) const = 0;
  virtual bool exists(std::string_view path) const = 0;
  // Every file it holds, sorted.
  virtual std::vector<std::string> files() const = 0;
  // A file-system path for libraries that need one; empty when there is none.
  virtual std::filesystem::path localPath(std::string_view /*path*/) const { return {}; }
  virtual std::string describe() const = 0;
};

class DirectorySource : public ContentSource {
 public:
  explicit DirectorySource(std::filesystem::path root) : root_(std::move(root)) {}
  std::optional<std::string> read(std::string_view path) const override;
  bool exists(std::string_view path) const override;
  std::vector<std::string> files() const override;
  std::filesystem::path localPath(std::string_view path) const override;
  std::string describe() const override { return root_.string(); }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// True for a relative path without "..", empty parts or backslashes.
bool isSafeContentPath(std::string_view path);

// The sources a run reads from, newest first.
class Content {
 public:
  static Content& get();

  void mount(std::shared_ptr<ContentSource> source);
  void unmount(const ContentSource& source);
  void clear();
  // Replaces every source with the folder `root`.
  void setRoot(std::filesystem::path root);

  std::optional<std::string> read(std::string_view path) const;
  bool exists(std::string_view path) const;
  std::filesystem::path localPath(std::string_view path) const;
  const std::vector<std::shared_ptr<ContentSource>>& sources() const { return sources_; }

 private:
  std::vector<std::shared_ptr<ContentSource>> sources_;
};

}  // namespace engine
