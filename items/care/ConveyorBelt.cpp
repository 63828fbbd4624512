/*
 * Init measures the row of lines once, Start begins a run, and Step turns the progress of that run
 * into a travelled distance that both shifts the lines and carries the owner's children. The lines
 * are placed anew from the start each time, while children move by the difference to the previous
 * Step, kept in lastX.
 */
#include "items/care/ConveyorBelt.h"

#include <algorithm>

#include "core/Trace.h"
#include "core/ZPTransform.h"

namespace items::care {

void ConveyorBelt::Init(const BaseItem& item) {
  lines.clear();
  engine::Node* belt = item.backMask ? item.backMask->FindChild("Conveyor") : nullptr;
  if (belt) {
    for (engine::Node* line : belt->GetChildren()) lines.emplace_back(line);
  }
  if (lines.size() < 2) {
    const scene::ItemData* kind = item.itemData();
    core::Trace::LogWarning("conveyor belt of " + (kind ? kind->id : std::string("?")) + ": " +
                            std::to_string(lines.size()) + " lines under \"Conveyor\", needs 2; it stands still");
    startX = endX = lengthX = perX = 0.0f;
    return;
  }
  startX = lines.front()->GetLocalPosition().x;
  endX = lines.back()->GetLocalPosition().x;
  lengthX = endX - startX;
  // Five lines from x -2 to 2 have four gaps, so perX is 4 / 4 = 1.
  perX = lengthX / static_cast<float>(lines.size() - 1);
}

void ConveyorBelt::Step(BaseItem& owner, float progress, float maxChildX) {
  moveX = progress * lengthX;
  if (lengthX > 0.0f) {
    for (size_t i = 0; i < lines.size(); ++i) {
      tempNewX = startX + perX * static_cast<float>(i) + moveX;
      // With those lines and moveX 2, the line at 1 reaches 3, one past the end, and re-enters at
      // -1.
      if (tempNewX > endX) tempNewX = startX + (tempNewX - endX);
      core::ZPTransform::SetLocalX(lines[i].Get(), tempNewX);
    }
  }
  // Without Start before a new run, lastX would still hold the old distance and the first step
  // would pull the children back.
  difX = moveX - lastX;
  lastX = moveX;
  for (const engine::Ref<BaseItem>& child : std::vector<engine::Ref<BaseItem>>(owner.childItems)) {
    BaseItem* item = child.Get();
    if (!item) continue;
    const engine::Vector3 p = item->GetLocalPosition();
    // Items gather at the end; one already past it stays where it is.
    float x = p.x + difX;
    // With a limit of 1.5 and a step of 0.2, an item at 1.4 stops at 1.5 and one at 1.8 stays at
    // 1.8.
    if (x > maxChildX) x = std::max(p.x, maxChildX);
    item->SetLocalPosition(x, p.y);
  }
}

}  // namespace items::care
