// An input script as the game's --script option reads it. A refused script names its file
// and line and leaves no events; a parsed one holds sane events in frame order, one a line
// at most, and hands every one of them out exactly once.
#include <cmath>
#include <string>

#include "engine/InputScript.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using engine::InputScript;
using engine::ScriptEvent;
using engine::ScriptEventKind;

constexpr const char* kFileName = "fuzz.script";

bool IsTouch(ScriptEventKind kind) {
  return kind == ScriptEventKind::Down || kind == ScriptEventKind::Move || kind == ScriptEventKind::Up;
}

bool IsKey(ScriptEventKind kind) {
  return kind == ScriptEventKind::Key || kind == ScriptEventKind::KeyDown || kind == ScriptEventKind::KeyUp;
}

void CheckEvent(const ScriptEvent& e, int32_t lines) {
  SP_FUZZ_CHECK(e.frame >= 0);
  SP_FUZZ_CHECK(e.line >= 1 && e.line <= lines);
  SP_FUZZ_CHECK(e.kind >= ScriptEventKind::Down && e.kind <= ScriptEventKind::Close);
  if (IsTouch(e.kind)) {
    SP_FUZZ_CHECK(e.finger >= 0 && e.finger <= InputScript::kMaxFinger);
    SP_FUZZ_CHECK(std::isfinite(e.x) && std::isfinite(e.y));
  } else if (IsKey(e.kind)) {
    // The name read is one the parser takes again (a line end of CR LF, so that a name
    // ending in CR keeps it).
    InputScript one;
    std::string error;
    SP_FUZZ_CHECK(InputScript::Parse("0 key " + e.text + "\r\n", kFileName, one, error));
    SP_FUZZ_CHECK(one.GetEvents().size() == 1 && one.GetEvents()[0].text == e.text);
  } else if (e.kind == ScriptEventKind::Text) {
    SP_FUZZ_CHECK(!e.text.empty());
  }
}

void Run(fuzz::Input input) {
  const std::string content = fuzz::AsText(input);
  int32_t lines = 1;
  for (char c : content) lines += c == '\n' ? 1 : 0;

  // Filled before, so that a refusal shows it empties what it was given.
  InputScript script;
  std::string error;
  SP_FUZZ_CHECK(InputScript::Parse("0 quit\n", kFileName, script, error));
  error.clear();
  if (!InputScript::Parse(content, kFileName, script, error)) {
    SP_FUZZ_CHECK(error.rfind(std::string(kFileName) + ":", 0) == 0);
    SP_FUZZ_CHECK(script.IsEmpty());
    return;
  }
  SP_FUZZ_CHECK(error.empty());

  const auto& events = script.GetEvents();
  SP_FUZZ_CHECK(static_cast<int32_t>(events.size()) <= lines);
  for (size_t i = 0; i < events.size(); ++i) {
    CheckEvent(events[i], lines);
    if (i > 0) {
      SP_FUZZ_CHECK(events[i - 1].frame <= events[i].frame);
      if (events[i - 1].frame == events[i].frame) SP_FUZZ_CHECK(events[i - 1].line < events[i].line);
    }
  }
  SP_FUZZ_CHECK(script.GetLastFrame() == (events.empty() ? -1 : events.back().frame));

  // Handed out once each, in order, frame by frame up to the last.
  size_t handed = 0;
  if (!events.empty()) {
    const size_t total = events.size();
    for (const ScriptEvent& e : script.TakeDue(events.front().frame)) {
      SP_FUZZ_CHECK(e.frame == events[handed].frame && e.line == events[handed].line);
      ++handed;
    }
    for (const ScriptEvent& e : script.TakeDue(script.GetLastFrame())) {
      SP_FUZZ_CHECK(e.frame == events[handed].frame && e.line == events[handed].line);
      ++handed;
    }
    SP_FUZZ_CHECK(handed == total);
  }
  SP_FUZZ_CHECK(script.TakeDue(INT32_MAX).empty());
}

}  // namespace

SP_FUZZ_TARGET(input_script, Run);
