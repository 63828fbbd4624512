#pragma once
// What a character needs of the garments put on it. The garment classes live with the care
// items, which use the characters; the characters reach a garment only through these.
#include <cstdint>

namespace items {
class BaseItem;
}

namespace characters {

// A top or a pair of trousers.
class ClothingPiece {
 public:
  virtual ~ClothingPiece() = default;
  // The garment as an item.
  virtual items::BaseItem* GetItem() = 0;
  // The icon printed on a top (0: none).
  virtual int32_t GetTopsIconId() const = 0;
  virtual void SetIcon(int32_t id) = 0;
  // Its look for where it now hangs: hidden while worn, unfolded on a hanger, else folded.
  virtual void CheckState() = 0;
};

// A baby's garment.
class BabyClothingPiece {
 public:
  virtual ~BabyClothingPiece() = default;
  virtual items::BaseItem* GetItem() = 0;
};

}  // namespace characters
