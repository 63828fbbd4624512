#pragma once
// A map canvas for the scenery tests: a screen-pixel canvas with UI rectangles, a main
// camera for the sounds, and a test clock of 1/16 s so that the motions add up exactly.
#include <string>

#include "core/AudioManager.h"
#include "core/consts/AudioConst.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/UI.h"
#include "tests/core/CoreTest.h"

namespace mapscenerytest {

constexpr float kFrame = 0.0625f;

// A UI rectangle under parent at an anchored position.
inline engine::Node* MakeRect(const std::string& name, engine::Node* parent, engine::Vector2 at = {}) {
  engine::Node* n = engine::Node::Create(name, parent);
  n->AddComponent<engine::RectTransform>()->SetAnchoredPosition(at);
  return n;
}

inline engine::Vector2 Anchored(const engine::Node* n) {
  return n->GetComponent<engine::RectTransform>()->GetAnchoredPosition();
}

class MapCanvasTest : public coretest::CoreEngineTest {
 protected:
  void Configure(engine::EngineOptions& options) override { options.fixedDeltaTime = kFrame; }
  void SetUp() override {
    coretest::CoreEngineTest::SetUp();
    engine::Node* cameraNode = engine::Node::Create("Main Camera");
    cameraNode->AddComponent<engine::Camera>()->SetMain(true);
    canvas = engine::Node::Create("MapView");
    canvas->AddComponent<engine::Canvas>()->SetScaleMode(engine::CanvasScaleMode::ConstantPixelSize);
    core::AudioManager::Instance();
    engine::Audio::ClearPlayedSounds();
  }

  // A UI rectangle under parent (the canvas when null) at an anchored position.
  engine::Node* Rect(const std::string& name, engine::Node* parent = nullptr, engine::Vector2 at = {}) {
    return MakeRect(name, parent ? parent : canvas, at);
  }

  static int32_t ButtonSounds() {
    int32_t count = 0;
    for (const engine::PlayedSound& s : engine::Audio::GetPlayedSounds()) count += s.clip == core::AudioConst::BTN_1 ? 1 : 0;
    return count;
  }
  // Local z angle of a node, in (−180, 180].
  static float LocalAngle(const engine::Node* n) { return engine::Mathf::DeltaAngle(0.0f, n->GetLocalEulerAngles().z); }

  engine::Node* canvas = nullptr;
};

}  // namespace mapscenerytest
