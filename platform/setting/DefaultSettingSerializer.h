#pragma once
// The versioned binary form of the settings, header "GFS".
#include <array>
#include <cstdint>

#include "platform/setting/DefaultSetting.h"
#include "platform/setting/GameFrameworkSerializer.h"

namespace platform {

class DefaultSettingSerializer : public GameFrameworkSerializer<DefaultSetting> {
 public:
  static constexpr std::array<uint8_t, 3> Header{0x47, 0x46, 0x53};

 protected:
  std::array<uint8_t, 3> GetHeader() const override { return Header; }
};

}  // namespace platform
