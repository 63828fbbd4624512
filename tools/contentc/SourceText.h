#pragma once
// Shared pieces of the content source formats: error reports with file and line, and the
// line tokeniser used by the text formats (.sheet, .sound, .font).
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace contentc {

// One problem found in a source file; line 0 means the file as a whole.
struct Diagnostic {
  std::string file;
  int32_t line = 0;
  std::string message;

  // "file:line: message" (or "file: message").
  std::string Format() const;
};

using Diagnostics = std::vector<Diagnostic>;

// Thrown by the parsers on the first error in a line; turned into a Diagnostic by the caller.
class SourceError : public std::runtime_error {
 public:
  SourceError(int32_t line, const std::string& message) : std::runtime_error(message), line(line) {}
  int32_t line;
};

// One token of a line. `key` is set for key=value tokens (the text before the first '='
// outside quotes), `value` holds the rest (or the whole token when there is no key).
struct Token {
  std::string key;
  std::string value;
  bool quoted = false;  // some part of the value was in double quotes
};

// A non-empty line split into tokens: words separated by spaces or tabs; "..." quotes spaces
// (with \" \\ \n escapes); a '#' starting a token begins a comment to the end of the line.
struct SourceLine {
  int32_t number = 0;
  std::vector<Token> tokens;

  // The first token (the directive), positional tokens after it, and key=value tokens.
  const std::string& Directive() const { return tokens.front().value; }
  std::vector<std::string> Positional() const;
  std::optional<std::string> Attribute(const std::string& key) const;
  // Fails on any key that is not in `known`.
  void CheckKeys(const std::vector<std::string>& known) const;
};

// Splits the text into lines and tokens; empty and comment-only lines are dropped.
std::vector<SourceLine> TokeniseSource(const std::string& text);

// Value parsers; each throws SourceError(line, ...) naming `what` on bad input.
float ParseFloat(const std::string& text, int32_t line, const std::string& what);
int32_t ParseInt(const std::string& text, int32_t line, const std::string& what);
// "x,y" pairs.
std::pair<float, float> ParsePoint(const std::string& text, int32_t line, const std::string& what);
// #rgb, #rgba, #rrggbb, #rrggbbaa or a colour name (see tools/README.md).
engine::Color32 ParseColor(const std::string& text, int32_t line);
// Splits on `sep`, keeping empty pieces.
std::vector<std::string> Split(const std::string& text, char sep);
// Shortest text that reads back as the same float ("0.5", "100").
std::string FormatFloat(float value);

// System fonts a source may name; relative names are resolved against it.
constexpr const char* kSystemFontRoot = "/usr/share/fonts";
// The absolute path of a font named by a source: a .ttf, .ttc or .otf file inside
// kSystemFontRoot (after following links). Throws SourceError otherwise.
std::string ResolveSystemFont(const std::string& name, int32_t line);

}  // namespace contentc
