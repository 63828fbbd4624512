#pragma once
// The list of the maker's other applications, built once from the promotion list text the
// title screen downloaded (SceneModel::promoTxt): applications not installed first, then the
// installed ones, each group in the text's order. Each entry shows a title, a description, a
// web icon (fetched one at a time, in list order), up to five stars and whether it is
// installed; a tap opens its store page. Closing hides the list; the next opening shows it
// again as it was, without new downloads.
//
// Layout nodes: "Content" with "BtnClose" and the list parent "ScrollView/Viewport/Content",
// which holds the entry template "Demo" ("Title", "Description", "Icon", "Btn/Complete",
// "Btn/Down", "Stars" with the star template "Stars/0"; a button on its root).
//
// The promotion text is outside input: a text that is not an array of objects builds no
// list, fields of the wrong kind count as missing, and only https:// store addresses with a
// host are opened.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Trackable.h"
#include "engine/Node.h"
#include "engine/UIEvents.h"
#include "scene/views/BaseView.h"

namespace core {
class WWWImage;
}

namespace scene {

class SceneController;

// One application of the promotion list.
struct PromoEntry {
  std::string id;
  std::string title;
  std::string des;
  std::string icon;
  int32_t star = 0;
  std::string url;
  bool install = false;
};

class PromoView : public BaseView {
 public:
  static constexpr float ENTRY_X = -300.0f;
  static constexpr float ENTRY_HEIGHT = 170.0f;
  static constexpr float LIST_TOP = 20.0f;
  static constexpr float STAR_GAP = 24.0f;
  // A downloaded count beyond this is shown as this.
  static constexpr int32_t MAX_STARS = 5;

  explicit PromoView(SceneController* clr);

  void OnLoaded() override;
  void OnBtnCloseClick(engine::BaseEventData& evt);
  // Package names of the installed applications. This build has no Android runtime: a
  // warning and no names, unless a source is set.
  static std::vector<std::string> GetAllApps();
  using InstalledAppsSource = std::function<std::vector<std::string>()>;
  // For tests: what GetAllApps answers; an empty function restores the default.
  static void SetInstalledAppsSource(InstalledAppsSource source);
  static bool IsInstallApp(const std::string& name, const std::vector<std::string>& allApps);
  // An icon download ended: the next one starts.
  void IconLoadComplete(core::WWWImage* loader);
  // Opens an entry's store page with the system opener; other addresses are logged.
  static void OpenStorePage(const std::string& url);

  // The entries of a promotion text in its order; false when the text is not a JSON array
  // of objects.
  static bool ParseList(const std::string& text, std::vector<PromoEntry>& entries);

  core::WeakRef<SceneController> clr;
  engine::Ref<engine::Node> btnClose;
  engine::Ref<engine::Node> content;
  std::vector<engine::Ref<core::WWWImage>> iconLoaders;
  // The entries in display order.
  std::vector<PromoEntry> entries;

 private:
  void BuildList();
  void AddEntry(engine::Node& listParent, engine::Node& demo, const PromoEntry& entry, int32_t k);
};

}  // namespace scene
