/*
 * Names the folder after the process id and the running test, empties it on construction and
 * deletes it on destruction. Write, Read and Snapshot take paths relative to root.
 */
#pragma once
// A throw-away folder for one test, with helpers to write and read files in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace contentc::testing {

class TempTree {
 public:
  TempTree() {
    // GoogleTest returns null here outside a running test, so construct this inside one.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
      // Parameterised tests have '/' in their names, which would otherwise create nested folders.
      if (c == '/') c = '_';
    }
    root = std::filesystem::temp_directory_path() / ("contentc-" + std::to_string(::getpid()) + "-" + name);
    // An earlier process with the same id may have left files behind.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
  }
  ~TempTree() { std::filesystem::remove_all(root); }

  std::filesystem::path Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text can be read back at
    // once.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::string Read(const std::string& relative) const { return ReadPath(root / relative); }

  static std::string ReadPath(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  // Every regular file under `relative`, path -> bytes.
  std::map<std::string, std::string> Snapshot(const std::string& relative) const {
    std::map<std::string, std::string> files;
    std::filesystem::path base = root / relative;
    // A missing folder gives an empty map, the same as an empty one.
    if (!std::filesystem::exists(base)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(base)) {
      if (entry.is_regular_file()) {
        files[std::filesystem::relative(entry.path(), base).generic_string()] = ReadPath(entry.path());
      }
    }
    return files;
  }

  std::filesystem::path root;
};

}  // namespace contentc::testing
