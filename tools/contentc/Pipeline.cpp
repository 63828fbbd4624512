/*
 * Builds the output folder from the content folder. RunPipeline walks the sources, runs one Job
 * per source on a few threads, and touches the output once every job has succeeded: it removes
 * stale entries, writes changed files, then the index and finally the cache. RunJob either reuses
 * outputs that the cache vouches for or calls CompileSource, which chooses a compiler by file
 * extension. Faults gather as Diagnostics instead of ending the run at the first one. Jobs share
 * nothing they modify except an atomic counter, so they need no lock.
 */
#include "tools/contentc/Pipeline.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/Image.h"
#include "tools/contentc/ConfigTable.h"
#include "tools/contentc/Sheet.h"
#include "tools/contentc/Sound.h"

namespace contentc {
namespace fs = std::filesystem;

namespace {

constexpr const char* kIndexFile = "StreamingAssets.txt";
// Lives beside the asset folder, not in it, so RemoveStale does not meet it.
constexpr const char* kCacheFile = ".contentc-cache";
// ReadCache drops a file with a different first line, so change this text whenever the line format
// changes.
constexpr const char* kCacheHeader = "contentc-cache 1";
// 64 MiB, the default limit of ReadFile. Reading back outputs passes UINTMAX_MAX instead, since
// they may be larger than their sources.
constexpr uintmax_t kMaxSourceBytes = 64u << 20;

// ---- small helpers ----

uint64_t Fnv(uint64_t hash, const void* data, size_t size) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) {
    // Mixing the byte in before the multiplication is the FNV-1a order. Swapping the two steps
    // would change the hashes and invalidate existing caches.
    hash ^= p[i];
    hash *= 1099511628211ull;
  }
  return hash;
}
constexpr uint64_t kFnvStart = 14695981039346656037ull;
// Hashes the length ahead of the characters, so neighbouring strings cannot run together: "ab"
// then "c" differs from "a" then "bc".
uint64_t Fnv(uint64_t hash, const std::string& s) {
  uint64_t size = s.size();
  return Fnv(Fnv(hash, &size, sizeof size), s.data(), s.size());
}

std::string Hex(uint64_t v) {
  // 16 hex digits and the terminating zero.
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(v));
  return buffer;
}

// Returns false for a missing, unreadable or oversized file. The size is tested first, so an
// oversized file is not loaded.
bool ReadFile(const fs::path& path, std::string& out, uintmax_t limit = kMaxSourceBytes) {
  std::error_code ec;
  uintmax_t size = fs::file_size(path, ec);
  if (ec || size > limit) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

std::string Extension(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}
std::string WithoutExtension(const std::string& path) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  // A dot in a folder name is no extension: "ui.v2/readme" comes back unchanged, while
  // "ui/icons.sheet" becomes "ui/icons".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}
// "a/b/c.png" gives "a/b" and a bare name gives an empty string, which ends the climb in
// addFolders.
std::string ParentOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Editor leftovers and hidden files are not content.
bool Ignored(const std::string& name) { return name.empty() || name[0] == '.' || name.back() == '~'; }

// Besides keeping names uniform, this excludes the tab, newline, '|' and '>' that the cache and
// the index use as separators.
bool ValidName(const std::string& name) {
  if (name == "." || name == "..") return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::string DisplayRoot(const fs::path& source) {
  std::error_code ec;
  fs::path abs = fs::absolute(source, ec).lexically_normal();
  if (ec) return source.generic_string();
  // Messages show a path relative to the working directory when the source lies below it; a result
  // starting with ".." falls back to the absolute path.
  fs::path rel = abs.lexically_relative(fs::current_path(ec));
  if (!ec && !rel.empty() && *rel.begin() != "..") return rel.generic_string();
  return abs.generic_string();
}

std::string JoinDisplay(const std::string& root, const std::string& rel) {
  // A source that is the working directory itself has the root ".", which is dropped to avoid
  // paths starting with "./".
  std::string base = root == "." ? std::string(kAssetRoot) : root + "/" + kAssetRoot;
  return rel.empty() ? base : base + "/" + rel;
}

// ---- font sources ----

struct FontSourceDef {
  std::string path;
  std::string extension;
};

FontSourceDef ParseFontSource(const std::string& text) {
  FontSourceDef def;
  for (const SourceLine& l : TokeniseSource(text)) {
    const std::string& d = l.Directive();
    std::vector<std::string> pos = l.Positional();
    l.CheckKeys({});
    if (d == "file") {
      if (pos.size() != 1) throw SourceError(l.number, "usage: file FONT_PATH");
      if (!def.path.empty()) throw SourceError(l.number, "file given twice");
      def.path = ResolveSystemFont(pos[0], l.number);
    } else if (d == "extension") {
      if (pos.size() != 1 || (pos[0] != "ttf" && pos[0] != "ttc" && pos[0] != "otf")) {
        throw SourceError(l.number, "usage: extension ttf|ttc|otf");
      }
      def.extension = pos[0];
    } else {
      throw SourceError(l.number, "unknown directive '" + d + "' (file or extension)");
    }
  }
  if (def.path.empty()) throw SourceError(0, "no 'file FONT_PATH' line");
  // Without an extension line the font's own is taken in lower case, so "Sans.TTF" gives "ttf".
  // substr(1) drops the dot.
  if (def.extension.empty()) {
    std::string ext = fs::path(def.path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    def.extension = ext.substr(1);
  }
  return def;
}

// Font files a source reads, for the cache key.
std::vector<std::string> FontDependencies(const SourceFile& file) {
  std::string ext = Extension(file.relative);
  std::set<std::string> fonts;
  if (ext == "font") {
    fonts.insert(ParseFontSource(file.text).path);
  } else if (ext == "sheet") {
    for (const SpriteDef& sprite : ParseSheet(file.text).sprites) {
      for (const Shape& shape : sprite.shapes) {
        if (shape.kind == Shape::Kind::Text) fonts.insert(shape.font);
      }
    }
  }
  return {fonts.begin(), fonts.end()};
}

std::vector<uint8_t> ToBytes(const std::string& text) { return {text.begin(), text.end()}; }

// Turns a zero-based offset into a line number by counting the newlines before it. In "{\n  x\n}"
// the x is at offset 4 with one newline before it, so the result is 2. An offset past the end is
// clamped.
int32_t LineAtByte(const std::string& text, size_t byte) {
  byte = std::min(byte, text.size());
  return 1 + static_cast<int32_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(byte), '\n'));
}

// ---- the walk over the sources ----

struct SourceTree {
  std::vector<std::string> files;         // relative to StreamingAssets, sorted
  std::vector<std::string> emptyFolders;  // leaf folders without content files
};

// Collects content files depth first, with rel as the path below root. Faulty entries are reported
// and skipped, so one walk finds as many as it can.
void WalkFolder(const fs::path& root, const std::string& rel, const std::string& displayRoot, SourceTree& tree,
                Diagnostics& errors) {
  std::error_code ec;
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(root / rel, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
  if (ec) {
    errors.push_back({JoinDisplay(displayRoot, rel), 0, "cannot list folder: " + ec.message()});
    return;
  }
  // Directory order is unspecified; sorting makes job order and error order the same on each run.
  std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
    return a.path().filename().string() < b.path().filename().string();
  });
  bool holdsAnything = false;
  for (const fs::directory_entry& entry : entries) {
    std::string name = entry.path().filename().string();
    if (Ignored(name)) continue;
    std::string childRel = rel.empty() ? name : rel + "/" + name;
    std::string display = JoinDisplay(displayRoot, childRel);
    // Set after the ignored names but before the checks, so a folder with nothing but hidden files
    // counts as empty, while one with a badly named file does not.
    holdsAnything = true;
    if (!ValidName(name)) {
      errors.push_back({display, 0, "content names may hold only lower-case letters, digits, '_', '-' and '.'"});
      continue;
    }
    // symlink_status looks at the link itself and status at what it points to. Both are needed to
    // accept linked files and still refuse linked folders, which could lead the recursion in
    // circles.
    fs::file_status link = entry.symlink_status(ec);
    fs::file_status target = entry.status(ec);
    if (fs::is_directory(target)) {
      if (fs::is_symlink(link)) {
        errors.push_back({display, 0, "links to folders are not followed; use a real folder"});
        continue;
      }
      WalkFolder(root, childRel, displayRoot, tree, errors);
    } else if (fs::is_regular_file(target)) {
      if (rel.empty()) {
        errors.push_back({display, 0, "files must be inside a folder of " + std::string(kAssetRoot)});
        continue;
      }
      tree.files.push_back(childRel);
    } else {
      errors.push_back({display, 0, "not a regular file or folder"});
    }
  }
  // A folder holding just an empty subfolder is not recorded itself; addFolders later brings in
  // the parents.
  if (!holdsAnything && !rel.empty()) tree.emptyFolders.push_back(rel);
}

// The table sources of config/: "<table>.jsonl" files directly in it; notes (*.md) and
// ignored names are skipped.
std::vector<std::string> WalkConfig(const fs::path& folder, const std::string& displayRoot, Diagnostics& errors) {
  std::vector<std::string> files;
  std::error_code ec;
  // The config folder is optional, so absence is no error. Because the link itself is examined, a
  // dangling link counts as present and is reported below.
  if (!fs::exists(fs::symlink_status(folder, ec))) return files;
  std::string display = (fs::path(displayRoot) / kConfigFolder).generic_string();
  if (!fs::is_directory(folder, ec)) {
    errors.push_back({display, 0, "must be a folder of table sources"});
    return files;
  }
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (Ignored(name)) continue;
    std::string where = display + "/" + name;
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) {
      errors.push_back({where, 0, "config/ holds only table sources (<table>.jsonl) and notes (*.md)"});
      continue;
    }
    std::string ext = Extension(name);
    if (ext == "md") continue;
    if (!ValidName(name) || ext != kConfigSourceExtension) {
      errors.push_back({where, 0, "config/ holds only table sources (<table>.jsonl) and notes (*.md)"});
      continue;
    }
    // Checked here so that a misspelt table is refused by name before any row is parsed.
    std::vector<std::string> known = ConfigTableNames();
    if (std::find(known.begin(), known.end(), WithoutExtension(name)) == known.end()) {
      errors.push_back({where, 0, "unknown configuration table (body, compose, item, pants, shoes or tops)"});
      continue;
    }
    files.push_back(name);
  }
  if (ec) errors.push_back({display, 0, "cannot list folder: " + ec.message()});
  std::sort(files.begin(), files.end());
  return files;
}

// ---- the cache of earlier runs ----

struct CachedOutput {
  std::string path;
  uint64_t hash = 0;
  bool listed = true;
};
// The key covers everything hashed in RunJob for one source; outputs are what that source produced
// under this key.
struct CacheEntry {
  uint64_t key = 0;
  std::vector<CachedOutput> outputs;
};
using Cache = std::map<std::string, CacheEntry>;

// Each line is the source, a tab and the key in hex, then a tab and path|hash|listed per output,
// such as "ui/a.sound", key, "ui/a.wav|<hash>|1". A missing file or foreign header gives an empty
// cache and a malformed line is dropped; the cost is a recompile, not an error.
Cache ReadCache(const fs::path& file) {
  Cache cache;
  std::string text;
  if (!ReadFile(file, text)) return cache;
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kCacheHeader) return cache;
  while (std::getline(in, line)) {
    std::vector<std::string> fields = Split(line, '\t');
    if (fields.size() < 2) continue;
    CacheEntry entry;
    entry.key = std::strtoull(fields[1].c_str(), nullptr, 16);
    bool good = true;
    for (size_t i = 2; i < fields.size(); ++i) {
      std::vector<std::string> parts = Split(fields[i], '|');
      if (parts.size() != 3) {
        good = false;
        break;
      }
      entry.outputs.push_back({parts[0], std::strtoull(parts[1].c_str(), nullptr, 16), parts[2] == "1"});
    }
    if (good) cache[fields[0]] = std::move(entry);
  }
  return cache;
}

// The map keeps sources sorted, so an unchanged cache gives identical text and WriteIfChanged
// leaves the file alone.
std::string WriteCacheText(const Cache& cache) {
  std::string out = std::string(kCacheHeader) + "\n";
  for (const auto& [source, entry] : cache) {
    out += source + "\t" + Hex(entry.key);
    for (const CachedOutput& o : entry.outputs) out += "\t" + o.path + "|" + Hex(o.hash) + "|" + (o.listed ? "1" : "0");
    out += "\n";
  }
  return out;
}

// Changes whenever the tool is rebuilt, so a new tool never trusts an old tool's outputs.
uint64_t ToolIdentity() {
  // Worker threads call this at the same time; C++ runs the initialiser of a local static once and
  // makes the others wait.
  static const uint64_t identity = [] {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // 0 stands for unknown, and RunJob then does without the cache.
    if (ec) return uint64_t{0};
    uintmax_t size = fs::file_size(exe, ec);
    if (ec) return uint64_t{0};
    auto time = fs::last_write_time(exe, ec).time_since_epoch().count();
    if (ec) return uint64_t{0};
    uint64_t h = Fnv(kFnvStart, exe.string());
    h = Fnv(h, &size, sizeof size);
    return Fnv(h, &time, sizeof time);
  }();
  return identity;
}

// ---- writing ----

enum class WriteResult { Unchanged, Written, Failed };

// Leaves a file with equal content untouched, modification time included, so things that watch the
// output see real changes only.
WriteResult WriteIfChanged(const fs::path& path, const std::vector<uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  // Looks at the path itself, so a symbolic link is not compared through its target but replaced
  // by the rename below.
  if (fs::is_regular_file(fs::symlink_status(path, ec))) {
    uintmax_t size = fs::file_size(path, ec);
    // The size comparison avoids reading files that must differ anyway.
    if (!ec && size == bytes.size()) {
      std::string existing;
      if (ReadFile(path, existing, UINTMAX_MAX) && existing.size() == bytes.size() &&
          std::equal(existing.begin(), existing.end(), bytes.begin(),
                     [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; })) {
        return WriteResult::Unchanged;
      }
    }
  }
  fs::create_directories(path.parent_path(), ec);
  if (ec) {
    error = "cannot create folder " + path.parent_path().string() + ": " + ec.message();
    return WriteResult::Failed;
  }
  // Write beside and rename, so a reader never sees half a file.
  fs::path temp = path;
  // Kept in the same folder as the target, because a rename cannot cross file systems.
  temp += ".contentc-tmp";
  {
    // The inner block closes the stream, and so flushes it, before the rename.
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      error = "cannot write " + temp.string();
      fs::remove(temp, ec);
      return WriteResult::Failed;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    error = "cannot replace " + path.string() + ": " + ec.message();
    fs::remove(temp, ec);
    return WriteResult::Failed;
  }
  return WriteResult::Written;
}

// Deletes what the output folder holds beyond the expected files and folders.
void RemoveStale(const fs::path& root, const std::string& rel, const std::set<std::string>& files,
                 const std::set<std::string>& folders, PipelineResult& result) {
  std::error_code ec;
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(root / rel, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  std::sort(entries.begin(), entries.end());
  for (const fs::path& entry : entries) {
    std::string childRel = rel.empty() ? entry.filename().string() : rel + "/" + entry.filename().string();
    // Does not follow links: a link to a folder is removed as a link, and what it points to stays.
    fs::file_status status = fs::symlink_status(entry, ec);
    if (fs::is_directory(status)) {
      // Descends into expected folders only; any other folder goes with all its contents. A folder
      // standing where a file is expected is not in this set, so it is cleared out of the way too.
      if (folders.count(childRel)) {
        RemoveStale(root, childRel, files, folders, result);
        continue;
      }
      result.removed += static_cast<int32_t>(fs::remove_all(entry, ec));
    } else if (!(fs::is_regular_file(status) && files.count(childRel))) {
      if (fs::remove(entry, ec)) ++result.removed;
    }
    if (ec) result.errors.push_back({entry.string(), 0, "cannot remove stale output: " + ec.message()});
  }
}

// Compares whole path components, so "/a/bc" is not within "/a/b". Equal paths count as within.
bool Within(const fs::path& inner, const fs::path& outer) {
  auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return o == outer.end();
}

// All state of one source. A single worker fills it in, and RunPipeline reads it after the threads
// have joined.
struct Job {
  SourceFile file;
  std::vector<OutputFile> outputs;
  Diagnostics errors;
  uint64_t key = 0;
  bool cacheable = false;
  bool reused = false;
  std::vector<CachedOutput> cached;
};

// Reads the source, computes its key, tries the cache and compiles if that fails. Exceptions must
// not leave this function, since one escaping a thread would end the program; they become errors
// of the job.
void RunJob(Job& job, const PipelineOptions& options, const fs::path& sourceAssets, const fs::path& outAssets,
            const Cache& cache) {
  try {
    std::string text;
    if (!ReadFile(sourceAssets / job.file.relative, text)) {
      job.errors.push_back({job.file.display, 0, "cannot read the file (or it is larger than 64 MiB)"});
      return;
    }
    job.file.text = std::move(text);
    if (options.useCache && ToolIdentity() != 0) {
      try {
        // The key covers the tool, the source's path and its text. The path matters because the
        // output names derive from it.
        uint64_t key = Fnv(Fnv(Fnv(kFnvStart, Hex(ToolIdentity())), job.file.relative), job.file.text);
        for (const std::string& font : FontDependencies(job.file)) {
          std::error_code ec;
          uintmax_t size = fs::file_size(font, ec);
          auto time = fs::last_write_time(font, ec).time_since_epoch().count();
          // Fonts enter by path, size and modification time rather than by content, which saves
          // reading large files on each run.
          key = Fnv(Fnv(Fnv(key, font), &size, sizeof size), &time, sizeof time);
        }
        job.key = key;
        job.cacheable = true;
      } catch (const SourceError&) {
        // The compile below reports it.
      }
    }
    if (job.cacheable) {
      auto it = cache.find(job.file.relative);
      // A matching key shows the inputs are the same; the loop then hashes the files in the output
      // folder, so one that was edited or deleted there forces a compile.
      if (it != cache.end() && it->second.key == job.key) {
        bool intact = true;
        for (const CachedOutput& o : it->second.outputs) {
          std::string bytes;
          if (!ReadFile(outAssets / o.path, bytes, UINTMAX_MAX) || Fnv(kFnvStart, bytes.data(), bytes.size()) != o.hash) {
            intact = false;
            break;
          }
        }
        if (intact) {
          job.reused = true;
          job.cached = it->second.outputs;
          // The bytes stay empty because the right file is already in place. RunPipeline must
          // therefore not write the outputs of a reused job.
          for (const CachedOutput& o : job.cached) job.outputs.push_back({o.path, {}, o.listed});
          return;
        }
      }
    }
    job.outputs = CompileSource(job.file, options, job.errors);
    for (const OutputFile& o : job.outputs) {
      // Hashed now because RunPipeline frees the bytes after writing them.
      job.cached.push_back({o.path, Fnv(kFnvStart, o.bytes.data(), o.bytes.size()), o.listed});
    }
  } catch (const std::exception& e) {
    job.errors.push_back({job.file.display, 0, e.what()});
  }
}

}  // namespace

// Produces a source's outputs in memory and writes nothing to disk. On any fault it adds to errors
// and returns an empty list.
std::vector<OutputFile> CompileSource(const SourceFile& file, const PipelineOptions& options, Diagnostics& errors) {
  const std::string ext = Extension(file.relative);
  const std::string base = WithoutExtension(file.relative);
  std::vector<OutputFile> out;
  // Comes before the choice by extension: "jsonl" is not among the types below, and the table
  // compiler reports its own errors.
  if (file.configTable) return CompileConfigTable(file, errors);
  try {
    if (ext == "sheet") {
      SheetOutput sheet = RenderSheet(ParseSheet(file.text));
      std::vector<uint8_t> png = engine::EncodePNG(sheet.image);
      if (png.empty()) throw SourceError(0, "PNG encoding failed");
      out.push_back({base + ".png", std::move(png), true});
      // The sprite data goes next to its image but is left out of the index by the false.
      out.push_back({base + ".png.sprites", ToBytes(sheet.spritesJson), false});
    } else if (ext == "sound") {
      out.push_back({base + ".wav", EncodeWav(SynthesiseSound(ParseSound(file.text))), true});
    } else if (ext == "font") {
      FontSourceDef font = ParseFontSource(file.text);
      std::string bytes;
      if (!ReadFile(font.path, bytes)) throw SourceError(0, "cannot read font file " + font.path);
      out.push_back({base + "." + font.extension, ToBytes(bytes), true});
    } else if (ext == "prefab") {
      nlohmann::json prefab;
      try {
        // Parsed for checking only; the output below is the source text byte for byte, with its
        // formatting kept.
        prefab = nlohmann::json::parse(file.text);
      } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        size_t cut = what.find("] ");
        // The library counts bytes from 1, so one is subtracted; 0 is left as it is to avoid
        // wrapping round.
        throw SourceError(LineAtByte(file.text, e.byte > 0 ? e.byte - 1 : 0),
                          "bad JSON: " + (cut == std::string::npos ? what : what.substr(cut + 2)));
      }
      size_t before = errors.size();
      if (options.prefabCheck) options.prefabCheck(file, prefab, errors);
      // The check reports through errors, and messages from before the call must not count against
      // this prefab.
      if (errors.size() != before) return {};
      out.push_back({file.relative, ToBytes(file.text), true});
    } else if (ext == "txt" || ext == "json" || ext == "xml" || ext == "bytes") {
      out.push_back({file.relative, ToBytes(file.text), true});
    } else {
      throw SourceError(0, "unknown content file type '." + ext +
                               "' (sheet, sound, font, prefab, txt, json, xml or bytes)");
    }
  } catch (const SourceError& e) {
    errors.push_back({file.display, e.line, e.what()});
    return {};
  } catch (const std::exception& e) {
    errors.push_back({file.display, 0, e.what()});
    return {};
  }
  return out;
}

// Writes one line per folder, sorted. Files "ui/b.png" and "ui/a.wav" with the empty folder "fx"
// give "fx" and then "ui>a.wav|b.png".
std::string BuildIndex(const std::vector<OutputFile>& files, const std::vector<std::string>& emptyFolders) {
  std::map<std::string, std::vector<std::string>> folders;
  for (const OutputFile& f : files) {
    // The lookup creates the folder's entry before listed is tested, so a folder with nothing but
    // unlisted files still gets a line.
    std::vector<std::string>& names = folders[ParentOf(f.path)];
    if (f.listed) names.push_back(f.path.substr(f.path.rfind('/') + 1));
  }
  // Indexing alone creates the entry, which prints as the bare folder name.
  for (const std::string& folder : emptyFolders) folders[folder];
  std::string out;
  for (auto& [folder, names] : folders) {
    std::sort(names.begin(), names.end());
    out += folder;
    if (!names.empty()) {
      out += '>';
      for (size_t i = 0; i < names.size(); ++i) out += (i ? "|" : "") + names[i];
    }
    out += '\n';
  }
  return out;
}

// The order matters: checks and compilation come first and leave the output alone, so a broken
// source does not damage the result of an earlier run.
PipelineResult RunPipeline(const PipelineOptions& options) {
  PipelineResult result;
  const std::string displayRoot = DisplayRoot(options.source);
  const fs::path sourceAssets = options.source / kAssetRoot;
  const fs::path outAssets = options.out / kAssetRoot;
  std::error_code ec;

  if (!fs::is_directory(sourceAssets, ec)) {
    result.errors.push_back({JoinDisplay(displayRoot, ""), 0, "no such folder"});
    return result;
  }
  // weakly_canonical resolves links yet accepts a path that does not exist, as on a first run.
  fs::path srcCanon = fs::weakly_canonical(sourceAssets, ec);
  fs::path outCanon = fs::weakly_canonical(outAssets, ec);
  // Both directions are refused. An output inside the source would be walked as content, and a
  // source inside the output would be deleted as stale.
  if (ec || Within(srcCanon, outCanon) || Within(outCanon, srcCanon)) {
    result.errors.push_back({options.out.string(), 0, "the output folder must lie outside the source folder"});
    return result;
  }

  // Entries beside StreamingAssets: the table sources are read by the table writer, notes are
  // allowed, anything else is a mistake.
  for (fs::directory_iterator it(options.source, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (Ignored(name) || name == kAssetRoot || name == kConfigFolder) continue;
    std::error_code typeError;
    if (it->is_regular_file(typeError) && Extension(name) == "md") continue;
    result.errors.push_back({(fs::path(displayRoot) / name).generic_string(), 0,
                             "unexpected entry: the content folder holds StreamingAssets/ and config/"});
  }

  SourceTree tree;
  WalkFolder(sourceAssets, "", displayRoot, tree, result.errors);
  result.sources = static_cast<int32_t>(tree.files.size());

  const fs::path cachePath = options.out / kCacheFile;
  Cache cache = options.useCache ? ReadCache(cachePath) : Cache();

  std::vector<std::string> tables = WalkConfig(options.source / kConfigFolder, displayRoot, result.errors);
  result.sources += static_cast<int32_t>(tables.size());

  // Sized once, assets first and tables after them. The vector must not grow later, because the
  // workers hold references into it.
  std::vector<Job> jobs(tree.files.size() + tables.size());
  for (size_t i = 0; i < tree.files.size(); ++i) {
    jobs[i].file.relative = tree.files[i];
    jobs[i].file.display = JoinDisplay(displayRoot, tree.files[i]);
  }
  for (size_t i = 0; i < tables.size(); ++i) {
    Job& job = jobs[tree.files.size() + i];
    // Relative to the asset folder, so RunJob can join it like any other source. The leading "../"
    // also keeps its cache key apart from those of the assets.
    job.file.relative = std::string("../") + kConfigFolder + "/" + tables[i];
    job.file.display = (fs::path(displayRoot) / kConfigFolder / tables[i]).generic_string();
    job.file.configTable = true;
  }
  // hardware_concurrency may return 0 when the count is unknown; the clamp raises that to 1 and
  // also avoids more threads than jobs. With 16 cores and 3 jobs, 8 becomes 3.
  int32_t threads = options.jobs > 0 ? options.jobs : static_cast<int32_t>(std::min(8u, std::thread::hardware_concurrency()));
  threads = std::clamp(threads, 1, std::max(1, static_cast<int32_t>(jobs.size())));
  std::atomic<size_t> next{0};
  auto worker = [&] {
    // next++ is atomic, so each index goes to one worker, and a thread that finishes early takes
    // the next job instead of waiting.
    for (size_t i = next++; i < jobs.size(); i = next++) RunJob(jobs[i], options, sourceAssets, outAssets, cache);
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works as well.
  for (int32_t t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();

  std::vector<OutputFile> all;
  std::map<std::string, std::string> producedBy;
  for (Job& job : jobs) {
    result.errors.insert(result.errors.end(), job.errors.begin(), job.errors.end());
    for (OutputFile& o : job.outputs) {
      // Two sources may not make the same file: config/item.jsonl collides with an asset
      // prefabs/config/gameconfig/item.bytes. The later job gets the error, naming the earlier
      // one.
      auto [it, fresh] = producedBy.emplace(o.path, job.file.display);
      if (!fresh) {
        result.errors.push_back({job.file.display, 0, "makes " + o.path + ", which " + it->second + " makes too"});
      }
    }
  }
  // Nothing under options.out has been changed before this point.
  if (!result.Ok()) return result;

  std::set<std::string> expectedFiles, expectedFolders;
  auto addFolders = [&](std::string folder) {
    // Adds a folder and all its parents: "a/b/c" adds "a/b/c", "a/b" and "a". RemoveStale would
    // delete a parent missing from the set together with its children.
    for (; !folder.empty(); folder = ParentOf(folder)) expectedFolders.insert(folder);
  };
  for (const Job& job : jobs) {
    for (const OutputFile& o : job.outputs) {
      expectedFiles.insert(o.path);
      addFolders(ParentOf(o.path));
    }
  }
  for (const std::string& folder : tree.emptyFolders) addFolders(folder);

  // A file or link in place of the asset folder is removed first. Following a link here would make
  // the clean-up delete files in some other place.
  if (fs::exists(fs::symlink_status(outAssets, ec)) && !fs::is_directory(fs::symlink_status(outAssets, ec))) {
    fs::remove(outAssets, ec);
  }
  // Must precede the writing: an old file can occupy the name of a new folder, and an old folder
  // that of a new file.
  RemoveStale(outAssets, "", expectedFiles, expectedFolders, result);
  fs::create_directories(outAssets, ec);
  for (const std::string& folder : expectedFolders) fs::create_directories(outAssets / folder, ec);

  // Filled from this run's jobs alone, so sources that no longer exist drop out of the cache.
  Cache newCache;
  for (Job& job : jobs) {
    if (!job.reused) {
      for (OutputFile& o : job.outputs) {
        std::string error;
        WriteResult w = WriteIfChanged(outAssets / o.path, o.bytes, error);
        if (w == WriteResult::Written) ++result.written;
        if (w == WriteResult::Failed) result.errors.push_back({job.file.display, 0, error});
        // Frees the content once written; the list for the index copies these entries and needs
        // just the path and the listed flag.
        o.bytes.clear();
        o.bytes.shrink_to_fit();
      }
    } else {
      ++result.reused;
    }
    if (job.cacheable) newCache[job.file.relative] = {job.key, job.cached};
    all.insert(all.end(), job.outputs.begin(), job.outputs.end());
  }
  result.outputs = static_cast<int32_t>(all.size());

  std::string error;
  std::string index = BuildIndex(all, tree.emptyFolders);
  WriteResult w = WriteIfChanged(options.out / kIndexFile, ToBytes(index), error);
  if (w == WriteResult::Written) ++result.written;
  if (w == WriteResult::Failed) result.errors.push_back({(options.out / kIndexFile).string(), 0, error});

  // Saved last, and not after a failed write, so it does not record outputs that never reached the
  // disk.
  if (options.useCache && result.Ok()) {
    if (WriteIfChanged(cachePath, ToBytes(WriteCacheText(newCache)), error) == WriteResult::Failed) {
      result.errors.push_back({cachePath.string(), 0, error});
    }
  }
  return result;
}

}  // namespace contentc
