#pragma once
// The analytics adapter: progression events with a status and a text
// ("MainMenu", "Vont_Level 4 Started"), each appended as one JSON line to a
// file in the persistent data folder and traced as "analytics" {"status", "text"}:
//   {"time": "2024-05-01T10:22:03Z", "status": "start", "text": "MainMenu"}
// Main thread only. A file that cannot be written loses the line with a logged
// error; the game goes on.

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::analytics {

enum class Status { start, complete, fail };
std::string_view name(Status status);

// Starts a session: the events file is opened (its folder created). Events
// sent before it are still written, with a warning that the service was not
// started.
void initialize();
bool initialized();
void progressionEvent(Status status, std::string_view text);

// Where the lines go: persistentDataDir()/"analytics.jsonl" unless set.
std::filesystem::path file();
void setFile(std::optional<std::filesystem::path> file);
// Closes the file and forgets the session (tests, the end of a run).
void shutdown();

}  // namespace engine::analytics
