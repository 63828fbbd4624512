// Ordinary spaces of a UI text turn into no-break spaces when the text is laid out.
#include "core/NonBreakingSpaceText.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Node.h"
#include "engine/UI.h"
#include "engine/UIText.h"
#include "tests/core/CoreTest.h"

namespace {

using core::NonBreakingSpaceText;
using engine::Node;
using engine::ui::Text;

// The UTF-8 bytes of U+00A0. Joining the constant with + also keeps its last escape apart from the
// text after it: in one literal, "\xA0" followed by "b" would be read as a longer hex number.
const std::string kNbsp = "\xC2\xA0";

class NonBreakingSpaceTextTest : public coretest::CoreEngineTest {
 protected:
  void SetUp() override {
    CoreEngineTest::SetUp();
    Node* canvasNode = Node::Create("Canvas");
    auto* canvas = canvasNode->AddComponent<engine::Canvas>();
    // With a constant scale of 1 the layout does not depend on the size of the screen, so the 300
    // by 40 label has the same room on each run.
    canvas->SetScaleMode(engine::CanvasScaleMode::ConstantPixelSize);
    canvas->SetScaleFactor(1.0f);
    canvasRoot = canvasNode;
  }

  // Makes a label whose text is set before the filter is added, as with a text that already has
  // content. The rebuild listener comes last, after the counter is cleared, so `rebuilds` counts
  // only what happens once the label is complete.
  Text* MakeLabel(const std::string& content) {
    Node* n = Node::Create("Label", canvasRoot.Get());
    auto* rt = n->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({300, 40});
    auto* text = n->AddComponent<Text>();
    text->SetText(content);
    n->AddComponent<NonBreakingSpaceText>();
    rebuilds = 0;
    text->onGeometryRebuilt.AddListener([this] { ++rebuilds; });
    return text;
  }

  engine::Ref<Node> canvasRoot;
  int rebuilds = 0;
};

TEST_F(NonBreakingSpaceTextTest, SpacesBecomeNoBreakSpaces) {
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
  };
  // Only the ordinary space is replaced, one for one: double spaces stay double, and line breaks
  // and existing no-break spaces pass through unchanged.
  const Case cases[] = {
      {"single and double spaces", "a b  c", "a" + kNbsp + "b" + kNbsp + kNbsp + "c"},
      {"no spaces", "abc", "abc"},
      {"empty", "", ""},
      {"leading and trailing", " hi ", kNbsp + "hi" + kNbsp},
      {"Chinese words", "你好 世界", "你好" + kNbsp + "世界"},
      {"already no-break", "a" + kNbsp + "b", "a" + kNbsp + "b"},
      {"line breaks stay", "a b\nc d", "a" + kNbsp + "b\nc" + kNbsp + "d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text* text = MakeLabel(c.text);
    // A single frame is enough for the layout, the filter and the write-back, so the changed
    // string can be read straight after it.
    eng->RunFrame();
    EXPECT_EQ(text->GetText(), c.shown);
    engine::Object::DestroyImmediate(text->GetNode());
  }
}

TEST_F(NonBreakingSpaceTextTest, AChangedTextIsFilteredAndSettlesInTheSameFrame) {
  Text* text = MakeLabel("ready");
  eng->RunFrame();
  ASSERT_EQ(text->GetText(), "ready");

  text->SetText("go to school");
  // Cleared after SetText so that the count covers only the work of the coming frame.
  rebuilds = 0;
  eng->RunFrame();
  EXPECT_EQ(text->GetText(), "go" + kNbsp + "to" + kNbsp + "school");
  // At 300 units wide the twelve characters fit on one line, and the lines read here belong to the
  // text after the write-back.
  EXPECT_EQ(text->GetLayoutLines().size(), 1u);
  EXPECT_EQ(rebuilds, 2);  // the change, then the write-back, which finds nothing to do

  // A filter that wrote the text back even when nothing had changed would cause a rebuild each
  // time; zero in an idle frame shows that the loop has ended.
  rebuilds = 0;
  eng->RunFrame();
  EXPECT_EQ(rebuilds, 0);
}

TEST_F(NonBreakingSpaceTextTest, ATextLaidOutBeforeTheFilterStartedIsFilteredToo) {
  Node* n = Node::Create("Label", canvasRoot.Get());
  n->AddComponent<engine::RectTransform>();
  auto* text = n->AddComponent<Text>();
  text->SetText("a b");
  eng->RunFrame();
  // Without the filter the spaces survive a layout, so the change seen below comes from the
  // component. It has to act on a text whose geometry is already built, with no further SetText to
  // prompt it.
  ASSERT_EQ(text->GetText(), "a b");
  n->AddComponent<NonBreakingSpaceText>();
  eng->RunFrame();
  EXPECT_EQ(text->GetText(), "a" + kNbsp + "b");
}

TEST_F(NonBreakingSpaceTextTest, RemovedFilterLeavesTheTextAlone) {
  Text* text = MakeLabel("a b");
  eng->RunFrame();
  text->GetNode()->RemoveComponent(text->GetNode()->GetComponent<NonBreakingSpaceText>());
  // A frame passes between the removal and the new text, so "c d" is laid out with the filter
  // already gone. A listener left behind on the text would still replace its space.
  eng->RunFrame();
  text->SetText("c d");
  eng->RunFrame();
  EXPECT_EQ(text->GetText(), "c d");
}

TEST_F(NonBreakingSpaceTextTest, WithoutATextNothingHappens) {
  Node* n = Node::Create("Empty", canvasRoot.Get());
  auto* filter = n->AddComponent<NonBreakingSpaceText>();
  eng->RunFrame();
  // `mytext` stays empty when the node has no Text, and the direct call to SetMyText below must
  // then return without using it.
  EXPECT_FALSE(filter->mytext);
  filter->SetMyText();
}

}  // namespace
