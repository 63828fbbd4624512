// The promotion's three texts, each fed the same bytes: the title screen's settings file
// (where the index lives), the promotion index and the promotion list. What is read must
// not lead anywhere but where the game fetches from and opens: the index address stays on
// the configured server inside the product's folder, the list and icon addresses are ones
// the download may fetch, and the place and stars are numbers the screen can show. None of
// the three is written back by the game, so nothing round-trips. An entry's store page and
// icon pass the opener's and the loader's own https gates when used; the list keeps them as
// text.
#include <cmath>
#include <string>
#include <vector>

#include "scene/views/MainView.h"
#include "scene/views/PromoView.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using scene::MainView;
using scene::MainViewSettings;
using scene::PromoEntry;
using scene::PromoView;

constexpr const char* kIndexUrl = "https://promo.example/promo/school/google.txt";
bool IsFolderName(const std::string& folder) {
  if (folder.empty() || folder == "." || folder == "..") return false;
  for (char c : folder) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

void CheckSettings(const std::string& text) {
  const MainViewSettings settings = MainViewSettings::Parse(text);
  const std::string& server = settings.promoServer;
  if (!server.empty()) {
    SP_FUZZ_CHECK(MainViewSettings::IsFetchableUrl(server));
    // Only a scheme and a host: the path is the game's own.
    const size_t host = server.find("://");
    SP_FUZZ_CHECK(host != std::string::npos && server.find_first_of("/?#", host + 3) == std::string::npos);
  }
  if (!settings.productFolder.empty()) SP_FUZZ_CHECK(IsFolderName(settings.productFolder));
  const std::string index = settings.IndexUrl();
  if (!index.empty()) {
    SP_FUZZ_CHECK(MainViewSettings::IsFetchableUrl(index));
    SP_FUZZ_CHECK(index == server + "/promo/" + settings.productFolder + "/google.txt");
  }
}

void CheckIndex(const std::string& text) {
  const std::optional<MainView::PromoIndex> promo = MainView::ReadPromoIndex(text, kIndexUrl);
  if (!promo) return;
  SP_FUZZ_CHECK(MainViewSettings::IsFetchableUrl(promo->url));
  SP_FUZZ_CHECK(MainViewSettings::IsFetchableUrl(promo->icon));
  const std::optional<int64_t> version = MainView::VersionValue(MainViewSettings::Current().appVersion);
  SP_FUZZ_CHECK(version.has_value() && *version >= promo->ver);
  if (const std::optional<engine::Vector2> at = MainView::ReadPromoPos(promo->pos)) {
    SP_FUZZ_CHECK(std::isfinite(at->x) && std::isfinite(at->y));
  }
}

void CheckList(const std::string& text) {
  // Entries of an earlier list: a list that is refused leaves none behind.
  std::vector<PromoEntry> entries(2);
  const bool read = PromoView::ParseList(text, entries);
  if (!read) {
    SP_FUZZ_CHECK(entries.empty());
    return;
  }
  for (const PromoEntry& entry : entries) {
    SP_FUZZ_CHECK(entry.star >= 0 && entry.star <= PromoView::MAX_STARS);
    SP_FUZZ_CHECK(!entry.install);
  }
}

void Run(fuzz::Input input) {
  const std::string text = fuzz::AsText(input);
  CheckSettings(text);
  CheckIndex(text);
  CheckList(text);
}

void SetUp() {
  MainViewSettings settings;
  settings.appVersion = "1.5";
  settings.promoServer = "https://promo.example";
  settings.productFolder = "school";
  MainViewSettings::SetCurrent(settings);
}

}  // namespace

SP_FUZZ_TARGET(promotion, Run, SetUp);
