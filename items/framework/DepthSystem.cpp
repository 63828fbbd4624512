#include "items/framework/DepthSystem.h"

#include <algorithm>
#include <utility>

#include "core/Trace.h"
#include "core/consts/ZAxisConst.h"
#include "items/framework/BaseItem.h"

namespace items {

using core::ZAxisConst;

DepthSystem::DepthSystem(BaseItem* item, float thickness)
    : item(item), transform(item ? item->GetNode() : nullptr), thickness(thickness) {}

DepthSystem::DepthSystem(engine::Node* trans) : transform(trans) {}

DepthSystem::~DepthSystem() {
  RemoveFromParent();
  // The nodes below lose their parent and base; they are destroyed with it as a rule, and
  // an orphan that survives must not sort a tree it no longer belongs to.
  for (NodeList* list : {&frontNodes, &aheadNodes, &behindNodes, &backNodes}) {
    for (const auto& child : *list) {
      if (DepthSystem* c = child.Get()) {
        c->parentNode.Reset();
        c->SetBaseNode(nullptr);
      }
    }
  }
  ReleaseTrackToken();
}

DepthSystem::NodeList& DepthSystem::ListOf(DepthType side) {
  switch (side) {
    case DepthType::Front:
      return frontNodes;
    case DepthType::Ahead:
      return aheadNodes;
    case DepthType::Back:
      return backNodes;
    case DepthType::Behind:
    default:
      return behindNodes;
  }
}

const DepthSystem::NodeList& DepthSystem::ListOf(DepthType side) const {
  return const_cast<DepthSystem*>(this)->ListOf(side);
}

bool DepthSystem::IsListed(const DepthSystem* node, DepthType side) const {
  const NodeList& list = ListOf(side);
  return std::any_of(list.begin(), list.end(), [node](const auto& n) { return n.Get() == node; });
}

void DepthSystem::AddChildNode(core::IDepthNode* iNode, DepthType side, bool forceFront) {
  auto* node = dynamic_cast<DepthSystem*>(iNode);
  if (!node) return;
  // A node cannot go under itself or under its own subtree: the tree would become a loop.
  for (DepthSystem* up = this; up; up = up->parentNode.Get()) {
    if (up == node) {
      core::Trace::LogError("深度节点不能挂到自己或自己的子节点下");
      return;
    }
  }
  // Already here on that side. The side list is checked too, since RemoveChildNode leaves
  // the node's parent link as it was.
  if (node->parentNode.Get() == this && node->depthType == side && IsListed(node, side)) return;
  if (DepthSystem* oldParent = node->parentNode.Get()) oldParent->RemoveChildNode(node);

  node->depthType = side;
  node->SetBaseNode(baseNode.Get());
  node->parentNode = this;
  node->isForceFront = forceFront;

  NodeList& list = ListOf(side);
  if (side == DepthType::Front) {
    if (forceFront || frontForceFrontAmount <= 0) {
      list.emplace_back(node);
    } else {
      auto firstForced = std::find_if(list.begin(), list.end(), [](const auto& n) {
        const DepthSystem* s = n.Get();
        return s && s->isForceFront;
      });
      list.emplace(firstForced, node);
    }
    if (forceFront) ++frontForceFrontAmount;
  } else {
    list.emplace_back(node);
  }
  AddThickness(node, node->GetThickness());
}

void DepthSystem::RemoveChildNode(DepthSystem* node) {
  if (!node) return;
  NodeList& list = ListOf(node->depthType);
  auto it = std::find_if(list.begin(), list.end(), [node](const auto& n) { return n.Get() == node; });
  if (it == list.end()) return;
  list.erase(it);
  if (node->depthType == DepthType::Front && node->isForceFront) --frontForceFrontAmount;
  MinusThickness(node, node->GetThickness());
}

void DepthSystem::RemoveFromParent() {
  DepthSystem* parent = parentNode.Get();
  if (!parent) return;
  parent->RemoveChildNode(this);
  // The node has left the tree: a later change below it must not reach the old ancestors.
  parentNode.Reset();
}

void DepthSystem::SetBaseNode(core::IDepthNode* node) {
  auto* base = dynamic_cast<DepthSystem*>(node);
  baseNode = base;
  SetChildNode(frontNodes, base);
  SetChildNode(aheadNodes, base);
  SetChildNode(behindNodes, base);
  SetChildNode(backNodes, base);
}

void DepthSystem::SetChildNode(NodeList& list, DepthSystem* node) {
  for (const auto& child : list) {
    if (DepthSystem* c = child.Get()) c->SetBaseNode(node);
  }
}

float DepthSystem::GetThickness() const { return frontThickness + backThickness + thickness; }

void DepthSystem::AddThickness(DepthSystem* node, float addVal) {
  DepthSystem* child = node;
  for (DepthSystem* up = this; up && child; up = up->parentNode.Get()) {
    if (child->depthType == DepthType::Front || child->depthType == DepthType::Ahead) {
      up->frontThickness += addVal;
    } else {
      up->backThickness += addVal;
    }
    child = up;
  }
}

void DepthSystem::MinusThickness(DepthSystem* node, float minusVal) {
  DepthSystem* child = node;
  for (DepthSystem* up = this; up && child; up = up->parentNode.Get()) {
    if (child->depthType == DepthType::Front || child->depthType == DepthType::Ahead) {
      up->frontThickness -= minusVal;
    } else {
      up->backThickness -= minusVal;
    }
    child = up;
  }
}

float DepthSystem::GetFrontGap() const {
  float extra = std::max(0.0f, thickness - ZAxisConst::ITEM_GAP);
  const BaseItem* it = item.Get();
  bool front = it && it->frontMask;
  bool back = it && it->backMask;
  if (front && !back) return extra;
  if (back && !front) return 0.0f;
  return extra * 0.5f;
}

float DepthSystem::GetBackGap() const {
  return std::max(0.0f, thickness - ZAxisConst::ITEM_GAP) - GetFrontGap();
}

void DepthSystem::SortSelf(bool needUpdatePosition) {
  engine::Node* trans = transform.Get();
  depth = trans ? trans->GetPosition().z : 0.0f;
  Sort(needUpdatePosition, depth);
  if (!needUpdatePosition) return;
  if (item) {
    UpdateInsideDepth(this);
    return;
  }
  for (NodeList* list : {&frontNodes, &aheadNodes, &behindNodes, &backNodes}) {
    // A copy: an item's depth update may change the lists.
    NodeList children = *list;
    for (const auto& child : children) {
      if (DepthSystem* c = child.Get()) UpdateInsideDepth(c);
    }
  }
}

void DepthSystem::Sort(bool needUpdatePosition, float startDepth) {
  SortChild(aheadNodes);
  SortChild(behindNodes);

  // Toward the viewer: the ahead children (highest nearest this node), then the front
  // children in the order they came. Each child's slice keeps its mask gaps beside it.
  float d = 0.0f;
  for (NodeList* list : {&aheadNodes, &frontNodes}) {
    for (const auto& child : *list) {
      DepthSystem* c = child.Get();
      if (!c) continue;
      d -= c->backThickness + c->GetBackGap() + ZAxisConst::ITEM_GAP;
      c->Sort(needUpdatePosition, d);
      d -= c->frontThickness + c->GetFrontGap();
    }
  }

  depth = startDepth;
  if (needUpdatePosition) {
    if (engine::Node* trans = transform.Get()) {
      DepthSystem* parent = parentNode.Get();
      engine::Node* parentTrans = parent ? parent->transform.Get() : nullptr;
      if (parent) {
        engine::Vector3 pos = trans->GetPosition();
        float parentZ = parentTrans ? parentTrans->GetPosition().z : 0.0f;
        trans->SetPosition({pos.x, pos.y, parentZ + depth});
      } else {
        engine::Vector3 local = trans->GetLocalPosition();
        trans->SetLocalPosition({local.x, local.y, startDepth});
      }
    }
  }

  // Away from the viewer: the behind children from last to first (lowest nearest this
  // node), then the back children from last to first.
  d = 0.0f;
  for (NodeList* list : {&behindNodes, &backNodes}) {
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
      DepthSystem* c = it->Get();
      if (!c) continue;
      d += c->frontThickness + c->GetFrontGap() + ZAxisConst::ITEM_GAP;
      c->Sort(needUpdatePosition, d);
      d += c->backThickness + c->GetBackGap();
    }
  }
}

namespace {

float HeightOf(const core::WeakRef<DepthSystem>& node) {
  const DepthSystem* n = node.Get();
  const BaseItem* it = n ? n->item.Get() : nullptr;
  return (it && it->archiveData) ? it->archiveData->y : 0.0f;
}

}  // namespace

void DepthSystem::SortChild(NodeList& list) {
  const size_t n = list.size();
  if (n < 2) return;
  for (size_t i = 0; i + 1 < n; ++i) {
    for (size_t p = n - 1; p > i; --p) {
      if (HeightOf(list[p - 1]) < HeightOf(list[p])) std::swap(list[p - 1], list[p]);
    }
  }
}

void DepthSystem::UpdateInsideDepth(DepthSystem* sys) {
  if (!sys) return;
  BaseItem* it = sys->item.Get();
  if (!it) return;
  it->UpdateFrontDepth();
  it->UpdateBackDepth();
}

void DepthSystem::SortBaseNode() {
  if (DepthSystem* base = baseNode.Get()) base->SortSelf(true);
}

}  // namespace items
