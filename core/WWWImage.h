#pragma once
// Fetches a picture from a web address into a UI image (the cross-promotion icons).
//
//   auto* www = node->AddComponent<core::WWWImage>();
//   www->Init(icon.url, iconImage, [](core::WWWImage* done) { ... });
//   www->Load();
//
// Only HTTPS addresses are fetched (others are refused with a log line); the picture must
// be a PNG or JPEG within `imageCaps`. On success the image shows the whole picture (pivot
// at its lower-left corner) at its native size. The callback runs once per Load when the
// load ends, whether it succeeded or not, and never inside Load itself; a failed load keeps
// the old picture. A second Load while one runs starts a second load with its own callback.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Http.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
}

namespace core {

// A sprite of a whole downloaded picture, its pivot at the lower-left corner; null when the
// pixels do not make a picture (empty, over the image size cap, or a short buffer).
std::shared_ptr<engine::Sprite> MakeDownloadedSprite(engine::ImagePixels pixels, const std::string& name);

class WWWImage : public engine::Component {
  ENGINE_COMPONENT(WWWImage, engine::Component)

 public:
  using Action = std::function<void(WWWImage*)>;

  WWWImage();

  // Stores the three.
  void Init(const std::string& url, engine::Ref<engine::ui::Image> img, Action action);
  // With a non-empty url, starts a load on this component; with an empty one nothing
  // happens and the callback is not called.
  void Load();

  std::string url;
  engine::Ref<engine::ui::Image> img;
  Action action;

  // Not part of the art: limits of the picture, and the request options (a private
  // certificate authority, time-outs).
  engine::ImageCaps imageCaps;
  engine::HttpOptions httpOptions;

 private:
  engine::Routine LoadRoutine(std::string requestUrl);
  void Finish();
};

}  // namespace core
