#pragma once
// The table writer: turns the readable rows of content/config/ into the scrambled binary
// configuration tables the game reads (see tools/README.md, "Configuration tables").
//
// A source "<table>.jsonl" holds one JSON object per line, one row each, with the record's
// fields by name; a missing field takes its zero value (0, false, "", no array). Blank lines
// and lines starting with '#' are skipped. The fields, their order and their encodings come
// from the scene library's table layouts, the same ones the game's parsers read.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/contentc/Pipeline.h"
#include "tools/contentc/SourceText.h"

namespace contentc {

// Where the tables go, under the output's StreamingAssets folder.
constexpr const char* kConfigOutputFolder = "prefabs/config/gameconfig";
// The extension of table sources.
constexpr const char* kConfigSourceExtension = "jsonl";

// The tables the writer knows: "body", "compose", "item", "pants", "shoes", "tops".
std::vector<std::string> ConfigTableNames();

// The table's bytes for the rows of `text`, unscrambled; empty, with every broken line in
// `errors`, on a fault (an unknown table or field, a value of the wrong kind or out of range).
std::vector<uint8_t> WriteConfigTable(const std::string& table, const std::string& text, const std::string& display,
                                      Diagnostics& errors);

// Compiles one table source (file.relative ends in "<table>.jsonl") into its scrambled
// output "prefabs/config/gameconfig/<table>.bytes".
std::vector<OutputFile> CompileConfigTable(const SourceFile& file, Diagnostics& errors);

}  // namespace contentc
