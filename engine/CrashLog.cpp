#include "engine/CrashLog.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <typeinfo>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr int kSignalCount = static_cast<int>(sizeof kSignals / sizeof kSignals[0]);
constexpr int kMaxFrames = 64;
// Enough to write a report after a stack overflow; fixed because SIGSTKSZ is not constant.
constexpr size_t kAltStackBytes = 64 * 1024;

// Everything below is read by the signal handler, so it is plain static storage.
struct sigaction previousActions[kSignalCount];
std::terminate_handler previousTerminate = nullptr;
char logPath[PATH_MAX] = {};
bool installed = false;
bool ownAltStack = false;
alignas(16) char altStack[kAltStackBytes];
// Set by the first crash report; a second fault (or the abort after an uncaught exception)
// goes straight to dying.
std::atomic<int> crashing{0};
static_assert(std::atomic<int>::is_always_lock_free, "used inside a signal handler");

// Appends into a fixed buffer with no allocation (safe inside a signal handler).
struct Line {
  char text[512];
  size_t length = 0;

  void Add(const char* s) {
    while (*s && length + 1 < sizeof text) text[length++] = *s++;
    text[length] = '\0';
  }
  void AddNumber(uint64_t value, unsigned base) {
    char digits[24];
    int count = 0;
    do {
      digits[count++] = "0123456789abcdef"[value % base];
      value /= base;
    } while (value && count < static_cast<int>(sizeof digits));
    if (base == 16) Add("0x");
    char one[2] = {0, 0};
    while (count > 0) {
      one[0] = digits[--count];
      Add(one);
    }
  }
};

void WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    ssize_t written = write(fd, data, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += written;
    length -= static_cast<size_t>(written);
  }
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGBUS: return "SIGBUS";
  }
  return "signal";
}

int SignalIndex(int sig) {
  for (int i = 0; i < kSignalCount; ++i) {
    if (kSignals[i] == sig) return i;
  }
  return -1;
}

// Async-signal-safe: open/write/close, backtrace (primed at Install) and backtrace_symbols_fd.
void WriteReport(const char* header) {
  void* frames[kMaxFrames];
  int count = backtrace(frames, kMaxFrames);
  Line stamp;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  stamp.Add(" (unix time ");
  stamp.AddNumber(static_cast<uint64_t>(now.tv_sec), 10);
  stamp.Add(", pid ");
  stamp.AddNumber(static_cast<uint64_t>(getpid()), 10);
  stamp.Add(")\n");

  auto writeTo = [&](int fd) {
    WriteAll(fd, header, strlen(header));
    WriteAll(fd, stamp.text, stamp.length);
    backtrace_symbols_fd(frames, count, fd);
    WriteAll(fd, "\n", 1);
  };
  if (logPath[0]) {
    int fd = open(logPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
      writeTo(fd);
      close(fd);
    }
  }
  writeTo(STDERR_FILENO);
}

void SetAction(int sig, const struct sigaction& action) { sigaction(sig, &action, nullptr); }

void SetDefault(int sig) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  SetAction(sig, action);
}

void Unblock(int sig) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

// Hands the signal to what was there before us, or to the default action.
void PassOn(int sig, const siginfo_t* info) {
  int index = SignalIndex(sig);
  bool chained = false;
  if (index >= 0) {
    const struct sigaction& before = previousActions[index];
    bool isFunction = (before.sa_flags & SA_SIGINFO) ? before.sa_sigaction != nullptr
                                                     : (before.sa_handler != SIG_DFL &&
                                                        before.sa_handler != SIG_IGN);
    if (isFunction) {
      SetAction(sig, before);
      chained = true;
    }
  }
  if (!chained) SetDefault(sig);
  // A fault raised by the CPU comes back when the instruction runs again, with its real
  // details; a sent signal has to be sent again.
  if (info && info->si_code > 0 && sig != SIGABRT) return;
  Unblock(sig);
  raise(sig);
  // The previous handler returned: die the default way.
  SetDefault(sig);
  Unblock(sig);
  raise(sig);
  _exit(128 + sig);
}

void OnSignal(int sig, siginfo_t* info, void*) {
  int savedErrno = errno;
  if (crashing.exchange(1) == 0) {
    Line header;
    header.Add("=== crash: fatal signal ");
    header.AddNumber(static_cast<uint64_t>(sig), 10);
    header.Add(" (");
    header.Add(SignalName(sig));
    header.Add(")");
    if (info && info->si_code > 0 && sig != SIGABRT) {  // raised by the CPU, not sent
      header.Add(" at address ");
      header.AddNumber(reinterpret_cast<uintptr_t>(info->si_addr), 16);
    }
    header.Add(" ===");
    WriteReport(header.text);
  }
  errno = savedErrno;
  PassOn(sig, info);
}

std::string DescribeCurrentException() {
  std::exception_ptr current = std::current_exception();
  if (!current) return "std::terminate called without an active exception";
  std::string type = "unknown type";
  if (const std::type_info* info = abi::__cxa_current_exception_type()) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(info->name(), nullptr, nullptr, &status);
    type = (status == 0 && demangled) ? demangled : info->name();
    std::free(demangled);
  }
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& e) {
    return "uncaught exception " + type + ": " + e.what();
  } catch (...) {
    return "uncaught exception " + type;
  }
}

void OnTerminate() {
  if (crashing.exchange(1) == 0) {
    std::string what = DescribeCurrentException();
    std::string header = "=== crash: " + what + " ===";
    WriteReport(header.c_str());
    Log::Error("crash: %s", what.c_str());
  }
  // The default terminate prints the exception and aborts; our SIGABRT handler then only
  // passes the signal on.
  if (previousTerminate && previousTerminate != &OnTerminate) previousTerminate();
  std::abort();
}

}  // namespace

bool CrashLog::Install(const std::string& persistentDir) {
  std::string path;
  if (!persistentDir.empty()) {
    path = persistentDir;
    if (path.back() != '/') path += '/';
    path += kFileName;
  }
  if (path.size() >= sizeof logPath) {
    Log::Error("crash log: folder path too long, not installed");
    return false;
  }
  memcpy(logPath, path.c_str(), path.size() + 1);
  if (installed) return true;

  // backtrace() loads its unwinder on first use, which allocates: do that now, not in a
  // signal handler.
  void* frames[2];
  backtrace(frames, 2);

  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
    stack_t ours{};
    ours.ss_sp = altStack;
    ours.ss_size = sizeof altStack;
    ours.ss_flags = 0;
    ownAltStack = sigaltstack(&ours, nullptr) == 0;
  }

  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_sigaction = &OnSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &action, &previousActions[i]);
  previousTerminate = std::set_terminate(&OnTerminate);
  crashing.store(0);
  installed = true;
  return true;
}

void CrashLog::Uninstall() {
  if (!installed) return;
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &previousActions[i], nullptr);
  std::set_terminate(previousTerminate);
  previousTerminate = nullptr;
  if (ownAltStack) {
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
    ownAltStack = false;
  }
  logPath[0] = '\0';
  installed = false;
}

bool CrashLog::IsInstalled() { return installed; }

std::string CrashLog::GetPath() { return installed ? std::string(logPath) : std::string(); }

}  // namespace engine
