/*
 * Two pairs of halves slide along x until each pair meets. TouchDown uses Select to store the half
 * that was hit, its partner and its rail limits; TouchMove then slides that half and joins the
 * pair once the two x values are close. Either half of a pair can be the one that moves, and both
 * share one completion flag.
 */
#include "minigames/Game5Component.h"

#include <cmath>

#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "engine/Collider2D.h"
#include "engine/Random.h"
#include "scene/TouchEventData.h"

namespace minigames {

namespace {

// Where a joined pair blinks, from its second half.
constexpr engine::Vector3 PAIR_1_BLINK{0.2f, 0.8f, 0.0f};
constexpr engine::Vector3 PAIR_2_BLINK{-1.0f, 2.0f, 0.0f};

// A null node or one without a box collider is left as it is.
void DisableCollider(engine::Node* node) {
  if (!node) return;
  if (auto* coll = node->GetComponent<engine::BoxCollider2D>()) coll->SetEnabled(false);
}

}  // namespace

void Game5Component::Awake() {
  btnBack = FindPart("BtnBack");
  tile1A = FindPart("Tile1A");
  tile1B = FindPart("Tile1B");
  tile2A = FindPart("Tile2A");
  tile2B = FindPart("Tile2B");
  // Only x is drawn at random; each half keeps its own height.
  core::ZPTransform::SetLocalX(tile1A.Get(), engine::Random::Range(MIN_1_A_X, MAX_1_A_X));
  core::ZPTransform::SetLocalX(tile1B.Get(), engine::Random::Range(MIN_1_B_X, MAX_1_B_X));
  core::ZPTransform::SetLocalX(tile2A.Get(), engine::Random::Range(MIN_2_A_X, MAX_2_A_X));
  core::ZPTransform::SetLocalX(tile2B.Get(), engine::Random::Range(MIN_2_B_X, MAX_2_B_X));
}

void Game5Component::Select(engine::Node* half, engine::Node* partner, bool complete, float railMin,
                            float railMax) {
  // TouchDown has already cleared the selection, so returning here leaves nothing to drag and a
  // joined pair stays put.
  if (complete) return;
  selectTile = half;
  targetTile = partner;
  minX = railMin;
  maxX = railMax;
}

void Game5Component::TouchDown(scene::TouchEventData& touchEventData) {
  selectTile = nullptr;
  targetTile = nullptr;
  engine::Node* hit = nullptr;
  if (!StartTouchDown(touchEventData, hit)) return;
  if (hit) {
    if (hit == tile1A.Get()) {
      Select(hit, tile1B.Get(), tile1Complete, MIN_1_A_X, MAX_1_A_X);
    } else if (hit == tile1B.Get()) {
      Select(hit, tile1A.Get(), tile1Complete, MIN_1_B_X, MAX_1_B_X);
    } else if (hit == tile2A.Get()) {
      Select(hit, tile2B.Get(), tile2Complete, MIN_2_A_X, MAX_2_A_X);
    } else if (hit == tile2B.Get()) {
      Select(hit, tile2A.Get(), tile2Complete, MIN_2_B_X, MAX_2_B_X);
    }
  }
  lastTouchPoint = touchEventData.curPos;
}

void Game5Component::TouchMove(scene::TouchEventData& touchEventData) {
  engine::Node* half = selectTile.Get();
  engine::Node* partner = targetTile.Get();
  if (half && partner) {
    // The limits are those of the half that was hit, as Select stored them.
    newX = engine::Mathf::Clamp(half->GetLocalPosition().x + touchEventData.curPos.x - lastTouchPoint.x, minX, maxX);
    newY = half->GetLocalPosition().y;
    const float partnerX = partner->GetLocalPosition().x;
    // Height plays no part, because the halves move only sideways. On a join the half takes the
    // partner's exact x, so no gap remains.
    if (std::fabs(newX - partnerX) < SNAP_DISTANCE) {
      core::ZPTransform::SetLocalX(half, partnerX);
      core::AudioManager::Instance().PlaySound(core::AudioConst::EMBED, 0);
      // Select is only ever given one of the four halves, so what is not in pair 1 belongs to pair
      // 2.
      const bool pair1 = half == tile1A.Get() || half == tile1B.Get();
      if (pair1) {
        // The blink is placed from the B half whichever half was dragged. With B at (1, 0) it
        // appears at (1.2, 0.8). SetLocalX has to come first, as B may be the half that has just
        // moved.
        if (engine::Node* b = tile1B.Get()) Blink(b->GetPosition() + PAIR_1_BLINK);
        tile1Complete = true;
      } else {
        if (engine::Node* b = tile2B.Get()) Blink(b->GetPosition() + PAIR_2_BLINK);
        tile2Complete = true;
      }
      // Both halves stop taking touches, not just the one under the finger.
      DisableCollider(half);
      DisableCollider(partner);
      // With no selection, the remaining moves of this touch only update lastTouchPoint.
      selectTile = nullptr;
      targetTile = nullptr;
    } else {
      core::ZPTransform::SetLocalX(half, newX);
    }
  }
  lastTouchPoint = touchEventData.curPos;
}

}  // namespace minigames
