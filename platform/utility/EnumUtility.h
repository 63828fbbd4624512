#pragma once
// Conversions between enumeration values, their numbers and their names. An enumeration
// takes part by specialising EnumNames with the list of its named values:
//
//   template <> struct EnumNames<Language> {
//     static constexpr std::array<EnumName<Language>, 3> values{{
//         {Language::Unspecified, "Unspecified"}, ...}};
//   };
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Log.h"
#include "platform/utility/Utility.h"

namespace platform {

template <class T>
struct EnumName {
  T value;
  const char* name;
};

template <class T>
struct EnumNames;

class EnumUtility {
 public:
  template <class T>
  static int32_t EnumConvertToInt(T enumValue) {
    static_assert(std::is_enum_v<T>);
    return static_cast<int32_t>(enumValue);
  }

  // The value's name; the empty text for a number that has no name.
  template <class T>
  static std::string EnumConvertToString(T enumValue) {
    for (const auto& entry : EnumNames<T>::values) {
      if (entry.value == enumValue) return entry.name;
    }
    return {};
  }

  // The value with that number when T names it, else the value 0 of T.
  template <class T>
  static T IntConvertToEnum(int32_t enumInt) {
    for (const auto& entry : EnumNames<T>::values) {
      if (static_cast<int32_t>(entry.value) == enumInt) return entry.value;
    }
    return static_cast<T>(0);
  }

  // The value of that name (exact case, surrounding blanks ignored); on failure the error
  // "转换枚举{0}失败:{1}" is logged and the value 0 of T is the result.
  template <class T>
  static T StringConvertToEnum(const std::string& enumString) {
    std::string_view name = enumString;
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    for (const auto& entry : EnumNames<T>::values) {
      if (name == entry.name) return entry.value;
    }
    engine::Log::Write(engine::LogLevel::Error,
                       Utility::Text::Format("转换枚举{0}失败:{1}", enumString,
                                             "Requested value '" + enumString + "' was not found."));
    return static_cast<T>(0);
  }
};

}  // namespace platform
