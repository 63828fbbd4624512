#include "engine/UI.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/UIButton.h"

namespace engine {
namespace {

Vector2 ScreenSize() {
  return {static_cast<float>(std::max(1, Screen::GetWidth())), static_cast<float>(std::max(1, Screen::GetHeight()))};
}

// The rectangle for a given parent rectangle (pivot at the origin).
Rect RectFor(Vector2 size, Vector2 pivot) { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

Color Grey(const Color& c) {
  const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return {l, l, l, c.a};
}

}  // namespace

// ---------------------------------------------------------------- RectTransform

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Property("anchorMin", &RectTransform::GetAnchorMin, &RectTransform::SetAnchorMin);
  t.Property("anchorMax", &RectTransform::GetAnchorMax, &RectTransform::SetAnchorMax);
  t.Property("pivot", &RectTransform::GetPivot, &RectTransform::SetPivot);
  t.Property("sizeDelta", &RectTransform::GetSizeDelta, &RectTransform::SetSizeDelta);
  t.Property("anchoredPosition", &RectTransform::GetAnchoredPosition, &RectTransform::SetAnchoredPosition);
}

void RectTransform::Awake() { UpdateLayout(); }

Canvas* RectTransform::DrivingCanvas() const {
  Node* n = GetNode();
  if (!n) return nullptr;
  Canvas* c = n->GetComponent<Canvas>();
  return (c && c->IsEnabled() && c->IsRootCanvas()) ? c : nullptr;
}

Rect RectTransform::ParentRect() const {
  Node* n = GetNode();
  Node* parent = n ? n->GetParent() : nullptr;
  if (!parent) return {};
  if (const RectTransform* p = parent->GetComponent<RectTransform>()) return p->GetRect();
  return {};
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  const float ax = Mathf::LerpUnclamped(anchorMin.x, anchorMax.x, pivot.x);
  const float ay = Mathf::LerpUnclamped(anchorMin.y, anchorMax.y, pivot.y);
  return {parentRect.x + parentRect.width * ax, parentRect.y + parentRect.height * ay};
}

Rect RectTransform::GetRect() const { return GetRectIn(ParentRect()); }

Rect RectTransform::GetRectIn(const Rect& p) const {
  if (Canvas* c = DrivingCanvas()) return RectFor(c->GetCanvasSize(), {0.5f, 0.5f});
  const Vector2 size{p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x, p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  return RectFor(size, pivot);
}

Vector2 RectTransform::GetSize() const {
  const Rect r = GetRect();
  return {r.width, r.height};
}

void RectTransform::UpdateLayout() const { UpdateLayoutIn(ParentRect()); }

void RectTransform::UpdateLayoutIn(const Rect& parentRect) const {
  Node* n = GetNode();
  if (!n || DrivingCanvas()) {
    synced = true;
    return;
  }
  Node* parent = n->GetParent();
  const Vector2 ref = AnchorReference(parentRect);
  const Vector3 local = n->GetLocalPosition();
  const Vector2 cur = local.XY();
  Vector2 want;
  if (!synced) {
    // First look: a node placed by other code keeps its place; one at its parent's origin
    // (a new node) starts at the anchor reference point.
    if (cur == Vector2()) {
      anchoredPosition = Vector2();
      want = ref;
    } else {
      anchoredPosition = cur - ref;
      want = cur;
    }
  } else if (!(lastParent == parent)) {
    // A new parent. Local place kept: the anchored layout carries over to the new parent.
    // Local place changed (the world place was kept): that place is taken.
    if (cur == lastWritten) {
      want = ref + anchoredPosition;
    } else {
      anchoredPosition = cur - ref;
      want = cur;
    }
  } else {
    // Moved by other code since the last layout: keep where it was put.
    if (!(cur == lastWritten)) anchoredPosition = cur - lastReference;
    want = ref == lastReference ? cur : ref + anchoredPosition;
  }
  if (!(want == cur)) n->SetLocalPosition({want.x, want.y, local.z});
  synced = true;
  lastWritten = want;
  lastReference = ref;
  lastParent = parent;
}

void RectTransform::UpdateLayoutChain() const {
  std::vector<const RectTransform*> chain;
  for (Node* n = GetNode(); n; n = n->GetParent()) {
    if (Canvas* c = n->GetComponent<Canvas>(); c && c->IsEnabled() && c->IsRootCanvas()) {
      c->UpdateLayout();
      break;
    }
    if (const RectTransform* rt = n->GetComponent<RectTransform>()) chain.push_back(rt);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->UpdateLayout();
}

void RectTransform::Place() {
  Node* n = GetNode();
  if (!n || DrivingCanvas()) return;
  const Vector2 ref = AnchorReference(ParentRect());
  const Vector3 local = n->GetLocalPosition();
  const Vector2 want = ref + anchoredPosition;
  if (!(want == local.XY())) n->SetLocalPosition({want.x, want.y, local.z});
  synced = true;
  lastWritten = want;
  lastReference = ref;
  lastParent = n->GetParent();
}

Vector2 RectTransform::GetAnchoredPosition() const {
  UpdateLayout();
  return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
  UpdateLayout();
  anchoredPosition = value;
  Place();
}

void RectTransform::SetAnchorMin(Vector2 value) {
  UpdateLayout();
  anchorMin = value;
  Place();
}

void RectTransform::SetAnchorMax(Vector2 value) {
  UpdateLayout();
  anchorMax = value;
  Place();
}

void RectTransform::SetPivot(Vector2 value) {
  UpdateLayout();
  pivot = value;
  Place();
}

void RectTransform::SetSizeDelta(Vector2 value) { sizeDelta = value; }

Vector2 RectTransform::GetOffsetMin() const {
  const Vector2 ap = GetAnchoredPosition();
  return {ap.x - sizeDelta.x * pivot.x, ap.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::GetOffsetMax() const {
  const Vector2 ap = GetAnchoredPosition();
  return {ap.x + sizeDelta.x * (1.0f - pivot.x), ap.y + sizeDelta.y * (1.0f - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
  const Vector2 offset = value - GetOffsetMin();
  sizeDelta -= offset;
  anchoredPosition += Vector2{offset.x * (1.0f - pivot.x), offset.y * (1.0f - pivot.y)};
  Place();
}

void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 offset = value - GetOffsetMax();
  sizeDelta += offset;
  anchoredPosition += Vector2{offset.x * pivot.x, offset.y * pivot.y};
  Place();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const Rect p = ParentRect();
  if (axis == RectAxis::Horizontal) {
    sizeDelta.x = size - p.width * (anchorMax.x - anchorMin.x);
  } else {
    sizeDelta.y = size - p.height * (anchorMax.y - anchorMin.y);
  }
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
  const Rect r = GetRect();
  corners[0] = {r.xMin(), r.yMin(), 0.0f};
  corners[1] = {r.xMin(), r.yMax(), 0.0f};
  corners[2] = {r.xMax(), r.yMax(), 0.0f};
  corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  UpdateLayoutChain();
  GetLocalCorners(corners);
  const Affine2D& m = GetNode()->GetWorldMatrix();
  for (int32_t i = 0; i < 4; ++i) corners[i] = m.Apply(corners[i]);
}

Rect RectTransform::GetScreenRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int32_t i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// ---------------------------------------------------------------- Canvas

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Field("sortingOrder", &Canvas::sortingOrder);
  t.Field("scaleMode", &Canvas::scaleMode);
  t.Property("referenceResolution", &Canvas::GetReferenceResolution, &Canvas::SetReferenceResolution);
  t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  t.Field("scaleFactor", &Canvas::scaleFactor);
  t.Field("worldCamera", &Canvas::worldCamera);
}

void Canvas::SetReferenceResolution(Vector2 value) {
  if (!(value.x > 0.0f) || !(value.y > 0.0f)) {
    Log::Warning("Canvas: reference resolution %gx%g ignored", static_cast<double>(value.x), static_cast<double>(value.y));
    return;
  }
  referenceResolution = value;
}

void Canvas::SetScaleFactor(float value) {
  if (!(value > 0.0f) || !std::isfinite(value)) {
    Log::Warning("Canvas: scale factor %g ignored", static_cast<double>(value));
    return;
  }
  scaleFactor = value;
}

float Canvas::GetScaleFactor() const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  const Vector2 screen = ScreenSize();
  if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) return 1.0f;
  // Blending in log space keeps a 2x wider and 2x narrower screen symmetric.
  const float logW = std::log2(screen.x / referenceResolution.x);
  const float logH = std::log2(screen.y / referenceResolution.y);
  const float s = std::exp2(Mathf::Lerp(logW, logH, matchWidthOrHeight));
  return std::isfinite(s) && s > 0.0f ? s : 1.0f;
}

Vector2 Canvas::GetCanvasSize() const {
  const Vector2 screen = ScreenSize();
  const float s = GetScaleFactor();
  return {screen.x / s, screen.y / s};
}

Camera* Canvas::GetWorldCamera() const { return worldCamera.Get(); }

void Canvas::SetWorldCamera(Camera* camera) { worldCamera = camera; }

bool Canvas::IsRootCanvas() const {
  const Node* n = GetNode();
  for (const Node* p = n ? n->GetParent() : nullptr; p; p = p->GetParent()) {
    if (const Canvas* c = p->GetComponent<Canvas>(); c && c->IsEnabled()) return false;
  }
  return true;
}

void Canvas::UpdateLayout() {
  Node* n = GetNode();
  if (!n || !IsRootCanvas()) return;
  const Vector2 screen = ScreenSize();
  const float s = GetScaleFactor();
  if (RectTransform* rt = n->GetComponent<RectTransform>()) {
    rt->anchorMin = {0.0f, 0.0f};
    rt->anchorMax = {0.0f, 0.0f};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {screen.x / s, screen.y / s};
    rt->anchoredPosition = {screen.x * 0.5f, screen.y * 0.5f};
  }
  const Vector3 want{screen.x * 0.5f, screen.y * 0.5f, n->GetPosition().z};
  if (!n->GetParent()) {
    if (!(n->GetLocalPosition() == want)) n->SetLocalPosition(want);
    if (!(n->GetLocalScale() == Vector3(s, s, 1.0f))) n->SetLocalScale({s, s, 1.0f});
    if (n->GetLocalEulerAngles().z != 0.0f) n->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  } else {
    if (!(n->GetPosition() == want)) n->SetPosition(want);
    const Vector3 ps = n->GetParent()->GetLossyScale();
    if (ps.x != 0.0f && ps.y != 0.0f) {
      const Vector3 local{s / ps.x, s / ps.y, 1.0f};
      if (!(n->GetLocalScale() == local)) n->SetLocalScale(local);
    }
  }
}

void Canvas::Awake() {
  if (!GetNode()->GetComponent<RectTransform>()) GetNode()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  UISystem::Get().RegisterCanvas(this);
  EventSystem::Get();
  UpdateLayout();
}

void Canvas::OnDisable() {
  if (Engine* e = Engine::TryGet()) {
    if (UISystem* ui = e->FindSystem<UISystem>()) ui->UnregisterCanvas(this);
  }
}

// ---------------------------------------------------------------- CanvasGroup

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
  t.Property("alpha", &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha);
  t.Field("interactable", &CanvasGroup::interactable);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

bool CanvasGroupsAllowInteraction(const Node* node) {
  for (const Node* n = node; n; n = n->GetParent()) {
    for (const CanvasGroup* g : n->GetComponents<CanvasGroup>()) {
      if (!g->IsEnabled()) continue;
      if (!g->IsInteractable()) return false;
      if (g->GetIgnoreParentGroups()) return true;
    }
  }
  return true;
}

// ---------------------------------------------------------------- Graphic

namespace ui {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Property("color", &Graphic::GetColor, &Graphic::SetColor);
  t.Field("raycastTarget", &Graphic::raycastTarget);
  t.Field("material", &Graphic::material);
}

void Graphic::Awake() {
  if (!GetNode()->GetComponent<RectTransform>()) GetNode()->AddComponent<RectTransform>();
}

RectTransform* Graphic::GetRectTransform() const {
  Node* n = GetNode();
  return n ? n->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::GetCanvas() const {
  for (Node* n = GetNode(); n; n = n->GetParent()) {
    if (Canvas* c = n->GetComponent<Canvas>(); c && c->IsEnabled() && c->IsRootCanvas()) return c;
  }
  return nullptr;
}

bool Graphic::Raycast(const Vector2& screenPoint) const {
  const RectTransform* rt = GetRectTransform();
  if (!rt) return false;
  const Affine2D& m = GetNode()->GetWorldMatrix();
  if (m.Determinant() == 0.0f) return false;
  const Vector3 local = m.Inverse().Apply(Vector3(screenPoint.x, screenPoint.y, 0.0f));
  return rt->GetRect().Contains(local.XY());
}

Color Graphic::DrawColor(float groupAlpha) const {
  Color c = color * tint;
  c.a *= groupAlpha;
  return c;
}

void Graphic::DrawLocalQuad(GraphicsSystem& graphics, const Texture* texture, const Rect& local, const Rect& uv,
                            const Color& c, const Material* mat) const {
  const Affine2D& m = GetNode()->GetWorldMatrix();
  const Vector2 corners[4] = {{local.xMin(), local.yMin()},
                              {local.xMax(), local.yMin()},
                              {local.xMax(), local.yMax()},
                              {local.xMin(), local.yMax()}};
  const Vector2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
  if (!texture) {
    const Color fill = (mat && mat->GetShaderKind() == ShaderKind::Grey) ? Grey(c) : c;
    RenderVertex v[4];
    for (int32_t i = 0; i < 4; ++i) v[i] = {m.Apply(Vector3(corners[i])).XY(), fill, uvs[i]};
    const int32_t idx[6] = {0, 1, 2, 0, 2, 3};
    graphics.DrawScreenTriangles(nullptr, v, 4, idx, 6);
    return;
  }
  RenderQuad q;
  for (int32_t i = 0; i < 4; ++i) {
    q.position[i] = m.Apply(Vector3(corners[i])).XY();
    q.uv[i] = uvs[i];
  }
  graphics.DrawScreenQuad(texture, q, c, mat);
}

void Graphic::DrawLocalTriangles(GraphicsSystem& graphics, const Texture* texture, std::vector<RenderVertex>& vertices,
                                 const std::vector<int32_t>& indices) const {
  if (vertices.empty() || indices.empty()) return;
  const Affine2D& m = GetNode()->GetWorldMatrix();
  for (RenderVertex& v : vertices) v.position = m.Apply(Vector3(v.position)).XY();
  graphics.DrawScreenTriangles(texture, vertices.data(), vertices.size(), indices.data(), indices.size());
}

}  // namespace ui

// ---------------------------------------------------------------- RectTransformUtility

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera*, Vector2& localPoint) {
  if (!rect || !rect->GetNode()) return false;
  rect->UpdateLayoutChain();
  const Affine2D& m = rect->GetNode()->GetWorldMatrix();
  if (m.Determinant() == 0.0f) return false;
  localPoint = m.Inverse().Apply(Vector3(screenPoint.x, screenPoint.y, 0.0f)).XY();
  return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera*, Vector3& worldPoint) {
  if (!rect || !rect->GetNode()) return false;
  rect->UpdateLayoutChain();
  worldPoint = {screenPoint.x, screenPoint.y, rect->GetNode()->GetPosition().z};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  return rect->GetRect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
  if (!camera) return worldPoint.XY();
  return camera->WorldToScreenPoint(worldPoint).XY();
}

// ---------------------------------------------------------------- UISystem

UISystem::UISystem() {
  overlayHandle = GraphicsSystem::Get().AddOverlayDrawer([this](GraphicsSystem& g) { Draw(g); }, 0);
}

UISystem::~UISystem() {
  if (Engine* e = Engine::TryGet()) {
    if (GraphicsSystem* g = e->FindSystem<GraphicsSystem>()) g->RemoveOverlayDrawer(overlayHandle);
  }
}

UISystem& UISystem::Get() { return Engine::Get().GetSystem<UISystem>(); }

void UISystem::RegisterCanvas(Canvas* canvas) {
  if (!canvas) return;
  for (const Registered& r : canvases) {
    if (r.canvas == canvas) return;
  }
  canvases.push_back({canvas, nextSequence++});
}

void UISystem::UnregisterCanvas(Canvas* canvas) {
  canvases.erase(std::remove_if(canvases.begin(), canvases.end(),
                                [canvas](const Registered& r) { return !r.canvas || r.canvas == canvas; }),
                 canvases.end());
}

std::vector<Canvas*> UISystem::GetRootCanvases() const {
  std::vector<const Registered*> live;
  for (const Registered& r : canvases) {
    Canvas* c = r.canvas.Get();
    if (!c || c->IsDestroyPending() || !c->IsActiveAndEnabled() || c->GetNode()->IsDestroyPending()) continue;
    if (!c->IsRootCanvas()) continue;
    live.push_back(&r);
  }
  std::stable_sort(live.begin(), live.end(), [](const Registered* a, const Registered* b) {
    const int32_t sa = a->canvas->GetSortingOrder();
    const int32_t sb = b->canvas->GetSortingOrder();
    if (sa != sb) return sa < sb;
    return a->sequence < b->sequence;
  });
  std::vector<Canvas*> out;
  out.reserve(live.size());
  for (const Registered* r : live) out.push_back(r->canvas.Get());
  return out;
}

namespace {

void WalkNode(Canvas& canvas, Node& node, const UISystem::WalkState& parent,
              const std::function<void(Canvas&, Node&, const UISystem::WalkState&)>& visit) {
  if (!node.IsActiveInHierarchy() || node.IsDestroyPending()) return;
  UISystem::WalkState state = parent;
  for (int32_t i = 0; i < node.GetComponentCount(); ++i) {
    const auto* g = dynamic_cast<const CanvasGroup*>(node.GetComponentAt(i));
    if (!g || !g->IsEnabled() || g->IsDestroyPending()) continue;
    if (g->GetIgnoreParentGroups()) {
      state = {g->GetAlpha(), g->IsInteractable(), g->GetBlocksRaycasts()};
    } else {
      state.alpha *= g->GetAlpha();
      state.interactable = state.interactable && g->IsInteractable();
      state.blocksRaycasts = state.blocksRaycasts && g->GetBlocksRaycasts();
    }
  }
  visit(canvas, node, state);
  for (int32_t i = 0; i < node.GetChildCount(); ++i) {
    if (Node* child = node.GetChild(i)) WalkNode(canvas, *child, state, visit);
  }
}

// Layout of one subtree with the parent's rectangle handed down.
void LayoutNode(Node& node, const Rect& parentRect) {
  if (!node.IsActiveInHierarchy() || node.IsDestroyPending()) return;
  Rect own;
  if (const RectTransform* rt = node.GetComponent<RectTransform>()) {
    rt->UpdateLayoutIn(parentRect);
    own = rt->GetRectIn(parentRect);
  }
  for (int32_t i = 0; i < node.GetComponentCount(); ++i) {
    auto* s = dynamic_cast<ui::Selectable*>(node.GetComponentAt(i));
    if (s && !s->IsDestroyPending() && s->IsEnabled()) s->RefreshVisual();
  }
  for (int32_t i = 0; i < node.GetChildCount(); ++i) {
    if (Node* child = node.GetChild(i)) LayoutNode(*child, own);
  }
}

}  // namespace

void UISystem::Walk(const std::function<void(Canvas&, Node&, const WalkState&)>& visit) {
  for (Canvas* c : GetRootCanvases()) WalkNode(*c, *c->GetNode(), WalkState{}, visit);
}

void UISystem::UpdateLayout() {
  for (Canvas* c : GetRootCanvases()) {
    c->UpdateLayout();
    LayoutNode(*c->GetNode(), Rect());
  }
}

void UISystem::PrepareDraw() {
  UpdateLayout();
  // A rebuild listener may change a text again (a no-break-space filter does); a few passes
  // let that settle within the frame.
  for (int32_t pass = 0; pass < 4; ++pass) {
    std::vector<std::pair<Ref<ui::Graphic>, float>> graphics;
    for (Canvas* c : GetRootCanvases()) {
      const float scale = c->GetScaleFactor();
      WalkNode(*c, *c->GetNode(), WalkState{}, [&](Canvas&, Node& node, const WalkState&) {
        for (ui::Graphic* g : node.GetComponents<ui::Graphic>()) {
          if (g->IsEnabled() && g->NeedsRebuild(scale)) graphics.emplace_back(g, scale);
        }
      });
    }
    if (graphics.empty()) break;
    for (auto& [g, scale] : graphics) {
      if (!g || !g->IsActiveAndEnabled()) continue;
      try {
        g->Rebuild(scale);
      } catch (const std::exception& e) {
        Log::Error("UI: rebuilding '%s' threw: %s", g->GetNode()->GetName().c_str(), e.what());
      } catch (...) {
        Log::Error("UI: rebuilding '%s' threw an unknown exception", g->GetNode()->GetName().c_str());
      }
    }
  }
}

void UISystem::OnRender() { PrepareDraw(); }

void UISystem::Draw(GraphicsSystem& graphics) {
  Walk([&](Canvas&, Node& node, const WalkState& state) {
    if (!(state.alpha > 0.0f)) return;
    for (int32_t i = 0; i < node.GetComponentCount(); ++i) {
      auto* g = dynamic_cast<ui::Graphic*>(node.GetComponentAt(i));
      if (!g || !g->IsEnabled() || g->IsDestroyPending()) continue;
      try {
        g->Draw(graphics, state.alpha);
      } catch (const std::exception& e) {
        Log::Error("UI: drawing '%s' threw: %s", node.GetName().c_str(), e.what());
      } catch (...) {
        Log::Error("UI: drawing '%s' threw an unknown exception", node.GetName().c_str());
      }
    }
  });
}

std::vector<RaycastResult> UISystem::RaycastAll(const Vector2& screenPoint) {
  UpdateLayout();
  std::vector<RaycastResult> hits;
  int32_t depth = 0;
  Walk([&](Canvas& canvas, Node& node, const WalkState& state) {
    for (int32_t i = 0; i < node.GetComponentCount(); ++i) {
      auto* g = dynamic_cast<ui::Graphic*>(node.GetComponentAt(i));
      if (!g || !g->IsEnabled() || g->IsDestroyPending()) continue;
      ++depth;
      if (!g->GetRaycastTarget() || !state.blocksRaycasts || !g->Raycast(screenPoint)) continue;
      RaycastResult r;
      r.node = &node;
      r.graphic = g;
      r.canvas = &canvas;
      r.screenPosition = screenPoint;
      r.sortingOrder = canvas.GetSortingOrder();
      r.depth = depth;
      hits.push_back(std::move(r));
    }
  });
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
  return hits;
}

}  // namespace engine
