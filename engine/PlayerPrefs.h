#pragma once
// The persistent key-value store: ints, floats and texts by key, kept in one JSON file
// ("prefs.json") in the persistent data folder. Changes live in memory until Save(), which
// the application shell also calls on quit and on focus loss (and the engine on shutdown).
//
// A missing key, or a key holding another type, reads as the given default (0, 0.0 or "").
// The file is replaced atomically (a temporary file in the same folder, flushed and synced,
// then renamed over it) and is readable by the user only (mode 0600). A damaged file (not a
// readable regular file, too large, not JSON within the limits, another format) is logged,
// moved aside to "prefs.json.damaged-<n>", and read as empty; a file with some bad entries
// keeps its good ones and a copy of it as it was under that name (a float past the float
// range is a bad entry).
#include <cstdint>
#include <string>

namespace engine {

class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.json";

  static void SetInt(const std::string& key, int32_t value);
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes the file when anything changed since the last save. False, with a log line and
  // the old file left as it was, when it cannot be written; the changes stay in memory.
  static bool Save();
  // The file's path; empty when there is no persistent folder.
  static std::string GetPath();
};

}  // namespace engine
