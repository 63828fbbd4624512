#pragma once
// Runs a built executable as a child process with no display or audio device, its standard
// output and error captured in files of a folder.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct RunResult {
  // The exit status; -1 when the child did not exit normally.
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ReadWholeFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What a child run may add: variables set in its environment (after the dummy drivers), and
// a step called about every 50 ms with the child's process id while it runs.
struct ChildOptions {
  std::vector<std::string> unset;
  std::vector<std::pair<std::string, std::string>> set;
  std::function<void(pid_t)> whileRunning;
};

// Runs exe with args; stdout and stderr go to files in outDir. The child gets dummy video
// and audio drivers, then the changes of `options` to its environment.
inline RunResult RunChild(const std::string& exe, const std::vector<std::string>& args,
                          const std::filesystem::path& outDir, const ChildOptions& options) {
  const std::filesystem::path outPath = outDir / "stdout.txt";
  const std::filesystem::path errPath = outDir / "stderr.txt";
  std::vector<std::string> all = {exe};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = fork();
  if (pid == 0) {
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0) _exit(126);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SP_AUDIO", "silent", 1);
    for (const std::string& name : options.unset) unsetenv(name.c_str());
    for (const auto& [name, value] : options.set) setenv(name.c_str(), value.c_str(), 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  RunResult r;
  int raw = 0;
  if (pid > 0) {
    pid_t done = 0;
    if (options.whileRunning) {
      while ((done = waitpid(pid, &raw, WNOHANG)) == 0) {
        options.whileRunning(pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    } else {
      done = waitpid(pid, &raw, 0);
    }
    if (done == pid && WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
  }
  r.out = ReadWholeFile(outPath);
  r.err = ReadWholeFile(errPath);
  return r;
}

// The same, the variables named in unset taken from the child's environment.
inline RunResult RunChild(const std::string& exe, const std::vector<std::string>& args,
                          const std::filesystem::path& outDir, const std::vector<std::string>& unset = {}) {
  ChildOptions options;
  options.unset = unset;
  return RunChild(exe, args, outDir, options);
}

}  // namespace testsupport
