// The screens on small layouts: loading and showing a screen, the splash's crossing and
// markers, the curtain's fades, and layouts that lack nodes or are missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "core/UIManager.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/UIText.h"
#include "scene/views/GameView.h"
#include "scene/views/LoadingView.h"
#include "scene/views/MessageView.h"
#include "scene/views/SplashView.h"
#include "tests/scene/ScreenTestSupport.h"

namespace {

using core::GameEvent;
using core::ViewEvent;
using scene::BaseView;
using scene::GameView;
using scene::LoadingView;
using scene::MessageView;
using scene::SplashView;

// Counts the events of the names it watches, with the frame each came in.
class Recorder : public core::Trackable {
 public:
  void Watch(core::EventObject& source, const std::string& name) { source.Bind(name, core::MakeHandler(this, &Recorder::On)); }
  void On(const core::BaseEvent& evt) {
    names.push_back(evt.EventName());
    frames.push_back(engine::Time::GetFrameCount());
  }
  size_t Count(const std::string& name) const {
    size_t n = 0;
    for (const std::string& s : names) n += s == name ? 1 : 0;
    return n;
  }
  std::vector<std::string> names;
  std::vector<int32_t> frames;
};

class ViewsTest : public screentest::ScreenFixture {
 protected:
  // Runs frames until the view is built; the frames run, -1 past the limit.
  int32_t LoadView(BaseView& view) {
    view.Open();
    return FramesUntil([&] { return view.IsInitComplete(); });
  }
  float GroupAlpha(const engine::Ref<engine::CanvasGroup>& group) { return group ? group->GetAlpha() : -1.0f; }
};

TEST_F(ViewsTest, OpeningTwiceBeforeTheLayoutArrivesLoadsItOnceAndShowsItOnce) {
  MessageView view(nullptr);
  Recorder rec;
  rec.Watch(view, ViewEvent::VIEW_OPEN);
  view.Open();
  view.Open();
  EXPECT_TRUE(view.isLoad);
  EXPECT_EQ(client->loaders.size(), 1u);
  ASSERT_GT(FramesUntil([&] { return view.IsInitComplete(); }), 0);
  EXPECT_EQ(rec.Count(ViewEvent::VIEW_OPEN), 1u);

  engine::Node* root = view.rootNode.Get();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetName(), "MessageView");
  EXPECT_EQ(root->GetParent(), core::UIManager::Instance().uiLayer.Get());
  EXPECT_TRUE(view.IsOpen());
  const std::vector<core::IView*> listed = core::UIManager::Instance().GetViews();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0], &view);

  // A loaded screen shows again at once, and says so each time.
  view.Open();
  EXPECT_EQ(rec.Count(ViewEvent::VIEW_OPEN), 2u);
  Frames(5);
  EXPECT_EQ(rec.Count(ViewEvent::VIEW_OPEN), 2u);
}

TEST_F(ViewsTest, CloseHidesOrDestroysAndOnlyAnOpenScreenIsHidden) {
  MessageView view(nullptr);
  view.Close(false);
  EXPECT_FALSE(view.isLoad);
  ASSERT_GT(LoadView(view), 0);
  Recorder rec;
  rec.Watch(view, ViewEvent::VIEW_OPEN);

  view.Close(false);
  ASSERT_NE(view.rootNode.Get(), nullptr);
  EXPECT_FALSE(view.IsOpen());
  EXPECT_FALSE(view.rootNode->IsActiveSelf());
  view.Open();
  EXPECT_TRUE(view.IsOpen());
  EXPECT_EQ(rec.Count(ViewEvent::VIEW_OPEN), 1u);

  view.Close(false);
  view.Close(true);
  Frames(1);
  EXPECT_EQ(view.rootNode.Get(), nullptr);
  EXPECT_EQ(engine::Node::FindInScene("MessageView"), nullptr);
  EXPECT_TRUE(core::UIManager::Instance().GetViews().empty());
}

TEST_F(ViewsTest, ScreensStackWithTheCurtainOverTheMessageBoxOverTheRest) {
  LoadingView curtain(nullptr);
  MessageView message(nullptr);
  GameView game(nullptr);
  ASSERT_GT(LoadView(curtain), 0);
  ASSERT_GT(LoadView(message), 0);
  ASSERT_GT(LoadView(game), 0);
  engine::Node* layer = core::UIManager::Instance().uiLayer.Get();
  ASSERT_EQ(layer->GetChildCount(), 3);
  EXPECT_EQ(layer->GetChild(0)->GetName(), "GameView");
  EXPECT_EQ(layer->GetChild(1)->GetName(), "MessageView");
  EXPECT_EQ(layer->GetChild(2)->GetName(), "LoadingView");
}

TEST_F(ViewsTest, TheSplashIconCrossesInFiveAndAHalfSecondsWithTheMarkersInOrder) {
  SplashView splash(nullptr);
  ASSERT_GT(LoadView(splash), 0);
  EXPECT_FLOAT_EQ(splash.startX, 100.0f);
  EXPECT_FLOAT_EQ(splash.endX, 1005.0f);
  EXPECT_FLOAT_EQ(splash.step, 100.0f);
  ASSERT_EQ(splash.points.size(), 4u);

  // Frame by frame: the icon's x, and which marker showed first at which x.
  std::vector<int32_t> shownOrder;
  std::vector<float> shownX;
  float lastIconX = splash.icon->GetPosition().x;
  int32_t steps = 1;  // the first step ran when the layout arrived
  for (int32_t frame = 0; frame < 400 && splash.curX < splash.endX; ++frame) {
    eng->RunFrame();
    ++steps;
    const float x = splash.icon->GetPosition().x;
    EXPECT_GT(x, lastIconX);
    EXPECT_FLOAT_EQ(splash.icon->GetPosition().y, 300.0f);
    lastIconX = x;
    for (int32_t i = 0; i < 4; ++i) {
      const bool counted = std::find(shownOrder.begin(), shownOrder.end(), i) != shownOrder.end();
      if (!counted && splash.points[static_cast<size_t>(i)]->IsActiveSelf()) {
        shownOrder.push_back(i);
        shownX.push_back(splash.points[static_cast<size_t>(i)]->GetPosition().x);
        EXPECT_GE(x, 400.0f + 100.0f * static_cast<float>(i));
      }
    }
  }
  EXPECT_GE(splash.curX, splash.endX);
  // 5.5 s at 60 frames a second.
  EXPECT_NEAR(steps, 330, 1);
  EXPECT_EQ(shownOrder, (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(shownX, (std::vector<float>{400.0f, 500.0f, 600.0f, 700.0f}));
  EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"sound_bug_point_1", "sound_bug_point_2", "sound_bug_point_3",
                                                     "sound_bug_point_4"}));
  // Each marker popped up to its full size, at the icon's height.
  Frames(30);
  for (const engine::Ref<engine::Node>& p : splash.points) {
    EXPECT_FLOAT_EQ(p->GetLocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(p->GetPosition().y, 300.0f);
  }
}

TEST_F(ViewsTest, LongFramesPassOneThresholdEachSoTheMarkersStillComeInOrder) {
  SplashView splash(nullptr);
  ASSERT_GT(LoadView(splash), 0);
  ASSERT_EQ(splash.curStepIndex, 0);
  // Two-second frames: the icon passes several thresholds a frame and arrives on the third.
  std::vector<int32_t> indexes;
  while (splash.Step(2.0f)) indexes.push_back(splash.curStepIndex);
  EXPECT_EQ(indexes, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(splash.curStepIndex, 3);
  EXPECT_GE(splash.curX, splash.endX);
  // Only the first marker came, and it came first.
  EXPECT_EQ(splash.curPointIndex, 1);
  EXPECT_TRUE(splash.points[0]->IsActiveSelf());
  EXPECT_FALSE(splash.points[1]->IsActiveSelf());
  EXPECT_FLOAT_EQ(splash.points[0]->GetPosition().x, 400.0f);
  EXPECT_EQ(PlayedClips(), std::vector<std::string>{"sound_bug_point_1"});
  // Ended: further steps change nothing.
  EXPECT_FALSE(splash.Step(2.0f));
  EXPECT_EQ(splash.curStepIndex, 3);
}

TEST_F(ViewsTest, TheCurtainFadesInForASecondAndGoesAboutPointEightSecondsAfterClosing) {
  LoadingView curtain(nullptr);
  Recorder rec;
  rec.Watch(curtain, GameEvent::LOADING_VIEW_APPEAR);
  curtain.IsAppear(true, 1.0f);
  ASSERT_GT(LoadView(curtain), 0);
  const int32_t loadFrame = engine::Time::GetFrameCount();

  // One icon shows.
  int32_t shown = 0;
  for (engine::Node* icon : curtain.iconTrans->GetChildren()) shown += icon->IsActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);

  // Fade-in: alpha rises steadily and the curtain says it is shown after one second.
  float last = GroupAlpha(curtain.canvasGroup);
  EXPECT_LT(last, 0.05f);
  ASSERT_GT(FramesUntil([&] {
              const float a = GroupAlpha(curtain.canvasGroup);
              EXPECT_GE(a, last);
              last = a;
              return rec.Count(GameEvent::LOADING_VIEW_APPEAR) == 1;
            }),
            0);
  EXPECT_NEAR(rec.frames[0] - loadFrame, 59, 2);
  EXPECT_FLOAT_EQ(GroupAlpha(curtain.canvasGroup), 1.0f);

  // Without a ready it waits, fully shown.
  Frames(120);
  EXPECT_FLOAT_EQ(GroupAlpha(curtain.canvasGroup), 1.0f);
  EXPECT_NE(curtain.rootNode.Get(), nullptr);

  curtain.CloseView();
  int32_t iconAloneFrames = 0;
  int32_t goneAfter = FramesUntil([&] {
    if (GroupAlpha(curtain.canvasGroup) == 1.0f && GroupAlpha(curtain.iconCanvas) < 1.0f) ++iconAloneFrames;
    return curtain.rootNode.Get() == nullptr;
  });
  // The icon fades alone for about 0.3 s; the curtain is gone about 0.8 s after closing.
  EXPECT_NEAR(iconAloneFrames, 18, 2);
  EXPECT_NEAR(goneAfter, 49, 2);
  EXPECT_EQ(rec.Count(GameEvent::LOADING_VIEW_APPEAR), 1u);
}

TEST_F(ViewsTest, ACurtainAskedAgainWhileFadingOutWaitsFullyShownForTheNextReady) {
  LoadingView curtain(nullptr);
  Recorder rec;
  rec.Watch(curtain, GameEvent::LOADING_VIEW_APPEAR);
  curtain.IsAppear(true, 1.0f);
  ASSERT_GT(LoadView(curtain), 0);
  ASSERT_GT(FramesUntil([&] { return rec.Count(GameEvent::LOADING_VIEW_APPEAR) == 1; }), 0);
  curtain.CloseView();
  Frames(25);
  ASSERT_LT(GroupAlpha(curtain.canvasGroup), 1.0f);

  curtain.IsAppear(true, 1.0f);
  EXPECT_FLOAT_EQ(GroupAlpha(curtain.canvasGroup), 0.0f);
  EXPECT_FLOAT_EQ(GroupAlpha(curtain.iconCanvas), 1.0f);
  // A ready that comes while it fades in belongs to the screen being replaced.
  Frames(10);
  curtain.CloseView();
  ASSERT_GT(FramesUntil([&] { return rec.Count(GameEvent::LOADING_VIEW_APPEAR) == 2; }), 0);
  Frames(120);
  EXPECT_FLOAT_EQ(GroupAlpha(curtain.canvasGroup), 1.0f);
  EXPECT_FLOAT_EQ(GroupAlpha(curtain.iconCanvas), 1.0f);

  // The next screen's ready lets it go.
  curtain.CloseView();
  EXPECT_NEAR(FramesUntil([&] { return curtain.rootNode.Get() == nullptr; }), 49, 2);
}

TEST_F(ViewsTest, TheMaskAndTheTextSetBeforeTheLayoutArrivesAreApplied) {
  GameView game(nullptr);
  game.SetMaskActive(false);
  ASSERT_GT(LoadView(game), 0);
  ASSERT_NE(game.mask.Get(), nullptr);
  EXPECT_FALSE(game.mask->IsActiveSelf());
  game.SetMaskActive(true);
  EXPECT_TRUE(game.mask->IsActiveSelf());
  EXPECT_EQ(game.btnBackObj->zoomInScaleX, GameView::MAX_SCALE);
  EXPECT_EQ(game.btnBackObj->zoomOutScaleX, GameView::MIN_SCALE);

  MessageView message(nullptr);
  message.SetText("另一段话");
  ASSERT_GT(LoadView(message), 0);
  const auto* label = message.rootNode->Find("BG/Text")->GetComponent<engine::ui::Text>();
  EXPECT_EQ(label->GetText(), "另一段话");
  message.UseLayoutText();
  EXPECT_EQ(label->GetText(), "保存失败");
}

// ---- layouts that lack their nodes, or are missing ----

class EmptyLayoutsTest : public ViewsTest {
 protected:
  screentest::Layouts CaseLayouts() override { return {{}, {"splashview", "loadingview", "gameview", "messageview"}}; }
};

TEST_F(EmptyLayoutsTest, MissingNodesAreLoggedAndSkipped) {
  coretest::LogCapture log;
  SplashView splash(nullptr);
  LoadingView curtain(nullptr);
  GameView game(nullptr);
  MessageView message(nullptr);
  curtain.IsAppear(true, 1.0f);
  message.SetText("x");
  for (BaseView* view : std::vector<BaseView*>{&splash, &curtain, &game, &message}) {
    ASSERT_GT(LoadView(*view), 0) << view->viewName;
  }
  for (const char* line : {"界面 SplashView 缺少节点 Icon", "界面 SplashView 缺少节点 Points",
                           "界面 SplashView 缺少节点 CloseMask", "界面 LoadingView 缺少节点 Icon",
                           "界面 GameView 缺少节点 BtnBack", "界面 GameView 缺少节点 Mask",
                           "界面 MessageView 缺少节点 BG/BtnConfirm", "界面 MessageView 缺少节点 BG/Text"}) {
    EXPECT_TRUE(log.Contains(line)) << line;
  }
  // The animated screens still run to their end.
  game.SetMaskActive(false);
  Recorder rec;
  rec.Watch(curtain, GameEvent::LOADING_VIEW_APPEAR);
  ASSERT_GT(FramesUntil([&] { return rec.Count(GameEvent::LOADING_VIEW_APPEAR) == 1; }), 0);
  curtain.CloseView();
  EXPECT_GT(FramesUntil([&] { return curtain.rootNode.Get() == nullptr; }), 0);
  EXPECT_GT(FramesUntil([&] { return splash.curX >= splash.endX; }, 400), 0);
}

class MissingLayoutTest : public ViewsTest {
 protected:
  screentest::Layouts CaseLayouts() override { return {{"messageview"}, {}}; }
};

TEST_F(MissingLayoutTest, AMissingLayoutIsReportedAndALaterOpenTriesAgain) {
  MessageView view(nullptr);
  Recorder rec;
  rec.Watch(view, BaseView::LOAD_FAILED);
  rec.Watch(view, ViewEvent::VIEW_OPEN);
  view.Open();
  ASSERT_GT(FramesUntil([&] { return !rec.names.empty(); }), 0);
  EXPECT_EQ(rec.names, std::vector<std::string>{BaseView::LOAD_FAILED});
  EXPECT_EQ(view.rootNode.Get(), nullptr);
  EXPECT_FALSE(view.isLoad);
  view.Open();
  EXPECT_TRUE(view.isLoad);
  ASSERT_GT(FramesUntil([&] { return rec.names.size() == 2; }), 0);
  EXPECT_EQ(rec.names[1], BaseView::LOAD_FAILED);
}

}  // namespace
