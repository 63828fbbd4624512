#pragma once
// Rich-text helpers for log lines (colour and size markup) with a table of named colours.
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Math.h"

namespace core {

class LogUtils {
 public:
  // Named colours; each component is the 0..255 value divided by 255 in single precision.
  static engine::Color Black();
  static engine::Color Blue();
  static engine::Color Clear();
  static engine::Color Cyan();
  static engine::Color Gray();
  static engine::Color Green();
  static engine::Color Grey();
  static engine::Color Magenta();
  static engine::Color Red();
  static engine::Color White();
  static engine::Color Yellow();
  static engine::Color Lime();
  static engine::Color Navy();
  static engine::Color Teal();
  static engine::Color DarkSlateBlue();
  static engine::Color MediumAquaMarine();
  static engine::Color LightSkyBlue();
  static engine::Color PaleGreen();
  static engine::Color Orchid();
  static engine::Color Khaki();
  static engine::Color AliceBlue();
  static engine::Color Gold();
  static engine::Color Tomato();
  static engine::Color OrangeRed();

  // RRGGBBAA, upper case: each component times 255, truncated, low 8 bits.
  static std::string ToHexString(const engine::Color& color);
  // RRGGBB (alpha 255) or RRGGBBAA; anything else logs "Invalid hexString : " and the text
  // and gives nothing.
  static std::optional<engine::Color> FromHexString(const std::string& hexString);
  static engine::Color FromInt(int32_t r, int32_t g, int32_t b) { return FromInt(r, g, b, 255); }
  static engine::Color FromInt(int32_t r, int32_t g, int32_t b, int32_t a);

  // "<color=#RRGGBBAA>text</color>" and "<size=N>text</size>".
  template <class T>
  static std::string SetColor(const T& t, const engine::Color& color) {
    return "<color=#" + ToHexString(color) + ">" + ToText(t) + "</color>";
  }
  template <class T>
  static std::string SetSize(const T& t, int32_t size) {
    return "<size=" + std::to_string(size) + ">" + ToText(t) + "</size>";
  }

  // These write the text form of t to the engine log, unstyled, and return t.
  template <class T>
  static const T& LogDefault(const T& t) { return Write(t); }
  template <class T>
  static const T& LogStyle(const T& t, const engine::Color& color) { return Write(t); }
  template <class T>
  static const T& LogStyle(const T& t, int32_t size) { return Write(t); }
  template <class T>
  static const T& LogStyle(const T& t, const engine::Color& color, int32_t size) { return Write(t); }
  template <class T>
  static const T& LogRainbow(const T& t) { return Write(t); }
  template <class T>
  static const T& LogRainbow(const T& t, int32_t size) { return Write(t); }

  // Every named colour, in the order above; computed once.
  static const std::vector<engine::Color>& GetColors();
  // Those of GetColors whose brightness (the largest of r, g, b) is above 0.5.
  static const std::vector<engine::Color>& GetLightColors();

  // Four bytes from the system's cryptographic random source, as an int.
  static int32_t GetUniqueCode();

 private:
  template <class T>
  static std::string ToText(const T& t) {
    std::ostringstream text;
    text << t;
    return text.str();
  }
  template <class T>
  static const T& Write(const T& t) {
    engine::Log::Write(engine::LogLevel::Info, ToText(t));
    return t;
  }
};

}  // namespace core
