#pragma once
// The base of every full-screen screen. On its first Open it loads its layout (a prefab at
// `assetPath`, asset `viewName`), places it under the UI layer, names the root `viewName`,
// lets the screen wire itself in OnLoaded and fires "view.open" on itself; every later Open
// of a loaded screen shows it and fires "view.open" again. Close(false) hides it,
// Close(true) destroys its tree.
//
// A layout that fails to load fires BaseView::LOAD_FAILED on the view (the controller shows
// a message box and goes on); a later Open tries again.
#include <cstdint>
#include <memory>
#include <string>

#include "core/BaseEvent.h"
#include "core/EventObject.h"
#include "core/UIManager.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace core {
class ResourceLoader;
}

namespace scene {

class BaseView : public core::EventObject, public core::IView {
 public:
  // Fired on the view when its layout could not be loaded or built.
  static inline const std::string LOAD_FAILED = "view.load_failed";

  // Placed under the UI manager's layer.
  BaseView(std::string assetPath, std::string viewName);
  BaseView(std::string assetPath, std::string viewName, engine::Node* parent);
  ~BaseView() override;

  virtual void Open();
  virtual void Close(bool isDestroy);
  virtual void Load();
  // Activates the tree and puts the view on top of the UI manager's list.
  virtual void ActiveView();
  // Each screen builds itself here.
  virtual void OnLoaded() {}
  // Drops the event table and the name, then Close(true).
  void Destroy() override;

  void OnLoadComplete(const core::BaseEvent& evt);
  void OnLoadError(const core::BaseEvent& evt);

  // A descendant of the root by path ("BG/BtnConfirm"); null, logged, when missing.
  engine::Node* GetChild(const std::string& name) const;
  // Writes text into the label at that path; a missing node or label is logged.
  void SetChildText(const std::string& name, const std::string& text) const;

  bool IsOpen() const override;
  bool IsHideScene() const override { return isHideScene; }
  bool IsInitComplete() const { return rootNode && isInitComplete; }

  engine::Ref<engine::Node> rootNode;
  engine::Ref<engine::Node> transform;
  bool isHideScene = false;
  engine::Ref<engine::Node> parent;
  std::string assetPath;
  std::string viewName;
  bool isLoad = false;
  bool isInitComplete = false;
  // Stacking among the screens of the layer: a screen is drawn over every screen of a lower
  // order and over older ones of its own (the curtain over the message box over the rest).
  int32_t layerOrder = 0;

 protected:
  // Puts the root among its siblings by layerOrder.
  void PlaceInLayer();

  std::shared_ptr<core::ResourceLoader> loader;
};

}  // namespace scene
