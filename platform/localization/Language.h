#pragma once
// The languages of the service layer; their names appear in resource paths and in the
// dictionaries.
#include <array>
#include <cstdint>

#include "platform/utility/EnumUtility.h"

namespace platform {

enum class Language : int32_t { Unspecified = 0, ChineseSimplified = 1, English = 2 };

template <>
struct EnumNames<Language> {
  static constexpr std::array<EnumName<Language>, 3> values{{
      {Language::Unspecified, "Unspecified"},
      {Language::ChineseSimplified, "ChineseSimplified"},
      {Language::English, "English"},
  }};
};

}  // namespace platform
