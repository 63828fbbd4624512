#pragma once
// The game's command line: window or headless target, scripted and repeatable runs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScreenshotRequest {
  std::string path;
  // Frame number (0 is the first frame); the picture is taken after that frame rendered.
  int32_t frame = 0;
};

struct CommandLineOptions {
  bool headless = false;
  // Stop after this many frames; 0 runs until quit.
  int32_t frames = 0;
  // Seconds per frame for a repeatable clock; 0 uses the real clock.
  float fixedDeltaTime = 0.0f;
  // Unset: a seed from the clock.
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::string contentDir;
  std::string scriptPath;
  std::vector<ScreenshotRequest> screenshots;
  int32_t width = 1280;
  int32_t height = 720;
  bool help = false;
};

struct CommandLineResult {
  bool ok = false;
  // One line naming the option at fault when !ok.
  std::string error;
  CommandLineOptions options;
};

class CommandLine {
 public:
  // `args` without the program name. Options take their value as the next argument or
  // after '=' ("--frames 30", "--frames=30").
  static CommandLineResult Parse(const std::vector<std::string>& args);
  static CommandLineResult Parse(int argc, const char* const* argv);
  static std::string Usage(const std::string& program);
};

}  // namespace engine
