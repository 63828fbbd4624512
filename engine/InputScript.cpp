/*
 * Turns a text script into a list of input events sorted by frame and replays it into an
 * InputSystem. Load reads a file into memory and hands it to Parse, which goes line by line, sorts
 * the events, checks the order of finger events and only then stores the list. During a run
 * FeedFrame pulls the due events through TakeDue and either queues them as raw input or passes
 * them to a callback. Both rely on the sorted list and on a cursor that moves forward only, so an
 * event handed out once does not come again.
 */
#include "engine/InputScript.h"

#include "engine/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {

// Scripts are hand-written; anything this large is a mistake.
constexpr std::streamoff kMaxScriptBytes = 16 * 1024 * 1024;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits at blanks.
std::vector<std::string> Tokens(const std::string& s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    // Trailing blanks leave an empty run at the end of the string; the test keeps it from becoming
    // an empty token.
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// Accepts plain digits only, so a sign, a blank or a decimal point is refused. Also used for
// finger numbers. `out` is written only on success.
bool ParseFrame(const std::string& t, int32_t& out) {
  // Ten digits are enough for INT32_MAX (2147483647) and keep the value well inside long long:
  // 9999999999 converts without overflow and is then refused by the range test.
  if (t.empty() || t.size() > 10) return false;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
  }
  long long v = std::strtoll(t.c_str(), nullptr, 10);
  if (v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool ParseCoord(const std::string& t, float& out) {
  if (t.empty()) return false;
  // strtod sets errno on a range error but does not clear it on success, so a value left by an
  // earlier call would look like a failure here.
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  // `end` must reach the terminator, which refuses "12px". strtod also reads "inf" and "nan",
  // hence the finite test. The bound is inclusive: 1000000 passes in either sign.
  if (errno != 0 || *end != '\0' || !std::isfinite(v) || std::fabs(v) > 1.0e6) return false;
  out = static_cast<float>(v);
  return true;
}

// Decodes each sequence to its code point, because the bit patterns alone would let through
// encodings that UTF-8 forbids. An empty string is valid.
bool IsValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      n = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // Each continuation byte adds six bits: E2 82 AC starts with 0x2, becomes 0x82 and ends as
    // 0x20AC. A sequence cut off by the end of the string is refused before the missing byte is
    // read.
    for (size_t k = 1; k <= n; ++k) {
      if (i + k >= s.size()) return false;
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    // `n` counts only the continuation bytes, so the lead byte is added.
    i += n + 1;
  }
  return true;
}

}  // namespace

bool InputScript::Parse(const std::string& content, const std::string& fileName, InputScript& out,
                        std::string& error) {
  // Resets the cursor along with the events. New events gather in `parsed` and reach `out` only at
  // the very end, which is what keeps it empty after an error.
  out = InputScript();
  std::vector<ScriptEvent> parsed;
  int32_t lineNo = 0;
  size_t pos = 0;
  // Returns false so that a caller can report and leave in one statement. It captures lineNo by
  // reference and therefore names the line being handled at the time of the call.
  auto fail = [&](const std::string& what) {
    error = fileName + ":" + std::to_string(lineNo) + ": " + what;
    return false;
  };

  while (pos < content.size()) {
    size_t end = content.find('\n', pos);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(pos, end - pos);
    // On a last line without a newline this goes one past the size, which ends the loop. A final
    // newline does not produce an extra empty line.
    pos = end + 1;
    ++lineNo;
    // Files with CRLF line ends would otherwise carry the '\r' into the last token or into the
    // text of a text event.
    if (!line.empty() && line.back() == '\r') line.pop_back();

    size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    if (first == line.size() || line[first] == '#') continue;

    // Frame and verb first: the text verb keeps the rest of the line as it is.
    size_t frameEnd = first;
    while (frameEnd < line.size() && !IsBlank(line[frameEnd])) ++frameEnd;
    std::string frameToken = line.substr(first, frameEnd - first);
    size_t verbStart = frameEnd;
    while (verbStart < line.size() && IsBlank(line[verbStart])) ++verbStart;
    // The verb also ends at '#', so "5 quit#done" reads as quit. The frame token does not: "5#x"
    // is refused as a frame number.
    size_t verbEnd = verbStart;
    while (verbEnd < line.size() && !IsBlank(line[verbEnd]) && line[verbEnd] != '#') ++verbEnd;
    std::string verb = line.substr(verbStart, verbEnd - verbStart);

    ScriptEvent e;
    e.line = lineNo;
    if (!ParseFrame(frameToken, e.frame)) return fail("'" + frameToken + "' is not a frame number");
    if (verb.empty()) return fail("missing event after the frame number");

    // Handled before comments are cut off, so a '#' in the text survives.
    if (verb == "text") {
      if (verbEnd >= line.size()) return fail("text needs the text after one space");
      e.kind = ScriptEventKind::Text;
      // Skips exactly one separator; further blanks belong to the text, so "5 text  hi" with two
      // spaces gives " hi".
      e.text = line.substr(verbEnd + 1);
      if (e.text.empty()) return fail("text needs the text after one space");
      if (!IsValidUtf8(e.text)) return fail("text is not valid UTF-8");
      parsed.push_back(std::move(e));
      continue;
    }

    std::string rest = line.substr(verbEnd);
    if (size_t hash = rest.find('#'); hash != std::string::npos) rest.resize(hash);

    if (verb == "down" || verb == "move" || verb == "up") {
      std::vector<std::string> t = Tokens(rest);
      if (t.size() != 3) return fail(verb + " needs FINGER X Y");
      int32_t finger = 0;
      // ParseFrame has already refused negative numbers, so only the upper bound is left to test.
      if (!ParseFrame(t[0], finger) || finger > kMaxFinger) {
        return fail("finger '" + t[0] + "' is not a number from 0 to " + std::to_string(kMaxFinger));
      }
      if (!ParseCoord(t[1], e.x)) return fail("x '" + t[1] + "' is not a number");
      if (!ParseCoord(t[2], e.y)) return fail("y '" + t[2] + "' is not a number");
      e.finger = finger;
      e.kind = verb == "down" ? ScriptEventKind::Down : verb == "move" ? ScriptEventKind::Move : ScriptEventKind::Up;
    } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
      // Key names may hold spaces ("Left Shift"); blanks between words collapse to one.
      std::vector<std::string> t = Tokens(rest);
      if (t.empty()) return fail(verb + " needs a key name");
      std::string name;
      for (const std::string& w : t) name += (name.empty() ? "" : " ") + w;
      // The lookup stops at a NUL byte, so such a name would pass as the key named before it.
      if (name.find('\0') != std::string::npos) return fail("key name holds a NUL byte");
      // Checking the name here ties a misspelt key to its line instead of letting it surface
      // during the run. The event keeps the name, not the key code.
      if (SDL_GetKeyFromName(name.c_str()) == SDLK_UNKNOWN) return fail("unknown key name '" + name + "'");
      e.text = name;
      e.kind = verb == "key" ? ScriptEventKind::Key : verb == "keydown" ? ScriptEventKind::KeyDown : ScriptEventKind::KeyUp;
    } else if (verb == "focus") {
      std::vector<std::string> t = Tokens(rest);
      if (t.size() != 1 || (t[0] != "lost" && t[0] != "gained")) return fail("focus needs 'lost' or 'gained'");
      e.kind = t[0] == "lost" ? ScriptEventKind::FocusLost : ScriptEventKind::FocusGained;
    } else if (verb == "quit" || verb == "close") {
      if (!Tokens(rest).empty()) return fail(verb + " takes nothing after it");
      e.kind = verb == "quit" ? ScriptEventKind::Quit : ScriptEventKind::Close;
    } else {
      return fail("unknown event '" + verb + "'");
    }
    parsed.push_back(std::move(e));
  }

  // Must be stable: "3 down 0 5 5" followed by "3 up 0 5 5" share a frame, and swapping them would
  // lift the finger before it touches.
  std::stable_sort(parsed.begin(), parsed.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });

  // A finger's events must follow down, move..., up.
  std::map<int32_t, bool> fingerDown;
  // Runs after the sort because the lines may come in any frame order, and a finger's state
  // depends on replay order. Events without a finger carry finger 0, but the kind tests keep them
  // from changing its state. A finger still down at the end is accepted.
  for (const ScriptEvent& e : parsed) {
    // Points `fail` back at the event's own line; after the loop above lineNo holds the last line
    // of the file.
    lineNo = e.line;
    bool isDown = fingerDown[e.finger];
    if (e.kind == ScriptEventKind::Down && isDown) {
      return fail("finger " + std::to_string(e.finger) + " goes down while already down");
    }
    if ((e.kind == ScriptEventKind::Move || e.kind == ScriptEventKind::Up) && !isDown) {
      return fail("finger " + std::to_string(e.finger) + " is not down");
    }
    if (e.kind == ScriptEventKind::Down) fingerDown[e.finger] = true;
    if (e.kind == ScriptEventKind::Up) fingerDown[e.finger] = false;
  }

  out.events = std::move(parsed);
  return true;
}

// `out` stays untouched until Parse runs, so a file that cannot be opened or read leaves its old
// contents.
bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the script file";
    return false;
  }
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  // tellg gives -1 on failure, which must be caught before the cast to size_t below.
  if (size < 0) {
    error = path + ": cannot read the script file";
    return false;
  }
  if (size > kMaxScriptBytes) {
    error = path + ": the script file is larger than 16 MiB";
    return false;
  }
  in.seekg(0, std::ios::beg);
  std::string content(static_cast<size_t>(size), '\0');
  // An empty file skips the read and parses as a script without events. A read that comes up short
  // sets the fail state and is reported.
  if (size > 0 && !in.read(content.data(), size)) {
    error = path + ": cannot read the script file";
    return false;
  }
  return Parse(content, path, out, error);
}

// Catches up when frames are skipped: with events at frames 3 and 5, a call for 4 returns the
// first and a later call for 9 the second. The loop stops at the first later frame, which is
// correct only because the events are sorted.
std::vector<ScriptEvent> InputScript::TakeDue(int32_t frame) {
  std::vector<ScriptEvent> due;
  while (cursor < events.size() && events[cursor].frame <= frame) due.push_back(events[cursor++]);
  return due;
}

void InputScript::FeedFrame(int32_t frame, InputSystem& input,
                            const std::function<void(const ScriptEvent&)>& onOther) {
  // TakeDue returns its own copies and has already moved the cursor, so the loop does not depend
  // on `events` while the callback runs.
  for (const ScriptEvent& e : TakeDue(frame)) {
    switch (e.kind) {
      case ScriptEventKind::Down: input.QueueTouch(RawTouchKind::Down, e.finger, e.x, e.y); break;
      case ScriptEventKind::Move: input.QueueTouch(RawTouchKind::Move, e.finger, e.x, e.y); break;
      case ScriptEventKind::Up: input.QueueTouch(RawTouchKind::Up, e.finger, e.x, e.y); break;
      case ScriptEventKind::Key:
        // Press and release are queued in the same call, press first.
        input.QueueKey(e.text, true);
        input.QueueKey(e.text, false);
        break;
      case ScriptEventKind::KeyDown: input.QueueKey(e.text, true); break;
      case ScriptEventKind::KeyUp: input.QueueKey(e.text, false); break;
      case ScriptEventKind::Text: input.QueueText(e.text); break;
      case ScriptEventKind::FocusLost:
      case ScriptEventKind::FocusGained:
      case ScriptEventKind::Quit:
      case ScriptEventKind::Close:
        // With an empty callback these events are still consumed, just not delivered.
        if (onOther) onOther(e);
        break;
    }
  }
}

}  // namespace engine
