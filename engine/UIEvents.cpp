/*
 * Turns each frame's touch snapshot into calls on UI handlers. Process refreshes the layout,
 * forgets pointers that ended a frame ago, raycasts the touches and, by phase, runs Press,
 * HandleEnterExit with Drag, or Release. What must last between frames is kept per finger id in a
 * map, next to one selection that all fingers share. Handlers may destroy nodes or components, so
 * the stored targets are weak Refs, which read as null once the object is gone. EventTrigger sits
 * on the receiving end and passes the events it handles to its listeners by type.
 */
#include "engine/UIEvents.h"

#include <algorithm>
#include <map>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/UI.h"

namespace engine {

namespace detail {

// Called from catch blocks, so a throw from the logger must not get out: under noexcept it would
// end the program.
void ReportUIException(const char* where, const char* what) noexcept {
  try {
    if (what) {
      Log::Error("UI: a %s threw: %s", where, what);
    } else {
      Log::Error("UI: a %s threw an unknown exception", where);
    }
  } catch (...) {
  }
}

}  // namespace detail

namespace {

// Calls `fn` on every active, enabled H of the node; true when there was one.
template <class H, class F>
bool Execute(Node* node, F&& fn) {
  if (!node) return false;
  bool handled = false;
  // Handlers may destroy components or the node: hold weak references only.
  std::vector<Ref<Component>> components;
  // The list is copied before the first call, so a handler that adds or removes components can't
  // upset the loop.
  for (Component* c : node->GetAllComponents()) components.emplace_back(c);
  for (const Ref<Component>& ref : components) {
    Component* c = ref.Get();
    if (!c || c->IsDestroyPending() || !c->IsActiveAndEnabled()) continue;
    H* h = dynamic_cast<H*>(c);
    if (!h) continue;
    handled = true;
    try {
      fn(*h);
    } catch (const std::exception& e) {
      detail::ReportUIException("UI event handler", e.what());
    } catch (...) {
      detail::ReportUIException("UI event handler", nullptr);
    }
  }
  return handled;
}

// Executes on the nearest node (from `start` up) that has an H; returns that node.
template <class H, class F>
Node* ExecuteHierarchy(Node* start, F&& fn) {
  Node* target = FindEventHandler<H>(start);
  if (target) Execute<H>(target, fn);
  return target;
}

bool Contains(const std::vector<Ref<Node>>& list, const Node* node) {
  return std::any_of(list.begin(), list.end(), [node](const Ref<Node>& r) { return r.Get() == node; });
}

}  // namespace

struct EventSystem::Impl {
  struct Pointer {
    PointerEventData data;
    // Keeps an ended finger in the map until the next Process, so that queries by finger id still
    // find it for the rest of its last frame.
    bool releasedThisFrame = false;
    bool overUI = false;
  };
  std::map<int32_t, Pointer> pointers;
  Ref<Node> selected;
  bool changingSelection = false;
  int32_t dragThreshold = 10;
  int32_t frame = -1;

  static Camera* CameraOf(const RaycastResult& r) {
    Canvas* c = r.canvas.Get();
    return c ? c->GetWorldCamera() : nullptr;
  }

  void Raycast(PointerEventData& data) {
    std::vector<RaycastResult> hits = UISystem::Get().RaycastAll(data.position);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult() : hits.front();
  }

  void ExitAll(PointerEventData& data) {
    std::vector<Ref<Node>> hovered;
    // Hover state is emptied before any handler runs, so exit handlers already see a pointer over
    // nothing and can't disturb the loop through data.hovered.
    hovered.swap(data.hovered);
    data.pointerEnter = nullptr;
    data.enterEventCamera = nullptr;
    for (const Ref<Node>& n : hovered) {
      if (n) Execute<IPointerExitHandler>(n.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
  }

  void HandleEnterExit(PointerEventData& data, Node* newEnter) {
    Node* oldEnter = data.pointerEnter.Get();
    // A null oldEnter can also mean that the entered node was destroyed while its ancestors are
    // still in hovered. They get their exit here, and the new path is then entered from scratch.
    if (!newEnter || !oldEnter) {
      ExitAll(data);
      if (!newEnter) return;
    }
    if (oldEnter == newEnter) return;
    // The paths are taken before any handler runs: a handler may change the tree.
    Node* common = nullptr;
    std::vector<Ref<Node>> leaving;
    if (oldEnter) {
      for (Node* t = oldEnter; t; t = t->GetParent()) {
        // Example: moving from button A to button B, both directly under panel P. The walk up from
        // A adds A to leaving and stops at P, an ancestor of B. Entering holds only B, so P gets
        // neither exit nor enter.
        if (newEnter->IsChildOf(t)) {
          common = t;
          break;
        }
        leaving.emplace_back(t);
      }
    }
    std::vector<Ref<Node>> entering;
    for (Node* t = newEnter; t && t != common; t = t->GetParent()) entering.emplace_back(t);

    for (const Ref<Node>& n : leaving) {
      data.hovered.erase(std::remove_if(data.hovered.begin(), data.hovered.end(),
                                        [&](const Ref<Node>& h) { return !h || h == n; }),
                         data.hovered.end());
      if (n) Execute<IPointerExitHandler>(n.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    // Set between the two loops: exit handlers still read the old node here, enter handlers the
    // new one.
    data.pointerEnter = newEnter;
    data.enterEventCamera = CameraOf(data.pointerCurrentRaycast);
    for (const Ref<Node>& n : entering) {
      if (!n) continue;
      if (!Contains(data.hovered, n.Get())) data.hovered.push_back(n);
      Execute<IPointerEnterHandler>(n.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
  }

  void DeselectIfSelectionChanged(Node* hit, PointerEventData& data) {
    // This only clears. A press on something without a select handler gives null and drops the
    // selection, while a press whose nearest select handler is the selected node keeps it.
    // Selecting a new node is left to SetSelectedGameObject.
    Node* handler = FindEventHandler<ISelectHandler>(hit);
    if (handler != selected.Get()) SetSelected(nullptr, data);
  }

  void SetSelected(Node* node, BaseEventData& data) {
    // OnDeselect and OnSelect may call back into here. Refusing the nested change keeps two
    // handlers from selecting each other's node without end.
    if (changingSelection) {
      Log::Warning("UI: selection changed again while it was changing; ignored");
      return;
    }
    if (selected.Get() == node) return;
    changingSelection = true;
    Ref<Node> old = selected;
    selected = node;
    data.selectedObject = node;
    if (old) Execute<IDeselectHandler>(old.Get(), [&](IDeselectHandler& h) { h.OnDeselect(data); });
    // The flag blocks other changes, so these differ only if a deselect handler destroyed the new
    // node, which then gets no OnSelect.
    if (node && selected.Get() == node) {
      Execute<ISelectHandler>(node, [&](ISelectHandler& h) { h.OnSelect(data); });
    }
    changingSelection = false;
  }

  void Press(PointerEventData& data) {
    data.eligibleForClick = true;
    data.delta = Vector2();
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.pressEventCamera = CameraOf(data.pointerCurrentRaycast);
    HandleEnterExit(data, data.pointerCurrentRaycast.node.Get());
    // Handlers may destroy nodes: read the hit again after each step.
    DeselectIfSelectionChanged(data.pointerCurrentRaycast.node.Get(), data);
    Node* hit = data.pointerCurrentRaycast.node.Get();
    Node* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // A down handler takes the press even if it can't be clicked. Example: an icon with a down
    // handler sits on a button with a click handler. The icon becomes pressed, Release finds the
    // button instead, and no click is sent.
    if (!pressed) pressed = FindEventHandler<IPointerClickHandler>(hit);
    const float now = Time::GetUnscaledTime();
    if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < 0.3f) {
      ++data.clickCount;
    } else {
      data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    // Looked up apart from pressed, so a button inside a scrolling list can take the press while
    // the list takes the drag.
    data.pointerDrag = FindEventHandler<IDragHandler>(hit);
    if (Node* drag = data.pointerDrag.Get()) {
      Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
  }

  void Drag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging) {
      // Straight-line distance from the press, not the path travelled. With a threshold of 10 and
      // a press at (100, 100), (106, 107) is about 9.2 away and waits, while (106, 108) is exactly
      // 10 and starts the drag.
      const float moved = Vector2::Distance(data.pressPosition, data.position);
      if (data.useDragThreshold && moved < static_cast<float>(dragThreshold)) return;
      Execute<IBeginDragHandler>(data.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
      data.dragging = true;
    }
    // A drag taken by another node ends the press: no click follows.
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
      // Happens once per press: with pointerPress cleared, Release sends neither a second up nor a
      // click.
      Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      data.eligibleForClick = false;
      data.pointerPress = nullptr;
      data.rawPointerPress = nullptr;
    }
    if (data.pointerDrag) Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
  }

  void Release(PointerEventData& data, bool canceled) {
    Ref<Node> pressed = data.pointerPress;
    if (pressed) Execute<IPointerUpHandler>(pressed.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    Node* hit = data.pointerCurrentRaycast.node.Get();
    Node* clickHandler = FindEventHandler<IPointerClickHandler>(hit);
    // Click and drop exclude each other. A clickable node that was both pressed and dragged and is
    // let go over itself gets the click, and no drop is sent.
    if (!canceled && pressed && data.eligibleForClick && pressed.Get() == clickHandler) {
      Execute<IPointerClickHandler>(pressed.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    } else if (!canceled && data.dragging && data.pointerDrag) {
      ExecuteHierarchy<IDropHandler>(data.pointerCurrentRaycast.node.Get(), [&](IDropHandler& h) { h.OnDrop(data); });
    }
    data.eligibleForClick = false;
    data.lastPress = pressed;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    // End-drag follows drop, and dragging and pointerDrag are cleared only afterwards, so both
    // handlers can still read them.
    if (data.dragging && data.pointerDrag) {
      Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
    // A lifted finger hovers nothing.
    ExitAll(data);
  }

  void Process() {
    UISystem::Get().UpdateLayout();
    // Fingers that ended last frame are forgotten now.
    for (auto it = pointers.begin(); it != pointers.end();) {
      it = it->second.releasedThisFrame ? pointers.erase(it) : std::next(it);
    }
    const std::vector<Touch> touches = Input::GetTouches();
    for (const Touch& t : touches) {
      if (t.fingerId < 0) continue;
      auto found = pointers.find(t.fingerId);
      // Must be read before the next line, where operator[] adds the missing entry.
      const bool isNew = found == pointers.end();
      Pointer& p = pointers[t.fingerId];
      PointerEventData& data = p.data;
      // Clears the used flag and nothing else; press, drag and hover state carry over from the
      // last frame.
      data.Reset();
      data.pointerId = t.fingerId;
      data.delta = isNew ? Vector2() : t.position - data.position;
      data.position = t.position;
      Raycast(data);
      switch (t.phase) {
        case TouchPhase::Began:
          data.delta = Vector2();
          Press(data);
          break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
          // A resting finger is routed too, because elements may move beneath it. Drag returns by
          // itself when delta is zero.
          HandleEnterExit(data, data.pointerCurrentRaycast.node.Get());
          Drag(data);
          break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
          if (!isNew) Release(data, t.phase == TouchPhase::Canceled);
          p.releasedThisFrame = true;
          break;
      }
      // Read after the handlers: if one of them destroyed the hit node, the finger counts as over
      // nothing.
      p.overUI = data.pointerCurrentRaycast.IsValid();
    }
    // Fingers the snapshot no longer has (a cancel-all) end without a click.
    for (auto& [id, p] : pointers) {
      if (p.releasedThisFrame) continue;
      const bool present = std::any_of(touches.begin(), touches.end(), [id = id](const Touch& t) { return t.fingerId == id; });
      if (!present) {
        Release(p.data, true);
        p.releasedThisFrame = true;
      }
    }
    // Runs after the routing, so it follows a selection changed by this frame's touches. An
    // inactive node stays selected but gets no updates.
    if (Node* s = selected.Get(); s && s->IsActiveInHierarchy()) {
      BaseEventData data;
      data.selectedObject = s;
      Execute<IUpdateSelectedHandler>(s, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
    }
  }
};

EventSystem::EventSystem() : impl(std::make_unique<Impl>()) {}
EventSystem::~EventSystem() = default;

EventSystem& EventSystem::Get() { return Engine::Get().GetSystem<EventSystem>(); }

void EventSystem::OnInput() {
  impl->frame = Time::GetFrameCount();
  impl->Process();
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) {
  if (!Engine::TryGet()) return {};
  return UISystem::Get().RaycastAll(screenPoint);
}

bool EventSystem::IsPointerOverGameObject(int32_t fingerId) {
  Engine* e = Engine::TryGet();
  EventSystem* es = e ? e->FindSystem<EventSystem>() : nullptr;
  if (!es) return false;
  auto it = es->impl->pointers.find(fingerId);
  return it != es->impl->pointers.end() && it->second.overUI;
}

bool EventSystem::IsPointerOverGameObject() {
  if (!Engine::TryGet()) return false;
  return !UISystem::Get().RaycastAll(Input::GetMousePosition()).empty();
}

Node* EventSystem::GetCurrentSelectedGameObject() {
  Engine* e = Engine::TryGet();
  EventSystem* es = e ? e->FindSystem<EventSystem>() : nullptr;
  return es ? es->impl->selected.Get() : nullptr;
}

void EventSystem::SetSelectedGameObject(Node* node) {
  if (!Engine::TryGet()) return;
  BaseEventData data;
  Get().impl->SetSelected(node, data);
}

int32_t EventSystem::GetPixelDragThreshold() {
  Engine* e = Engine::TryGet();
  return e ? Get().impl->dragThreshold : 10;
}

void EventSystem::SetPixelDragThreshold(int32_t pixels) {
  // Negative values become 0, and with 0 any movement starts a drag. Without an engine the value
  // is dropped.
  if (Engine::TryGet()) Get().impl->dragThreshold = std::max(0, pixels);
}

const PointerEventData* EventSystem::GetPointerEventData(int32_t fingerId) {
  Engine* e = Engine::TryGet();
  EventSystem* es = e ? e->FindSystem<EventSystem>() : nullptr;
  if (!es) return nullptr;
  auto it = es->impl->pointers.find(fingerId);
  // Points into the map, so it is good only until the entry is erased, in the frame after the
  // finger ends.
  return it == es->impl->pointers.end() ? nullptr : &it->second.data;
}

// ---------------------------------------------------------------- EventTrigger

EventTrigger::Entry& EventTrigger::AddListener(EventTriggerType type, Callback callback) {
  // Each entry has its own allocation, so the returned reference survives growth of the vector,
  // and the snapshot in Execute keeps an entry alive if a listener clears the list.
  auto entry = std::make_shared<Entry>();
  entry->eventID = type;
  entry->callback.AddListener(std::move(callback));
  triggers.push_back(entry);
  return *entry;
}

void EventTrigger::ClearTriggers() { triggers.clear(); }

EventTrigger::Entry* EventTrigger::GetTrigger(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(triggers.size())) return nullptr;
  return triggers[static_cast<size_t>(index)].get();
}

void EventTrigger::Execute(EventTriggerType type, BaseEventData& data) {
  // A listener may destroy this component. The weak Ref shows that before the member triggers is
  // touched again.
  Ref<EventTrigger> self(this);
  const std::vector<std::shared_ptr<Entry>> snapshot = triggers;
  for (const std::shared_ptr<Entry>& entry : snapshot) {
    if (!self) return;
    if (entry->eventID != type) continue;
    // Entries cleared by an earlier listener are not called.
    if (std::find(triggers.begin(), triggers.end(), entry) == triggers.end()) continue;
    entry->callback.Invoke(data);
  }
}

}  // namespace engine
