/*
 * Manages a view built from a prefab. The first Open starts a load, OnLoadComplete creates the
 * nodes under the parent and runs OnLoaded, and later Opens only show the nodes again. A set
 * rootNode means the view is built, and isLoad keeps a second load from starting. Listeners hear
 * the outcome as VIEW_OPEN or LOAD_FAILED.
 */
#include "scene/views/BaseView.h"

#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "core/AssetBundleManager.h"
#include "core/GameEvent.h"
#include "core/ResourceLoader.h"
#include "core/Trace.h"
#include "engine/Prefab.h"
#include "engine/UI.h"
#include "engine/UIText.h"

namespace scene {

// The UI layer is read now, at construction, not when the view opens.
BaseView::BaseView(std::string assetPath, std::string viewName)
    : BaseView(std::move(assetPath), std::move(viewName), core::UIManager::Instance().uiLayer.Get()) {}

BaseView::BaseView(std::string assetPath, std::string viewName, engine::Node* parent)
    : parent(parent), assetPath(std::move(assetPath)), viewName(std::move(viewName)) {}

// After Destroy both members are already empty and nothing is left to do here.
BaseView::~BaseView() {
  if (loader) loader->Destroy();
  if (engine::Node* root = rootNode.Get()) engine::Object::Destroy(root);
}

bool BaseView::IsOpen() const {
  const engine::Node* root = rootNode.Get();
  return root && root->IsActiveSelf();
}

void BaseView::Open() {
  if (IsDestroyed()) return;
  if (!rootNode) {
    // An Open during a running load is dropped; VIEW_OPEN still follows when that load succeeds.
    if (isLoad) return;
    isLoad = true;
    Load();
    return;
  }
  ActiveView();
  Fire(core::BaseEvent(core::ViewEvent::VIEW_OPEN));
}

void BaseView::Load() {
  loader = core::ResourceLoader::Create(assetPath, viewName, false);
  // Bound before Load is called, because the report can come before that call returns.
  loader->Bind(core::LoadEvent::LOAD_COMPLETE, core::MakeHandler(this, &BaseView::OnLoadComplete));
  loader->Bind(core::LoadEvent::LOAD_ERROR, core::MakeHandler(this, &BaseView::OnLoadError));
  // Keeps the loader alive through a report that comes before Load returns.
  std::shared_ptr<core::ResourceLoader> held = loader;
  held->Load();
}

void BaseView::OnLoadComplete(const core::BaseEvent& evt) {
  // Moving the loader into a local keeps it alive while its own event is handled, and leaves the
  // member empty for whatever runs below.
  std::shared_ptr<core::ResourceLoader> done = std::move(loader);
  loader.reset();
  auto* sender = evt.SenderAs<core::ResourceLoader>();
  std::shared_ptr<engine::Prefab> prefab = sender ? sender->GetResource<engine::Prefab>() : nullptr;
  if (sender) sender->Destroy();
  // The view may have been destroyed while loading. The loader is released by then, and no nodes
  // are made.
  if (IsDestroyed()) return;

  engine::Node* layer = parent.Get();
  if (!layer) {
    // Stays unloaded; a later Open does not try again.
    core::Trace::LogError("界面 " + viewName + " 没有父节点，无法创建");
    Fire(core::BaseEvent(LOAD_FAILED, core::EventValue(viewName)));
    return;
  }
  if (!prefab) {
    core::Trace::LogError("界面 " + viewName + " 的资源不是预制体：" + assetPath);
    // Cleared before the event is fired, so a listener may call Open again straight away.
    isLoad = false;
    Fire(core::BaseEvent(LOAD_FAILED, core::EventValue(viewName)));
    return;
  }
  engine::Node* root = prefab->Instantiate(layer, false);
  if (!root) {
    core::Trace::LogError("界面 " + viewName + " 创建失败：" + assetPath);
    isLoad = false;
    Fire(core::BaseEvent(LOAD_FAILED, core::EventValue(viewName)));
    return;
  }
  // Set before ActiveView and OnLoaded, since both the activation and GetChild reach the nodes
  // through rootNode.
  rootNode = root;
  transform = root;
  root->SetName(viewName);
  try {
    ActiveView();
    // World positions of the layout's nodes are screen places from here on.
    engine::UISystem::Get().UpdateLayout();
    OnLoaded();
  } catch (const std::exception& e) {
    core::Trace::LogError("界面 " + viewName + " 初始化失败：" + e.what());
    // Takes the half-built view out of the UI manager and destroys its nodes. With rootNode empty
    // and isLoad cleared, a later Open loads afresh.
    Close(true);
    isLoad = false;
    Fire(core::BaseEvent(LOAD_FAILED, core::EventValue(viewName)));
    return;
  }
  // Set before the event, so listeners already find the view initialised.
  isInitComplete = true;
  Fire(core::BaseEvent(core::ViewEvent::VIEW_OPEN));
}

void BaseView::OnLoadError(const core::BaseEvent& evt) {
  loader.reset();
  if (auto* sender = evt.SenderAs<core::ResourceLoader>()) sender->Destroy();
  if (IsDestroyed()) return;
  core::Trace::LogError("界面加载失败：" + assetPath);
  // A later Open tries again.
  isLoad = false;
  Fire(core::BaseEvent(LOAD_FAILED, core::EventValue(viewName)));
}

void BaseView::ActiveView() {
  if (engine::Node* root = rootNode.Get()) root->SetActive(true);
  core::UIManager::Instance().AddView(this);
  // Runs on each opening, so a view shown again also moves above the others of its layerOrder.
  PlaceInLayer();
}

// Puts the view above siblings of the same or a lower layerOrder and below the first one with a
// higher order. With siblings of orders 0, 0, 5 and a view of order 0, the view first goes last
// and then takes index 2, which pushes the 5 up.
void BaseView::PlaceInLayer() {
  engine::Node* root = rootNode.Get();
  engine::Node* layer = root ? root->GetParent() : nullptr;
  if (!layer) return;
  const std::vector<core::IView*> views = core::UIManager::Instance().GetViews();
  auto orderOf = [&views](const engine::Node* node) -> std::optional<int32_t> {
    for (core::IView* v : views) {
      const auto* view = dynamic_cast<const BaseView*>(v);
      if (view && view->rootNode.Get() == node) return view->layerOrder;
    }
    // Nodes that belong to no registered BaseView have no order and are passed over.
    return std::nullopt;
  };
  root->SetAsLastSibling();
  // The last child is the view itself after SetAsLastSibling, so the loop stops before it.
  for (int32_t i = 0; i < layer->GetChildCount() - 1; ++i) {
    const std::optional<int32_t> order = orderOf(layer->GetChild(i));
    if (order && *order > layerOrder) {
      root->SetSiblingIndex(i);
      return;
    }
  }
}

void BaseView::Close(bool isDestroy) {
  // Hiding a view that isn't open does nothing, but destruction goes ahead for a hidden or never
  // loaded view too.
  if (!IsOpen() && !isDestroy) return;
  core::UIManager& ui = core::UIManager::Instance();
  if (isDestroy) {
    ui.RemoveView(this);
    if (engine::Node* root = rootNode.Get()) engine::Object::Destroy(root);
    rootNode = nullptr;
    transform = nullptr;
    core::AssetBundleManager::Instance().UnloadUnusedAssets(false);
  } else if (engine::Node* root = rootNode.Get()) {
    root->SetActive(false);
  }
  ui.CloseView(this);
}

void BaseView::Destroy() {
  core::EventObject::Destroy();
  // A load still running is ended here, as Close deals only with the nodes and the UI manager.
  if (loader) {
    loader->Destroy();
    loader.reset();
  }
  Close(true);
}

// Both failures are logged and give null, so callers have to check the result, as SetChildText
// does.
engine::Node* BaseView::GetChild(const std::string& name) const {
  const engine::Node* root = rootNode.Get();
  if (!root) {
    core::Trace::LogError("界面 " + viewName + " 尚未加载，找不到节点 " + name);
    return nullptr;
  }
  engine::Node* child = root->Find(name);
  if (!child) core::Trace::LogError("界面 " + viewName + " 缺少节点 " + name);
  return child;
}

void BaseView::SetChildText(const std::string& name, const std::string& text) const {
  engine::Node* child = GetChild(name);
  if (!child) return;
  auto* label = child->GetComponent<engine::ui::Text>();
  if (!label) {
    core::Trace::LogError("界面 " + viewName + " 的节点 " + name + " 没有文本");
    return;
  }
  label->SetText(text);
}

}  // namespace scene
