/*
 * Supplies named colours, converts colours to and from hexadecimal text, and draws random codes.
 * Colours hold components as fractions, with 1 standing for 255; ToHexString and FromHexString
 * translate between the two scales. GetColors gathers the named colours into a list built once,
 * and GetLightColors filters that list.
 */
#include "core/LogUtils.h"

#include <sys/random.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace core {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Takes components on the 0 to 255 scale; alpha defaults to opaque.
constexpr engine::Color Rgb(float r, float g, float b, float a = 255.0f) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// Times 255, truncated toward zero, low 8 bits; values no int can hold count as 0.
uint32_t Channel(float component) {
  // 0.5 gives 127.5, then 127, or 7F. Values outside 0 to 1 wrap instead of clamping: 1.5 gives
  // 382, whose low 8 bits are 7E.
  float scaled = component * 255.0f;
  // Tested before the cast, because converting a float that does not fit an int is undefined
  // behaviour.
  if (!std::isfinite(scaled) || scaled >= 2147483648.0f || scaled < -2147483648.0f) return 0;
  return static_cast<uint32_t>(static_cast<int32_t>(scaled)) & 0xFFu;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

engine::Color LogUtils::Black() { return Rgb(0, 0, 0); }
engine::Color LogUtils::Blue() { return Rgb(0, 0, 255); }
engine::Color LogUtils::Clear() { return Rgb(0, 0, 0, 0); }
engine::Color LogUtils::Cyan() { return Rgb(0, 255, 255); }
engine::Color LogUtils::Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
engine::Color LogUtils::Green() { return Rgb(0, 255, 0); }
engine::Color LogUtils::Grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
engine::Color LogUtils::Magenta() { return Rgb(255, 0, 255); }
engine::Color LogUtils::Red() { return Rgb(255, 0, 0); }
engine::Color LogUtils::White() { return Rgb(255, 255, 255); }
// The green is stored as 0.9215686, one step below 235/255 in single precision: times 255
// it gives 234.99998, so Yellow's hexadecimal form reads FFEA04FF.
engine::Color LogUtils::Yellow() { return {1.0f, 0.9215686f, 4.0f / 255.0f, 1.0f}; }
engine::Color LogUtils::Lime() { return Rgb(1, 255, 112); }
engine::Color LogUtils::Navy() { return Rgb(0, 31, 63); }
engine::Color LogUtils::Teal() { return Rgb(57, 204, 204); }
engine::Color LogUtils::DarkSlateBlue() { return Rgb(72, 61, 139); }
engine::Color LogUtils::MediumAquaMarine() { return Rgb(102, 205, 170); }
engine::Color LogUtils::LightSkyBlue() { return Rgb(135, 206, 250); }
engine::Color LogUtils::PaleGreen() { return Rgb(152, 251, 152); }
engine::Color LogUtils::Orchid() { return Rgb(218, 112, 214); }
engine::Color LogUtils::Khaki() { return Rgb(240, 230, 140); }
engine::Color LogUtils::AliceBlue() { return Rgb(240, 248, 255); }
engine::Color LogUtils::Gold() { return Rgb(255, 215, 0); }
engine::Color LogUtils::Tomato() { return Rgb(255, 99, 71); }
engine::Color LogUtils::OrangeRed() { return Rgb(255, 69, 0); }

// Writes eight upper-case digits in the order red, green, blue, alpha; Gray becomes 7F7F7FFF.
// Channel's 8-bit mask keeps both indexes into kHex within 0 to 15.
std::string LogUtils::ToHexString(const engine::Color& color) {
  std::string text;
  for (float component : {color.r, color.g, color.b, color.a}) {
    uint32_t v = Channel(component);
    text += kHex[v >> 4];
    text += kHex[v & 0xF];
  }
  return text;
}

std::optional<engine::Color> LogUtils::FromHexString(const std::string& hexString) {
  // Both accepted lengths are even, so reading digit i + 1 stays inside the string. A leading # is
  // not accepted.
  bool ok = hexString.size() == 6 || hexString.size() == 8;
  // Alpha starts at 1, so six digits give an opaque colour: "FF8000" becomes 1, 128/255, 0, 1.
  float components[4] = {0, 0, 0, 1};
  for (size_t i = 0; ok && i < hexString.size(); i += 2) {
    int high = HexDigit(hexString[i]);
    int low = HexDigit(hexString[i + 1]);
    if (high < 0 || low < 0) {
      ok = false;
      break;
    }
    components[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  if (!ok) {
    engine::Log::Error("Invalid hexString : %s", hexString.c_str());
    return std::nullopt;
  }
  return engine::Color(components[0], components[1], components[2], components[3]);
}

// Does not clamp: 510 gives 2.0 and a negative input a negative component.
engine::Color LogUtils::FromInt(int32_t r, int32_t g, int32_t b, int32_t a) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}

// The list is built on the first call and lives until exit, so the reference stays valid. Gray and
// Grey are both in it, so that colour appears twice.
const std::vector<engine::Color>& LogUtils::GetColors() {
  static const std::vector<engine::Color> colors = {
      Black(), Blue(),  Clear(),  Cyan(),          Gray(),          Green(),
      Grey(),  Magenta(), Red(),  White(),         Yellow(),        Lime(),
      Navy(),  Teal(),  DarkSlateBlue(), MediumAquaMarine(), LightSkyBlue(), PaleGreen(),
      Orchid(), Khaki(), AliceBlue(), Gold(),        Tomato(),        OrangeRed(),
  };
  return colors;
}

const std::vector<engine::Color>& LogUtils::GetLightColors() {
  static const std::vector<engine::Color> light = [] {
    std::vector<engine::Color> out;
    for (const engine::Color& c : GetColors()) {
      // Judges by the brightest channel and ignores alpha. Exactly 0.5 fails, which leaves out
      // Gray and Grey along with Black, Clear and Navy; DarkSlateBlue passes with 139/255, about
      // 0.545.
      if (std::max({c.r, c.g, c.b}) > 0.5f) out.push_back(c);
    }
    return out;
  }();
  return light;
}

// Returns 32 random bits as an int, so zero and negative codes can occur.
int32_t LogUtils::GetUniqueCode() {
  unsigned char bytes[4] = {};
  // An error or a short read falls back to the standard library's random device, which overwrites
  // all four bytes.
  if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    std::random_device device;
    uint32_t v = device();
    std::memcpy(bytes, &v, sizeof bytes);
  }
  int32_t code;
  std::memcpy(&code, bytes, sizeof code);
  return code;
}

}  // namespace core
