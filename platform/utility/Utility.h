#pragma once
// Small tools of the service layer: byte and unit conversion, text formatting with a
// reused buffer, path handling, the replaceable JSON facade, a repeating-key XOR and the
// play-time unit conversions. Invalid arguments are reported on the error log with a
// fixed English text.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/utility/GameFrameworkException.h"

namespace platform {

// A composite format text that cannot be filled: a malformed placeholder, an index past
// the arguments or a format specifier the argument does not know.
class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument of a composite format: text, a boolean, a number or nothing (null, shown
// as the empty text).
class FormatArg {
 public:
  FormatArg() = default;
  FormatArg(std::nullptr_t) {}                                   // NOLINT
  FormatArg(const char* value);                                  // NOLINT
  FormatArg(std::string value) : kind(Kind::Text), text(std::move(value)) {}  // NOLINT
  FormatArg(std::string_view value) : kind(Kind::Text), text(value) {}       // NOLINT
  FormatArg(bool value) : kind(Kind::Bool), integer(value ? 1 : 0) {}       // NOLINT
  FormatArg(char value) : kind(Kind::Text), text(1, value) {}                // NOLINT
  template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                          !std::is_same_v<T, char>, int> = 0>
  FormatArg(T value) {  // NOLINT
    if constexpr (std::is_signed_v<T>) {
      kind = Kind::Signed;
      integer = static_cast<int64_t>(value);
    } else {
      kind = Kind::Unsigned;
      unsignedInteger = static_cast<uint64_t>(value);
    }
  }
  FormatArg(float value) : kind(Kind::Single), real(value) {}   // NOLINT
  FormatArg(double value) : kind(Kind::Double), real(value) {}  // NOLINT

  // The argument's text under a format specifier ("" for the default form; "D3", "X2",
  // "F2", "N0", "G" for numbers). Throws FormatException for a specifier it does not know.
  std::string ToString(std::string_view spec = {}) const;

 private:
  enum class Kind : int32_t { Null = 0, Text, Bool, Signed, Unsigned, Single, Double };
  Kind kind = Kind::Null;
  std::string text;
  int64_t integer = 0;
  uint64_t unsignedInteger = 0;
  double real = 0.0;
};

class Utility {
 public:
  // ---- byte and unit conversion ----
  class Converter {
   public:
    static constexpr float InchesToCentimeters = 2.54f;
    static constexpr float CentimetersToInches = 0.3937008f;

    // Dots per inch of the screen; 0 until set.
    static float GetScreenDpi();
    static void SetScreenDpi(float value);

    static bool IsLittleEndian();

    // The value's in-memory image in the platform's byte order. Writing into a buffer: a
    // null buffer logs "Buffer is invalid."; a start index that leaves too few bytes logs
    // "Start index is invalid."; nothing is written then.
    static std::vector<uint8_t> GetBytes(bool value);
    static void GetBytes(bool value, std::vector<uint8_t>* buffer, int32_t startIndex = 0);
    static std::vector<uint8_t> GetBytes(char16_t value);
    static void GetBytes(char16_t value, std::vector<uint8_t>* buffer, int32_t startIndex = 0);
    static std::vector<uint8_t> GetBytes(int16_t value);
    static void GetBytes(int16_t value, std::vector<uint8_t>* buffer, int32_t startIndex = 0);
    static std::vector<uint8_t> GetBytes(uint16_t value);
    static void GetBytes(uint16_t value, std::vector<uint8_t>* buffer, int32_t startIndex = 0);
    static std::vector<uint8_t> GetBytes(int32_t value);
    static void GetBytes(int32_t value, std::vector<uint8_t>* buffer, int32_t startIndex = 0);
    static std::vector<uint8_t> GetBytes(uint32_t value);
    static void GetBytes(uint32_t value, std::vector<uint8_t>* buffer, int32_t startIndex = 0);
    static std::vector<uint8_t> GetBytes(int64_t value);
    static void GetBytes(int64_t value, std::vector<uint8_t>* buffer, int32_t startIndex = 0);
    static std::vector<uint8_t> GetBytes(uint64_t value);
    static void GetBytes(uint64_t value, std::vector<uint8_t>* buffer, int32_t startIndex = 0);
    static std::vector<uint8_t> GetBytes(float value);
    static void GetBytes(float value, std::vector<uint8_t>* buffer, int32_t startIndex = 0);
    static std::vector<uint8_t> GetBytes(double value);
    static void GetBytes(double value, std::vector<uint8_t>* buffer, int32_t startIndex = 0);

    // Readers of the same images. A start index that leaves too few bytes throws
    // std::out_of_range.
    static bool GetBoolean(std::span<const uint8_t> value, int32_t startIndex = 0);
    static char16_t GetChar(std::span<const uint8_t> value, int32_t startIndex = 0);
    static int16_t GetInt16(std::span<const uint8_t> value, int32_t startIndex = 0);
    static uint16_t GetUInt16(std::span<const uint8_t> value, int32_t startIndex = 0);
    static int32_t GetInt32(std::span<const uint8_t> value, int32_t startIndex = 0);
    static uint32_t GetUInt32(std::span<const uint8_t> value, int32_t startIndex = 0);
    static int64_t GetInt64(std::span<const uint8_t> value, int32_t startIndex = 0);
    static uint64_t GetUInt64(std::span<const uint8_t> value, int32_t startIndex = 0);
    static float GetSingle(std::span<const uint8_t> value, int32_t startIndex = 0);
    static double GetDouble(std::span<const uint8_t> value, int32_t startIndex = 0);

    // UTF-8 text and bytes. A null array logs "Value is invalid." and gives the empty
    // text; a range outside the array throws std::out_of_range.
    static std::vector<uint8_t> GetBytes(const std::string& value);
    static std::string GetString(const std::vector<uint8_t>* value);
    static std::string GetString(const std::vector<uint8_t>* value, int32_t startIndex, int32_t length);

    // Screen units; without a screen DPI each logs "You must set screen DPI first." and
    // computes anyway.
    static float GetCentimetersFromPixels(float pixels);
    static float GetPixelsFromCentimeters(float centimeters);
    static float GetInchesFromPixels(float pixels);
    static float GetPixelsFromInches(float inches);
  };

  // ---- text formatting ----
  class Text {
   public:
    // Composite formatting ("{0}", "{1,-6}", "{0:D2}", "{{" for a brace) into the calling
    // thread's cached buffer; throws FormatException when the format cannot be filled.
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
      const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
      return FormatArray(format, std::span<const FormatArg>(list.data(), list.size()));
    }
    static std::string FormatArray(std::string_view format, std::span<const FormatArg> args);
    // Creates the calling thread's buffer (room for 1024 bytes) when it has none.
    static void CheckCachedStringBuilder();
  };

  // ---- paths ----
  class Path {
   public:
    // Every backslash becomes "/"; null stays null.
    static std::optional<std::string> GetRegularPath(const std::optional<std::string>& path);
    static std::string GetRegularPath(const std::string& path);
    // The regular path as a URL: unchanged when it has a scheme ("://"), else with
    // "file:///" in front.
    static std::string GetRemotePath(const std::string& path);
    // Removes the directory and its sub-directories, depth first, as far as they hold no
    // file. True when the directory itself was removed. Links are never followed; a link
    // counts as a file.
    static bool RemoveEmptyDirectory(const std::string& directoryName);
  };

  // ---- JSON facade ----
  class Json {
   public:
    // Turns JSON values into text and back; installed once by the base component.
    class IJsonHelper {
     public:
      virtual ~IJsonHelper() = default;
      virtual std::string ToJson(const nlohmann::json& obj) = 0;
      // The parsed document, which the caller maps onto its type by member names.
      virtual nlohmann::json ToObject(const std::string& json) = 0;
      virtual nlohmann::json ToObject(const std::type_info& objectType, const std::string& json) = 0;
    };

    static void SetJsonHelper(std::shared_ptr<IJsonHelper> jsonHelper);
    static std::shared_ptr<IJsonHelper> GetJsonHelper();

    // A type with to_json/from_json (NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT) is
    // written with its members by name. Throws GameFrameworkException: "JSON helper is
    // invalid." without a helper, "Can not convert to JSON with exception '...'." when
    // the conversion fails.
    template <class T>
    static std::string ToJson(const T& obj) {
      nlohmann::json value;
      try {
        value = obj;
      } catch (...) {
        ThrowConversionFailure(true);
      }
      return ToJsonText(value);
    }
    static std::string ToJsonText(const nlohmann::json& obj);
    template <class T>
    static std::vector<uint8_t> ToJsonData(const T& obj) {
      std::string text = ToJson(obj);
      return std::vector<uint8_t>(text.begin(), text.end());
    }

    template <class T>
    static T ToObject(const std::string& json) {
      nlohmann::json value = ParseWithHelper(json);
      try {
        return value.get<T>();
      } catch (...) {
        ThrowConversionFailure(false);
      }
    }
    template <class T>
    static T ToObject(const std::vector<uint8_t>& jsonData) {
      return ToObject<T>(std::string(jsonData.begin(), jsonData.end()));
    }
    // A null type throws GameFrameworkException "Object type is invalid.".
    static nlohmann::json ToObject(const std::type_info* objectType, const std::string& json);
    static nlohmann::json ToObject(const std::type_info* objectType, const std::vector<uint8_t>& jsonData);

   private:
    static nlohmann::json ParseWithHelper(const std::string& json);
    [[noreturn]] static void ThrowConversionFailure(bool toJson);
  };

  // ---- repeating-key XOR ----
  class Encryption {
   public:
    static constexpr int32_t QuickEncryptLength = 220;

    // In place: byte i becomes itself XOR code[i % code length], for the first `length`
    // bytes (all of them when length is outside 0..size). A null code logs "Code is
    // invalid.", an empty one "Code length is invalid."; nothing changes then.
    static void GetSelfXorBytes(std::vector<uint8_t>* bytes, const std::vector<uint8_t>* code, int32_t length);
    static void GetSelfXorBytes(std::vector<uint8_t>* bytes, const std::vector<uint8_t>* code);
    static void GetQuickSelfXorBytes(std::vector<uint8_t>* bytes, const std::vector<uint8_t>* code);
    // The same on a copy; null for null bytes.
    static std::optional<std::vector<uint8_t>> GetXorBytes(const std::vector<uint8_t>* bytes,
                                                           const std::vector<uint8_t>* code, int32_t length);
    static std::optional<std::vector<uint8_t>> GetXorBytes(const std::vector<uint8_t>* bytes,
                                                           const std::vector<uint8_t>* code);
    static std::optional<std::vector<uint8_t>> GetQuickXorBytes(const std::vector<uint8_t>* bytes,
                                                                const std::vector<uint8_t>* code);
  };

  // ---- play-time units ----
  class Timer {
   public:
    // Rounded toward zero: 59999 gives 0, -60000 gives -1.
    static int32_t MillisecondToMinute(int64_t millisecond);
    static int32_t MinuteToSecond(int32_t minute);
  };

  // ---- play-time service addresses (platform/antiaddiction/UtilityUrl.h) ----
  class Url;
};

}  // namespace platform
