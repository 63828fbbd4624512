/*
 * Ties the amount on the display to the drawer's state, drawing a new random number each time
 * SetState runs with the drawer open.
 */
#include "items/home/CashRegisterItem.h"

#include "engine/Random.h"

namespace items {

namespace {
constexpr int32_t DIGITS = 4;
}  // namespace

void CashRegisterItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  ClickAnimChangerItem::Init(std::move(data));
  numTrans = FindModelChild("Num");
  spriteAssets = numTrans ? numTrans->GetComponent<core::SpriteAssets>() : nullptr;
}

void CashRegisterItem::SetState(State val) {
  ClickAnimChangerItem::SetState(val);
  // Reads state, not val, so the display follows whatever the base call settled on.
  SetNumber(state == State::B ? engine::Random::Range(MIN_NUM, MAX_NUM) : 0, numTrans.Get());
}

void CashRegisterItem::SetNumber(int32_t num, engine::Node* display) {
  ShowNumber(numRenders, display, DIGITS, spriteAssets.Get(), num);
}

}  // namespace items
