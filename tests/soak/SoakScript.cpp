#include "tests/soak/SoakScript.h"

#include <algorithm>
#include <map>
#include <utility>

namespace soak {

namespace {

// Pixels from the top left of the target.
struct Point {
  int32_t x = 0;
  int32_t y = 0;
};

// The title screen's start button, answering once the splash and curtain are gone.
constexpr Point START{640, 610};
constexpr int32_t TITLE_READY_FRAME = 650;
// The map's place buttons by place id.
const std::map<int32_t, Point> PLACE_BUTTONS = {
    {1, {640, 320}}, {2, {170, 320}}, {3, {875, 250}}, {4, {1110, 320}}, {5, {405, 250}}};
// The back arrow of a place, and the storage box button closed and open.
constexpr Point BACK{90, 90};
constexpr Point BOX_CLOSED{1238, 115};
constexpr Point BOX_OPEN{1098, 115};
// Where the open box shows its characters: a column at the right edge.
constexpr int32_t BOX_X = 1205;
// Random touches stay below the buttons of the top edge: on the map a long press there would
// reach the reset button, which wipes the world on purpose.
constexpr int32_t PLAY_TOP = 180;
constexpr int32_t FLOOR_TOP = 520;
constexpr int32_t FLOOR_BOTTOM = 690;
constexpr int32_t WIDTH = 1280;
constexpr int32_t HEIGHT = 720;
// Frames from a place button to a place ready for touches, and from the back arrow to the
// map ready again (the curtain closes, the place is saved, the curtain opens).
constexpr int32_t PLACE_LOAD_FRAMES = 350;
constexpr int32_t LEAVE_FRAMES = 300;
// What the closing needs at the end: leaving the place, and the close itself.
constexpr int32_t CLOSING_FRAMES = LEAVE_FRAMES + 20;

// A fixed generator (the standard distributions differ between libraries).
class Random {
 public:
  explicit Random(uint64_t seed) : state(seed) {}
  uint64_t Next() {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // From lo to hi, both included.
  int32_t Between(int32_t lo, int32_t hi) {
    return lo + static_cast<int32_t>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
  // Most of the demo's items stand on the floor and the tables, in a band above the bottom.
  Point InPlay() {
    if (Between(0, 2) == 0) return {Between(0, WIDTH - 1), Between(PLAY_TOP, HEIGHT - 1)};
    return {Between(0, WIDTH - 1), Between(FLOOR_TOP, FLOOR_BOTTOM)};
  }

 private:
  uint64_t state;
};

class Writer {
 public:
  void Down(int32_t frame, int32_t finger, Point p) { Line(frame, "down " + Finger(finger, p)); }
  void Move(int32_t frame, int32_t finger, Point p) { Line(frame, "move " + Finger(finger, p)); }
  void Up(int32_t frame, int32_t finger, Point p) { Line(frame, "up " + Finger(finger, p)); }
  void Event(int32_t frame, const std::string& what) { Line(frame, what); }

  // A tap; the frame after it.
  int32_t Tap(int32_t frame, Point p) {
    Down(frame, 0, p);
    Up(frame + 2, 0, p);
    return frame + 3;
  }
  // The finger goes down, moves in `moves` steps two frames apart, rests `hold` frames and
  // lifts; the frame after it.
  int32_t Drag(int32_t frame, Point from, Point to, int32_t moves, int32_t hold) {
    Down(frame, 0, from);
    for (int32_t i = 1; i <= moves; ++i) Move(frame + 2 * i, 0, Between(from, to, i, moves));
    const int32_t up = frame + 2 * moves + hold + 1;
    Up(up, 0, to);
    return up + 1;
  }
  // Two fingers down together, moving together, lifting one after the other.
  int32_t TwoFingers(int32_t frame, Point a, Point aTo, Point b, Point bTo, int32_t moves) {
    Down(frame, 0, a);
    Down(frame + 1, 1, b);
    for (int32_t i = 1; i <= moves; ++i) {
      Move(frame + 1 + 2 * i, 0, Between(a, aTo, i, moves));
      Move(frame + 1 + 2 * i, 1, Between(b, bTo, i, moves));
    }
    const int32_t up = frame + 2 * moves + 3;
    Up(up, 1, bTo);
    Up(up + 2, 0, aTo);
    return up + 3;
  }

  std::string text;

 private:
  static Point Between(Point from, Point to, int32_t i, int32_t n) {
    return {from.x + (to.x - from.x) * i / n, from.y + (to.y - from.y) * i / n};
  }
  static std::string Finger(int32_t finger, Point p) {
    return std::to_string(finger) + " " + std::to_string(p.x) + " " + std::to_string(p.y);
  }
  void Line(int32_t frame, const std::string& what) { text += std::to_string(frame) + " " + what + "\n"; }
};

// One random gesture in a place from `frame`; the frame after it. Counts it under its name.
int32_t Gesture(Random& rnd, Writer& w, int32_t frame, std::map<std::string, int32_t>& counts) {
  const int32_t roll = rnd.Between(0, 99);
  if (roll < 28) {
    ++counts["tap"];
    return w.Tap(frame, rnd.InPlay());
  }
  if (roll < 58) {
    ++counts["drag"];
    return w.Drag(frame, rnd.InPlay(), rnd.InPlay(), rnd.Between(1, 20), rnd.Between(0, 40));
  }
  if (roll < 66) {
    ++counts["long press"];
    const Point p = rnd.InPlay();
    return w.Drag(frame, p, p, 1, rnd.Between(40, 120));
  }
  if (roll < 76) {
    ++counts["two fingers"];
    return w.TwoFingers(frame, rnd.InPlay(), rnd.InPlay(), rnd.InPlay(), rnd.InPlay(), rnd.Between(1, 15));
  }
  if (roll < 92) {
    // The box opened, characters and items taken out or put in, the box closed.
    ++counts["storage box"];
    int32_t f = w.Tap(frame, BOX_CLOSED) + rnd.Between(30, 60);
    for (int32_t n = rnd.Between(1, 3); n > 0; --n) {
      const Point inBox{BOX_X + rnd.Between(-30, 30), rnd.Between(200, 660)};
      const Point inPlace{rnd.Between(0, BOX_X - 200), rnd.Between(PLAY_TOP, HEIGHT - 1)};
      const bool takeOut = rnd.Between(0, 1) == 0;
      f = w.Drag(f, takeOut ? inBox : inPlace, takeOut ? inPlace : inBox, rnd.Between(8, 20), rnd.Between(5, 40));
      f += rnd.Between(10, 40);
    }
    return w.Tap(f, BOX_OPEN) + rnd.Between(30, 60);
  }
  ++counts["focus lost and gained"];
  w.Event(frame, "focus lost");
  const int32_t back = frame + rnd.Between(5, 60);
  w.Event(back, "focus gained");
  return back + 1;
}

std::vector<std::pair<std::string, int32_t>> Listed(const std::map<std::string, int32_t>& counts) {
  return {counts.begin(), counts.end()};
}

}  // namespace

Script TourScript(const std::vector<int32_t>& places) {
  Writer w;
  Script s;
  int32_t f = w.Tap(TITLE_READY_FRAME, START) + LEAVE_FRAMES;
  std::vector<int32_t> order = places;
  // The map answers only the classroom until it has been entered once.
  auto classroom = std::find(order.begin(), order.end(), 1);
  if (classroom != order.end()) std::rotate(order.begin(), classroom, classroom + 1);
  for (int32_t place : order) {
    f = w.Tap(f, PLACE_BUTTONS.at(place)) + PLACE_LOAD_FRAMES;
    f = w.Tap(f, BACK) + LEAVE_FRAMES;
    s.places.push_back(place);
  }
  w.Event(f, "close");
  s.text = w.text;
  s.lastFrame = f;
  return s;
}

Script RandomPlayScript(uint64_t seed, int32_t frames) {
  Random rnd(seed);
  Writer w;
  Script s;
  std::map<std::string, int32_t> counts;
  const int32_t end = std::max(frames, TITLE_READY_FRAME + LEAVE_FRAMES + PLACE_LOAD_FRAMES + CLOSING_FRAMES);
  int32_t f = w.Tap(TITLE_READY_FRAME, START) + LEAVE_FRAMES;
  std::vector<int32_t> cycle;
  while (f + PLACE_LOAD_FRAMES + CLOSING_FRAMES < end) {
    if (cycle.empty()) {
      cycle = {1, 2, 3, 4, 5};
      for (size_t i = cycle.size() - 1; i > 0; --i) std::swap(cycle[i], cycle[rnd.Next() % (i + 1)]);
    }
    const int32_t place = cycle.back();
    cycle.pop_back();
    s.places.push_back(place);
    f = w.Tap(f, PLACE_BUTTONS.at(place)) + PLACE_LOAD_FRAMES;
    const int32_t leave = std::min(f + rnd.Between(600, 2400), end - CLOSING_FRAMES);
    while (f < leave) f = Gesture(rnd, w, f, counts) + rnd.Between(2, 20);
    f = w.Tap(f, BACK) + LEAVE_FRAMES;
    ++counts["back arrow"];
    if (s.touredFrame == 0 && cycle.empty()) s.touredFrame = f;
  }
  w.Event(f, "close");
  s.text = w.text;
  s.lastFrame = f;
  s.gestures = Listed(counts);
  return s;
}

}  // namespace soak
