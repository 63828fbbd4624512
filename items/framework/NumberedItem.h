#pragma once
// An item that shows a number its creator gives it (the queuing machine's tickets). Creators
// in another family reach the number through this face, found by a checked cast.
#include <cstdint>

namespace items {

class NumberedItem {
 public:
  virtual ~NumberedItem() = default;
  // Gives the item its number; a value the item cannot show is ignored.
  virtual void InitNumber(int32_t val) = 0;
  virtual int32_t GetNum() const = 0;
};

}  // namespace items
