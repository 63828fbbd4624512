// A screen laid out in a prefab, put under a canvas the way screens are opened: its fields
// load by name, its rectangles follow the canvas, and its controls answer touches.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTypes.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "tests/engine/UITestFixture.h"

namespace engine::uitest {
namespace {

// Loads a whole screen from prefab JSON and checks it from parsing to pixels and touches. Both
// tests parse this same text, put the result under a canvas, run a frame to lay it out, and then
// look nodes up by path. References inside the JSON give a path from the prefab's root and a
// component type after the colon, so renaming a node means changing those strings and the Find
// calls as well. The component types have to be registered before the prefab is used.
const char* kMessageView = R"({
  "name": "MessageView",
  "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "CanvasGroup", "fields": {"alpha": 1, "blocksRaycasts": true}}
  ],
  "children": [
    {"name": "BG", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [600, 400]}},
      {"type": "Image", "fields": {"color": [0.2, 0.4, 0.8, 1]}}
    ], "children": [
      {"name": "BtnConfirm", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                              "anchoredPosition": [0, 20], "sizeDelta": [200, 60]}},
        {"type": "Image", "fields": {"color": [1, 1, 1, 1]}},
        {"type": "Button", "fields": {"targetGraphic": "BG/BtnConfirm:Image"}}
      ], "children": [
        {"name": "Label", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
          {"type": "Text", "fields": {"text": "确定", "fontSize": 28, "alignment": 4, "raycastTarget": false,
                                       "color": [0, 0, 0, 1]}}
        ]}
      ]},
      {"name": "Volume", "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [0, 100], "sizeDelta": [400, 30]}},
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 7}}
      ]},
      {"name": "Name", "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [0, 40], "sizeDelta": [400, 40]}},
        {"type": "Image"},
        {"type": "InputField", "fields": {"textComponent": "BG/Name/Text:Text", "characterLimit": 6}}
      ], "children": [
        {"name": "Text", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-10, 0]}},
          {"type": "Text", "fields": {"fontSize": 24}}
        ]}
      ]}
    ]}
  ]
})";

class UIScreenTest : public UIFixture {
 protected:
  void SetUp() override {
    // Set before the base SetUp, which passes them to Start; later it would be too late for this
    // engine.
    width = 1280;
    height = 720;
    UIFixture::SetUp();
    RegisterEngineTypes();
    Node* canvasNode = Node::Create("Canvas");
    canvasNode->AddComponent<Canvas>();  // 1280 x 720 reference
    // A stretched layer between canvas and screen, so a view with stretched anchors under it fills
    // the canvas.
    uiLayer = Node::Create("UILayer", canvasNode);
    auto* rt = uiLayer->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
  }
  // Belongs to the engine made in SetUp, so it must not be used after another Start.
  Node* uiLayer = nullptr;
};

TEST_F(UIScreenTest, APrefabScreenLaysOutAndAnswersTouches) {
  std::vector<std::string> logged;
  // Collects everything that is not plain information while the prefab is parsed and built, so a
  // field that loads with a complaint fails the test. The listener refers to a local list, so it
  // is taken off again before the touches.
  Log::SetListener([&](LogLevel level, const std::string& line) {
    if (level != LogLevel::Info) logged.push_back(line);
  });
  auto prefab = Prefab::Parse("prefabs/ui/messageview", std::string(kMessageView));
  ASSERT_NE(prefab, nullptr);
  // False keeps the prefab's own layout values relative to the new parent.
  Node* view = prefab->Instantiate(uiLayer, false);
  Log::SetListener(nullptr);
  ASSERT_NE(view, nullptr);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(logged.empty()) << logged.front();

  auto* button = view->Find("BG/BtnConfirm")->GetComponent<ui::Button>();
  ASSERT_NE(button, nullptr);
  // The path in the JSON has to lead to the Image of this very instance, so the pointers are
  // compared.
  EXPECT_EQ(button->GetTargetGraphic(), view->Find("BG/BtnConfirm")->GetComponent<ui::Image>());
  int32_t clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  auto* slider = view->Find("BG/Volume")->GetComponent<ui::Slider>();
  EXPECT_FLOAT_EQ(slider->GetValue(), 7.0f);
  auto* field = view->Find("BG/Name")->GetComponent<ui::InputField>();
  ASSERT_NE(field->GetTextComponent(), nullptr);
  EXPECT_EQ(field->GetTextComponent(), view->Find("BG/Name/Text")->GetComponent<ui::Text>());

  // Render, not Frame: the checks with At need the pixels it reads back.
  Render();
  // BG: 600 x 400 in the middle; the button 20 above its bottom edge, centred.
  EXPECT_TRUE(RectNear(view->Find("BG")->GetComponent<RectTransform>()->GetScreenRect(), {340, 160, 600, 400}));
  EXPECT_TRUE(RectNear(view->Find("BG/BtnConfirm")->GetComponent<RectTransform>()->GetScreenRect(), {540, 180, 200, 60}));
  // Ten pixels in from the button's corner, clear of the centred label.
  EXPECT_TRUE(Near(At(550, 190), Color32(255, 255, 255)));  // the button
  // The panel colour in bytes: 0.2, 0.4 and 0.8 times 255.
  EXPECT_TRUE(Near(At(350, 170), Color32(51, 102, 204)));   // the panel around it
  int32_t dark = 0;                                          // the label's black glyphs
  // The loop stays exactly within the button. The panel around it has red 51 and would count as
  // dark too.
  for (int32_t y = 180; y < 240; ++y) {
    for (int32_t x = 540; x < 740; ++x) {
      if (At(x, y).r < 100) ++dark;
    }
  }
  // A low bar, so that the check asks for visible text without depending on exact glyph shapes.
  EXPECT_GT(dark, 100);

  // The label lets touches through to its button.
  Tap(640, 210);
  EXPECT_EQ(clicks, 1);
  // Type a name; the limit holds.
  Tap(640, 400);
  EXPECT_TRUE(field->IsFocused());
  // Seven characters against the prefab's limit of 6, so the last one is dropped.
  input->QueueText("小明同学你好呀");
  Frame();
  EXPECT_EQ(field->GetText(), "小明同学你好");

  // Fading the screen's group out hides it; with raycasts blocked off the touch falls
  // through to nothing.
  view->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  Tap(640, 210);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(EventSystem::RaycastAll({640, 210}).empty());
}

TEST_F(UIScreenTest, AWiderWindowKeepsTheScreenCentredAndScaled) {
  // Replaces the engine from SetUp, and uiLayer with it, so the test builds its own canvas and
  // puts the view straight under it.
  Start(1920, 1080);  // 1.5 x the reference
  RegisterEngineTypes();
  Node* canvasNode = Node::Create("Canvas");
  canvasNode->AddComponent<Canvas>();
  auto prefab = Prefab::Parse("prefabs/ui/messageview", std::string(kMessageView));
  Node* view = prefab->Instantiate(canvasNode, false);
  Frame();
  // All sizes grow by 1.5: the panel is 900 x 600, at ((1920 - 900) / 2, (1080 - 600) / 2) = (510,
  // 240). The button's margin of 20 becomes 30, so its y is 270.
  EXPECT_TRUE(RectNear(view->Find("BG")->GetComponent<RectTransform>()->GetScreenRect(), {510, 240, 900, 600}));
  EXPECT_TRUE(RectNear(view->Find("BG/BtnConfirm")->GetComponent<RectTransform>()->GetScreenRect(), {810, 270, 300, 90}));
}

}  // namespace
}  // namespace engine::uitest
