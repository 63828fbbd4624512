/*
 * Converts one whole file into another through zlib, in either direction. The blocking and the
 * asynchronous calls all end in Copy, whose compress flag picks deflate or inflate; it reads a
 * block, runs it through the stream, writes what comes out and reports progress. Once the output
 * is open, a failed step closes and deletes it. StartAsync gives a thread its own copies of the
 * arguments and puts it in one process-wide list, which WaitForAsync empties by joining.
 */
#include "core/GZipFile.h"

#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Log.h"

namespace core::gzip {

namespace {

// The 15 asks zlib for a window of 2^15 bytes; adding 16 selects the gzip header and trailer
// instead of the zlib ones.
constexpr int kGzipWindowBits = 15 + 16;

// Threads of the asynchronous copies, joined by WaitForAsync and at process exit.
class AsyncThreads {
 public:
  ~AsyncThreads() { JoinAll(); }

  void Start(std::function<void()> work) {
    std::lock_guard<std::mutex> guard(lock);
    threads.emplace_back(std::move(work));
  }

  // Takes a batch out under the lock but joins it without holding the lock, so Start can add
  // threads meanwhile. The loop comes back for those and ends when a swap finds the list empty.
  void JoinAll() {
    while (true) {
      std::vector<std::thread> running;
      {
        std::lock_guard<std::mutex> guard(lock);
        running.swap(threads);
      }
      if (running.empty()) return;
      for (std::thread& t : running) {
        if (t.joinable()) t.join();
      }
    }
  }

 private:
  std::mutex lock;
  std::vector<std::thread> threads;
};

AsyncThreads& Threads() {
  static AsyncThreads threads;
  return threads;
}

class File {
 public:
  File(const std::string& path, const char* mode) : handle(std::fopen(path.c_str(), mode)) {}
  ~File() {
    if (handle) std::fclose(handle);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  std::FILE* get() const { return handle; }
  // Flushes and closes; false when the data did not all reach the file.
  bool Close() {
    std::FILE* h = handle;
    // Cleared first, so neither the destructor nor a second Close touches the handle again.
    handle = nullptr;
    return h && std::fflush(h) == 0 && std::fclose(h) == 0;
  }

 private:
  std::FILE* handle;
};

// Streams inpath through a deflater (compress) or inflater into outpath.
bool Copy(const std::string& inpath, const std::string& outpath, bool compress, const ProgressDelegate& progress) {
  const char* what = compress ? "gzip" : "gunzip";
  GZipFile::CodeProgress reporter(progress);
  File in(inpath, "rb");
  if (!in.get()) {
    engine::Log::Error("%s: cannot open '%s': %s", what, inpath.c_str(), std::strerror(errno));
    return false;
  }
  int64_t fileSize = 0;
  if (std::fseek(in.get(), 0, SEEK_END) == 0) {
    long end = std::ftell(in.get());
    fileSize = end > 0 ? end : 0;
  }
  std::rewind(in.get());
  // Opened after the input because "wb" empties an existing file: a missing input leaves the old
  // output as it was.
  File out(outpath, "wb");
  if (!out.get()) {
    engine::Log::Error("%s: cannot create '%s': %s", what, outpath.c_str(), std::strerror(errno));
    return false;
  }

  z_stream stream{};
  const int init = compress ? deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8,
                                           Z_DEFAULT_STRATEGY)
                            : inflateInit2(&stream, kGzipWindowBits);
  if (init != Z_OK) {
    engine::Log::Error("%s: cannot start the stream", what);
    out.Close();
    std::remove(outpath.c_str());
    return false;
  }
  std::array<uint8_t, GZipFile::kBufferSize> inBuffer;
  std::array<uint8_t, GZipFile::kBufferSize> outBuffer;
  int64_t processed = 0;
  bool ended = false;
  bool ok = true;
  while (ok && !ended) {
    const size_t n = std::fread(inBuffer.data(), 1, inBuffer.size(), in.get());
    if (n == 0 && std::ferror(in.get())) {
      engine::Log::Error("%s: cannot read '%s'", what, inpath.c_str());
      ok = false;
      break;
    }
    // A file of exactly 4096 bytes fills the first read without reaching the end, so atEnd comes
    // with a second read of 0 bytes; deflate then gets Z_FINISH with no input and still writes the
    // trailer.
    const bool atEnd = n < inBuffer.size() && std::feof(in.get());
    stream.next_in = inBuffer.data();
    stream.avail_in = static_cast<uInt>(n);
    do {
      stream.next_out = outBuffer.data();
      stream.avail_out = static_cast<uInt>(outBuffer.size());
      int result = compress ? deflate(&stream, atEnd ? Z_FINISH : Z_NO_FLUSH) : inflate(&stream, Z_NO_FLUSH);
      const size_t produced = outBuffer.size() - stream.avail_out;
      if (produced > 0 && std::fwrite(outBuffer.data(), 1, produced, out.get()) != produced) {
        engine::Log::Error("%s: cannot write '%s'", what, outpath.c_str());
        ok = false;
        break;
      }
      if (result == Z_STREAM_END) {
        // When the member ends just where a block does, avail_in is 0 even if the file goes on, so
        // one more byte is probed from the file.
        ended = true;
        // One gzip member, nothing after it.
        if (!compress && (stream.avail_in != 0 || (!atEnd && std::fgetc(in.get()) != EOF))) {
          engine::Log::Error("gunzip: '%s' has data after the gzip member", inpath.c_str());
          ok = false;
        }
        break;
      }
      // A pass that exactly filled outBuffer runs once more; if zlib then has nothing left to do
      // it returns Z_BUF_ERROR, which is no failure here.
      if (result == Z_BUF_ERROR && stream.avail_in == 0) break;  // needs the next block
      if (result != Z_OK) {
        engine::Log::Error("%s: '%s' is damaged or not gzip", what, inpath.c_str());
        ok = false;
        break;
      }
    } while (stream.avail_out == 0 || stream.avail_in > 0);
    if (!ok) break;
    processed += static_cast<int64_t>(n);
    reporter.SetProgressPercent(fileSize, processed);
    if (atEnd && !ended) {
      if (compress) continue;  // Z_FINISH goes on until the stream ends
      engine::Log::Error("gunzip: '%s' is cut short", inpath.c_str());
      ok = false;
    }
  }
  if (compress) {
    deflateEnd(&stream);
  } else {
    inflateEnd(&stream);
  }
  // Buffered bytes may fail to reach the file only now, so success depends on the close too.
  if (ok && !out.Close()) {
    engine::Log::Error("%s: cannot write '%s'", what, outpath.c_str());
    ok = false;
  }
  if (!ok) {
    out.Close();
    std::remove(outpath.c_str());
    return false;
  }
  reporter.SetProgressPercent(fileSize, fileSize);
  return true;
}

void StartAsync(const std::string& inpath, const std::string& outpath, bool compress, ProgressDelegate progress) {
  // The thread's function will own info, so the caller's strings may go once this returns.
  FileChangeInfo info{inpath, outpath, std::move(progress)};
  Threads().Start([info = std::move(info), compress]() {
    // A failure ends this copy only.
    try {
      // The result is dropped, so a failed copy shows only in the log. Exceptions, the delegate's
      // included, have to be caught here, because one leaving a thread's function terminates the
      // process.
      Copy(info.inpath, info.outpath, compress, info.progressDelegate);
    } catch (const std::exception& e) {
      engine::Log::Error("gzip file thread: %s", e.what());
    } catch (...) {
      engine::Log::Error("gzip file thread: unknown failure");
    }
  });
}

}  // namespace

bool GZipFile::Compress(const std::string& inpath, const std::string& outpath, ProgressDelegate progress) {
  return Copy(inpath, outpath, true, progress);
}

bool GZipFile::DeCompress(const std::string& inpath, const std::string& outpath, ProgressDelegate progress) {
  return Copy(inpath, outpath, false, progress);
}

void GZipFile::CompressAsync(const std::string& inpath, const std::string& outpath, ProgressDelegate progress) {
  StartAsync(inpath, outpath, true, std::move(progress));
}

void GZipFile::DeCompressAsync(const std::string& inpath, const std::string& outpath, ProgressDelegate progress) {
  StartAsync(inpath, outpath, false, std::move(progress));
}

void GZipFile::WaitForAsync() { Threads().JoinAll(); }

}  // namespace core::gzip
