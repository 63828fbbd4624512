/*
 * Resolves bundle addresses against a folder index and loads the engine resource they stand for.
 * InitFromIndexText parses into a fresh map and installs it only when the whole text is valid.
 * Lookups then go through NameCandidates, which reads that map and fills the cache of resolved
 * names. Load and LoadAll try candidates until one yields an asset, whereas the two-argument
 * LoadAsync takes the first candidate only. Map and cache live in one shared state that Reset
 * empties, so an index must be installed before any address resolves.
 */
#include "core/AB2Resources.h"

#include <algorithm>
#include <cctype>

#include "core/Singleton.h"
#include "core/Trace.h"
#include "engine/Log.h"
#include "engine/TextAsset.h"

namespace core {

namespace {

// Cached names are derived from the folder map, so the two are cleared together; a name kept past
// its map could point to a file the new index does not list.
struct AdapterState {
  AB2Resources::FolderMap folders;
  std::unordered_map<std::string, std::string> resolved;
};

// Created on first use, so code running during static initialisation can call it, and never
// deleted, so it still exists while other statics are destroyed.
AdapterState& State() {
  static AdapterState* state = new AdapterState();
  return *state;
}

// The lambda runs while statics are initialised and registers Reset with the singleton registry;
// the constant exists to give it a place to run.
[[maybe_unused]] const bool resetHookAdded = [] {
  SingletonRegistry::AddResetHook([] { AB2Resources::Reset(); });
  return true;
}();

std::string ToLower(std::string text) {
  // tolower is undefined for negative values other than EOF, which a plain char can hold for bytes
  // outside ASCII; the cast keeps the argument in range.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

std::vector<std::string> Split(const std::string& text, const std::string& separators) {
  std::vector<std::string> pieces;
  size_t start = 0;
  // The <= keeps the piece after a trailing separator: "a>" gives "a" and an empty piece, and an
  // empty text gives one empty piece. Callers drop the empties they do not want.
  while (start <= text.size()) {
    size_t end = text.find_first_of(separators, start);
    if (end == std::string::npos) end = text.size();
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

// The name without everything from its last '.'.
std::string StripExtension(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

// ---- LoadAllRequest ----

LoadAllRequest::LoadAllRequest(std::string folderPath, const std::type_info& type)
    : folderPath(std::move(folderPath)), type(&type) {
  (void)resetHookAdded;
}

bool LoadAllRequest::HasFolder() const { return AB2Resources::Folder2FileNames().count(folderPath) != 0; }

const std::vector<std::shared_ptr<engine::Asset>>* LoadAllRequest::GetAssets() {
  if (!produced) {
    // Set before the lookup, so the first answer is final: a folder unlisted at that moment stays
    // null for this request, even if an index is installed later.
    produced = true;
    const auto& folders = AB2Resources::Folder2FileNames();
    auto it = folders.find(folderPath);
    if (it != folders.end()) {
      std::vector<std::shared_ptr<engine::Asset>> found;
      // A copy: loading may not change the index, but the list must not move under us.
      const std::vector<std::string> files = it->second;
      for (const std::string& file : files) {
        for (auto& asset : AB2Resources::LoadAll(folderPath, file, *type)) found.push_back(std::move(asset));
      }
      assets = std::move(found);
    }
  }
  // A listed folder without files gives an empty list, which differs from the null of an unlisted
  // one.
  return assets ? &*assets : nullptr;
}

// ---- AB2Resources ----

const AB2Resources::FolderMap& AB2Resources::Folder2FileNames() { return State().folders; }

const std::unordered_map<std::string, std::string>& AB2Resources::ABFullPath2ResourcesName() {
  return State().resolved;
}

bool AB2Resources::ParseIndex(const std::string& text, FolderMap& out, std::string& error) {
  out.clear();
  int32_t lineNumber = 0;
  for (const std::string& line : Split(text, "\n\r")) {
    ++lineNumber;
    if (line.empty()) continue;
    std::vector<std::string> pieces = Split(line, ">");
    std::vector<std::string> files;
    // "f>A.png|b.png" lists a.png and b.png under f, and a bare "f" lists f with no files. Two '>'
    // make three pieces, which rejects the whole text, not just that line. The folder name keeps
    // its case, so addresses must match it exactly.
    if (pieces.size() == 2) {
      for (std::string& name : Split(pieces[1], "|")) {
        if (!name.empty()) files.push_back(ToLower(std::move(name)));
      }
    } else if (pieces.size() != 1) {
      error = "invalid file (line " + std::to_string(lineNumber) + ")";
      out.clear();
      return false;
    }
    if (out.count(pieces[0])) {
      engine::Log::Warning("asset index: folder \"%s\" listed twice; the first line is kept",
                           engine::detail::Printable(pieces[0]).c_str());
      continue;
    }
    out.emplace(pieces[0], std::move(files));
  }
  return true;
}

bool AB2Resources::Init() {
  Reset();
  auto index = engine::Resources::Load<engine::TextAsset>(AssetRelativeFile);
  if (!index) {
    engine::Log::Error("asset index: no text asset \"%s\" in the content folder", AssetRelativeFile.c_str());
    return false;
  }
  return InitFromIndexText(index->GetText());
}

bool AB2Resources::InitFromIndexText(const std::string& text) {
  Reset();
  FolderMap folders;
  std::string error;
  if (!ParseIndex(text, folders, error)) {
    engine::Log::Error("asset index \"%s\": %s", AssetRelativeFile.c_str(), error.c_str());
    return false;
  }
  State().folders = std::move(folders);
  return true;
}

void AB2Resources::Reset() {
  State().folders.clear();
  State().resolved.clear();
}

std::string AB2Resources::ResourcePath(const std::string& abPath, const std::string& resourceName) {
  return ResourcesPrefix + abPath + "/" + resourceName;
}

engine::ResourceRequestPtr AB2Resources::LoadAsync(const std::string& path) {
  std::string resourcePath = ResourcesPrefix + path;
  size_t slash = resourcePath.rfind('/');
  size_t dot = resourcePath.rfind('.');
  // The dot must lie beyond the first character of the last step: "map/car.prefab" loses its
  // extension, while "v1.2/car" and "map/.car" stay whole. The prefix ends in a slash, so the
  // search for one cannot fail.
  if (dot != std::string::npos && dot > slash + 1) resourcePath.erase(dot);
  return engine::Resources::LoadAsync(resourcePath, typeid(engine::Asset));
}

engine::ResourceRequestPtr AB2Resources::LoadAsync(const std::string& abPath, const std::string& assetName) {
  NameCandidates names = FormatName(abPath, assetName);
  std::string name;
  if (!names.Next(name)) return nullptr;
  return engine::Resources::LoadAsync(ResourcePath(abPath, name), typeid(engine::Asset));
}

std::shared_ptr<engine::Asset> AB2Resources::Load(const std::string& abPath, const std::string& assetName,
                                                  const std::type_info& type) {
  NameCandidates names = FormatName(abPath, assetName);
  std::string name;
  // At most two rounds: if the cached name no longer loads, the second candidate comes from a new
  // search of the index.
  while (names.Next(name)) {
    if (auto asset = engine::Resources::Load(ResourcePath(abPath, name), type)) return asset;
  }
  return nullptr;
}

std::vector<std::shared_ptr<engine::Asset>> AB2Resources::LoadAll(const std::string& abPath,
                                                                  const std::string& assetName,
                                                                  const std::type_info& type) {
  NameCandidates names = FormatName(abPath, assetName);
  std::string name;
  while (names.Next(name)) {
    auto assets = engine::Resources::LoadAll(ResourcePath(abPath, name), type);
    if (!assets.empty()) return assets;
  }
  return {};
}

LoadAllRequestPtr AB2Resources::LoadAllAssetsAsync(const std::string& abPath) {
  return std::make_shared<LoadAllRequest>(abPath, typeid(engine::Asset));
}

AB2Resources::NameCandidates AB2Resources::FormatName(const std::string& abPath, const std::string& assetName) {
  return NameCandidates(abPath, assetName);
}

AB2Resources::NameCandidates::NameCandidates(std::string abPath, std::string assetName)
    : abPath(std::move(abPath)), assetName(std::move(assetName)) {}

// Steps through cache, search and end. A cache miss falls through to the search within the same
// call; a hit returns and leaves the search for the next call. The folder is looked up anew each
// time, so no iterator into the map is held between calls.
bool AB2Resources::NameCandidates::Next(std::string& resourceName) {
  AdapterState& state = State();
  auto folder = state.folders.find(abPath);
  if (folder == state.folders.end()) return false;
  const std::string key = abPath + "/" + assetName;
  if (step == 0) {
    step = 1;
    auto cached = state.resolved.find(key);
    if (cached != state.resolved.end()) {
      resourceName = cached->second;
      return true;
    }
  }
  if (step == 1) {
    // Advanced before any of the returns below, so the search runs once per object whatever its
    // outcome.
    step = 2;
    // An empty name is contained in every file name; it names nothing.
    if (IsBlank(assetName)) return false;
    const std::string wanted = ToLower(assetName);
    // Index order decides, not closeness of the match: with "cablecar_big.png" listed before
    // "cablecar.prefab", the name "cablecar" resolves to "cablecar_big".
    auto file = std::find_if(folder->second.begin(), folder->second.end(),
                             [&](const std::string& f) { return f.find(wanted) != std::string::npos; });
    if (file == folder->second.end() || IsBlank(*file)) return false;
    std::string name = StripExtension(*file);
    auto cached = state.resolved.find(key);
    // For an address seen for the first time nothing is cached, so this is false and the name is
    // both stored and returned. After a cache hit, an equal name ends the sequence and spares the
    // caller a second load of the same resource.
    const bool same = cached != state.resolved.end() && cached->second == name;
    state.resolved[key] = name;
    // The cached name was produced already.
    if (same) return false;
    resourceName = std::move(name);
    return true;
  }
  return false;
}

}  // namespace core
