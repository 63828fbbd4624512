#pragma once
// Input scripts for the built game (engine/InputScript.h): a tour that enters and leaves each
// place once, and seeded random play — taps, drags, long presses, two-finger touches, the
// storage box, focus lost and gained, the back arrow — through the places of the map.
// Points follow the demo content's screens on the 1280 x 720 target.
#include <cstdint>
#include <string>
#include <vector>

namespace soak {

struct Script {
  std::string text;
  // The frame of the closing event: the run needs a few frames more.
  int32_t lastFrame = 0;
  // Place ids (SceneType 1 to 5) in the order the script enters them.
  std::vector<int32_t> places;
  // The frame by which every place has been entered and left once (all their assets loaded
  // once); 0 when the script does not get that far.
  int32_t touredFrame = 0;
  // Gestures of each kind the script holds, by name.
  std::vector<std::pair<std::string, int32_t>> gestures;
};

// A fresh start's tour: the title's start button, then each place of `places` (the
// classroom first: the map opens the others after it) entered, left by the back arrow, and the
// window closed on the map. Leaving a place saves it: the archive then holds every place toured.
Script TourScript(const std::vector<int32_t>& places);

// Random play of about `frames` frames from the title screen, every choice drawn from `seed`;
// the places cycle in a shuffled order, so a long run enters every place of the map. It ends
// on the map after leaving the last place, and closes the window.
Script RandomPlayScript(uint64_t seed, int32_t frames);

}  // namespace soak
