#pragma once
// Names and values the service layer shares.
namespace platform {

struct Constant {
  struct Setting {
    // The player's chosen language, an int setting.
    static constexpr const char* Language = "App_Language5";
  };
};

}  // namespace platform
