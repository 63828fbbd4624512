/*
 * Turns layouts held as JSON strings into prefab files that the real loaders can read, and drives
 * the screens built from them with queued finger events. BuildContent asks CaseLayouts what to
 * leave out, then writes the prefabs, the sounds and the index that ties folder names to file
 * names. SetUp runs the base fixture before it creates the camera and canvas, and empties the
 * sound log last, so PlayedClips starts from nothing. Touch takes the same bottom-left pixel
 * coordinates as the layouts' anchored positions, so a case can aim at a node with the numbers
 * written in its layout.
 */
#pragma once
// Fixtures for the screen and controller tests: a content folder written for the case with
// small layouts of the simple, title and map screens and short sounds, an entry object
// hosting the routines and loaders, a main camera for the sounds and the UI canvas for the
// screens.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/ClientConfig.h"
#include "core/UIManager.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/UI.h"
#include "scene/SceneController.h"
#include "tests/core/LoaderTestSupport.h"

namespace screentest {

// The splash crosses from x 100 to x 1000 (screen pixels) at height 300: thresholds every
// 100, markers at 400, 500, 600 and 700.
inline const char* kSplashLayout = R"({"name": "SplashView",
  "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
  "children": [
    {"name": "LeftPoint", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [100, 300]}}]},
    {"name": "RightPoint", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [1000, 300]}}]},
    {"name": "Points", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}], "children": [
      {"name": "P1", "active": false, "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [40, 40], "anchoredPosition": [0, 0]}}, {"type": "Image", "fields": {"color": [1, 0, 0, 1], "raycastTarget": false}}]},
      {"name": "P2", "active": false, "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [40, 40], "anchoredPosition": [0, 0]}}, {"type": "Image", "fields": {"color": [1, 0, 0, 1], "raycastTarget": false}}]},
      {"name": "P3", "active": false, "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [40, 40], "anchoredPosition": [0, 0]}}, {"type": "Image", "fields": {"color": [1, 0, 0, 1], "raycastTarget": false}}]},
      {"name": "P4", "active": false, "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [40, 40], "anchoredPosition": [0, 0]}}, {"type": "Image", "fields": {"color": [1, 0, 0, 1], "raycastTarget": false}}]}]},
    {"name": "Icon", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [80, 80], "anchoredPosition": [100, 300]}},
      {"type": "Image", "fields": {"color": [0, 0, 1, 1], "raycastTarget": false}}]},
    {"name": "CloseMask", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Image", "fields": {"color": [1, 1, 1, 0]}}]}]})";

// The root's CanvasGroup starts at alpha 0, so the screen stays invisible until something raises
// it. Icon has a CanvasGroup of its own, which lets its three images fade separately from the
// background.
inline const char* kLoadingLayout = R"({"name": "LoadingView",
  "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                 {"type": "CanvasGroup", "fields": {"alpha": 0}}],
  "children": [
    {"name": "BG", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                                  {"type": "Image", "fields": {"color": [1, 0.5, 0, 1]}}]},
    {"name": "Icon", "components": [{"type": "CanvasGroup"}], "children": [
      {"name": "A", "components": [{"type": "Image"}]},
      {"name": "B", "components": [{"type": "Image"}]},
      {"name": "C", "components": [{"type": "Image"}]}]}]})";

// The back button is a 100 x 100 square centred at screen (200, 520) (top-left (150, 150)).
inline const char* kGameLayout = R"({"name": "GameView",
  "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
  "children": [
    {"name": "BtnBack", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 100], "anchoredPosition": [200, 520]}},
      {"type": "Image", "fields": {"color": [0, 1, 0, 1]}}]},
    {"name": "Mask", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Image", "fields": {"color": [1, 1, 1, 0]}}]}]})";

// The confirm button is a 200 x 80 box centred on the screen.
inline const char* kMessageLayout = R"({"name": "MessageView",
  "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
  "children": [
    {"name": "BG", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
     "children": [
      {"name": "Text", "components": [{"type": "Text", "fields": {"text": "保存失败"}}]},
      {"name": "BtnConfirm", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [200, 80]}},
        {"type": "Image", "fields": {"color": [0, 1, 0, 1]}},
        {"type": "Button"}]}]}]})";

// The title screen: its five nodes, the start button a 100 x 100 square at the centre.
inline const char* kMainLayout = R"({"name": "MainView",
  "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
  "children": [
    {"name": "BGIcon", "components": [{"type": "RectTransform"}]},
    {"name": "Logo", "components": [{"type": "RectTransform"}]},
    {"name": "BtnStart", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}},
                                        {"type": "Image", "fields": {"color": [0, 1, 0, 1]}}]},
    {"name": "BtnRecommend", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "Mask", "active": false, "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Image", "fields": {"color": [1, 1, 1, 0]}}]}]})";

// The map screen: every node it needs, without pictures.
inline const std::string& MapLayout() {
  // Built on the first call and kept for the whole run. BuildContent holds on to the c_str() of
  // this string, so it has to stay a static returned by reference; a string returned by value
  // would leave that pointer dangling.
  static const std::string text = [] {
    // The name is spliced into the JSON as it is, without escaping, so it must not contain quotes
    // or backslashes.
    auto leaf = [](const std::string& name) { return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}]})"; };
    // The child is a node named Image that has just a RectTransform; it carries no Image
    // component, so nothing is drawn for it.
    auto withImage = [&](const std::string& name) {
      return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}], "children": [)" + leaf("Image") + "]}";
    };
    std::string content;
    for (const char* name : {"BtnSceneA", "BtnSceneB", "BtnSceneC", "BtnSceneD", "BtnSceneE", "BtnSun", "BtnLight",
                             "Swing1", "Swing2"}) {
      content += withImage(name) + ",";
    }
    for (const char* name : {"DayMask", "NightMask", "TouchItem1", "TouchItem2", "TouchItem3", "TouchItem4"}) {
      content += leaf(name) + ",";
    }
    // Both loops put a comma after every node, so the last one has to go before the closing
    // bracket or the JSON would not parse. This relies on at least one node having been added.
    content.pop_back();
    // The nodes gathered above go under MainContent, while TipsMask, BtnReset, BtnBack and Mask
    // are its siblings. FillBG is the one node with explicit Image fields: it starts with
    // fillAmount 0, so a case sees the fill grow from nothing. Mask starts inactive.
    return R"({"name": "MapView", "components": [{"type": "RectTransform"}], "children": [
      {"name": "MainContent", "components": [{"type": "RectTransform"}], "children": [)" + content + R"(]},
      {"name": "TipsMask", "components": [{"type": "RectTransform"}]},
      {"name": "BtnReset", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Icon", "components": [{"type": "RectTransform"}]},
        {"name": "FillBG", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"type": 3, "fillAmount": 0}}]}]},
      {"name": "BtnBack", "components": [{"type": "RectTransform"}]},
      {"name": "Mask", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})";
  }();
  return text;
}

// Which of the four screens the case's content lacks, or has as an empty node.
struct Layouts {
  // Names are the lower-case keys of the table in BuildContent, such as "mapview", not node names
  // such as "MapView"; a name that matches no key has no effect. A missing screen gets neither an
  // index line nor a file, and missing wins when a name is in both sets.
  std::set<std::string> missing;
  // These screens are still indexed and written, but their prefab is a bare root with no children
  // or components, so looking up a node inside it finds nothing.
  std::set<std::string> empty;
};

class ScreenFixture : public loadertest::TempContentFixture {
 protected:
  // A derived fixture that overrides this has to call it first. Sounds are cleared at the very end
  // because anything played during set-up would otherwise show up in PlayedClips and shift the
  // order a case expects.
  void SetUp() override {
    loadertest::TempContentFixture::SetUp();
    core::ClientConfig::SetShowLog(true);
    engine::Node::Create("Main Camera")->AddComponent<engine::Camera>()->SetMain(true);
    scene::SceneController::EnsureUICanvas();
    core::UIManager::Instance();
    engine::Audio::ClearPlayedSounds();
  }

  // Override to leave layouts out or empty.
  virtual Layouts CaseLayouts() { return {}; }

  // Each screen has a folder of its own: "mapview" gives the index line
  // "prefabs/ui/mapview>mapview.prefab" and the file prefabs/ui/mapview/mapview.prefab. The folder
  // and file names in the index must match the path written, so change both together.
  void BuildContent(loadertest::ContentFolder& folder) override {
    const Layouts layouts = CaseLayouts();
    // The table stores bare pointers, which is fine because the layouts are string literals and
    // the map text is a static. A screen added here can be named in Layouts straight away.
    const std::vector<std::pair<std::string, const char*>> all = {
        {"splashview", kSplashLayout}, {"loadingview", kLoadingLayout}, {"gameview", kGameLayout}, {"messageview", kMessageLayout},
        {"mainview", kMainLayout}, {"mapview", MapLayout().c_str()}};
    std::string index;
    for (const auto& [name, text] : all) {
      if (layouts.missing.count(name)) continue;
      index += "prefabs/ui/" + name + ">" + name + ".prefab\n";
      // The index line is already added at this point, so an emptied screen differs from a missing
      // one: its file exists but holds no usable nodes.
      const std::string body = layouts.empty.count(name) ? std::string(R"({"name": "Empty"})") : std::string(text);
      folder.File("prefabs/ui/" + name + "/" + name + ".prefab", body);
    }
    std::string sounds;
    for (const char* name : {"sound_bug_point_1", "sound_bug_point_2", "sound_bug_point_3", "sound_bug_point_4", "sound_btn_1"}) {
      // The separator is left out before the first name, which gives
      // "sound_bug_point_1.wav|sound_bug_point_2.wav|" and so on, with no bar at either end.
      sounds += (sounds.empty() ? "" : "|") + std::string(name) + ".wav";
      folder.File(std::string("prefabs/audio/") + name + ".wav", loadertest::WavBytes());
    }
    // The sounds share one folder, so they take a single index line listing all the files, unlike
    // the screens with one line each.
    index += "prefabs/audio>" + sounds + "\n";
    folder.Index(index);
  }

  // The clips played since the case began, in order.
  static std::vector<std::string> PlayedClips() {
    // A clip played twice is listed twice, so cases can check how often a sound was played as well
    // as the order.
    std::vector<std::string> names;
    for (const engine::PlayedSound& s : engine::Audio::GetPlayedSounds()) names.push_back(s.clip);
    return names;
  }

  // A finger event at screen pixels measured from the bottom left (as the UI places nodes).
  void Touch(engine::RawTouchKind kind, float x, float y) {
    // The input queue counts y from the top, so y is flipped here. With a screen 720 high, the
    // back button's centre at y 520 is queued as 200. The finger id is fixed at 0, so this helper
    // plays one finger at a time, and the event is merely queued: a frame has to run before a
    // screen can react.
    eng->GetSystem<engine::InputSystem>().QueueTouch(kind, 0, x, static_cast<float>(eng->GetOptions().height) - y);
  }
};

}  // namespace screentest
