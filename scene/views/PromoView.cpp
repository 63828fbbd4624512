/*
 * Turns the downloaded promotion text into list entries cloned from a template. BuildList parses
 * the text, puts installed applications behind the others and hands each entry to AddEntry, which
 * fills a clone and queues its icon loader. BuildList starts the first loader; IconLoadComplete
 * then removes the finished one and starts the next. The callbacks hold weak references to the
 * screen, because a download can end after it is gone.
 */
#include "scene/views/PromoView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/Trace.h"
#include "core/UIEventSystem.h"
#include "core/WWWImage.h"
#include "engine/Application.h"
#include "engine/JsonParse.h"
#include "engine/UI.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "scene/SceneController.h"
#include "scene/SceneModel.h"
#include "scene/views/MainView.h"

namespace scene {

namespace {

PromoView::InstalledAppsSource& AppsSource() {
  // Created on first use and shared by the setter and GetAllApps.
  static PromoView::InstalledAppsSource source;
  return source;
}

std::string TextOf(const nlohmann::json& entry, const char* key) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// "star": a whole number, within 0..MAX_STARS; anything else counts as 0.
int32_t StarsOf(const nlohmann::json& entry) {
  auto it = entry.find("star");
  if (it == entry.end() || !it->is_number()) return 0;
  const double value = it->get<double>();
  if (!std::isfinite(value) || value <= 0.0) return 0;
  // Rounded down and capped while still a double, because converting a value too large for int32_t
  // is undefined: 4.9 gives 4 and 1e20 gives 5.
  return static_cast<int32_t>(std::min(std::floor(value), static_cast<double>(PromoView::MAX_STARS)));
}

void SetText(engine::Node* node, const std::string& value) {
  if (auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr) text->SetText(value);
}

void Place(engine::Node* node, engine::Vector2 at) {
  if (!node) return;
  node->SetLocalScale({1.0f, 1.0f, 1.0f});
  if (auto* rect = node->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(at);
  node->SetActive(true);
}

}  // namespace

PromoView::PromoView(SceneController* clr) : BaseView("prefabs/ui/promoview", "PromoView"), clr(clr) {}

// All or nothing: a single element that is not an object empties the result and fails the whole
// text. Text that does not parse becomes a null value and fails the array test; an empty array
// succeeds with no entries.
bool PromoView::ParseList(const std::string& text, std::vector<PromoEntry>& out) {
  out.clear();
  const nlohmann::json root = engine::ParseJson(text).value_or(nlohmann::json());
  if (!root.is_array()) return false;
  for (const nlohmann::json& item : root) {
    if (!item.is_object()) {
      out.clear();
      return false;
    }
    PromoEntry entry;
    entry.id = TextOf(item, "id");
    entry.title = TextOf(item, "title");
    entry.des = TextOf(item, "des");
    entry.icon = TextOf(item, "icon");
    entry.star = StarsOf(item);
    entry.url = TextOf(item, "url");
    out.push_back(std::move(entry));
  }
  return true;
}

std::vector<std::string> PromoView::GetAllApps() {
  if (const InstalledAppsSource& source = AppsSource()) return source();
  core::Trace::LogWarning("无法获取已安装的应用：此平台没有 Android 运行时");
  return {};
}

void PromoView::SetInstalledAppsSource(InstalledAppsSource source) { AppsSource() = std::move(source); }

bool PromoView::IsInstallApp(const std::string& name, const std::vector<std::string>& allApps) {
  return std::find(allApps.begin(), allApps.end(), name) != allApps.end();
}

void PromoView::OpenStorePage(const std::string& url) {
  if (!engine::Application::IsOpenableURL(url)) {
    core::Trace::LogWarning("推广条目的地址不是 https 网址，未打开");
    return;
  }
  engine::Application::OpenURL(url);
}

void PromoView::OnLoaded() {
  content = GetChild("Content");
  btnClose = GetChild("Content/BtnClose");
  BuildList();
  if (engine::Node* btn = btnClose.Get()) {
    core::WeakRef<PromoView> self(this);
    core::UIEventSystem::Get(btn)->AddEventListener(engine::EventTriggerType::PointerClick,
                                                    [self](engine::BaseEventData& evt) {
                                                      PromoView* v = self.Get();
                                                      if (v && !v->IsDestroyed()) v->OnBtnCloseClick(evt);
                                                    });
  }
}

void PromoView::BuildList() {
  const SceneModel* model = SceneModel::TryInstance();
  const std::string text = model ? model->promoTxt : std::string();
  // No model and no text are treated alike: nothing is built and nothing is logged.
  if (text.empty()) return;
  std::vector<PromoEntry> parsed;
  if (!ParseList(text, parsed)) {
    core::Trace::LogWarning("推广列表不是对象数组，列表为空");
    return;
  }
  engine::Node* listParent = GetChild("Content/ScrollView/Viewport/Content");
  engine::Node* demo = listParent ? listParent->FindChild("Demo") : nullptr;
  if (!demo) {
    core::Trace::LogError("推广界面缺少条目模板 Demo");
    return;
  }
  const std::vector<std::string> installed = GetAllApps();
  std::vector<PromoEntry> later;
  entries.clear();
  for (PromoEntry& entry : parsed) {
    // Splitting into two lists keeps the order inside each group: A (installed), B, C (installed),
    // D becomes B, D, A, C.
    entry.install = IsInstallApp(entry.id, installed);
    (entry.install ? later : entries).push_back(entry);
  }
  entries.insert(entries.end(), later.begin(), later.end());

  iconLoaders.clear();
  for (size_t k = 0; k < entries.size(); ++k) AddEntry(*listParent, *demo, entries[k], static_cast<int32_t>(k));
  // Started only after the loop, so a download that completes at once cannot remove loaders from
  // the queue while it is still being filled.
  if (!iconLoaders.empty()) {
    if (core::WWWImage* first = iconLoaders.front().Get()) first->Load();
  }
  if (auto* rect = listParent->GetComponent<engine::RectTransform>()) {
    const engine::Vector2 size = rect->GetSizeDelta();
    // Three entries give 170 * 3 + 20 = 530; the width stays as it was.
    rect->SetSizeDelta({size.x, ENTRY_HEIGHT * static_cast<float>(parsed.size()) + LIST_TOP});
  }
}

void PromoView::AddEntry(engine::Node& listParent, engine::Node& demo, const PromoEntry& entry, int32_t k) {
  engine::Node* item = demo.Clone(&listParent);
  item->SetName(std::to_string(k));
  // Rows run downwards, so y is negative: -20 for the first entry and -360 for the third.
  Place(item, {ENTRY_X, -ENTRY_HEIGHT * static_cast<float>(k) - LIST_TOP});
  SetText(item->FindChild("Title"), entry.title);
  SetText(item->FindChild("Description"), entry.des);

  if (engine::Node* iconNode = item->FindChild("Icon")) {
    auto* loader = iconNode->AddComponent<core::WWWImage>();
    loader->httpOptions = MainViewSettings::Current().httpOptions;
    core::WeakRef<PromoView> self(this);
    loader->Init(entry.icon, iconNode->GetComponent<engine::ui::Image>(), [self](core::WWWImage* done) {
      if (PromoView* v = self.Get()) v->IconLoadComplete(done);
    });
    iconLoaders.emplace_back(loader);
  }
  if (engine::Node* done = item->Find(entry.install ? "Btn/Complete" : "Btn/Down")) done->SetActive(true);

  if (engine::Node* stars = item->FindChild("Stars")) {
    if (engine::Node* first = stars->FindChild("0")) {
      // The template star "0" is the first star, so counting starts at 1: three stars add clones
      // "1" and "2" at x 24 and 48.
      for (int32_t l = 1; l < entry.star; ++l) {
        engine::Node* star = first->Clone(stars);
        star->SetName(std::to_string(l));
        Place(star, {STAR_GAP * static_cast<float>(l), 0.0f});
      }
    }
  }

  // The handler keeps its own copy of the address, because it can run long after the entry
  // reference has ended.
  auto open = [url = entry.url] { OpenStorePage(url); };
  if (auto* button = item->GetComponent<engine::ui::Button>()) {
    button->onClick.AddListener(open);
  } else {
    core::UIEventSystem::Get(item)->AddEventListener(engine::EventTriggerType::PointerClick,
                                                     [open](engine::BaseEventData&) { open(); });
  }
}

void PromoView::IconLoadComplete(core::WWWImage* loader) {
  // Drops the finished loader together with references whose loader no longer exists, so that the
  // front of the queue is one that can be started.
  iconLoaders.erase(std::remove_if(iconLoaders.begin(), iconLoaders.end(),
                                   [loader](const engine::Ref<core::WWWImage>& l) { return !l || l.Get() == loader; }),
                    iconLoaders.end());
  // With the screen gone the queue is emptied, which ends the chain of downloads.
  if (IsDestroyed() || !rootNode) {
    iconLoaders.clear();
    return;
  }
  if (!iconLoaders.empty()) {
    if (core::WWWImage* next = iconLoaders.front().Get()) next->Load();
  }
}

void PromoView::OnBtnCloseClick(engine::BaseEventData&) {
  if (SceneController* controller = clr.Get()) controller->OCPromoView(false, false);
}

}  // namespace scene
