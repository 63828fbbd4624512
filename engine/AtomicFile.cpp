/*
 * Replaces a whole file by filling a temporary sibling, flushing it and renaming it over the
 * target. Every failure after the temporary file is created, the rename included, runs through one
 * cleanup lambda, and the folder is flushed only after the rename succeeds. The fault hook is
 * process-wide state behind a mutex and is consulted between these steps.
 */
#include "engine/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::mutex hookLock;
AtomicFile::FaultHook faultHook;

void RunHook(size_t written, bool beforeRename) {
  // The hook is copied under the lock and called outside it, so a hook that installs another one
  // does not deadlock.
  AtomicFile::FaultHook hook;
  {
    std::lock_guard<std::mutex> lock(hookLock);
    hook = faultHook;
  }
  if (hook) hook(written, beforeRename);
}

std::string ErrnoText(const char* what, const std::string& path) {
  std::string text = what;
  text.append(" '").append(path).append("': ").append(std::strerror(errno));
  return text;
}

}  // namespace

void AtomicFile::SyncFolder(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (folder.empty()) folder = std::filesystem::current_path(ec);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

void AtomicFile::SetFaultHookForTests(FaultHook hook) {
  std::lock_guard<std::mutex> lock(hookLock);
  faultHook = std::move(hook);
}

bool AtomicFile::Write(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  const std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = ErrnoText("cannot create", temp);
    return false;
  }
  // Callers build the message before this runs, so errno is read before close and unlink can
  // change it. An fd of -1 means already closed.
  auto fail = [&](std::string why) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    error = std::move(why);
    return false;
  };
  try {
    size_t written = 0;
    while (written < bytes.size()) {
      size_t chunk = std::min(ChunkSize, bytes.size() - written);
      ssize_t n = ::write(fd, bytes.data() + written, chunk);
      if (n < 0) {
        if (errno == EINTR) continue;
        return fail(ErrnoText("cannot write", temp));
      }
      // A short write only moves the position on: 10000 bytes normally go out as 4096, 4096 and
      // 1808.
      written += static_cast<size_t>(n);
      RunHook(written, false);
    }
    if (::fsync(fd) != 0) return fail(ErrnoText("cannot flush", temp));
    int closed = ::close(fd);
    // Cleared before the result is checked, so fail never closes the same descriptor twice.
    fd = -1;
    if (closed != 0) return fail(ErrnoText("cannot close", temp));
    RunHook(bytes.size(), true);
  } catch (const std::exception& e) {
    std::string why = "write of '";
    why.append(temp).append("' interrupted: ").append(e.what());
    return fail(why);
  } catch (...) {
    std::string why = "write of '";
    why.append(temp).append("' interrupted");
    return fail(why);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    return fail(ErrnoText("cannot rename over", path));
  }
  SyncFolder(path);
  return true;
}

}  // namespace engine
