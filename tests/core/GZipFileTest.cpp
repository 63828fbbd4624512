/*
 * Checks gzip copying from file to file: round trips, progress reports, refused input and copies
 * run in the background. Each test writes its input into a temporary directory of its own, runs
 * the copies and reads the results back from disk. Compressed output is also unpacked in memory
 * with core::Compressor, so it is not judged by GZipFile alone. Background copies work in that
 * same directory, so they must be waited for before results are read or the directory is removed.
 */
#include "core/GZipFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/Compressor.h"
#include "tests/support/EngineTest.h"

namespace {

using core::gzip::GZipFile;
using Bytes = std::vector<uint8_t>;
using Report = std::pair<int64_t, int64_t>;

class GZipFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::MakeTempDir("gzipfile");
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override {
    // Must come before the removal, since a copy still running would be using files in the
    // directory. The error_code overload then keeps a failed removal from throwing.
    GZipFile::WaitForAsync();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  std::string PathOf(const std::string& name) const { return (dir / name).string(); }

  // Opening the stream empties an existing file, which lets a test reuse one path for several
  // inputs.
  static void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A file that cannot be opened reads as no bytes.
  static Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The fixed seed gives the same bytes on each run, so two calls with one size match. Only the
  // letters a to h occur, which keeps the data compressible.
  static Bytes Text(size_t size) {
    std::mt19937 random(5);
    Bytes out(size);
    for (uint8_t& b : out) b = static_cast<uint8_t>('a' + random() % 8);
    return out;
  }

  std::filesystem::path dir;
};

TEST_F(GZipFileTest, CompressesAndDecompressesWholeFiles) {
  // The sizes cover an empty file, a single byte, exactly one block of 4096, two blocks plus 1808
  // bytes, and many blocks.
  for (size_t size : {size_t{0}, size_t{1}, size_t{4096}, size_t{10000}, size_t{300000}}) {
    SCOPED_TRACE(size);
    const Bytes original = Text(size);
    WriteFile(PathOf("in"), original);
    WriteFile(PathOf("in.gz"), Bytes(100, 'z'));  // replaced
    ASSERT_TRUE(GZipFile::Compress(PathOf("in"), PathOf("in.gz")));
    const Bytes member = ReadFile(PathOf("in.gz"));
    EXPECT_EQ(core::Compressor::Uncompress(member), original);
    ASSERT_TRUE(GZipFile::DeCompress(PathOf("in.gz"), PathOf("out")));
    EXPECT_EQ(ReadFile(PathOf("out")), original);
  }
}

TEST_F(GZipFileTest, ReportsProgressPerBlockAndAtTheEnd) {
  WriteFile(PathOf("in"), Text(10000));
  std::vector<Report> reports;
  ASSERT_TRUE(GZipFile::Compress(PathOf("in"), PathOf("in.gz"),
                                 [&](int64_t fileSize, int64_t processSize) { reports.emplace_back(fileSize, processSize); }));
  // The last block brings the count to 10000 and a closing report repeats it, so a caller can see
  // the finished pair more than once.
  EXPECT_EQ(reports, (std::vector<Report>{{10000, 4096}, {10000, 8192}, {10000, 10000}, {10000, 10000}}));

  // When unpacking, both numbers count compressed bytes. The steps in between are not fixed here;
  // they only must not go backwards and must end at the full size.
  const int64_t gzSize = static_cast<int64_t>(std::filesystem::file_size(PathOf("in.gz")));
  reports.clear();
  ASSERT_TRUE(GZipFile::DeCompress(PathOf("in.gz"), PathOf("out"),
                                   [&](int64_t fileSize, int64_t processSize) { reports.emplace_back(fileSize, processSize); }));
  ASSERT_GE(reports.size(), 2u);
  for (size_t i = 0; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i].first, gzSize);
    if (i > 0) {
      EXPECT_GE(reports[i].second, reports[i - 1].second);
    }
  }
  EXPECT_EQ(reports.back(), Report(gzSize, gzSize));
}

// An empty file is refused here as gzip input, although compressing an empty file succeeds. The
// cut member starts out valid, so its failure can come after some output has been produced, and
// that output must be gone too.
TEST_F(GZipFileTest, BadInputFailsAndLeavesNoPartialOutput) {
  const Bytes member = core::Compressor::Compress(Text(50000));
  struct Case {
    const char* name;
    Bytes input;
  };
  const std::vector<Case> cases = {
      {"not gzip", Text(9000)},
      {"truncated", Bytes(member.begin(), member.begin() + static_cast<std::ptrdiff_t>(member.size() / 2))},
      {"empty", {}},
      {"data after the member", [&] {
         Bytes b = member;
         b.push_back('!');
         return b;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(PathOf("bad.gz"), c.input);
    EXPECT_FALSE(GZipFile::DeCompress(PathOf("bad.gz"), PathOf("out")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("out")));
  }
  EXPECT_FALSE(GZipFile::Compress(PathOf("missing"), PathOf("out.gz")));
  EXPECT_FALSE(GZipFile::DeCompress(PathOf("missing"), PathOf("out")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("out.gz")));
}

TEST_F(GZipFileTest, AsyncCopiesRunOnTheirOwnThreads) {
  const Bytes original = Text(200000);
  WriteFile(PathOf("in"), original);
  std::mutex lock;
  std::vector<std::thread::id> threads;
  std::atomic<int32_t> finals{0};
  // Runs on several copy threads at once, so the lock guards the vector. It captures locals by
  // reference, which means the test may not return before the copies have ended.
  auto progress = [&](int64_t fileSize, int64_t processSize) {
    std::lock_guard<std::mutex> guard(lock);
    threads.push_back(std::this_thread::get_id());
    if (fileSize == processSize) ++finals;
  };
  for (int32_t i = 0; i < 4; ++i) {
    GZipFile::CompressAsync(PathOf("in"), PathOf("in" + std::to_string(i) + ".gz"), progress);
  }
  // The outputs are complete only after this wait, and in0.gz is the input of the next copy.
  GZipFile::WaitForAsync();
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(core::Compressor::Uncompress(ReadFile(PathOf("in" + std::to_string(i) + ".gz"))), original);
  }
  GZipFile::DeCompressAsync(PathOf("in0.gz"), PathOf("out"), progress);
  // A failing copy ends its own thread only.
  GZipFile::DeCompressAsync(PathOf("missing.gz"), PathOf("never"), progress);
  GZipFile::WaitForAsync();
  EXPECT_EQ(ReadFile(PathOf("out")), original);
  EXPECT_FALSE(std::filesystem::exists(PathOf("never")));
  // Four compressions and one good decompression each report completion at least once. The count
  // is a minimum because one copy may report it twice.
  EXPECT_GE(finals.load(), 5);
  // Read without the lock, as the copy threads have finished by now.
  for (std::thread::id id : threads) EXPECT_NE(id, std::this_thread::get_id());
}

}  // namespace
