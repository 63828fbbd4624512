#pragma once
// The game's persistence: a few preferences in the engine's key-value store, and the save
// archive "archive_1.0" in the persistent folder (one gzip member of the archive's UTF-8
// JSON text).
//
// The archive is never lost to a failed or interrupted save: the new file is written beside
// the old one, synced, and renamed over it; the previous good archive is kept as
// "archive_1.0.bak". A damaged archive is moved aside under a dated name
// ("archive_1.0.damaged-YYYYMMDD-HHMMSS"), never overwritten.
//
//   SaveManager& save = SaveManager::Instance();
//   if (!save.SaveArchive(document.dump())) { /* old file and backup are as they were */ }
//   ArchiveText loaded = save.LoadArchiveText();
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Singleton.h"

namespace core {

using Bytes = std::vector<uint8_t>;

enum class ArchiveLoadStatus : int32_t {
  NoFile = 0,              // no archive and no backup: a fresh start
  Ok = 1,                  // the archive itself was read
  RestoredFromBackup = 2,  // the archive was missing or damaged; the backup was read
  Lost = 3,                // neither the archive nor its backup could be read
};

// What LoadArchiveText found. `text` is the decompressed JSON text (an object) when the
// status is Ok or RestoredFromBackup, else empty.
struct ArchiveText {
  ArchiveLoadStatus status = ArchiveLoadStatus::NoFile;
  std::string text;
};

class SaveManager : public Singleton<SaveManager> {
 public:
  static constexpr const char* ARCHIVE_KEY = "archive_1.0";
  static constexpr const char* BACKUP_SUFFIX = ".bak";
  static constexpr const char* DAMAGED_SUFFIX = ".damaged-";
  // The archive's text is a few megabytes at most, five levels deep; past either it is
  // taken as damaged.
  static constexpr size_t kMaxArchiveTextBytes = size_t{32} * 1024 * 1024;
  static constexpr int32_t kMaxArchiveDepth = 16;

  // ---- preferences ----
  // "gameVersion": the archive format last used; empty on a fresh installation.
  std::string GetGameVersion() const;
  void SetGameVersion(const std::string& value);
  // "mapViewSunOpen", stored inverted (0 for day): true on a fresh installation.
  bool GetIsMapViewSun() const;
  void SetIsMapViewSun(bool value);
  // "isEnterFreeScene": false on a fresh installation.
  bool GetIsEnterFreeScene() const;
  void SetIsEnterFreeScene(bool value);

  void SaveString(const std::string& key, const std::string& value);
  std::string GetString(const std::string& key) const;
  void SaveInt(const std::string& key, int32_t value);
  int32_t GetInt(const std::string& key) const;
  void SaveFloat(const std::string& key, float value);
  float GetFloat(const std::string& key) const;

  // ---- archive ----
  // Compresses the text and replaces the archive file atomically, keeping the previous good
  // archive as the backup (a damaged current file is moved aside instead). False, with the
  // log "保存数据时发生异常：" + the reason, when it cannot be written or is a text the
  // reader would call damaged: the archive and the backup are then as they were.
  bool SaveArchive(const std::string& data);
  // The raw (compressed) bytes of the archive file; empty when there is none.
  std::optional<Bytes> LoadArchive() const;
  // The archive's decompressed text, falling back to the backup when the archive is missing,
  // does not decompress or does not hold a JSON object (a damaged file is moved aside).
  ArchiveText LoadArchiveText();
  // Deletes the archive and its backup (a reset of the saved world). Files moved aside as
  // damaged are kept.
  void ClearArchive();

  // Writes the bytes to the path atomically (its folder made when missing); false with the
  // log line above on failure, the old file then as it was.
  bool WriteData(const std::string& path, std::span<const uint8_t> bytes);
  // The whole file; empty when it does not exist or cannot be read.
  std::optional<Bytes> LoadData(const std::string& path) const;
  void DeleteData(const std::string& path);

  std::string GetArchiveKey() const { return ARCHIVE_KEY; }
  // The archive's full path; empty when there is no persistent folder.
  std::string GetArchivePath() const;
  std::string GetBackupPath() const;

  // The archive's text when the bytes are a gzip member of an archive document: a JSON
  // object within the archive's size and depth limits whose record lists are arrays. Else
  // empty, with the reason in `error` when given.
  static std::optional<std::string> DecodeArchive(std::span<const uint8_t> bytes, std::string* error = nullptr);
  // Why the reader would call this archive text damaged; empty when it would not.
  static std::string ArchiveTextFault(const std::string& text);

  // Writes the preferences through at once (the version check stores the version before
  // any save can run). False, logged by the store, when they cannot be written.
  bool FlushPreferences();

 private:
  // The archive file as this run last wrote or read it whole and good; a save over that
  // same file need not check it again before keeping it as the backup.
  struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
  };
  static std::optional<FileStamp> StampOf(const std::string& path);
  std::optional<FileStamp> knownGood;
};

}  // namespace core
