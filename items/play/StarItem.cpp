/*
 * Scatters stars cloned from two templates over a strip and fades each one on its own clock.
 * InitWidth must come before InitStars, which walks the strip cell by cell and reuses the stars
 * already listed before it clones more. Stars a new layout does not need are deactivated and kept,
 * and the update skips them by that inactive flag.
 */
#include "items/play/StarItem.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace play {

namespace {
// Stars of each template drawn per cell: from the first bound up to, not including, the second.
constexpr int32_t STAR1_MIN = 0;
constexpr int32_t STAR1_MAX = 2;
constexpr int32_t STAR2_MIN = 2;
constexpr int32_t STAR2_MAX = 5;
// Seconds a star waits: at first, and between fades.
constexpr float FIRST_WAIT_MAX = 20.0f;
constexpr float WAIT_MIN = 2.0f;
constexpr float WAIT_MAX = 10.0f;

// The clamp keeps the cast in range, and the fraction is cut off: a share of 0.5 gives 127.
uint8_t AlphaByte(float share) { return static_cast<uint8_t>(std::clamp(share, 0.0f, 1.0f) * 255.0f); }
}  // namespace

// ---- StarData ----

StarData::StarData(engine::Node* star)
    : transform(star), gameObject(star), sprite(star ? star->GetComponent<engine::SpriteRenderer>() : nullptr) {
  Init();
}

// Also run on a star that is used again, which may have been hidden in the middle of a fade, so
// full opacity is put back.
void StarData::Init() {
  appear = true;
  if (engine::SpriteRenderer* renderer = sprite.Get()) renderer->SetColor32({255, 255, 255, 255});
  waitTime = engine::Random::Range(0.0f, FIRST_WAIT_MAX);
  animTime = 0.0f;
}

void StarData::ResetWaitTime() {
  waitTime = engine::Random::Range(WAIT_MIN, WAIT_MAX);
  animTime = 0.0f;
}

// Ends the wait and starts a fade: an animTime above zero is what marks a star as fading.
void StarData::ResetAnimTime() {
  waitTime = 0.0f;
  animTime = 1.0f;
}

// ---- StarItem ----

void StarItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  star1 = FindModelChild("Star1");
  star2 = FindModelChild("Star2");
}

void StarItem::InitWidth(float layerWidth) { width = layerWidth; }

void StarItem::SetStarVisible(bool val) {
  // LateUpdate stops with this flag, so stars shown again go on from the waits and fades they had.
  isVisible = val;
  core::ZPTransform::SetObjectActive(model.Get(), val);
}

engine::Node* StarItem::CreateStar(engine::Node* templateNode) {
  if (!templateNode || !model) return nullptr;
  engine::Node* star = templateNode->Clone(model.Get(), false);
  star->SetActive(true);
  return star;
}

void StarItem::InitStars() {
  size_t count1 = 0;
  size_t count2 = 0;
  // a is the left edge of a cell and b its right edge, cut to the width. With a width of 12 the
  // cells start at 0, 5.12 and 10.24; the last one ends at 12, which stops the loop. A width of
  // zero places no stars.
  for (float a = 0.0f, b = 0.0f; b < width; a += EACH_WIDTH) {
    b = std::min(a + EACH_WIDTH, width);
    const int32_t n1 = engine::Random::Range(STAR1_MIN, STAR1_MAX);
    for (int32_t i = 0; i < n1; ++i) {
      // Drawn over a full cell and dropped when past the edge, so a cut-off last cell tends to get
      // fewer stars instead of crowding them.
      const float x = engine::Random::Range(a, a + EACH_WIDTH);
      if (x <= b) PlaceStar(star1s, star1.Get(), count1, x);
    }
    const int32_t n2 = engine::Random::Range(STAR2_MIN, STAR2_MAX);
    for (int32_t i = 0; i < n2; ++i) {
      const float x = engine::Random::Range(a, a + EACH_WIDTH);
      if (x <= b) PlaceStar(star2s, star2.Get(), count2, x);
    }
  }
  for (size_t i = count1; i < star1s.size(); ++i) core::ZPTransform::SetObjectActive(star1s[i].gameObject.Get(), false);
  for (size_t i = count2; i < star2s.size(); ++i) core::ZPTransform::SetObjectActive(star2s[i].gameObject.Get(), false);
}

void StarItem::PlaceStar(std::vector<StarData>& list, engine::Node* templateNode, size_t& count, float x) {
  engine::Node* star = nullptr;
  if (count < list.size()) {
    list[count].Init();
    star = list[count].gameObject.Get();
    core::ZPTransform::SetObjectActive(star, true);
  } else {
    star = CreateStar(templateNode);
    // Without a template there is nothing to place.
    if (!star) return;
    list.emplace_back(star);
  }
  if (star) star->SetLocalPosition({x, engine::Random::Range(START_Y, END_Y), 0.0f});
  // Counts a listed star even when its node is gone, so the next star moves on to the next entry.
  ++count;
}

void StarItem::LateUpdate() {
  if (!isVisible) return;
  UpdateStartState(star1s);
  UpdateStartState(star2s);
}

void StarItem::UpdateStartState(std::vector<StarData>& list) {
  const float dt = engine::Time::GetDeltaTime();
  for (StarData& star : list) {
    engine::Node* node = star.gameObject.Get();
    if (!node || !node->IsActiveSelf()) continue;
    if (star.animTime <= 0.0f) {
      star.waitTime -= dt;
      if (star.waitTime <= 0.0f) star.ResetAnimTime();
      continue;
    }
    // The floor at zero lets the last frame of a fade draw alpha 0 or 255 before the direction
    // flips.
    star.animTime = std::max(star.animTime - StarData::FADE_SPEED * dt, 0.0f);
    // Fading out, animTime is itself the opacity; fading in, the opacity is what is left of it. At
    // 0.25 a star going out gets alpha 63 and one coming in 191.
    const uint8_t alpha = AlphaByte(star.appear ? star.animTime : 1.0f - star.animTime);
    if (engine::SpriteRenderer* renderer = star.sprite.Get()) renderer->SetColor32({255, 255, 255, alpha});
    if (star.animTime <= 0.0f) {
      star.appear = !star.appear;
      star.ResetWaitTime();
    }
  }
}

void StarItem::PackData(nlohmann::ordered_json& obj) { BaseItem::PackData(obj); }

}  // namespace play
