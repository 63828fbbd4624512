/*
 * Turns the program's arguments into a CommandLineResult. The argc/argv overload drops the program
 * name and forwards to the vector overload, which walks the list once, splits off an inline value
 * and hands the text to strict parsers that reject trailing characters. The first error ends the
 * walk. Options are filled in as they are met, so after a failure they can be partly set and mean
 * nothing until ok has been checked. Rules that span two options are checked after the walk.
 */
#include "engine/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace engine {
namespace {

// Largest window or target side accepted: the largest texture the renderer makes.
constexpr int32_t kMaxSide = 8192;

// The characters are checked first because strtoll would also accept leading spaces and a plus
// sign. Twenty characters are enough for the longest value, -9223372036854775808. `out` is
// untouched on failure.
bool ParseInt64(const std::string& text, int64_t lo, int64_t hi, int64_t& out) {
  if (text.empty() || text.size() > 20) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (!(c >= '0' && c <= '9') && !(i == 0 && c == '-')) return false;
  }
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  // A lone "-" passes the loop above, but strtoll converts nothing and leaves `end` on the '-', so
  // it is refused here. Overflow shows up as ERANGE in errno, which is why errno is cleared before
  // the call.
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Digits only: strtoull would accept "-1" and wrap it to 2^64-1.
bool ParseUInt64(const std::string& text, uint64_t& out) {
  if (text.empty() || text.size() > 20) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

// There is no character filter here, so forms such as "1e-2" work. The isfinite test is what stops
// "nan", since both range comparisons are false for it.
bool ParseSeconds(const std::string& text, float& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(v) || v <= 0.0 || v > 1.0) return false;
  out = static_cast<float>(v);
  return true;
}

// "1280x720" splits at index 4 into "1280" and "720". In "12x34x5" the second part is "34x5",
// which the digit check refuses. Both sides must pass before either output is written, so a
// failure leaves the caller's size alone.
bool ParseSize(const std::string& text, int32_t& w, int32_t& h) {
  size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  int64_t a = 0, b = 0;
  if (!ParseInt64(text.substr(0, x), 1, kMaxSide, a) || !ParseInt64(text.substr(x + 1), 1, kMaxSide, b)) {
    return false;
  }
  w = static_cast<int32_t>(a);
  h = static_cast<int32_t>(b);
  return true;
}

}  // namespace

CommandLineResult CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLineResult result;
  CommandLineOptions& o = result.options;
  // Returns a copy of the result, so a branch can report and leave in one statement.
  auto fail = [&](const std::string& message) {
    result.ok = false;
    result.error = message;
    return result;
  };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool hasInlineValue = false;
    if (arg.rfind("--", 0) == 0) {
      // "--frames=30" becomes the name "--frames" and the value "30". Cutting at the first '='
      // lets the value itself contain more of them.
      if (size_t eq = arg.find('='); eq != std::string::npos) {
        value = arg.substr(eq + 1);
        arg.resize(eq);
        hasInlineValue = true;
      }
    }
    auto takeValue = [&](std::string& into) -> bool {
      if (hasInlineValue) {
        into = value;
        return true;
      }
      if (i + 1 >= args.size()) return false;
      // Advancing `i` keeps the loop from reading the value as an option. The next argument is
      // taken whatever it looks like, so "--frames -5" gets the number error and not "unknown
      // option".
      into = args[++i];
      return true;
    };
    auto noValue = [&]() { return !hasInlineValue; };

    if (arg == "--help" || arg == "-h") {
      if (!noValue()) return fail("--help takes no value");
      o.help = true;
    } else if (arg == "--headless") {
      if (!noValue()) return fail("--headless takes no value");
      o.headless = true;
    } else if (arg == "--frames") {
      std::string v;
      int64_t n = 0;
      if (!takeValue(v)) return fail("--frames needs a number of frames");
      // The lower bound is 1 because 0 in the options means no limit. The upper bound keeps the
      // cast below lossless.
      if (!ParseInt64(v, 1, INT32_MAX, n)) return fail("--frames: '" + v + "' is not a positive whole number");
      o.frames = static_cast<int32_t>(n);
    } else if (arg == "--fixed-dt") {
      std::string v;
      if (!takeValue(v)) return fail("--fixed-dt needs seconds per frame");
      if (!ParseSeconds(v, o.fixedDeltaTime)) {
        return fail("--fixed-dt: '" + v + "' is not a number of seconds above 0 and at most 1");
      }
    } else if (arg == "--seed") {
      std::string v;
      uint64_t n = 0;
      if (!takeValue(v)) return fail("--seed needs a number");
      if (!ParseUInt64(v, n)) return fail("--seed: '" + v + "' is not a whole number from 0 to 2^64-1");
      // Assigning engages the optional, so "--seed 0" stays distinct from no seed.
      o.seed = n;
    } else if (arg == "--data-dir" || arg == "--content-dir" || arg == "--script") {
      std::string v;
      // The empty test catches "--script=", where a value is present but blank.
      if (!takeValue(v) || v.empty()) return fail(arg + " needs a path");
      if (arg == "--data-dir") o.dataDir = v;
      if (arg == "--content-dir") o.contentDir = v;
      if (arg == "--script") o.scriptPath = v;
    } else if (arg == "--screenshot") {
      std::string v;
      if (!takeValue(v)) return fail("--screenshot needs FILE@FRAME");
      size_t at = v.rfind('@');
      int64_t frame = 0;
      if (at == std::string::npos || at == 0) return fail("--screenshot: '" + v + "' is not FILE@FRAME");
      if (!ParseInt64(v.substr(at + 1), 0, INT32_MAX, frame)) {
        return fail("--screenshot: frame '" + v.substr(at + 1) + "' is not a whole number from 0");
      }
      o.screenshots.push_back({v.substr(0, at), static_cast<int32_t>(frame)});
    } else if (arg == "--size") {
      std::string v;
      if (!takeValue(v)) return fail("--size needs WIDTHxHEIGHT");
      if (!ParseSize(v, o.width, o.height)) {
        return fail("--size: '" + v + "' is not WIDTHxHEIGHT with sides from 1 to " + std::to_string(kMaxSide));
      }
    } else if (!arg.empty() && arg[0] == '-') {
      return fail("unknown option '" + arg + "'");
    } else {
      return fail("unexpected argument '" + arg + "'");
    }
  }

  // Checked after the loop because --frames may follow --screenshot. Frames count from 0, so with
  // --frames 30 frame 29 is accepted and frame 30 refused.
  if (o.frames > 0) {
    for (const ScreenshotRequest& s : o.screenshots) {
      if (s.frame >= o.frames) {
        return fail("--screenshot " + s.path + "@" + std::to_string(s.frame) + ": the run stops after " +
                    std::to_string(o.frames) + " frames (the last is " + std::to_string(o.frames - 1) + ")");
      }
    }
  }
  result.ok = true;
  return result;
}

CommandLineResult CommandLine::Parse(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // A null entry becomes an empty string, which the parser then reports as an unexpected argument.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return Parse(args);
}

// The default size in this text repeats the initialisers in CommandLineOptions; change them
// together.
std::string CommandLine::Usage(const std::string& program) {
  return "Usage: " + program +
         " [options]\n"
         "\n"
         "Options:\n"
         "  --headless             draw into an off-screen target, no window\n"
         "  --size WxH             window or target size in pixels (default 1280x720)\n"
         "  --frames N             stop after N frames\n"
         "  --fixed-dt S           every frame advances the clock by S seconds\n"
         "  --seed N               seed of the random source\n"
         "  --data-dir DIR         folder for preferences, logs and saves\n"
         "  --content-dir DIR      read-only content folder\n"
         "  --script FILE          feed scripted input (one event a line)\n"
         "  --screenshot FILE@N    write a PNG after frame N rendered (repeatable)\n"
         "  --help                 show this text\n"
         "\n"
         "Script lines: FRAME down|move|up FINGER X Y, FRAME key NAME, FRAME keydown NAME,\n"
         "FRAME keyup NAME, FRAME text TEXT, FRAME focus lost|gained, FRAME quit.\n"
         "X and Y are pixels from the top left; '#' starts a comment.\n";
}

}  // namespace engine
