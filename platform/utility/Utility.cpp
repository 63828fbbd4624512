/*
 * Converts values, paths, JSON, XORed bytes and time units through static functions. The typed
 * byte conversions all pass through one bounds-checked writer or reader, and the XOR variants all
 * end in a single loop. Two pieces of state are shared by the whole process: the screen DPI, an
 * atomic, and the JSON helper, a pointer behind a mutex. Both must be set before the unit
 * conversions and the JSON calls give useful results. JSON failures pass through one function that
 * gives them a common exception type.
 */
#include "platform/utility/Utility.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/Log.h"

namespace platform {

// ---- Converter ----

namespace {

// Atomic, so one thread may set it while others convert; zero or less counts as not set.
std::atomic<float> screenDpi{0.0f};

template <class T>
std::vector<uint8_t> ImageOf(T value) {
  std::vector<uint8_t> out(sizeof(T));
  std::memcpy(out.data(), &value, sizeof(T));
  return out;
}

// Overwrites bytes inside the buffer's present size and never grows it, so the caller must size
// the buffer first.
template <class T>
void WriteImage(T value, std::vector<uint8_t>* buffer, int32_t startIndex) {
  if (!buffer) {
    engine::Log::Error("Buffer is invalid.");
    return;
  }
  // The sign is tested before the cast: -1 would become the largest size_t, and adding 4 would
  // wrap to 3 and pass. A 4-byte value at index 4 of 8 bytes fits, at index 5 it does not.
  if (startIndex < 0 || static_cast<size_t>(startIndex) + sizeof(T) > buffer->size()) {
    engine::Log::Error("Start index is invalid.");
    return;
  }
  std::memcpy(buffer->data() + startIndex, &value, sizeof(T));
}

// Throws where WriteImage logs, so no made-up value is returned. The bounds test follows the same
// order, sign first.
template <class T>
T ReadImage(std::span<const uint8_t> value, int32_t startIndex) {
  if (startIndex < 0 || static_cast<size_t>(startIndex) + sizeof(T) > value.size()) {
    throw std::out_of_range("Start index " + std::to_string(startIndex) + " leaves fewer than " +
                            std::to_string(sizeof(T)) + " bytes of " + std::to_string(value.size()) + ".");
  }
  T out;
  // Copying bytes instead of casting the pointer allows any start index, aligned for T or not.
  std::memcpy(&out, value.data() + startIndex, sizeof(T));
  return out;
}

// Only logs; the callers go on to compute. With a DPI of 0, the conversions to pixels give 0, and
// those from pixels divide by zero.
void CheckDpi() {
  if (screenDpi.load() <= 0.0f) engine::Log::Error("You must set screen DPI first.");
}

}  // namespace

float Utility::Converter::GetScreenDpi() { return screenDpi.load(); }
void Utility::Converter::SetScreenDpi(float value) { screenDpi.store(value); }

bool Utility::Converter::IsLittleEndian() { return std::endian::native == std::endian::little; }

std::vector<uint8_t> Utility::Converter::GetBytes(bool value) { return {static_cast<uint8_t>(value ? 1 : 0)}; }
void Utility::Converter::GetBytes(bool value, std::vector<uint8_t>* buffer, int32_t startIndex) {
  // The explicit uint8_t keeps this to one byte; deduced from the conditional, T would be int and
  // four bytes would be written.
  WriteImage<uint8_t>(value ? 1 : 0, buffer, startIndex);
}
std::vector<uint8_t> Utility::Converter::GetBytes(char16_t value) { return ImageOf(value); }
void Utility::Converter::GetBytes(char16_t value, std::vector<uint8_t>* buffer, int32_t startIndex) {
  WriteImage(value, buffer, startIndex);
}
std::vector<uint8_t> Utility::Converter::GetBytes(int16_t value) { return ImageOf(value); }
void Utility::Converter::GetBytes(int16_t value, std::vector<uint8_t>* buffer, int32_t startIndex) {
  WriteImage(value, buffer, startIndex);
}
std::vector<uint8_t> Utility::Converter::GetBytes(uint16_t value) { return ImageOf(value); }
void Utility::Converter::GetBytes(uint16_t value, std::vector<uint8_t>* buffer, int32_t startIndex) {
  WriteImage(value, buffer, startIndex);
}
std::vector<uint8_t> Utility::Converter::GetBytes(int32_t value) { return ImageOf(value); }
void Utility::Converter::GetBytes(int32_t value, std::vector<uint8_t>* buffer, int32_t startIndex) {
  WriteImage(value, buffer, startIndex);
}
std::vector<uint8_t> Utility::Converter::GetBytes(uint32_t value) { return ImageOf(value); }
void Utility::Converter::GetBytes(uint32_t value, std::vector<uint8_t>* buffer, int32_t startIndex) {
  WriteImage(value, buffer, startIndex);
}
std::vector<uint8_t> Utility::Converter::GetBytes(int64_t value) { return ImageOf(value); }
void Utility::Converter::GetBytes(int64_t value, std::vector<uint8_t>* buffer, int32_t startIndex) {
  WriteImage(value, buffer, startIndex);
}
std::vector<uint8_t> Utility::Converter::GetBytes(uint64_t value) { return ImageOf(value); }
void Utility::Converter::GetBytes(uint64_t value, std::vector<uint8_t>* buffer, int32_t startIndex) {
  WriteImage(value, buffer, startIndex);
}
std::vector<uint8_t> Utility::Converter::GetBytes(float value) { return ImageOf(value); }
void Utility::Converter::GetBytes(float value, std::vector<uint8_t>* buffer, int32_t startIndex) {
  WriteImage(value, buffer, startIndex);
}
std::vector<uint8_t> Utility::Converter::GetBytes(double value) { return ImageOf(value); }
void Utility::Converter::GetBytes(double value, std::vector<uint8_t>* buffer, int32_t startIndex) {
  WriteImage(value, buffer, startIndex);
}

bool Utility::Converter::GetBoolean(std::span<const uint8_t> value, int32_t startIndex) {
  // Read as a number and compared, so any nonzero byte counts as true, not just the 1 that
  // GetBytes writes.
  return ReadImage<uint8_t>(value, startIndex) != 0;
}
char16_t Utility::Converter::GetChar(std::span<const uint8_t> value, int32_t startIndex) {
  return ReadImage<char16_t>(value, startIndex);
}
int16_t Utility::Converter::GetInt16(std::span<const uint8_t> value, int32_t startIndex) {
  return ReadImage<int16_t>(value, startIndex);
}
uint16_t Utility::Converter::GetUInt16(std::span<const uint8_t> value, int32_t startIndex) {
  return ReadImage<uint16_t>(value, startIndex);
}
int32_t Utility::Converter::GetInt32(std::span<const uint8_t> value, int32_t startIndex) {
  return ReadImage<int32_t>(value, startIndex);
}
uint32_t Utility::Converter::GetUInt32(std::span<const uint8_t> value, int32_t startIndex) {
  return ReadImage<uint32_t>(value, startIndex);
}
int64_t Utility::Converter::GetInt64(std::span<const uint8_t> value, int32_t startIndex) {
  return ReadImage<int64_t>(value, startIndex);
}
uint64_t Utility::Converter::GetUInt64(std::span<const uint8_t> value, int32_t startIndex) {
  return ReadImage<uint64_t>(value, startIndex);
}
float Utility::Converter::GetSingle(std::span<const uint8_t> value, int32_t startIndex) {
  return ReadImage<float>(value, startIndex);
}
double Utility::Converter::GetDouble(std::span<const uint8_t> value, int32_t startIndex) {
  return ReadImage<double>(value, startIndex);
}

// Copies the bytes as they are, embedded zeros included, and adds no terminator or length;
// GetString reverses it.
std::vector<uint8_t> Utility::Converter::GetBytes(const std::string& value) {
  return std::vector<uint8_t>(value.begin(), value.end());
}

std::string Utility::Converter::GetString(const std::vector<uint8_t>* value) {
  if (!value) {
    engine::Log::Error("Value is invalid.");
    return {};
  }
  return std::string(value->begin(), value->end());
}

std::string Utility::Converter::GetString(const std::vector<uint8_t>* value, int32_t startIndex, int32_t length) {
  if (!value) {
    engine::Log::Error("Value is invalid.");
    return {};
  }
  // Both signs are checked before the casts, so the sum cannot wrap through a negative value. A
  // length of 0 at the very end is allowed and gives the empty text.
  if (startIndex < 0 || length < 0 || static_cast<size_t>(startIndex) + static_cast<size_t>(length) > value->size()) {
    throw std::out_of_range("Range " + std::to_string(startIndex) + "+" + std::to_string(length) +
                            " lies outside " + std::to_string(value->size()) + " bytes.");
  }
  return std::string(value->begin() + startIndex, value->begin() + startIndex + length);
}

float Utility::Converter::GetCentimetersFromPixels(float pixels) {
  CheckDpi();
  // Pixels over DPI are inches, then scaled: 192 pixels at 96 DPI are 2 inches, or 5.08 cm.
  return pixels * InchesToCentimeters / screenDpi.load();
}
float Utility::Converter::GetPixelsFromCentimeters(float centimeters) {
  CheckDpi();
  return centimeters * CentimetersToInches * screenDpi.load();
}
float Utility::Converter::GetInchesFromPixels(float pixels) {
  CheckDpi();
  return pixels / screenDpi.load();
}
float Utility::Converter::GetPixelsFromInches(float inches) {
  CheckDpi();
  return inches * screenDpi.load();
}

// ---- Path ----

std::optional<std::string> Utility::Path::GetRegularPath(const std::optional<std::string>& path) {
  if (!path) return std::nullopt;
  // The dereferenced value is a plain string, which selects the other overload and not this one
  // again.
  return GetRegularPath(*path);
}

std::string Utility::Path::GetRegularPath(const std::string& path) {
  std::string out = path;
  // Replacing byte by byte cannot damage UTF-8 text, because the bytes of a multi-byte character
  // are all 0x80 or above.
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

std::string Utility::Path::GetRemotePath(const std::string& path) {
  std::string regular = GetRegularPath(path);
  // Tested after the slashes are turned, so a scheme written with backslashes is recognised too.
  if (regular.find("://") != std::string::npos) return regular;
  std::string remote = "file:///" + regular;
  // An absolute path brings its own slash: "file:////data" becomes "file:///data".
  const std::string doubled = "file:////";
  size_t at;
  while ((at = remote.find(doubled)) != std::string::npos) remote.replace(at, doubled.size(), "file:///");
  return remote;
}

// Works in two phases, first listing the entries and then recursing into the sub-directories. A
// false result does not mean nothing changed: with an empty "b" and a "c" that holds a file, "b"
// is removed while "c" and the parent stay.
bool Utility::Path::RemoveEmptyDirectory(const std::string& directoryName) {
  namespace fs = std::filesystem;
  if (directoryName.empty()) {
    engine::Log::Error("Directory name is invalid.");
    return false;
  }
  std::error_code ec;
  const fs::path dir(directoryName);
  // symlink_status: a link to a directory is not entered.
  if (!fs::is_directory(fs::symlink_status(dir, ec))) return false;

  // Collected first, so that the recursion deletes nothing from a directory still being iterated.
  std::vector<fs::path> subDirectories;
  bool hasFile = false;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    fs::file_status st = it->symlink_status(ec);
    if (ec) return false;
    if (fs::is_directory(st)) {
      subDirectories.push_back(it->path());
    } else {
      // Anything that is not a real directory blocks the removal, links and special files
      // included.
      hasFile = true;
    }
  }
  // A failed open or increment ends the loop early, leaving the listing incomplete, so nothing is
  // removed on the strength of it.
  if (ec) return false;

  bool subDirectoryLeft = false;
  for (const fs::path& sub : subDirectories) {
    // No early exit: the remaining siblings are still cleaned after one of them has to stay.
    if (!RemoveEmptyDirectory(sub.string())) subDirectoryLeft = true;
  }
  if (subDirectoryLeft || hasFile) return false;
  // This remove is not recursive, so an entry created since the listing makes it fail and gives
  // false instead of being deleted.
  return fs::remove(dir, ec) && !ec;
}

// ---- Json ----

namespace {
// Guards only the pointer below, not the calls made through it; a helper used from several threads
// must do its own locking.
std::mutex jsonHelperLock;
std::shared_ptr<Utility::Json::IJsonHelper> jsonHelper;

// The returned shared_ptr keeps the helper alive for the whole call, even if SetJsonHelper
// replaces it meanwhile.
std::shared_ptr<Utility::Json::IJsonHelper> RequireHelper() {
  std::shared_ptr<Utility::Json::IJsonHelper> helper = Utility::Json::GetJsonHelper();
  if (!helper) throw GameFrameworkException("JSON helper is invalid.");
  return helper;
}
}  // namespace

void Utility::Json::SetJsonHelper(std::shared_ptr<IJsonHelper> helper) {
  std::lock_guard<std::mutex> lock(jsonHelperLock);
  jsonHelper = std::move(helper);
}

std::shared_ptr<Utility::Json::IJsonHelper> Utility::Json::GetJsonHelper() {
  std::lock_guard<std::mutex> lock(jsonHelperLock);
  return jsonHelper;
}

// Must be called from inside a catch block, since it works on the exception being handled. It
// never returns, which is why its callers need no return statement after it.
void Utility::Json::ThrowConversionFailure(bool toJson) {
  std::exception_ptr inner = std::current_exception();
  try {
    throw;
  } catch (const GameFrameworkException&) {
    // Already the framework's type, so it passes through unchanged and is not wrapped a second
    // time.
    throw;
  } catch (...) {
    const char* pattern = toJson ? "Can not convert to JSON with exception '{0}'."
                                 : "Can not convert to object with exception '{0}'.";
    // The message carries the original text, and inner keeps the original exception itself for
    // GetInnerException.
    throw GameFrameworkException(Utility::Text::Format(pattern, CurrentExceptionText()), inner);
  }
}

std::string Utility::Json::ToJsonText(const nlohmann::json& obj) {
  std::shared_ptr<IJsonHelper> helper = RequireHelper();
  try {
    return helper->ToJson(obj);
  } catch (...) {
    ThrowConversionFailure(true);
  }
}

nlohmann::json Utility::Json::ParseWithHelper(const std::string& json) {
  std::shared_ptr<IJsonHelper> helper = RequireHelper();
  try {
    return helper->ToObject(json);
  } catch (...) {
    ThrowConversionFailure(false);
  }
}

nlohmann::json Utility::Json::ToObject(const std::type_info* objectType, const std::string& json) {
  std::shared_ptr<IJsonHelper> helper = RequireHelper();
  // Checked after the helper, so when both are absent the helper's message is the one thrown.
  if (!objectType) throw GameFrameworkException("Object type is invalid.");
  try {
    // With TalvexHelper installed this call throws std::logic_error, which reaches the caller as a
    // GameFrameworkException with the "Can not convert to object" text.
    return helper->ToObject(*objectType, json);
  } catch (...) {
    ThrowConversionFailure(false);
  }
}

nlohmann::json Utility::Json::ToObject(const std::type_info* objectType, const std::vector<uint8_t>& jsonData) {
  return ToObject(objectType, std::string(jsonData.begin(), jsonData.end()));
}

// ---- Encryption ----

void Utility::Encryption::GetSelfXorBytes(std::vector<uint8_t>* bytes, const std::vector<uint8_t>* code,
                                          int32_t length) {
  // Null bytes return silently, before the code is looked at, so a bad code is not logged in that
  // case.
  if (!bytes) return;
  if (!code) {
    engine::Log::Error("Code is invalid.");
    return;
  }
  if (code->empty()) {
    engine::Log::Error("Code length is invalid.");
    return;
  }
  size_t n = bytes->size();
  // A length of 0 is valid and changes nothing, while -1 or a length above the size keeps n at the
  // full size. The quick length of 220 therefore covers all of a 100-byte array.
  if (length >= 0 && static_cast<size_t>(length) <= bytes->size()) n = static_cast<size_t>(length);
  const size_t codeLength = code->size();
  // The code repeats over the data: with 3 code bytes, byte 4 uses code[1]. Running it again with
  // the same code and length restores the data.
  for (size_t i = 0; i < n; ++i) (*bytes)[i] ^= (*code)[i % codeLength];
}

void Utility::Encryption::GetSelfXorBytes(std::vector<uint8_t>* bytes, const std::vector<uint8_t>* code) {
  GetSelfXorBytes(bytes, code, -1);
}

// Bytes from index 220 on stay as they were, so the data must be restored with this same quick
// form or the same length.
void Utility::Encryption::GetQuickSelfXorBytes(std::vector<uint8_t>* bytes, const std::vector<uint8_t>* code) {
  GetSelfXorBytes(bytes, code, QuickEncryptLength);
}

std::optional<std::vector<uint8_t>> Utility::Encryption::GetXorBytes(const std::vector<uint8_t>* bytes,
                                                                    const std::vector<uint8_t>* code,
                                                                    int32_t length) {
  if (!bytes) return std::nullopt;
  std::vector<uint8_t> copy = *bytes;
  // When the code is null or empty this only logs, and the caller receives an unchanged copy, not
  // null.
  GetSelfXorBytes(&copy, code, length);
  return copy;
}

std::optional<std::vector<uint8_t>> Utility::Encryption::GetXorBytes(const std::vector<uint8_t>* bytes,
                                                                    const std::vector<uint8_t>* code) {
  return GetXorBytes(bytes, code, -1);
}

std::optional<std::vector<uint8_t>> Utility::Encryption::GetQuickXorBytes(const std::vector<uint8_t>* bytes,
                                                                         const std::vector<uint8_t>* code) {
  return GetXorBytes(bytes, code, QuickEncryptLength);
}

// ---- Timer ----

int32_t Utility::Timer::MillisecondToMinute(int64_t millisecond) {
  // Divides in 64 bits before narrowing, so the input may exceed the int32_t range: 3000000000 ms
  // gives 50000.
  return static_cast<int32_t>(millisecond / 60000);
}

// The product is a 32-bit int, so minute must stay within 35791394 either side of zero.
int32_t Utility::Timer::MinuteToSecond(int32_t minute) { return minute * 60; }

}  // namespace platform
