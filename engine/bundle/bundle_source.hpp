/*
 * Answers lookups from a map of path to file bytes that is filled at construction and only read
 * afterwards.
 */
#pragma once
// The files of a loaded bundle, held in memory, as a content source.

#include <map>
#include <string>

#include "engine/data/content.hpp"

namespace engine {

class BundleSource : public ContentSource {
 public:
  // Takes both by value, so a caller can move a whole bundle in without copying its bytes.
  BundleSource(std::string label, std::map<std::string, std::string, std::less<>> files)
      : label_(std::move(label)), files_(std::move(files)) {}

  std::optional<std::string> read(std::string_view path) const override {
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    // Returns a copy, which stays valid after the source is gone.
    return it->second;
  }
  bool exists(std::string_view path) const override { return files_.find(path) != files_.end(); }
  std::vector<std::string> files() const override {
    std::vector<std::string> out;
    for (auto& [name, data] : files_) out.push_back(name);
    return out;
  }
  std::string describe() const override { return label_; }

 private:
  std::string label_;
  // std::less<> lets find() take a string_view without building a string.
  std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace engine
