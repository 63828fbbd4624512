#pragma once
// Whole-file gzip and gunzip, in the caller's thread or on a thread of its own.
//
// Progress is reported after every 4096-byte block as (size of the input file, input bytes
// processed so far), and once more at the end as (size, size). The asynchronous forms return
// at once and call the delegate from their worker thread; WaitForAsync() joins every worker
// started so far (also done at process exit).
#include <cstdint>
#include <functional>
#include <string>

namespace core::gzip {

using ProgressDelegate = std::function<void(int64_t fileSize, int64_t processSize)>;

struct FileChangeInfo {
  std::string inpath;
  std::string outpath;
  ProgressDelegate progressDelegate;
};

class GZipFile {
 public:
  static constexpr size_t kBufferSize = 4096;

  // Passes the copy's progress on to a delegate.
  class CodeProgress {
   public:
    explicit CodeProgress(ProgressDelegate progressDelegate) : m_ProgressDelegate(std::move(progressDelegate)) {}
    void SetProgressPercent(int64_t fileSize, int64_t processSize) {
      if (m_ProgressDelegate) m_ProgressDelegate(fileSize, processSize);
    }
    void SetProgress(int64_t inSize, int64_t outSize) {}

    ProgressDelegate m_ProgressDelegate;
  };

  // True when outpath (replaced if it exists) was written whole; false with an engine log
  // line otherwise, no partial outpath left behind.
  static bool Compress(const std::string& inpath, const std::string& outpath, ProgressDelegate progress = nullptr);
  static bool DeCompress(const std::string& inpath, const std::string& outpath, ProgressDelegate progress = nullptr);

  static void CompressAsync(const std::string& inpath, const std::string& outpath, ProgressDelegate progress = nullptr);
  static void DeCompressAsync(const std::string& inpath, const std::string& outpath,
                              ProgressDelegate progress = nullptr);
  // Blocks until every asynchronous copy started so far has ended.
  static void WaitForAsync();
};

}  // namespace core::gzip
