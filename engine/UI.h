#pragma once
// Screen-space user interface: canvases, rectangle layout, canvas groups, the base of every
// drawn UI element (ui::Graphic) and the UISystem that lays out, draws and raycasts them.
//
// A root Canvas (one with no Canvas above it) covers the screen. Its node is placed so that
// world coordinates under it are screen pixels (origin bottom-left, y up): a UI node's world
// position is where it shows on screen. With ScaleWithScreenSize the canvas is
// `referenceResolution` units wide or high (or between, by matchWidthOrHeight), so layouts
// made for the reference size fit any window.
//
// Canvases draw after the world cameras (through the render system's overlay), lower
// sortingOrder first; inside a canvas nodes draw in hierarchy order (pre-order: a parent
// under its children, later siblings over earlier ones). Inactive and dying nodes are
// skipped.
//
// RectTransform layout: a node's rectangle is placed in its parent's rectangle by anchors
// (normalised corners in the parent), a pivot (normalised point of its own rectangle that
// its node position is), an anchored position (pivot relative to the anchor reference
// point) and a size delta (size beyond the anchors' span). The node's local position is kept
// in step with the anchored position: when the parent's rectangle changes, or the node is
// re-parented keeping its local place, the anchored position is kept and the node moves;
// when other code moves the node (or re-parents it keeping its world place), the anchored
// position follows. A RectTransform added to a node that other code has placed takes its
// anchored position from that place; on a node at its parent's origin (a new node) it starts
// at anchored position (0, 0). A node without RectTransform under a canvas is a
// zero-size rectangle at its position. The node's local scale and z rotation apply to its
// rectangle and everything under it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/System.h"
#include "engine/UIEvents.h"

namespace engine {

class Camera;
class Canvas;
class GraphicsSystem;
class Material;
class Texture;
struct RenderVertex;

enum class RectAxis : int32_t { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
  ENGINE_COMPONENT(RectTransform, Component)

 public:
  RectTransform() = default;

  // Setting any of these keeps the others; the node moves to match.
  Vector2 GetAnchorMin() const { return anchorMin; }
  void SetAnchorMin(Vector2 value);
  Vector2 GetAnchorMax() const { return anchorMax; }
  void SetAnchorMax(Vector2 value);
  Vector2 GetPivot() const { return pivot; }
  void SetPivot(Vector2 value);
  Vector2 GetAnchoredPosition() const;
  void SetAnchoredPosition(Vector2 value);
  Vector2 GetSizeDelta() const { return sizeDelta; }
  void SetSizeDelta(Vector2 value);
  // Lower-left and upper-right corners relative to the anchor corners.
  Vector2 GetOffsetMin() const;
  void SetOffsetMin(Vector2 value);
  Vector2 GetOffsetMax() const;
  void SetOffsetMax(Vector2 value);
  // Makes the rectangle `size` long on the axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);

  // The rectangle in the node's local space, around the pivot (the pivot is at 0, 0).
  Rect GetRect() const;
  Vector2 GetSize() const;
  // Corners in world space (screen pixels for a canvas): bottom-left, top-left, top-right,
  // bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;
  void GetLocalCorners(Vector3 corners[4]) const;
  // Axis-aligned screen bounds of the world corners.
  Rect GetScreenRect() const;

  // Brings the node's local position in line with the anchored position (the layout step;
  // the UISystem runs it every frame, queries run it on demand).
  void UpdateLayout() const;
  // The same for every RectTransform from the root canvas down to this one.
  void UpdateLayoutChain() const;
  // UpdateLayout and GetRect with the parent's rectangle already known (the layout walk).
  void UpdateLayoutIn(const Rect& parentRect) const;
  Rect GetRectIn(const Rect& parentRect) const;

  void Awake() override;

 private:
  friend class Canvas;
  Vector2 AnchorReference(const Rect& parentRect) const;
  Rect ParentRect() const;
  Canvas* DrivingCanvas() const;
  void Place();

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};
  // Layout state; a query may bring the node in line, hence mutable.
  mutable Vector2 anchoredPosition;
  mutable bool synced = false;
  mutable Vector2 lastWritten;
  mutable Vector2 lastReference;
  mutable Ref<Node> lastParent;
};

enum class CanvasScaleMode : int32_t {
  ConstantPixelSize = 0,    // scaleFactor canvas units per pixel
  ScaleWithScreenSize = 1,  // fit the reference resolution
};

class Canvas : public Component {
  ENGINE_COMPONENT(Canvas, Component)

 public:
  Canvas() = default;

  // Among root canvases, lower draws first (and is hit last).
  int32_t GetSortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int32_t value) { sortingOrder = value; }

  CanvasScaleMode GetScaleMode() const { return scaleMode; }
  void SetScaleMode(CanvasScaleMode value) { scaleMode = value; }
  Vector2 GetReferenceResolution() const { return referenceResolution; }
  // Sides of 0 or less are ignored (logged).
  void SetReferenceResolution(Vector2 value);
  // 0 fits the reference width, 1 the height, between blends the two (logarithmically).
  float GetMatchWidthOrHeight() const { return matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float value) { matchWidthOrHeight = Mathf::Clamp01(value); }
  // Screen pixels per canvas unit: set for ConstantPixelSize (values of 0 or less are
  // ignored), computed for ScaleWithScreenSize.
  float GetScaleFactor() const;
  void SetScaleFactor(float value);

  // The camera handed to pointer events over this canvas (null: none). Layout does not use
  // it: canvases are laid out in screen pixels.
  Camera* GetWorldCamera() const;
  void SetWorldCamera(Camera* camera);

  // No enabled Canvas on an ancestor node.
  bool IsRootCanvas() const;
  // The canvas size in canvas units (screen size / scale factor).
  Vector2 GetCanvasSize() const;
  // Places a root canvas's node over the screen for the current screen size.
  void UpdateLayout();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int32_t sortingOrder = 0;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.0f;
  float scaleFactor = 1.0f;
  Ref<Camera> worldCamera;
};

// Fades, disables or lets clicks through a whole subtree.
class CanvasGroup : public Component {
  ENGINE_COMPONENT(CanvasGroup, Component)

 public:
  CanvasGroup() = default;

  // Multiplies the alpha of everything drawn under the node (with the groups above).
  float GetAlpha() const { return alpha; }
  void SetAlpha(float value) { alpha = Mathf::Clamp01(value); }
  // Off: selectables below do not react.
  bool IsInteractable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  // Off: raycasts pass through everything below.
  bool GetBlocksRaycasts() const { return blocksRaycasts; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
  // On: the groups above do not apply below this one.
  bool GetIgnoreParentGroups() const { return ignoreParentGroups; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

 private:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

namespace ui {

// The base of every drawn UI element: a colour, a material and whether raycasts hit it.
class Graphic : public Component {
  ENGINE_COMPONENT(Graphic, Component)

 public:
  Graphic() = default;

  const Color& GetColor() const { return color; }
  void SetColor(const Color& value) { color = value; }
  float GetAlpha() const { return color.a; }
  void SetAlpha(float value) { color.a = value; }
  // Raycasts hit the element (whatever its alpha) when on.
  bool GetRaycastTarget() const { return raycastTarget; }
  void SetRaycastTarget(bool value) { raycastTarget = value; }
  // Null: the default look. "Custom/UIGrey" draws in grey.
  const std::shared_ptr<Material>& GetMaterial() const { return material; }
  void SetMaterial(std::shared_ptr<Material> value) { material = std::move(value); }

  // A colour selectables multiply in (pressed or disabled looks); not part of the colour.
  const Color& GetTint() const { return tint; }
  void SetTint(const Color& value) { tint = value; }

  // The node's RectTransform (added when missing at Awake); null when there is none.
  RectTransform* GetRectTransform() const;
  // The root canvas above (or on) the node; null outside a canvas.
  Canvas* GetCanvas() const;

  // True when the screen point lies inside the element's rectangle.
  virtual bool Raycast(const Vector2& screenPoint) const;
  // Draws in screen pixels; `groupAlpha` is the product of the canvas groups above.
  virtual void Draw(GraphicsSystem& graphics, float groupAlpha) = 0;
  // Brings drawn geometry up to date before drawing (texts lay out here); `canvasScale`
  // is the canvas's screen pixels per unit.
  virtual void Rebuild(float canvasScale) {}
  virtual bool NeedsRebuild(float canvasScale) const { return false; }

  void Awake() override;

 protected:
  // colour × tint with the group alpha.
  Color DrawColor(float groupAlpha) const;
  // Draws a rectangle of the node's local space through the node's world transform.
  void DrawLocalQuad(GraphicsSystem& graphics, const Texture* texture, const Rect& local, const Rect& uv,
                     const Color& c, const Material* mat) const;
  // Triangles in local space (positions are transformed here).
  void DrawLocalTriangles(GraphicsSystem& graphics, const Texture* texture, std::vector<RenderVertex>& vertices,
                          const std::vector<int32_t>& indices) const;

  Color color = Color::White();
  bool raycastTarget = true;
  std::shared_ptr<Material> material;
  Color tint = Color::White();
};

}  // namespace ui

// Conversions between screen points and UI rectangles. The camera arguments are accepted so
// callers can pass the event camera; canvases are laid out in screen pixels and need none.
class RectTransformUtility {
 public:
  // The screen point in the rectangle's local space (pivot at 0, 0); false when the
  // rectangle's transform cannot be inverted (a zero scale).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                 const Camera* camera, Vector2& localPoint);
  // The screen point in world space on the rectangle's plane.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                 const Camera* camera, Vector3& worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                           const Camera* camera = nullptr);
  // A world point seen by `camera` as a screen point; without a camera the world point is
  // taken as a UI point (x, y are screen pixels).
  static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
};

// Lays out, draws and raycasts the canvases. Created on first use (a Canvas creates it).
class UISystem final : public EngineSystem {
 public:
  UISystem();
  ~UISystem() override;

  static UISystem& Get();

  // Render phase: before the render system (1000) draws, so texts are rasterised first.
  int32_t Order() const override { return -900; }
  void OnRender() override;

  void RegisterCanvas(Canvas* canvas);
  void UnregisterCanvas(Canvas* canvas);
  // Enabled root canvases on active nodes, in draw order (by sortingOrder, then by when
  // they were enabled).
  std::vector<Canvas*> GetRootCanvases() const;

  // Places every canvas and brings every RectTransform under them in line.
  void UpdateLayout();
  // Layout, then every graphic's Rebuild (texts rasterise; their rebuild listeners run).
  void PrepareDraw();
  // Top-most first.
  std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);

  // Walks the active nodes of root canvases in draw order with the canvas group state.
  struct WalkState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  void Walk(const std::function<void(Canvas&, Node&, const WalkState&)>& visit);

 private:
  void Draw(GraphicsSystem& graphics);

  struct Registered {
    Ref<Canvas> canvas;
    uint64_t sequence = 0;
  };
  std::vector<Registered> canvases;
  uint64_t nextSequence = 1;
  int32_t overlayHandle = 0;
};

// The interactable state that canvas groups above `node` allow (true when none forbids).
bool CanvasGroupsAllowInteraction(const Node* node);

}  // namespace engine
