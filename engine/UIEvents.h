#pragma once
// The UI event layer: listener lists, event data, the handler interfaces that components
// implement, the EventSystem (raycasts, pointer routing, selection) and the EventTrigger
// component.
//
// Every frame, in the input phase right after the input snapshot is taken, each touch of the
// snapshot is routed as a pointer with its finger id:
//   began:   enter (the nodes under it), down, initialize-potential-drag
//   moved:   exit / enter as the nodes under it change; begin-drag once it has moved the
//            drag threshold from the press position, then drag on every move
//   ended:   up (to the node that took the down), click (only when released over that
//            node), drop, end-drag, then exit (a lifted finger hovers nothing)
//   canceled: as ended without click and drop.
// A handler receives the event when it is a component of the node, or of the nearest
// ancestor that has one for that event (enter and exit go to every node on the hovered
// path). A press stays with the node that took it: up, drag and click go there even when
// the finger has left it. When a drag starts on a node other than the pressed one, the press
// ends there (up, no click).
//
// Screen points are pixels of the target, origin bottom-left, y up (as in engine/Input.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/System.h"

namespace engine {

class Camera;
class Canvas;
namespace ui {
class Graphic;
}

namespace detail {
// Logs an exception thrown by a UI listener or handler; `what` may be null.
void ReportUIException(const char* where, const char* what) noexcept;
}  // namespace detail

// A list of listeners called in the order they were added. Listeners are code only: a copy
// of the list holder (a cloned button) starts without listeners.
template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UIEvent() = default;
  UIEvent(const UIEvent&) : UIEvent() {}
  UIEvent& operator=(const UIEvent&) { return *this; }

  // Returns a handle for RemoveListener; a null function is ignored and gives 0.
  int32_t AddListener(Listener listener) {
    if (!listener) return 0;
    const int32_t handle = state->nextHandle++;
    state->entries.push_back({handle, std::make_shared<Listener>(std::move(listener))});
    return handle;
  }
  // False when no listener has that handle.
  bool RemoveListener(int32_t handle) {
    auto& list = state->entries;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->handle == handle) {
        list.erase(it);
        return true;
      }
    }
    return false;
  }
  void RemoveAllListeners() { state->entries.clear(); }
  int32_t GetListenerCount() const { return static_cast<int32_t>(state->entries.size()); }

  // Calls every listener. One removed by an earlier listener during the call is skipped,
  // one added during the call waits for the next. Exceptions are caught and logged. The
  // holder may be destroyed by a listener; the call then ends.
  void Invoke(Args... args) {
    std::shared_ptr<State> keep = state;
    std::vector<Entry> snapshot = keep->entries;
    for (Entry& e : snapshot) {
      if (keep->dead || !keep->Has(e.handle)) continue;
      try {
        (*e.fn)(args...);
      } catch (const std::exception& ex) {
        detail::ReportUIException("listener", ex.what());
      } catch (...) {
        detail::ReportUIException("listener", nullptr);
      }
    }
  }

  ~UIEvent() { state->dead = true; }

 private:
  // Listeners are shared, so the snapshot an Invoke walks calls the very same function
  // objects: a stateful (mutable) listener keeps its state from call to call.
  struct Entry {
    int32_t handle = 0;
    std::shared_ptr<Listener> fn;
  };
  struct State {
    std::vector<Entry> entries;
    int32_t nextHandle = 1;
    bool dead = false;
    bool Has(int32_t handle) const {
      for (const Entry& e : entries) {
        if (e.handle == handle) return true;
      }
      return false;
    }
  };
  std::shared_ptr<State> state = std::make_shared<State>();
};

// One UI element under a screen point.
struct RaycastResult {
  Ref<Node> node;
  Ref<ui::Graphic> graphic;
  Ref<Canvas> canvas;
  Vector2 screenPosition;
  int32_t sortingOrder = 0;
  // Draw position over all canvases: larger is drawn later (nearer the viewer).
  int32_t depth = 0;
  bool IsValid() const { return static_cast<bool>(node); }
};

class PointerEventData;

class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  // Null unless this is pointer data.
  virtual PointerEventData* AsPointer() { return nullptr; }
  // A handler may mark the event as taken care of; the system itself does not look.
  void Use() { used = true; }
  bool IsUsed() const { return used; }
  void Reset() { used = false; }

  Ref<Node> selectedObject;

 private:
  bool used = false;
};

class PointerEventData : public BaseEventData {
 public:
  PointerEventData* AsPointer() override { return this; }

  // The finger id of the touch (engine/Input.h).
  int32_t pointerId = -1;
  // Screen pixels, origin bottom-left.
  Vector2 position;
  // Change of position since the previous frame.
  Vector2 delta;
  Vector2 pressPosition;
  // The top-most element under the pointer now, and when it was pressed.
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // The node under the pointer that got the enter event, and every hovered node.
  Ref<Node> pointerEnter;
  std::vector<Ref<Node>> hovered;
  // The node that took the press (the down handler, else the click handler), and the node
  // actually hit.
  Ref<Node> pointerPress;
  Ref<Node> rawPointerPress;
  Ref<Node> lastPress;
  // The node that takes the drag events.
  Ref<Node> pointerDrag;
  // The canvas cameras of the element entered and of the element pressed (null for
  // canvases without one).
  Ref<Camera> enterEventCamera;
  Ref<Camera> pressEventCamera;
  bool eligibleForClick = false;
  bool dragging = false;
  // A potential-drag handler may clear it to get begin-drag on the first move.
  bool useDragThreshold = true;
  int32_t clickCount = 0;
  float clickTime = 0.0f;

  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
};

// ---- handler interfaces: a component implements the ones it wants ----
class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrop(PointerEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDeselect(BaseEventData& eventData) = 0;
};
// Sent every frame to the selected node (text fields read the keyboard here).
class IUpdateSelectedHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};

// The nearest node, from `start` up through its ancestors, with an active and enabled
// component implementing H; null when none.
template <class H>
Node* FindEventHandler(Node* start) {
  for (Node* n = start; n; n = n->GetParent()) {
    for (int32_t i = 0; i < n->GetComponentCount(); ++i) {
      Component* c = n->GetComponentAt(i);
      if (c && !c->IsDestroyPending() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return n;
    }
  }
  return nullptr;
}

// Routes the touches of the input snapshot to the UI and answers questions about them.
// One per engine, created on first use; a Canvas creates it.
class EventSystem final : public EngineSystem {
 public:
  EventSystem();
  ~EventSystem() override;

  static EventSystem& Get();

  // After the input system (-1000) has taken the snapshot, before game updates.
  int32_t Order() const override { return -900; }
  void OnInput() override;

  // The UI elements with raycast targets under the point, top-most first. Elements under a
  // canvas group that blocks no raycasts are left out.
  static std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
  // True when the finger's touch of this frame (or its last position, for one that ended
  // this frame) is over a UI element.
  static bool IsPointerOverGameObject(int32_t fingerId);
  // The mouse position is over a UI element.
  static bool IsPointerOverGameObject();

  static Node* GetCurrentSelectedGameObject();
  // Deselects the old node (deselect handlers) and selects the new (select handlers); null
  // clears the selection.
  static void SetSelectedGameObject(Node* node);

  // Screen pixels a press must move before a drag begins.
  static int32_t GetPixelDragThreshold();
  static void SetPixelDragThreshold(int32_t pixels);

  // The routing state of a finger this frame; null when the finger is not down (nor ended
  // this frame).
  static const PointerEventData* GetPointerEventData(int32_t fingerId);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl;
};

// Event types of EventTrigger entries.
enum class EventTriggerType : int32_t {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  Scroll = 7,
  UpdateSelected = 8,
  Select = 9,
  Deselect = 10,
  Move = 11,
  InitializePotentialDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,
  Submit = 15,
  Cancel = 16,
};

// Listener lists per event type on a node. It takes every pointer event, so it stops the
// bubbling of all of them at its node.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IUpdateSelectedHandler {
  ENGINE_COMPONENT_NO_FIELDS(EventTrigger, Component)

 public:
  using Callback = std::function<void(BaseEventData&)>;
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UIEvent<BaseEventData&> callback;
  };

  // Appends an entry for the type with one listener; returns the entry (stays valid until
  // ClearTriggers).
  Entry& AddListener(EventTriggerType type, Callback callback);
  // Removes every entry.
  void ClearTriggers();
  int32_t GetTriggerCount() const { return static_cast<int32_t>(triggers.size()); }
  Entry* GetTrigger(int32_t index);

  void OnPointerEnter(PointerEventData& e) override { Execute(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Execute(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Execute(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Execute(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Execute(EventTriggerType::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Execute(EventTriggerType::InitializePotentialDrag, e); }
  void OnBeginDrag(PointerEventData& e) override { Execute(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Execute(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Execute(EventTriggerType::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Execute(EventTriggerType::Drop, e); }
  void OnSelect(BaseEventData& e) override { Execute(EventTriggerType::Select, e); }
  void OnDeselect(BaseEventData& e) override { Execute(EventTriggerType::Deselect, e); }
  void OnUpdateSelected(BaseEventData& e) override { Execute(EventTriggerType::UpdateSelected, e); }

 private:
  void Execute(EventTriggerType type, BaseEventData& data);
  std::vector<std::shared_ptr<Entry>> triggers;
};

}  // namespace engine
