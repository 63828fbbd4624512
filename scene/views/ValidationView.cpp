/*
 * Gathers four key presses into text slots, reads them back as a year and ends by asking the
 * controller to close the gate. OnLoaded wires the nodes; OnKeyClick fills the slots and on the
 * fourth press hands GetYear's result to ValidateAge, which locks the keys, judges the age and
 * starts one of two coroutines. The coroutines and the listeners hold weak references and look the
 * view up again each time they run on, because it can be gone by then. The digits live only in the
 * slot texts.
 */
#include "scene/views/ValidationView.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/AudioManager.h"
#include "core/Client.h"
#include "core/TextConst.h"
#include "core/Trace.h"
#include "core/UIEventSystem.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/UIText.h"
#include "scene/SceneController.h"

namespace scene {

namespace {

const std::string kBtnSound = "sound_btn_1";
const std::string kDeleteKey = "X";

// The gate is still there: not destroyed, its tree alive.
ValidationView* Alive(const core::WeakRef<ValidationView>& view) {
  ValidationView* v = view.Get();
  return v && !v->IsDestroyed() && v->rootNode ? v : nullptr;
}

void CloseGate(ValidationView& view) {
  if (SceneController* controller = view.clr.Get()) controller->OCValidationView(false, true, 0);
}

// Opens the guarded list before closing the gate. The view is looked up a second time because the
// controller call in between could have ended it; for types other than TYPE_PROMO the gate just
// closes.
engine::Routine PassAnim(core::WeakRef<ValidationView> view) {
  co_await engine::WaitSeconds(ValidationView::PASS_DELAY);
  ValidationView* v = Alive(view);
  if (!v) co_return;
  SceneController* controller = v->clr.Get();
  if (v->validationType == ValidationView::TYPE_PROMO && controller) controller->OCPromoView(true, false);
  if ((v = Alive(view))) CloseGate(*v);
}

engine::Routine ShakeAnim(core::WeakRef<ValidationView> view) {
  ValidationView* v = Alive(view);
  if (!v) co_return;
  auto* rect = v->icon ? v->icon->GetComponent<engine::RectTransform>() : nullptr;
  // Taken once, before the loop: each frame places the icon relative to this point, so the offsets
  // do not add up.
  const engine::Vector2 start = rect ? rect->GetAnchoredPosition() : engine::Vector2();
  float t = 0.0f;
  // t grows by 5 a second up to 4, so the shake lasts about 0.8 s at any usual frame rate; an icon
  // without a RectTransform still takes that time.
  while (t < ValidationView::SHAKE_BUMPS) {
    v = Alive(view);
    if (!v) co_return;
    t += ValidationView::SHAKE_SPEED * engine::Time::GetDeltaTime();
    rect = v->icon ? v->icon->GetComponent<engine::RectTransform>() : nullptr;
    if (rect) rect->SetAnchoredPosition({start.x + ValidationView::SHAKE_AMPLITUDE * ValidationView::ShakeOffset(t), start.y});
    co_await engine::EndOfFrame();
  }
  co_await engine::WaitSeconds(ValidationView::FAIL_PAUSE);
  if ((v = Alive(view))) CloseGate(*v);
}

}  // namespace

ValidationView::ValidationView(SceneController* clr)
    : BaseView("prefabs/ui/validationview", "ValidationView"), clr(clr) {}

void ValidationView::OnLoaded() {
  if (engine::Node* verify = GetChild("TxtVerify")) {
    if (auto* text = verify->GetComponent<engine::ui::Text>()) text->SetText(core::TextConst::TEXT_3);
  }
  if (engine::Node* tips = GetChild("TxtTips")) {
    if (auto* text = tips->GetComponent<engine::ui::Text>()) text->SetText(core::TextConst::TEXT_4);
  }
  core::WeakRef<ValidationView> self(this);
  if (engine::Node* btn = GetChild("BtnClose")) {
    core::ButtonObject* button = btn->GetComponent<core::ButtonObject>();
    if (!button) button = btn->AddComponent<core::ButtonObject>();
    button->InitParams(MAX_SCALE, MAX_SCALE, MIN_SCALE, MIN_SCALE);
    btnCloseObj = button;
    core::UIEventSystem* events = core::UIEventSystem::Get(btn);
    events->AddEventListener(engine::EventTriggerType::PointerDown, [self](engine::BaseEventData&) {
      ValidationView* v = Alive(self);
      if (!v) return;
      core::AudioManager::Instance().PlaySound(kBtnSound);
      if (core::ButtonObject* b = v->btnCloseObj.Get()) b->ZoomIn();
    });
    auto zoomOut = [self](engine::BaseEventData&) {
      if (ValidationView* v = Alive(self)) {
        if (core::ButtonObject* b = v->btnCloseObj.Get()) b->ZoomOut();
      }
    };
    events->AddEventListener(engine::EventTriggerType::PointerExit, zoomOut);
    events->AddEventListener(engine::EventTriggerType::PointerUp, zoomOut);
    events->AddEventListener(engine::EventTriggerType::PointerClick, [self](engine::BaseEventData&) {
      if (ValidationView* v = Alive(self)) CloseGate(*v);
    });
  }
  numTxts.clear();
  if (engine::Node* year = GetChild("Year")) {
    for (int32_t i = 0; i < year->GetChildCount(); ++i) {
      auto* text = year->GetChild(i)->GetComponent<engine::ui::Text>();
      if (text) text->SetText("");
      // Pushed even when the child has no text, so that a slot's index stays equal to its child
      // index.
      numTxts.emplace_back(text);
    }
  }
  if (engine::Node* nums = GetChild("Nums")) {
    for (int32_t i = 0; i < nums->GetChildCount(); ++i) {
      engine::Node* key = nums->GetChild(i);
      core::UIEventSystem::Get(key)->AddEventListener(
          engine::EventTriggerType::PointerClick, [self, name = key->GetName()](engine::BaseEventData&) {
            if (ValidationView* v = Alive(self)) v->OnKeyClick(name);
          });
    }
  }
  mask = GetChild("Mask");
  icon = GetChild("Icon");
}

// curNumIndex counts the digits typed and so names the next free slot. Deleting steps back first,
// then blanks: after "19" it goes from 2 to 1 and clears the 9.
void ValidationView::OnKeyClick(const std::string& key) {
  // "Mask" covers the keys while the answer is checked.
  if (isChecking) return;
  core::AudioManager::Instance().PlaySound(kBtnSound);
  const auto slots = static_cast<int32_t>(numTxts.size());
  if (key == kDeleteKey) {
    if (curNumIndex < 1) return;
    --curNumIndex;
    if (curNumIndex < slots) {
      if (engine::ui::Text* text = numTxts[static_cast<size_t>(curNumIndex)].Get()) text->SetText("");
    }
    return;
  }
  if (curNumIndex < slots) {
    if (engine::ui::Text* text = numTxts[static_cast<size_t>(curNumIndex)].Get()) text->SetText(key);
  }
  // Counted even if a slot is missing, so the fourth press starts the check whatever the layout
  // holds.
  ++curNumIndex;
  if (curNumIndex > 3) ValidateAge(GetYear());
}

std::optional<int32_t> ValidationView::GetYear() const {
  std::string digits;
  for (const engine::Ref<engine::ui::Text>& slot : numTxts) {
    if (const engine::ui::Text* text = slot.Get()) digits += text->GetText();
  }
  // Nine digits at most: 999999999 still fits an int32_t.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  int32_t year = 0;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, year);
  // from_chars takes a leading minus and stops without an error at the first non-digit after a
  // number, so the sign and the end pointer are checked separately.
  if (ec != std::errc() || ptr != end || digits[0] == '-' || digits[0] == '+') return std::nullopt;
  return year;
}

bool ValidationView::IsAgeAccepted(int32_t currentYear, int32_t year) {
  // Whole calendar years, widened so the subtraction cannot overflow. In 2024, 2010 gives 14 and
  // passes, 2011 gives 13 and fails, and a future year goes negative and fails.
  const int64_t age = static_cast<int64_t>(currentYear) - static_cast<int64_t>(year);
  return age >= MIN_AGE && age <= MAX_AGE;
}

void ValidationView::ValidateAge(std::optional<int32_t> year) {
  isChecking = true;
  if (engine::Node* m = mask.Get()) m->SetActive(true);
  const int32_t currentYear = engine::Time::GetLocalNow().year;
  if (!year) core::Trace::LogWarning("家长验证：年份无法读取");
  PlayValidateResultAnim(year && currentYear > 0 && IsAgeAccepted(currentYear, *year));
}

void ValidationView::PlayValidateResultAnim(bool val) {
  core::Client* host = core::Client::GetInstance();
  if (!host) {
    core::Trace::LogError("界面 " + viewName + " 没有入口对象，动画无法运行");
    return;
  }
  core::WeakRef<ValidationView> self(this);
  engine::StartRoutine(host, val ? PassAnim(self) : ShakeAnim(self));
}

// A triangle wave: it rises from 0 to 1 and falls back over each whole unit of t, with the sign
// flipped on odd units. t = 0.25 gives 0.5, t = 1.5 gives -1, t = 2.5 gives 1.
float ValidationView::ShakeOffset(float t) {
  const float whole = std::floor(t);
  const float f = t - whole;
  float w = f <= 0.5f ? 2.0f * f : 2.0f * (1.0f - f);
  if (static_cast<int64_t>(whole) % 2 != 0) w = -w;
  return w;
}

}  // namespace scene
