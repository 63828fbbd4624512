/*
 * Hands the saved data to the plain item's set-up unchanged.
 */
#include "items/play/ElectricMachineItem.h"

namespace play {

void ElectricMachineItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { BaseItem::Init(std::move(data)); }

}  // namespace play
