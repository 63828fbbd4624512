#pragma once
// Loads the configuration tables of "prefabs/config/gameconfig" at start-up, undoes their
// one-byte scramble (core/ConfigScramble.h) and hands each to the scene model's parser
// that matches its file name, a batch of tables per frame:
//
//   config.Bind(GameEvent::PARSE_CONFIG, MakeHandler(this, &Client::OnParseConfig));
//   config.Init();
//
// "game.parse_config" is fired on the manager with [bool all parsed, int parsed, int total]
// after each batch; the last one carries true. A folder that is missing, cannot be loaded
// or holds no table stops start-up: the reason is logged and "game.parse_config_failed" is
// fired with it as a text, and no "game.parse_config" follows. A damaged table is logged,
// naming it, and skipped; the others still load.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ParseUtil.h"
#include "core/Singleton.h"
#include "engine/Routine.h"

namespace engine {
class TextAsset;
class Component;
}  // namespace engine

namespace core {

// The parsers of the six tables, implemented by the scene model. Each reads a whole table
// from a stream positioned at its start and replaces its rows; a damaged table is logged,
// naming it, leaves the rows as they were and returns false.
class ConfigTableParser {
 public:
  virtual ~ConfigTableParser() = default;
  virtual bool ParseItemConfig(MemoryStream& stream) = 0;
  virtual bool ParseComposeConfig(MemoryStream& stream) = 0;
  virtual bool ParseTopsConfig(MemoryStream& stream) = 0;
  virtual bool ParsePantsConfig(MemoryStream& stream) = 0;
  virtual bool ParseShoesConfig(MemoryStream& stream) = 0;
  virtual bool ParseBodyConfig(MemoryStream& stream) = 0;
};

class ConfigManager : public Singleton<ConfigManager> {
 public:
  // The bundle folder of the tables.
  static inline const std::string CONFIG_FOLDER = "prefabs/config/gameconfig";
  // Fired instead of "game.parse_config" when the folder cannot be used; the parameter is
  // the reason.
  static inline const std::string PARSE_CONFIG_FAILED = "game.parse_config_failed";
  // A batch ends at random only after this many tables since the last pause.
  static constexpr int32_t MIN_BATCH = 10;
  static constexpr int32_t PAUSE_CHANCE_PERCENT = 20;
  static constexpr float PAUSE_SECONDS = 0.04f;

  // Where the tables go: a function giving the current parser (the scene model installs
  // itself here). Kept across singleton resets.
  using ParserSource = ConfigTableParser* (*)();
  static void SetParserSource(ParserSource source);
  static ParserSource GetParserSource();

  // Where the loading routine runs: a function giving the live host component (the entry
  // object installs itself here). Kept across singleton resets.
  using RoutineHostSource = engine::Component* (*)();
  static void SetRoutineHostSource(RoutineHostSource source);

  // Resets the counts and starts the loading routine on the routine host (stopping one
  // still running from an earlier call).
  void Init() override;

  // Undoes the scramble in place; false, with the bytes untouched, when the table is too
  // short to hold the scrambled byte.
  static bool DeEncrypt(std::vector<uint8_t>& bytes);

  // Parses one unscrambled table by its file name ("item.bytes", "compose.bytes",
  // "tops.bytes", "pants.bytes", "shoes.bytes", "body.bytes"); any other name is written to
  // the engine log and skipped. False when the table was not taken.
  bool ParserConfig(const std::string& name, std::vector<uint8_t> bytes);

  // True once start-up has stopped on the folder; GetErrorMessage gives the reason.
  bool IsFailed() const { return failed; }
  const std::string& GetErrorMessage() const { return errorMessage; }
  // Tables that could not be taken (damaged, unknown or without a parser), by file name.
  const std::vector<std::string>& GetFailedTables() const { return failedTables; }
  bool IsDone() const { return scriptNum > 0 && loadedNum >= scriptNum; }

  int32_t loadedNum = 0;  // tables parsed so far
  int32_t waitSign = 0;   // tables parsed since the last pause
  std::vector<std::shared_ptr<engine::TextAsset>> txtScript;
  int32_t index = 0;  // the next table in txtScript
  int32_t scriptNum = 0;

 private:
  friend struct ConfigManagerRoutines;
  // Takes the folder's assets; false when there is no table to parse.
  bool TakeTables(const std::vector<std::shared_ptr<engine::TextAsset>>& tables);
  // Parses tables until a pause or the end; true when another batch is due after a pause.
  bool ParseBatch();
  void ParseOne();
  void Fail(const std::string& reason);

  engine::RoutineHandle loading;
  bool failed = false;
  std::string errorMessage;
  std::vector<std::string> failedTables;
};

}  // namespace core
