#pragma once
// The content pipeline: turns the content source folder into the content folder the engine
// reads (the index "StreamingAssets.txt" and the mapped assets under "StreamingAssets/").
// See tools/README.md for the source formats.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/contentc/SourceText.h"

namespace contentc {

// Name of the index text asset and of the folder of mapped assets.
constexpr const char* kAssetRoot = "StreamingAssets";
// Source folder of the configuration tables (rows for the table writer), beside kAssetRoot.
constexpr const char* kConfigFolder = "config";

// A content source file, as the compilers see it.
struct SourceFile {
  std::string relative;  // under the source's StreamingAssets folder, '/'-separated
  std::string display;   // for messages
  std::string text;      // whole file
  // A table source of config/; `relative` is then "../config/<name>", which no mapped
  // asset can have.
  bool configTable = false;
};

// One file of the output, relative to the output's StreamingAssets folder.
struct OutputFile {
  std::string path;
  std::vector<uint8_t> bytes;
  bool listed = true;  // false for sidecar descriptions, which the index leaves out
};

// Further checks of a parsed prefab; adds its findings to `out`. The default checks nothing
// yet; the component-name check plugs in here.
using PrefabCheck =
    std::function<void(const SourceFile& file, const nlohmann::json& prefab, Diagnostics& out)>;
void DefaultPrefabCheck(const SourceFile& file, const nlohmann::json& prefab, Diagnostics& out);

struct PipelineOptions {
  std::filesystem::path source;  // holds StreamingAssets/ (and config/)
  std::filesystem::path out;
  // Skip sources whose bytes (and fonts, and this tool) are unchanged since the last run.
  bool useCache = true;
  int32_t jobs = 0;  // worker threads; 0 = one per core, at most 8
  PrefabCheck prefabCheck = DefaultPrefabCheck;
};

struct PipelineResult {
  Diagnostics errors;
  int32_t sources = 0;
  int32_t outputs = 0;
  int32_t written = 0;  // files whose bytes changed (or were new)
  int32_t removed = 0;  // stale files and folders deleted
  int32_t reused = 0;   // sources skipped through the cache
  bool Ok() const { return errors.empty(); }
};

// Runs the whole pipeline. On any source error nothing in the output is changed.
PipelineResult RunPipeline(const PipelineOptions& options);

// Compiles one source file into its output files; adds problems to `errors`.
std::vector<OutputFile> CompileSource(const SourceFile& file, const PipelineOptions& options, Diagnostics& errors);

// The index text: one line per folder that holds files (folder ">" listed names joined by
// "|"; the folder alone when it holds none that are listed), plus one line per empty
// folder in `emptyFolders`. Sorted; "\n" after every line.
std::string BuildIndex(const std::vector<OutputFile>& files, const std::vector<std::string>& emptyFolders);

}  // namespace contentc
