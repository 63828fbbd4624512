#pragma once
// How a water item takes an item into its water: shared by the item base, which puts the
// children of plain water items in, and the water item class.
namespace items {

class BaseItem;

// `item` goes into the water of `water` at the item's own water height, with the ripple at
// the surface unless the water's configuration contains "NoneWaterLine".
void PutInWater(BaseItem& item, const BaseItem* water);

}  // namespace items
