/*
 * Helpers without state of their own, used by the play items. Configuration text is split at
 * commas and each piece must then parse as a whole, so a partly numeric entry counts as bad. The
 * rest pass work on to the audio, effect, pool and physics services, and most answer missing input
 * with an empty or null result or by doing nothing.
 */
#include "items/play/PlayItemSupport.h"

#include <charconv>
#include <cmath>

#include "core/AudioManager.h"
#include "core/EffectManager.h"
#include "core/GamePoolManager.h"
#include "core/SpriteAssets.h"
#include "core/Trace.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "core/consts/PathConst.h"
#include "engine/Collider2D.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"
#include "items/framework/PetAnimal.h"

namespace play {

namespace {

// The result points into the given text and is valid only as long as that text lives. Line ends
// are trimmed at the back only.
std::string_view Trim(const std::string& text) {
  std::string_view v(text);
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r' || v.back() == '\n')) {
    v.remove_suffix(1);
  }
  return v;
}

// The number must use up the whole trimmed text: "12abc" stops at the "a" and gives none, as does
// "1.5" read as an integer. Values out of range for T give none too.
template <class T>
std::optional<T> ParseWhole(const std::string& text) {
  std::string_view v = Trim(text);
  // std::from_chars does not accept a leading plus, so it is removed first: "+5" gives 5. A lone
  // "+" becomes empty and gives none.
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  if (v.empty()) return std::nullopt;
  T value{};
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    // std::from_chars also reads "inf" and "nan" for floating types, which are not usable as
    // settings.
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

std::string ItemId(const items::BaseItem& item) {
  const scene::ItemData* data = item.itemData();
  return data ? data->id : std::string();
}

}  // namespace

std::optional<float> ParseFloatParam(const std::string& text) { return ParseWhole<float>(text); }

std::optional<int32_t> ParseIntParam(const std::string& text) { return ParseWhole<int32_t>(text); }

std::vector<std::string> SplitParams(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  // Empty pieces are kept so that positions stay fixed: "a,,b" gives "a", "" and "b".
  for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1) {
    out.push_back(text.substr(start, comma - start));
  }
  // The rest after the last comma is added even when empty, so the result has at least one entry
  // and "a," gives two.
  out.push_back(text.substr(start));
  return out;
}

float FloatParamAt(const items::BaseItem& item, const std::vector<std::string>& params, size_t i) {
  // A missing entry becomes an empty text, which fails to parse and so shares the error path of a
  // bad one.
  const std::string text = i < params.size() ? params[i] : std::string();
  if (std::optional<float> value = ParseFloatParam(text)) return *value;
  core::Trace::LogError("物件" + ItemId(item) + " 参数" + text + "不是数");
  return 0.0f;
}

void ShowEffect(const std::string& name, const engine::Vector3& pos, float lifeTime) {
  core::EffectManager::Instance().ShowEffect(core::PathConst::EFFECT + name, pos, lifeTime);
}

void PlaySound(const std::string& name) { core::AudioManager::Instance().PlaySound(name, 0); }

void ShowNamedSprite(engine::SpriteRenderer* renderer, const core::SpriteAssets* assets, const std::string& name) {
  if (!renderer) return;
  renderer->SetSprite(assets ? assets->GetSprite(name) : nullptr);
}

void AddPartTrigger(items::BaseItem* owner, engine::Node* node, items::ItemComponentTrigger::Type type) {
  items::InitPartTrigger(owner, node, type);
}

std::string RandomId(const std::vector<std::string>& ids) {
  if (ids.empty()) return {};
  // The upper bound is exclusive: three ids draw index 0, 1 or 2. The empty case must be handled
  // before this.
  return ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(ids.size())))];
}

engine::Node* SpawnEffectUnder(const std::string& name, engine::Node* holder) {
  if (!holder) return nullptr;
  engine::Node* fx = core::GamePoolManager::Instance().Spawn(core::PathConst::EFFECT + name);
  if (!fx) return nullptr;
  // Parenting comes first because the values set next are local to the holder. They are all reset,
  // since a pooled instance may still carry the transform of its last use.
  fx->SetParent(holder, false);
  fx->SetLocalPosition(engine::Vector3::Zero());
  fx->SetLocalScale(engine::Vector3::One());
  fx->SetLocalEulerAngles(engine::Vector3::Zero());
  return fx;
}

std::vector<ItemHit> ItemsInBox(engine::Vector2 centre, engine::Vector2 size) {
  // The items' box queries reach this far, though they never move the box.
  constexpr float CAST_DISTANCE = 15.0f;
  std::vector<ItemHit> out;
  for (const engine::RaycastHit2D& hit :
       engine::Physics2D::BoxCastAll(centre, size, 0.0f, engine::Vector2(), CAST_DISTANCE,
                                     engine::LayerMask::Layer(core::LayerConst::ITEM))) {
    // The collider sits on the model node and the item on that node's parent, hence the step up.
    // An item with two colliders hit appears twice, so callers that act once per item must allow
    // for that.
    engine::Collider2D* coll = hit.collider.Get();
    engine::Node* node = coll ? coll->GetNode() : nullptr;
    engine::Node* root = node ? node->GetParent() : nullptr;
    items::BaseItem* item = root ? root->GetComponent<items::BaseItem>() : nullptr;
    if (item) out.push_back({coll, item});
  }
  return out;
}

void SlimPet(items::BaseItem* item) {
  const scene::ItemData* kind = item ? item->itemData() : nullptr;
  // The script type is tested as well as the class, so a PetAnimal of another script type is not
  // changed.
  if (!kind || kind->scriptType != core::ItemScriptTypeConst::ANIMAL_B) return;
  if (auto* pet = dynamic_cast<items::PetAnimal*>(item)) pet->TurnToThin();
}

}  // namespace play
