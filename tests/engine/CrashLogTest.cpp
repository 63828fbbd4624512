// Crash log: each crash runs in a forked child; the parent reads what it left behind.
#include "engine/CrashLog.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro, Clang through __has_feature. The Clang check is
// nested because a preprocessor without __has_feature could not parse the call on the same line.
#define SP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SP_ASAN 1
#endif
#endif
#ifndef SP_ASAN
// Defined as 0 rather than left undefined, so that ordinary if statements can test it.
#define SP_ASAN 0
#endif

namespace {

// A missing file reads as an empty string, so a child that wrote no log gives an empty log rather
// than an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// How a child ended and what it wrote. signal has meaning only when signaled is true; exitCode
// keeps its -1 when a signal killed the child.
struct ChildResult {
  bool signaled = false;
  int signal = 0;
  int exitCode = -1;
  std::string log;     // crash.log
  std::string stderrText;
};

class CrashLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X characters in place with the name it chose.
    char pattern[] = "/tmp/crashlog-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs `body` in a child with stderr sent to a file; `install` runs first in the child.
  ChildResult RunChild(const std::function<void()>& body, bool install = true) {
    const std::string errPath = dir + "/stderr.txt";
    // Text still buffered at the fork would be copied into the child and could be printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid == 0) {
      // O_TRUNC gives each child a fresh stderr file. The crash log is not cleared here, so
      // children of one test share it unless the test removes it.
      int fd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) dup2(fd, STDERR_FILENO);
      // Exit code 90 tells a failed install apart from a body that returned, which gives 0.
      if (install && !engine::CrashLog::Install(dir)) _exit(90);
      body();
      // _exit skips the exit handlers and stdio flushing inherited from the test process.
      _exit(0);
    }
    ChildResult result;
    int status = 0;
    // Waiting first means both files are complete when they are read below.
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    result.signaled = WIFSIGNALED(status);
    if (result.signaled) result.signal = WTERMSIG(status);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.log = ReadFile(dir + "/" + engine::CrashLog::kFileName);
    result.stderrText = ReadFile(errPath);
    return result;
  }

  std::string dir;
};

// Volatile, so the compiler cannot assume the value and work out in advance how Recurse ends.
volatile int zero = 0;

// A page that may not be touched: writing to it is a real fault, not undefined behaviour
// that a sanitizer would stop first.
void* ForbiddenPage() {
  // Static, so the page is mapped once. The test calls this before forking, and the children
  // inherit the mapping at the very address the expected header names.
  static void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return page;
}

std::string HexAddress(const void* address) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%llx",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
  return text;
}

// Uses up the stack: each level holds at least 1024 bytes, so the INT_MAX stop would need about 2
// TiB and is not reached first.
int Recurse(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (depth == INT_MAX || zero != 0) return frame[0];
  // Adding frame[0] after the call keeps it from being a plain tail call, which could be turned
  // into a loop that uses no stack.
  return Recurse(depth + 1) + frame[0];
}

TEST_F(CrashLogTest, FatalCrashesWriteAHeaderAndBacktraceThenDieWithTheSignal) {
  ASSERT_NE(ForbiddenPage(), MAP_FAILED);
  const std::string faultHeader =
      "fatal signal 11 (SIGSEGV) at address " + HexAddress(ForbiddenPage());
  struct Case {
    const char* name;
    std::function<void()> crash;
    int signal;
    std::string header;
    // AddressSanitizer takes SIGSEGV, SIGBUS and SIGFPE itself and exits instead of dying
    // by the signal; a stack overflow may not reach our handler at all.
    bool checkedUnderAsan;
    bool deathBySignalUnderAsan;
  };
  const Case cases[] = {
      {"raise SIGSEGV", [] { raise(SIGSEGV); }, SIGSEGV, "fatal signal 11 (SIGSEGV)", true, false},
      {"write to a forbidden page", [] { *static_cast<volatile int*>(ForbiddenPage()) = 1; },
       SIGSEGV, faultHeader, true, false},
      {"stack overflow", [] { Recurse(0); }, SIGSEGV, "fatal signal 11 (SIGSEGV)", false, false},
      {"abort", [] { std::abort(); }, SIGABRT, "fatal signal 6 (SIGABRT)", true, true},
      {"raise SIGFPE", [] { raise(SIGFPE); }, SIGFPE, "fatal signal 8 (SIGFPE)", true, false},
      {"raise SIGILL", [] { raise(SIGILL); }, SIGILL, "fatal signal 4 (SIGILL)", true, true},
      {"raise SIGBUS", [] { raise(SIGBUS); }, SIGBUS, "fatal signal 7 (SIGBUS)", true, false},
      {"uncaught exception",
       [] { std::thread([] { throw std::runtime_error("boom in worker"); }).join(); }, SIGABRT,
       "uncaught exception std::runtime_error: boom in worker", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (SP_ASAN && !c.checkedUnderAsan) {
      std::printf("skipped under AddressSanitizer: %s\n", c.name);
      continue;
    }
    // Starts each case without a log, so the count of exactly one header below belongs to this
    // crash.
    std::filesystem::remove(dir + "/" + engine::CrashLog::kFileName);
    ChildResult result = RunChild(c.crash);
    if (!SP_ASAN || c.deathBySignalUnderAsan) {
      EXPECT_TRUE(result.signaled) << "exit code " << result.exitCode;
      EXPECT_EQ(result.signal, c.signal);
    } else {
      // Under the sanitizer it is enough that the child failed in some way.
      EXPECT_TRUE(result.signaled || result.exitCode != 0);
    }
    // rfind with position 0 can match only at the very start, so the header must open the log.
    EXPECT_EQ(result.log.rfind("=== crash: ", 0), 0u) << result.log;
    EXPECT_NE(result.log.find(c.header), std::string::npos) << result.log;
    EXPECT_EQ(Count(result.log, "=== crash: "), 1u) << result.log;
    // backtrace_symbols_fd lines end in the frame address: "binary(+0x1234)[0x5555...]".
    EXPECT_GE(Count(result.log, ")[0x"), 2u) << result.log;
    EXPECT_NE(result.stderrText.find(c.header), std::string::npos) << result.stderrText;
  }
}

TEST_F(CrashLogTest, LaterCrashesAppendToTheSameLog) {
  RunChild([] { std::abort(); });
  ChildResult second = RunChild([] { raise(SIGILL); });
  // Both children use the fixture's folder, and the second must keep the first report: two
  // headers, with SIGABRT before SIGILL.
  EXPECT_EQ(Count(second.log, "=== crash: "), 2u) << second.log;
  EXPECT_LT(second.log.find("SIGABRT"), second.log.find("SIGILL"));
}

TEST_F(CrashLogTest, PreviousHandlerStillRunsAfterTheReport) {
  ChildResult result = RunChild(
      [this] {
        // RunChild has already installed the crash log. It is removed and installed again after
        // the test's own SIGFPE handler is set, so that this handler is the one it finds as the
        // previous one.
        engine::CrashLog::Uninstall();
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = [](int) {
          static const char kMark[] = "previous handler ran\n";
          (void)!write(STDERR_FILENO, kMark, sizeof kMark - 1);
          // Ending with 42 shows that this handler had the last word; otherwise the child would
          // die by SIGFPE.
          _exit(42);
        };
        sigemptyset(&action.sa_mask);
        sigaction(SIGFPE, &action, nullptr);
        engine::CrashLog::Install(dir);
        raise(SIGFPE);
      });
  EXPECT_FALSE(result.signaled);
  EXPECT_EQ(result.exitCode, 42);
  EXPECT_NE(result.log.find("(SIGFPE)"), std::string::npos) << result.log;
  EXPECT_NE(result.stderrText.find("previous handler ran"), std::string::npos);
}

TEST_F(CrashLogTest, UninstallRestoresHandlersAndWritesNothing) {
  struct sigaction before[2];
  sigaction(SIGSEGV, nullptr, &before[0]);
  sigaction(SIGABRT, nullptr, &before[1]);
  std::terminate_handler terminateBefore = std::get_terminate();

  // Installed in the test process itself, not in a child, so the matching Uninstall below must run
  // before other tests go on.
  ASSERT_TRUE(engine::CrashLog::Install(dir));
  EXPECT_TRUE(engine::CrashLog::IsInstalled());
  EXPECT_EQ(engine::CrashLog::GetPath(), dir + "/crash.log");
  EXPECT_NE(std::get_terminate(), terminateBefore);
  engine::CrashLog::Uninstall();
  EXPECT_FALSE(engine::CrashLog::IsInstalled());
  EXPECT_EQ(engine::CrashLog::GetPath(), "");

  struct sigaction after[2];
  sigaction(SIGSEGV, nullptr, &after[0]);
  sigaction(SIGABRT, nullptr, &after[1]);
  for (int i = 0; i < 2; ++i) {
    // SA_SIGINFO decides which of the two handler members is in use, so it is compared first and
    // then selects the member to compare.
    EXPECT_EQ(after[i].sa_flags & SA_SIGINFO, before[i].sa_flags & SA_SIGINFO);
    if (before[i].sa_flags & SA_SIGINFO) {
      EXPECT_EQ(after[i].sa_sigaction, before[i].sa_sigaction);
    } else {
      EXPECT_EQ(after[i].sa_handler, before[i].sa_handler);
    }
  }
  EXPECT_EQ(std::get_terminate(), terminateBefore);

  // Passes false for install because the body installs and uninstalls by itself. The abort must
  // then kill the child with no report and no log file left in the folder.
  ChildResult result = RunChild(
      [this] {
        engine::CrashLog::Install(dir);
        engine::CrashLog::Uninstall();
        std::abort();
      },
      false);
  EXPECT_TRUE(result.signaled);
  EXPECT_EQ(result.signal, SIGABRT);
  EXPECT_FALSE(std::filesystem::exists(dir + "/crash.log"));
  EXPECT_EQ(result.stderrText.find("=== crash"), std::string::npos);
}

TEST_F(CrashLogTest, TooLongFolderIsRefused) {
  // PATH_MAX characters leave no room for a terminator, let alone the file name. The refusal must
  // also leave nothing installed.
  EXPECT_FALSE(engine::CrashLog::Install(std::string(PATH_MAX, 'a')));
  EXPECT_FALSE(engine::CrashLog::IsInstalled());
}

}  // namespace
