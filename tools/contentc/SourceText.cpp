/*
 * Cuts source text into lines of tokens and converts single values into numbers, points, colours
 * and font paths. TokeniseSource builds the SourceLine objects; a format's parser then asks each
 * for its directive, positional words and attributes, and hands the strings to the Parse
 * functions. Bad input is reported by throwing SourceError with the caller's line number. Nothing
 * is kept between calls, and only the font lookup touches the file system.
 */
#include "tools/contentc/SourceText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace contentc {

std::string Diagnostic::Format() const {
  if (line > 0) return file + ":" + std::to_string(line) + ": " + message;
  return file + ": " + message;
}

// Attributes may stand between positional words: "tone sine at=1 440 2" gives sine, 440 and 2.
std::vector<std::string> SourceLine::Positional() const {
  std::vector<std::string> out;
  for (size_t i = 1; i < tokens.size(); ++i) {
    if (tokens[i].key.empty()) out.push_back(tokens[i].value);
  }
  return out;
}

// An absent key gives nullopt, while "at=" gives an empty string. The first match wins, so callers
// rely on CheckKeys to refuse duplicates.
std::optional<std::string> SourceLine::Attribute(const std::string& key) const {
  for (const Token& t : tokens) {
    if (t.key == key) return t.value;
  }
  return std::nullopt;
}

void SourceLine::CheckKeys(const std::vector<std::string>& known) const {
  for (const Token& t : tokens) {
    if (t.key.empty()) continue;
    if (std::find(known.begin(), known.end(), t.key) == known.end()) {
      throw SourceError(number, "unknown attribute '" + t.key + "' for '" + Directive() + "'");
    }
  }
  // Tokens without a key are exempt, so positional words may repeat.
  for (size_t i = 0; i < tokens.size(); ++i) {
    for (size_t j = i + 1; j < tokens.size(); ++j) {
      if (!tokens[i].key.empty() && tokens[i].key == tokens[j].key) {
        throw SourceError(number, "attribute '" + tokens[i].key + "' given twice");
      }
    }
  }
}

std::vector<SourceLine> TokeniseSource(const std::string& text) {
  std::vector<SourceLine> lines;
  int32_t number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(pos, end - pos);
    pos = end + 1;
    // Blank and comment lines are counted too, so that reported numbers match the file.
    ++number;
    // Without this, a file with CRLF line ends would carry the '\r' into the last token of a line.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();

    SourceLine line;
    line.number = number;
    size_t i = 0;
    while (i < raw.size()) {
      while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
      // A '#' counts as a comment only where a token starts, so fill=#fff keeps its colour. A
      // colour standing alone as a token has to be quoted.
      if (i >= raw.size() || raw[i] == '#') break;
      Token token;
      std::string current;
      bool keyDone = false;
      // Quoted and bare pieces join into one token until a space or tab outside quotes: label="a
      // b" has the key label and the value a b.
      while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t') {
        char c = raw[i];
        if (c == '"') {
          token.quoted = true;
          ++i;
          bool closed = false;
          while (i < raw.size()) {
            char q = raw[i++];
            if (q == '"') {
              closed = true;
              break;
            }
            // The character after a backslash is taken literally, except that n becomes a line
            // break. This is how a quote can appear inside quoted text.
            if (q == '\\' && i < raw.size()) {
              char e = raw[i++];
              current += e == 'n' ? '\n' : e;
            } else {
              current += q;
            }
          }
          if (!closed) throw SourceError(number, "unterminated quoted text");
          continue;
        }
        // Only the first '=' splits, so a=b=c has the key a and the value b=c. Once a quote has
        // been seen, '=' is ordinary text.
        if (c == '=' && !keyDone && !token.quoted) {
          keyDone = true;
          token.key = current;
          current.clear();
          if (token.key.empty()) throw SourceError(number, "'=' without an attribute name");
          ++i;
          continue;
        }
        current += c;
        ++i;
      }
      token.value = current;
      line.tokens.push_back(std::move(token));
    }
    if (!line.tokens.empty()) {
      // Directive reads the value of the first token without checking, so each returned line must
      // have a first token and that token must have no key.
      if (!line.tokens.front().key.empty()) {
        throw SourceError(number, "a line must start with a directive, not '" + line.tokens.front().key + "='");
      }
      lines.push_back(std::move(line));
    }
    if (end == text.size()) break;
  }
  return lines;
}

// from_chars ignores the locale but takes no leading '+', hence the skip. It stops at the first
// character it can't use, so comparing the end pointer refuses "12px"; the finite check refuses
// "inf" and "nan", which it does accept.
float ParseFloat(const std::string& text, int32_t line, const std::string& what) {
  float value = 0.0f;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (begin != end && *begin == '+') ++begin;
  auto result = std::from_chars(begin, end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
    throw SourceError(line, "bad number '" + text + "' for " + what);
  }
  return value;
}

// Unlike ParseFloat, this refuses a leading '+'. "7.5" fails because parsing stops at the dot, and
// a value beyond 32 bits fails through the error code.
int32_t ParseInt(const std::string& text, int32_t line, const std::string& what) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end) {
    throw SourceError(line, "bad whole number '" + text + "' for " + what);
  }
  return value;
}

// Returns at least one piece, even for empty text. ParsePoint builds on the empty pieces: "1,2,"
// has three and is refused by count, while "1," has two and fails on the empty number.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t at = text.find(sep, start);
    if (at == std::string::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::pair<float, float> ParsePoint(const std::string& text, int32_t line, const std::string& what) {
  std::vector<std::string> parts = Split(text, ',');
  if (parts.size() != 2) throw SourceError(line, "expected x,y for " + what + ", got '" + text + "'");
  return {ParseFloat(parts[0], line, what), ParseFloat(parts[1], line, what)};
}

namespace {
struct NamedColor {
  const char* name;
  engine::Color32 color;
};
// The array size must equal the number of entries. A spare slot would hold a null name, which
// ParseColor would then compare with the text.
constexpr std::array<NamedColor, 16> kNamedColors = {{
    {"none", {0, 0, 0, 0}},        {"transparent", {0, 0, 0, 0}}, {"white", {255, 255, 255}},
    {"black", {0, 0, 0}},          {"red", {229, 57, 53}},        {"green", {67, 160, 71}},
    {"blue", {30, 136, 229}},      {"yellow", {253, 216, 53}},    {"orange", {251, 140, 0}},
    {"purple", {142, 36, 170}},    {"pink", {236, 64, 122}},      {"brown", {121, 85, 72}},
    {"gray", {158, 158, 158}},     {"grey", {158, 158, 158}},     {"cyan", {0, 172, 193}},
    {"magenta", {216, 27, 96}},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

engine::Color32 ParseColor(const std::string& text, int32_t line) {
  if (!text.empty() && text[0] == '#') {
    std::string hex = text.substr(1);
    // All digits are checked before decoding, so the -1 from HexDigit never enters the arithmetic
    // below.
    for (char c : hex) {
      if (HexDigit(c) < 0) throw SourceError(line, "bad colour '" + text + "'");
    }
    auto at = [&](size_t i) { return HexDigit(hex[i]); };
    if (hex.size() == 3 || hex.size() == 4) {
      // Multiplying by 17 doubles the digit: 8 becomes 136, or 0x88, and f becomes 255.
      auto expand = [&](size_t i) { return static_cast<uint8_t>(at(i) * 17); };
      return engine::Color32(expand(0), expand(1), expand(2), hex.size() == 4 ? expand(3) : 255);
    }
    if (hex.size() == 6 || hex.size() == 8) {
      // Two digits make one byte: "1e" gives 1 * 16 + 14 = 30.
      auto pair = [&](size_t i) { return static_cast<uint8_t>(at(i) * 16 + at(i + 1)); };
      return engine::Color32(pair(0), pair(2), pair(4), hex.size() == 8 ? pair(6) : 255);
    }
    throw SourceError(line, "bad colour '" + text + "' (use #rgb, #rgba, #rrggbb or #rrggbbaa)");
  }
  // Names must match in case, whereas hex digits may be upper or lower case.
  for (const NamedColor& named : kNamedColors) {
    if (text == named.name) return named.color;
  }
  throw SourceError(line, "unknown colour '" + text + "'");
}

std::string FormatFloat(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the string is built from the end pointer.
  return std::string(buffer, result.ptr);
}

std::string ResolveSystemFont(const std::string& name, int32_t line) {
  namespace fs = std::filesystem;
  if (name.empty()) throw SourceError(line, "empty font name");
  std::error_code ec;
  fs::path root = fs::weakly_canonical(fs::path(kSystemFontRoot), ec);
  fs::path wanted = fs::path(name).is_absolute() ? fs::path(name) : fs::path(kSystemFontRoot) / name;
  // Resolves links and ".." before the comparison, so "../x.ttf" becomes /usr/share/x.ttf and is
  // refused. Parts of the path that don't exist are tolerated here.
  fs::path resolved = fs::weakly_canonical(wanted, ec);
  if (ec) throw SourceError(line, "cannot resolve font '" + name + "'");
  // Compares whole path components, so a sibling such as /usr/share/fonts2 doesn't pass as the
  // root. At least one component must follow the root, which rules out the root itself.
  auto [rootEnd, at] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
  if (rootEnd != root.end() || at == resolved.end()) {
    throw SourceError(line, "font '" + name + "' is not inside " + kSystemFontRoot);
  }
  std::string ext = resolved.extension().string();
  // The unsigned char parameter matters because tolower is undefined for negative values.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext != ".ttf" && ext != ".ttc" && ext != ".otf") {
    throw SourceError(line, "font '" + name + "' is not a .ttf, .ttc or .otf file");
  }
  // A missing file gets this far, and the error code overload makes the test false instead of
  // throwing.
  if (!fs::is_regular_file(resolved, ec)) throw SourceError(line, "font file not found: " + wanted.string());
  return resolved.string();
}

}  // namespace contentc
