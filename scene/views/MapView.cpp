/*
 * Builds the town map from its layout, binds pointer events to it and runs the hold-to-reset
 * button as coroutines. OnLoaded resolves the nodes and registers the listeners; listeners and
 * routines hold a weak reference and look the screen up again before acting on it. A press on the
 * reset button starts two routines, one growing the button and one filling its image; release,
 * leaving or a completed hold goes through ExitBtnReset, which starts the opposite pair. The two
 * playing flags and the two animation numbers in the view decide which routine may go on, so a
 * start has to update both.
 */
#include "scene/views/MapView.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

#include "core/AudioManager.h"
#include "core/ButtonObject.h"
#include "core/Client.h"
#include "core/SaveManager.h"
#include "core/TextConst.h"
#include "core/Trace.h"
#include "core/UIEventSystem.h"
#include "core/ZPTransform.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/UIImage.h"
#include "scene/SceneController.h"
#include "scene/mapview/MapViewBtnSunItem.h"
#include "scene/mapview/MapViewSwingItem.h"
#include "scene/mapview/MapViewTouchItemA.h"

namespace scene {

namespace {

const std::string kMusic = "music_main_scene";
const std::string kBtnSound = "sound_btn_1";
const std::string kResetSound = "sound_btn_reset";
const std::string kResetEndSound = "sound_btn_reset_2";
// Press feedback of the place buttons and of the back button.
constexpr float kSceneBtnPressedX = 1.01f;
constexpr float kSceneBtnPressedY = 0.95f;
constexpr float kBackBtnPressed = 1.25f;
// After a reset the button pops to this share of its scale at this speed.
constexpr float kResetPopFactor = 1.2f;
constexpr float kResetPopSpeed = 2.0f;
// Seconds of the white flash at full strength, and of the closing spin.
constexpr float kFlashHoldSeconds = 0.2f;
constexpr float kSpinSeconds = 2.0f;

struct PlaceButton {
  const char* name;
  SceneType type;
};

// The letters do not follow the scene numbers: "BtnSceneA" opens SCENE_2 and "BtnSceneC" opens
// SCENE_1. The names must equal the layout's node names, because a click is resolved by the name
// of the node.
const PlaceButton kPlaceButtons[] = {
    {"BtnSceneA", SceneType::SCENE_2}, {"BtnSceneB", SceneType::SCENE_5}, {"BtnSceneC", SceneType::SCENE_1},
    {"BtnSceneD", SceneType::SCENE_3}, {"BtnSceneE", SceneType::SCENE_4},
};

using Self = core::WeakRef<MapView>;
using Listener = std::function<void(MapView&)>;

// A live screen, or null once it or its tree is gone.
MapView* Live(const Self& view) {
  // The pointer holds only until the next co_await. The screen can go away while a routine is
  // suspended, so the routines below ask again after waiting, before they touch the view.
  MapView* v = view.Get();
  return v && v->rootNode ? v : nullptr;
}

// The listener receives a live view by reference and needs no check of its own; an event that
// arrives after the screen is gone is dropped here.
void Listen(engine::Node* node, engine::EventTriggerType type, Self view, Listener listener) {
  core::UIEventSystem::Get(node)->AddEventListener(
      type, [view = std::move(view), listener = std::move(listener)](engine::BaseEventData&) {
        if (MapView* v = Live(view)) listener(*v);
      });
}

// Routines are hosted by the Client object, not by the screen, so their bodies have to notice the
// screen's end themselves through Live. Without a Client the routine is dropped.
void Start(engine::Routine routine) {
  if (core::Client* host = core::Client::GetInstance()) {
    engine::StartRoutine(host, std::move(routine));
  } else {
    core::Trace::LogError("地图界面没有入口对象，动画无法运行");
  }
}

void SetUniformScale(engine::Node* node, float v) {
  if (node) node->SetLocalScale({v, v, v});
}

void TurnIcon(MapView& v, float z) {
  if (engine::Node* icon = v.btnResetIcon.Get()) icon->SetEulerAngles({0.0f, 0.0f, z});
}

void SetFill(MapView& v, float fill) {
  if (engine::ui::Image* bg = v.btnResetBG.Get()) bg->SetFillAmount(fill);
}

float CurrentFill(MapView& v) {
  engine::ui::Image* bg = v.btnResetBG.Get();
  return bg ? bg->GetFillAmount() : 0.0f;
}

float CurrentIconZ(MapView& v) {
  engine::Node* icon = v.btnResetIcon.Get();
  return icon ? icon->GetLocalEulerAngles().z : 0.0f;
}

// x stands for all three axes, since SetUniformScale writes them equal.
float CurrentScale(MapView& v) {
  engine::Node* btn = v.btnReset.Get();
  return btn ? btn->GetLocalScale().x : 1.0f;
}

// ---- the reset button's paired animations ----

// Grows the reset button to its held scale, or shrinks it back to rest (and stops its
// sound), one scale unit per second.
engine::Routine ScaleReset(Self view, uint32_t id, bool grow) {
  co_await engine::NextFrame();
  MapView* v = Live(view);
  // A newer number handed out during the awaited frame ends this routine before it raises the
  // flag, which by then belongs to its successor.
  if (!v || v->scaleAnimId != id) co_return;
  v->isBtnResetAnimPlaying = true;
  float s = CurrentScale(*v);
  while (true) {
    co_await engine::EndOfFrame();
    v = Live(view);
    if (!v || !v->isBtnResetAnimPlaying || v->scaleAnimId != id) co_return;
    s += grow ? engine::Time::GetDeltaTime() : -engine::Time::GetDeltaTime();
    const float end = grow ? v->btnResetMaxScale : v->btnResetMinScale;
    // The last step can overshoot, so the exact end is written: growing from 1.24 by 0.02 would
    // give 1.26, and 1.25 is set instead.
    if (grow ? s >= end : s <= end) {
      SetUniformScale(v->btnReset.Get(), end);
      v->isBtnResetAnimPlaying = false;
      // The player is shared. On the way back it carries the closing sound that ExitBtnReset
      // started, and that sound is cut once the button is at rest.
      if (!grow) core::AudioManager::Instance().StopAudio(v->resetAudioPlayer);
      co_return;
    }
    SetUniformScale(v->btnReset.Get(), s);
  }
}

// One second up to white, the hold, then one second back: about 2.2 seconds in all. It checks only
// that the view and the image still exist, not an animation number.
engine::Routine Flash(Self view) {
  MapView* v = Live(view);
  engine::ui::Image* image = v ? v->mask.Get() : nullptr;
  if (!image) co_return;
  image->GetNode()->SetActive(true);
  image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  float alpha = 0.0f;
  while (alpha < 1.0f) {
    co_await engine::EndOfFrame();
    v = Live(view);
    if (!v || !(image = v->mask.Get())) co_return;
    // Clamping ends the loop at exactly 1, the value the fade-out below starts from.
    alpha = std::min(1.0f, alpha + engine::Time::GetDeltaTime());
    image->SetColor({1.0f, 1.0f, 1.0f, alpha});
  }
  co_await engine::WaitSeconds(kFlashHoldSeconds);
  while (alpha > 0.0f) {
    co_await engine::EndOfFrame();
    v = Live(view);
    if (!v || !(image = v->mask.Get())) co_return;
    alpha = std::max(0.0f, alpha - engine::Time::GetDeltaTime());
    image->SetColor({1.0f, 1.0f, 1.0f, alpha});
  }
  image->GetNode()->SetActive(false);
}

// Empties twice as fast as Fill fills, and turns the icon back twice as fast, so both arrive
// together: released at fill 0.5 and 180 degrees, they reach zero a quarter of a second later.
engine::Routine Unfill(Self view, uint32_t id) {
  co_await engine::NextFrame();
  MapView* v = Live(view);
  if (!v || v->fillAnimId != id) co_return;
  // Raised here, one frame after the start; until the routine ends, OnBtnResetDown refuses a new
  // press.
  v->isBtnResetFillAnimPlaying = true;
  float fill = CurrentFill(*v);
  float z = CurrentIconZ(*v);
  while (true) {
    co_await engine::EndOfFrame();
    v = Live(view);
    if (!v || !v->isBtnResetFillAnimPlaying || v->fillAnimId != id) co_return;
    const float dt = engine::Time::GetDeltaTime();
    fill -= 2.0f * dt;
    z -= 720.0f * dt;
    if (fill <= 0.0f) {
      SetFill(*v, 0.0f);
      TurnIcon(*v, 0.0f);
      v->isBtnResetFillAnimPlaying = false;
      co_return;
    }
    SetFill(*v, fill);
    TurnIcon(*v, z);
  }
}

// From an empty image the hold lasts one second, with one full turn of the icon. Letting go
// earlier lowers the flag and raises the number in ExitBtnReset, so the check in the loop ends the
// routine before anything is erased.
engine::Routine Fill(Self view, uint32_t id) {
  co_await engine::NextFrame();
  MapView* v = Live(view);
  if (!v || v->fillAnimId != id) co_return;
  float fill = CurrentFill(*v);
  float z = CurrentIconZ(*v);
  while (true) {
    co_await engine::EndOfFrame();
    v = Live(view);
    if (!v || !v->isBtnResetFillAnimPlaying || v->fillAnimId != id) co_return;
    const float dt = engine::Time::GetDeltaTime();
    fill += dt;
    z += 360.0f * dt;
    // Leaves the loop in the same frame as the check above, with no wait before the archive is
    // cleared, so a release cannot slip in between.
    if (fill >= 1.0f) break;
    SetFill(*v, fill);
    TurnIcon(*v, z);
  }

  // Held to the end: the saved world is erased.
  SetFill(*v, 1.0f);
  TurnIcon(*v, 0.0f);
  if (SceneController* controller = v->clr.Get()) controller->ClearArchive();
  ++v->resetCount;
  core::Trace::Log("存档已重置");
  // The finger is usually still down. Clearing this makes its later release or exit do nothing;
  // otherwise ExitBtnReset would run a second time and restart the sound and both animations.
  v->isInBtnResetArea = false;
  Start(Flash(view));

  // With the default held scale the target is 1.25 * 1.2 = 1.5, reached at two units per second in
  // about 0.125 seconds.
  float s = CurrentScale(*v);
  const float target = s * kResetPopFactor;
  while (s < target) {
    co_await engine::EndOfFrame();
    v = Live(view);
    // Only the view's life is checked. The fill flag is still raised, so no press can start a
    // rival animation meanwhile.
    if (!v) co_return;
    s = std::min(target, s + kResetPopSpeed * engine::Time::GetDeltaTime());
    SetUniformScale(v->btnReset.Get(), s);
  }
  // This raises fillAnimId, so the number given to this routine is out of date from here on and
  // the rest must not compare it.
  v->ExitBtnReset();

  // Unfill raises its flag one frame after it starts. Without this pause the wait below could find
  // the flag still down and the spin would compete with Unfill for the icon.
  co_await engine::WaitSeconds(0.1f);
  co_await engine::WaitUntil([view] {
    // A vanished view also ends the wait, or the routine would stay suspended for good.
    MapView* w = Live(view);
    return !w || !w->isBtnResetFillAnimPlaying;
  });
  v = Live(view);
  if (!v) co_return;

  // Two full turns backwards.
  v->rotateTime = 0.0f;
  while (true) {
    // Half a second in, the icon stands at -180 degrees. After two seconds it would be at -720,
    // which looks the same as the 0 set at the end, so no jump shows.
    TurnIcon(*v, -360.0f * v->rotateTime);
    v->rotateTime += engine::Time::GetDeltaTime();
    if (v->rotateTime >= kSpinSeconds) {
      TurnIcon(*v, 0.0f);
      co_await engine::EndOfFrame();
      if ((v = Live(view)) != nullptr && v->mask) v->mask->GetNode()->SetActive(false);
      co_return;
    }
    co_await engine::EndOfFrame();
    v = Live(view);
    if (!v) co_return;
  }
}

// Turns a missing node, or a missing root, into an exception that names the path, so callers can
// use the result unchecked.
engine::Node* Need(engine::Node* root, const std::string& path) {
  engine::Node* node = root ? root->Find(path) : nullptr;
  if (!node) throw std::runtime_error("地图界面缺少节点 " + path);
  return node;
}

}  // namespace

// Compares whole names; out is left untouched when nothing matches.
bool MapView::SceneOfButton(const std::string& buttonName, SceneType& out) {
  for (const PlaceButton& b : kPlaceButtons) {
    if (buttonName == b.name) {
      out = b.type;
      return true;
    }
  }
  return false;
}

MapView::MapView(SceneController* clr) : BaseView("prefabs/ui/mapview", "MapView"), clr(clr) {
  // The layout may name the scenery behaviours.
  RegisterMapSceneryTypes();
}

// The order matters: isEnterFreeScene is read first because it decides the place buttons, the tips
// mask and the scenery, and isSun has to be set before the scenery buttons are attached.
void MapView::OnLoaded() {
  engine::Node* root = rootNode.Get();
  core::SaveManager& save = core::SaveManager::Instance();
  const Self self(this);

  isEnterFreeScene = save.GetIsEnterFreeScene();
  tipsMask = Need(root, "TipsMask");
  maincontent = Need(root, "MainContent");
  engine::Node* content = maincontent.Get();

  // Without AddButtonScript a place gets no listeners and stays inert. The flag is read just here,
  // so the four other places open up the next time this method runs.
  if (isEnterFreeScene) {
    for (const char* name : {"BtnSceneA", "BtnSceneB", "BtnSceneD", "BtnSceneE"}) {
      AddButtonScript(Need(content, std::string(name) + "/Image"));
    }
  }
  core::ZPTransform::SetObjectActive(tipsMask.Get(), !isEnterFreeScene);
  AddButtonScript(Need(content, "BtnSceneC/Image"));
  // Each house's sign names its place in the player's language.
  const std::pair<const char*, const std::string*> signs[] = {
      {"BtnSceneA", &core::TextConst::TEXT_PLAYGROUND}, {"BtnSceneB", &core::TextConst::TEXT_LIBRARY},
      {"BtnSceneC", &core::TextConst::TEXT_CLASSROOM},  {"BtnSceneD", &core::TextConst::TEXT_CANTEEN},
      {"BtnSceneE", &core::TextConst::TEXT_DOCTOR},
  };
  for (const auto& [button, text] : signs) SetChildText("MainContent/" + std::string(button) + "/Sign/Text", *text);

  AttachMapScenery(content, isEnterFreeScene);

  btnReset = Need(root, "BtnReset");
  btnResetIcon = Need(root, "BtnReset/Icon");
  btnResetBG = Need(root, "BtnReset/FillBG")->GetComponent<engine::ui::Image>();
  if (!btnResetBG) throw std::runtime_error("地图界面的 BtnReset/FillBG 没有图片");
  Listen(btnReset.Get(), engine::EventTriggerType::PointerDown, self, [](MapView& v) { v.OnBtnResetDown(); });
  Listen(btnReset.Get(), engine::EventTriggerType::PointerUp, self, [](MapView& v) { v.OnBtnResetUp(); });
  Listen(btnReset.Get(), engine::EventTriggerType::PointerExit, self, [](MapView& v) { v.OnBtnResetExit(); });

  // The lamp switch is not offered: its picture is hidden and a click does nothing.
  Need(content, "BtnLight");
  core::ZPTransform::SetObjectActive(Need(content, "BtnLight/Image"), false);

  engine::Node* back = Need(root, "BtnBack");
  auto* backButton = back->GetComponent<core::ButtonObject>();
  if (!backButton) backButton = back->AddComponent<core::ButtonObject>();
  backButton->InitParams(kBackBtnPressed, kBackBtnPressed, 1.0f, 1.0f);
  engine::Ref<core::ButtonObject> backRef(backButton);
  Listen(back, engine::EventTriggerType::PointerDown, self, [backRef](MapView&) {
    core::AudioManager::Instance().PlaySound(kBtnSound);
    if (core::ButtonObject* b = backRef.Get()) b->ZoomIn();
  });
  // Sliding off the button has to undo the press as well, since the finger may be lifted
  // elsewhere.
  for (engine::EventTriggerType type : {engine::EventTriggerType::PointerExit, engine::EventTriggerType::PointerUp}) {
    Listen(back, type, self, [backRef](MapView&) {
      if (core::ButtonObject* b = backRef.Get()) b->ZoomOut();
    });
  }
  Listen(back, engine::EventTriggerType::PointerClick, self, [](MapView& v) {
    if (SceneController* controller = v.clr.Get()) controller->ChangeScene(SceneType::MAIN_VIEW);
  });

  mask = Need(root, "Mask")->GetComponent<engine::ui::Image>();
  if (!mask) throw std::runtime_error("地图界面的 Mask 没有图片");

  core::AudioManager::Instance().PlayMusic(kMusic);

  // Comes before AttachMapSceneryButtons, which is handed the isSun value this call sets.
  IsSunVisibled(save.GetIsMapViewSun());
  sceneryButtons = AttachMapSceneryButtons(content, isSun);
  const MapSceneryButtons& b = sceneryButtons;
  // The loops and listeners below dereference these references without further tests.
  if (!b.swing1 || !b.swing2 || !b.btnSun || !b.touchItems[0] || !b.touchItems[1] || !b.touchItems[2] ||
      !b.touchItems[3]) {
    throw std::runtime_error("地图界面缺少秋千、日夜按钮或摆动物件");
  }
  for (const engine::Ref<MapViewSwingItem>& swing : {b.swing1, b.swing2}) {
    engine::Ref<MapViewSwingItem> target = swing;
    Listen(Need(swing->GetNode(), "Image"), engine::EventTriggerType::PointerClick, self, [target](MapView&) {
      if (MapViewSwingItem* s = target.Get()) s->Touch();
    });
  }

  btnSun = b.btnSun->GetNode();
  engine::Ref<MapViewBtnSunItem> sun = b.btnSun;
  Listen(Need(btnSun.Get(), "Image"), engine::EventTriggerType::PointerClick, self, [sun](MapView& v) {
    MapViewBtnSunItem* item = sun.Get();
    // Touch decides whether the click counts; when it returns false, neither the save nor the
    // masks change.
    if (!item || !item->Touch()) return;
    core::SaveManager& prefs = core::SaveManager::Instance();
    prefs.SetIsMapViewSun(!v.isSun);
    // Shows the value read back from the save manager, so that the picture follows what is stored.
    v.IsSunVisibled(prefs.GetIsMapViewSun());
  });

  for (const engine::Ref<MapViewTouchItemA>& item : b.touchItems) {
    engine::Ref<MapViewTouchItemA> target = item;
    Listen(item->GetNode(), engine::EventTriggerType::PointerClick, self, [target](MapView&) {
      if (MapViewTouchItemA* t = target.Get()) t->Touch();
    });
  }
}

// The two masks are opposites: true shows "DayMask" and hides "NightMask". isSun is stored even
// when there is no content to update.
void MapView::IsSunVisibled(bool val) {
  isSun = val;
  engine::Node* content = maincontent.Get();
  if (!content) return;
  core::ZPTransform::SetObjectActive(content->Find("DayMask"), val);
  core::ZPTransform::SetObjectActive(content->Find("NightMask"), !val);
}

// The image catches the pointer, while its parent is what scales and whose name selects the scene:
// "Image" under "BtnSceneA" leads to SCENE_2.
void MapView::AddButtonScript(engine::Node* imageNode) {
  engine::Node* parent = imageNode ? imageNode->GetParent() : nullptr;
  if (!parent) return;
  auto* button = parent->GetComponent<core::ButtonObject>();
  if (!button) button = parent->AddComponent<core::ButtonObject>();
  button->InitParams(kSceneBtnPressedX, kSceneBtnPressedY, 1.0f, 1.0f);
  engine::Ref<core::ButtonObject> buttonRef(button);
  const Self self(this);
  Listen(imageNode, engine::EventTriggerType::PointerDown, self, [buttonRef](MapView&) {
    core::AudioManager::Instance().PlaySound(kBtnSound);
    if (core::ButtonObject* b = buttonRef.Get()) b->ZoomIn();
  });
  for (engine::EventTriggerType type : {engine::EventTriggerType::PointerExit, engine::EventTriggerType::PointerUp}) {
    Listen(imageNode, type, self, [buttonRef](MapView&) {
      if (core::ButtonObject* b = buttonRef.Get()) b->ZoomOut();
    });
  }
  engine::Ref<engine::Node> parentRef(parent);
  Listen(imageNode, engine::EventTriggerType::PointerClick, self, [parentRef](MapView& v) {
    engine::Node* btn = parentRef.Get();
    SceneType type = SceneType::MAIN_VIEW;
    if (!btn || !SceneOfButton(btn->GetName(), type)) return;
    if (SceneController* controller = v.clr.Get()) controller->ChangeScene(type);
    // The click on "BtnSceneC" stores the flag that OnLoaded reads to open the other places. The
    // view's own copy is not changed.
    if (btn->GetName() == "BtnSceneC" && !v.isEnterFreeScene) core::SaveManager::Instance().SetIsEnterFreeScene(true);
  });
}

void MapView::OnBtnResetDown() {
  // The flag covers both filling and emptying, so a press is ignored until the previous cycle has
  // come to rest.
  if (isBtnResetFillAnimPlaying) return;
  isInBtnResetArea = true;
  core::AudioManager& audio = core::AudioManager::Instance();
  if (!resetAudioPlayer) resetAudioPlayer = audio.CreateAudioPlayer(rootNode.Get(), false);
  audio.PlayAudio(kResetSound, false, resetAudioPlayer);

  // Lowering the flag and taking a new number both stop a shrink still under way; ScaleReset
  // raises the flag again after its first frame.
  isBtnResetAnimPlaying = false;
  Start(ScaleReset(Self(this), ++scaleAnimId, true));
  // Set at once: a new press is refused from here on.
  isBtnResetFillAnimPlaying = true;
  // Fill tests the flag but does not raise it, so it would end at its first check if the flag were
  // not set beforehand.
  Start(Fill(Self(this), ++fillAnimId));
}

void MapView::OnBtnResetUp() {
  // One press is ended once: an exit followed by a release, or an exit without a press, finds the
  // flag down and does nothing.
  if (!isInBtnResetArea) return;
  isInBtnResetArea = false;
  ExitBtnReset();
}

void MapView::OnBtnResetExit() { OnBtnResetUp(); }

// Serves both an early release and a finished hold. The hold sound is stopped first because the
// closing sound uses the same player.
void MapView::ExitBtnReset() {
  core::AudioManager& audio = core::AudioManager::Instance();
  audio.StopAudio(resetAudioPlayer);
  audio.PlayAudio(kResetEndSound, false, resetAudioPlayer);
  isBtnResetAnimPlaying = false;
  Start(ScaleReset(Self(this), ++scaleAnimId, false));
  // Down for one frame, until Unfill raises it. A press in that gap is accepted, and its new
  // number makes Unfill quit.
  isBtnResetFillAnimPlaying = false;
  Start(Unfill(Self(this), ++fillAnimId));
}

}  // namespace scene
