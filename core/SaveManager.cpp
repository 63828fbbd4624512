/*
 * Keeps preferences in the key-value store and the archive as a compressed file with a backup.
 * SaveArchive checks and compresses the text, holds the old good file under a second name, writes
 * the new one, then turns the second name into the backup. LoadArchiveText tries the archive, then
 * the backup, and moves aside what does not decode. Both judge a text by ArchiveTextFault, so
 * saving and loading agree on what is good. They also share knownGood, a file stamp that spares a
 * save from decoding again the file it last found good.
 */
#include "core/SaveManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/ClientConfig.h"
#include "core/Compressor.h"
#include "engine/AtomicFile.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"

namespace core {

namespace {

constexpr const char* kSaveError = "保存数据时发生异常：";
constexpr const char* kGameVersionKey = "gameVersion";
constexpr const char* kMapViewSunKey = "mapViewSunOpen";
constexpr const char* kEnterFreeSceneKey = "isEnterFreeScene";
// The previous archive is linked here while the new one replaces it.
constexpr const char* kPreviousSuffix = ".prev";
// A compressed archive is a few megabytes at most; anything far past it is not one.
constexpr off_t kMaxFileBytes = off_t{256} * 1024 * 1024;
// Dated names tried for one damaged file within the same second.
constexpr int32_t kMaxDamagedNames = 1000;
// The archive document's record lists, and the rest of its shape the reader relies on.
constexpr const char* kMapListKey = "mapsData";
constexpr const char* kMapRecordsKey = "data";
constexpr const char* kBasicDataKey = "mapBasicDataJson";
// Each of these may be absent from the document, but when present it must be an array.
constexpr const char* kRecordListKeys[] = {kMapListKey, "sbData", "elevatorData", "estateCarData", "cableCarData"};

void LogSaveError(const std::string& message) { engine::Log::Write(engine::LogLevel::Error, kSaveError + message); }

// Reads errno itself, so it has to be called before anything else can change errno.
std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " '" + path + "': " + std::strerror(errno);
}

// Missing and Failed are kept apart because a missing archive can mean a fresh start, while a
// failed read means that something is there and must not be overwritten.
enum class ReadStatus { Missing, Ok, Failed };

struct FileRead {
  ReadStatus status = ReadStatus::Missing;
  Bytes bytes;
  std::string error;
};

FileRead ReadFile(const std::string& path) {
  FileRead read;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // The default status is already Missing, with no error text.
    if (errno == ENOENT) return read;
    read.status = ReadStatus::Failed;
    read.error = ErrnoText("cannot open", path);
    return read;
  }
  // From here the status is Failed until the whole file has been read, so each early exit below
  // counts as a failure without setting it again.
  read.status = ReadStatus::Failed;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    read.error = ErrnoText("cannot stat", path);
  } else if (!S_ISREG(st.st_mode)) {
    // A folder can be opened read-only without an error, so the type has to be tested here.
    read.error = "not a regular file: '" + path + "'";
  } else if (st.st_size > kMaxFileBytes) {
    read.error = "file too large: '" + path + "'";
  } else {
    read.bytes.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    bool failed = false;
    while (true) {
      // A full buffer is not proof of the end; only a read of 0 bytes is. For a 100-byte file the
      // first full read gives 100, the buffer grows to 4196, the next read gives 0, and the buffer
      // is cut back to 100. An empty file takes the same way and ends as Ok with no bytes.
      if (done == read.bytes.size()) {
        // The file may have grown since the stat; read on until the end.
        if (read.bytes.size() >= static_cast<size_t>(kMaxFileBytes)) {
          read.error = "file too large: '" + path + "'";
          failed = true;
          break;
        }
        read.bytes.resize(read.bytes.size() + 4096);
      }
      ssize_t n = ::read(fd, read.bytes.data() + done, read.bytes.size() - done);
      if (n < 0) {
        // A signal interrupted the call before it read anything; the same offset is tried again.
        if (errno == EINTR) continue;
        read.error = ErrnoText("cannot read", path);
        failed = true;
        break;
      }
      if (n == 0) break;
      done += static_cast<size_t>(n);
    }
    if (!failed) {
      read.bytes.resize(done);
      read.status = ReadStatus::Ok;
    }
  }
  ::close(fd);
  // A partly read file is never handed out along with a failure.
  if (read.status != ReadStatus::Ok) read.bytes.clear();
  return read;
}

// Uses lstat, so a symbolic link counts as existing even when its target is gone.
bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// "<path>.damaged-YYYYMMDD-HHMMSS", with "-2", "-3", ... when that name is taken.
std::string DamagedName(const std::string& path) {
  const engine::LocalDateTime now = engine::Time::GetLocalNow();
  char stamp[32];
  std::snprintf(stamp, sizeof(stamp), "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  const std::string base = path + SaveManager::DAMAGED_SUFFIX + stamp;
  if (!Exists(base)) return base;
  for (int32_t n = 2; n < kMaxDamagedNames; ++n) {
    std::string name = base + "-" + std::to_string(n);
    if (!Exists(name)) return name;
  }
  // The dated name and all its numbered forms up to "-999" are taken. MoveAside treats the empty
  // name as a failure and leaves the file in place.
  return {};
}

// Renames a damaged file aside so that nothing overwrites it. False when it stays in place.
bool MoveAside(const std::string& path) {
  const std::string name = DamagedName(path);
  if (name.empty() || ::rename(path.c_str(), name.c_str()) != 0) {
    engine::Log::Error("存档文件无法移开：%s", ErrnoText("cannot rename", path).c_str());
    return false;
  }
  engine::AtomicFile::SyncFolder(path);
  engine::Log::Warning("损坏的存档文件已移至：%s", name.c_str());
  return true;
}

void RemoveIfPresent(const std::string& path) {
  // A file that is already gone is the wanted result, not an error.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    engine::Log::Error("cannot delete '%s': %s", path.c_str(), std::strerror(errno));
  }
}

// Makes `link` (replaced if present) a second name of the file at `path`; false where hard
// links are refused.
bool LinkOrNothing(const std::string& path, const std::string& link) {
  // link() refuses a name that exists, so a link left by an interrupted save has to go first.
  RemoveIfPresent(link);
  return ::link(path.c_str(), link.c_str()) == 0;
}

}  // namespace

// Device and inode tell which file it is, size and modification time whether it was changed since.
// Nothing is returned for a missing path or for anything but a regular file.
std::optional<SaveManager::FileStamp> SaveManager::StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  FileStamp stamp;
  stamp.device = static_cast<uint64_t>(st.st_dev);
  stamp.inode = static_cast<uint64_t>(st.st_ino);
  stamp.size = static_cast<int64_t>(st.st_size);
  stamp.modifiedSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
  stamp.modifiedNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
  return stamp;
}

// ---- preferences ----

std::string SaveManager::GetGameVersion() const { return GetString(kGameVersionKey); }
void SaveManager::SetGameVersion(const std::string& value) { SaveString(kGameVersionKey, value); }

// Only a stored 1 reads as false; any other number counts as true.
bool SaveManager::GetIsMapViewSun() const { return GetInt(kMapViewSunKey) != 1; }
void SaveManager::SetIsMapViewSun(bool value) { SaveInt(kMapViewSunKey, value ? 0 : 1); }

bool SaveManager::GetIsEnterFreeScene() const { return GetInt(kEnterFreeSceneKey) != 0; }
void SaveManager::SetIsEnterFreeScene(bool value) { SaveInt(kEnterFreeSceneKey, value ? 1 : 0); }

void SaveManager::SaveString(const std::string& key, const std::string& value) {
  engine::PlayerPrefs::SetString(key, value);
}
std::string SaveManager::GetString(const std::string& key) const { return engine::PlayerPrefs::GetString(key); }
void SaveManager::SaveInt(const std::string& key, int32_t value) { engine::PlayerPrefs::SetInt(key, value); }
int32_t SaveManager::GetInt(const std::string& key) const { return engine::PlayerPrefs::GetInt(key); }
void SaveManager::SaveFloat(const std::string& key, float value) { engine::PlayerPrefs::SetFloat(key, value); }
float SaveManager::GetFloat(const std::string& key) const { return engine::PlayerPrefs::GetFloat(key); }

// ---- archive ----

std::string SaveManager::GetArchivePath() const { return ClientConfig::GetPersistentPath(ARCHIVE_KEY); }

std::string SaveManager::GetBackupPath() const {
  const std::string path = GetArchivePath();
  // An empty path is passed on as it is, since adding the suffix would make it a relative file
  // name in the working folder.
  return path.empty() ? path : path + BACKUP_SUFFIX;
}

std::string SaveManager::ArchiveTextFault(const std::string& text) {
  // A UTF-8 byte order mark is skipped before parsing, so it does not count towards the size limit
  // given to the parser.
  size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  std::string error;
  const std::optional<nlohmann::ordered_json> root = engine::ParseJson<nlohmann::ordered_json>(
      std::string_view(text).substr(start), &error, {kMaxArchiveTextBytes, kMaxArchiveDepth});
  if (!root) return "the text is " + error;
  if (!root->is_object()) return "the text is not a JSON object";
  // A record list of another type is no list of records.
  for (const char* key : kRecordListKeys) {
    auto list = root->find(key);
    if (list != root->end() && !list->is_array()) return std::string("\"") + key + "\" is not an array";
  }
  auto maps = root->find(kMapListKey);
  if (maps != root->end()) {
    // The loop above has already made sure that this is an array. Entries that are not objects, or
    // have no "data", are passed over: [7] and [{}] are accepted, while [{"data": 5}] is a fault.
    for (const nlohmann::ordered_json& entry : *maps) {
      auto data = entry.is_object() ? entry.find(kMapRecordsKey) : entry.end();
      if (entry.is_object() && data != entry.end() && !data->is_array()) {
        return std::string("a map's \"") + kMapRecordsKey + "\" is not an array";
      }
    }
  }
  auto basic = root->find(kBasicDataKey);
  if (basic != root->end() && !basic->is_object()) return std::string("\"") + kBasicDataKey + "\" is not an object";
  return {};
}

std::optional<std::string> SaveManager::DecodeArchive(std::span<const uint8_t> bytes, std::string* error) {
  // One byte past the limit is enough to know.
  std::optional<std::string> text = Compressor::UncompressToString(bytes, kMaxArchiveTextBytes + 3);
  // There are two ways to fail: the bytes do not decompress within the limit, or the text itself
  // has a fault. An empty reason means the text is good.
  std::string fault = text ? ArchiveTextFault(*text) : "it is not a whole gzip member within the size limit";
  if (fault.empty()) return text;
  // Written only on failure; on success the caller's string is left untouched.
  if (error) *error = std::move(fault);
  return std::nullopt;
}

bool SaveManager::FlushPreferences() { return engine::PlayerPrefs::Save(); }

bool SaveManager::SaveArchive(const std::string& data) {
  const std::string path = GetArchivePath();
  if (path.empty()) {
    LogSaveError("no persistent folder");
    return false;
  }
  // What the reader would refuse is not written: the archive on disk stays readable.
  if (std::string fault = ArchiveTextFault(data); !fault.empty()) {
    LogSaveError("the archive to be written would not read back: " + fault);
    return false;
  }
  Bytes bytes;
  // Compression comes before any file is touched, so an exception here leaves the disk unchanged.
  try {
    bytes = Compressor::Compress(data);
  } catch (const std::exception& e) {
    LogSaveError(e.what());
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (ec) {
    LogSaveError("cannot create the folder of '" + path + "': " + ec.message());
    return false;
  }

  // Only a good archive becomes the backup; a damaged one is kept under a dated name.
  FileRead current;
  bool currentGood = false;
  const std::optional<FileStamp> stamp = StampOf(path);
  if (stamp && knownGood && *stamp == *knownGood) {
    // The stamp shows the same unchanged file, so it is neither read nor decoded. current.bytes
    // stays empty, which the copy step below relies on.
    current.status = ReadStatus::Ok;
    currentGood = true;
  } else if (stamp || Exists(path)) {
    // Also reached when the path is not a regular file: it has no stamp, but Exists still sees it.
    current = ReadFile(path);
    currentGood = current.status == ReadStatus::Ok && DecodeArchive(current.bytes).has_value();
  }
  // Cleared only after the comparison above and set again only after a successful write, so a save
  // that fails midway makes the next one check the file afresh.
  knownGood.reset();
  const std::string previous = path + kPreviousSuffix;
  std::string error;
  if (currentGood) {
    // The link adds a second name without moving the archive, so the path holds a readable file
    // throughout. The write below replaces the path with a new file and leaves the linked one
    // alone.
    bool kept = LinkOrNothing(path, previous);
    if (!kept) {
      // No hard links here: a written copy instead (of bytes not read yet when known good).
      if (current.bytes.empty()) current = ReadFile(path);
      kept = current.status == ReadStatus::Ok && engine::AtomicFile::Write(previous, current.bytes, error);
      if (current.status != ReadStatus::Ok) error = current.error;
    }
    if (!kept) {
      // Going on would replace the only good archive without a backup of it, so the save stops
      // with that archive still in place.
      RemoveIfPresent(previous);
      LogSaveError(error);
      return false;
    }
  } else if (current.status != ReadStatus::Missing || Exists(path)) {
    // Covers a failed read, bytes that do not decode, and a link whose target is gone, which reads
    // as Missing although its name is taken.
    engine::Log::Error("存档文件已损坏：%s", current.error.empty() ? path.c_str() : current.error.c_str());
    // Has to happen before the write, which would otherwise replace the damaged file.
    if (!MoveAside(path)) {
      LogSaveError("the damaged archive cannot be kept");
      return false;
    }
  }

  if (!engine::AtomicFile::Write(path, bytes, error)) {
    // The old archive is still at its path, so its second name is no longer needed.
    if (currentGood) RemoveIfPresent(previous);
    LogSaveError(error);
    return false;
  }
  // Lets the next save recognise this file and skip decoding it.
  knownGood = StampOf(path);
  if (currentGood) {
    // The new archive is in place; the old one becomes the backup.
    if (::rename(previous.c_str(), GetBackupPath().c_str()) != 0) {
      engine::Log::Warning("archive backup not updated: %s", std::strerror(errno));
      RemoveIfPresent(previous);
    }
    engine::AtomicFile::SyncFolder(path);
  }
  return true;
}

std::optional<Bytes> SaveManager::LoadArchive() const {
  const std::string path = GetArchivePath();
  if (path.empty()) return std::nullopt;
  return LoadData(path);
}

ArchiveText SaveManager::LoadArchiveText() {
  // Set again only when the archive itself decodes, not when the backup is used.
  knownGood.reset();
  ArchiveText result;
  const std::string path = GetArchivePath();
  if (path.empty()) return result;
  const std::string backup = GetBackupPath();

  const FileRead current = ReadFile(path);
  std::string fault;
  if (current.status == ReadStatus::Ok) {
    if (std::optional<std::string> text = DecodeArchive(current.bytes, &fault)) {
      knownGood = StampOf(path);
      result.status = ArchiveLoadStatus::Ok;
      result.text = std::move(*text);
      return result;
    }
    engine::Log::Error("存档文件已损坏：%s (%s)", path.c_str(), fault.c_str());
    MoveAside(path);
  } else if (current.status == ReadStatus::Failed) {
    engine::Log::Error("存档文件无法读取：%s", current.error.c_str());
    MoveAside(path);
  }

  const FileRead saved = ReadFile(backup);
  if (saved.status == ReadStatus::Missing) {
    // With neither file present the default NoFile stands; an archive that existed but could not
    // be used makes it Lost.
    if (current.status != ReadStatus::Missing) {
      engine::Log::Error("存档无法恢复：没有备份");
      result.status = ArchiveLoadStatus::Lost;
    }
    return result;
  }
  // May still hold the archive's reason, which would otherwise end up in the message about the
  // backup.
  fault.clear();
  if (saved.status == ReadStatus::Ok) {
    if (std::optional<std::string> text = DecodeArchive(saved.bytes, &fault)) {
      engine::Log::Warning("存档已从备份恢复：%s", backup.c_str());
      // The backup is not copied back. Once the damaged archive is out of the way its path stays
      // empty until the next save, which finds nothing to keep and leaves ".bak" as it is.
      result.status = ArchiveLoadStatus::RestoredFromBackup;
      result.text = std::move(*text);
      return result;
    }
  }
  // A failed read fills saved.error, which already names the file; a failed decode fills fault
  // instead, and the path is then given here.
  engine::Log::Error("存档备份也已损坏：%s%s", saved.error.empty() ? backup.c_str() : saved.error.c_str(),
                     fault.empty() ? "" : (" (" + fault + ")").c_str());
  MoveAside(backup);
  result.status = ArchiveLoadStatus::Lost;
  return result;
}

void SaveManager::ClearArchive() {
  knownGood.reset();
  const std::string path = GetArchivePath();
  if (path.empty()) return;
  // The backup goes first: an archive without a backup is a sound state, a lone backup of
  // a reset world is not.
  DeleteData(GetBackupPath());
  // An interrupted save can leave this name behind, still holding the old world.
  DeleteData(path + kPreviousSuffix);
  DeleteData(path);
}

bool SaveManager::WriteData(const std::string& path, std::span<const uint8_t> bytes) {
  if (path.empty()) {
    LogSaveError("empty path");
    return false;
  }
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare file name has no parent folder; nothing is created then, and the error code stays
  // clear.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) {
    LogSaveError("cannot create the folder of '" + path + "': " + ec.message());
    return false;
  }
  std::string error;
  if (!engine::AtomicFile::Write(path, bytes, error)) {
    LogSaveError(error);
    return false;
  }
  return true;
}

std::optional<Bytes> SaveManager::LoadData(const std::string& path) const {
  FileRead read = ReadFile(path);
  // A missing file is an ordinary outcome and is not logged; the caller gets the same empty result
  // for both.
  if (read.status == ReadStatus::Failed) engine::Log::Error("%s", read.error.c_str());
  if (read.status != ReadStatus::Ok) return std::nullopt;
  // A member of a local object is not moved on return by itself; without std::move the bytes would
  // be copied.
  return std::move(read.bytes);
}

void SaveManager::DeleteData(const std::string& path) {
  if (!path.empty()) RemoveIfPresent(path);
}

}  // namespace core
