/*
 * Shows a live view and turns a tap on the shutter into a picture item. The view and filter
 * buttons act in TouchDown; the shutter only shows its press there, and QuicklyTouch starts the
 * flash. StepFlash then brightens the mask, calls CreatePhoto at full brightness and fades the
 * mask out, and the buttons do nothing until animStage is Static again. CreatePhoto makes the
 * item, and TakePicture fills it with the captured view, passed through the chosen filter.
 */
#include "items/play/CameraEItem.h"

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "items/framework/CheckArea.h"
#include "items/play/PhotoCameraSupport.h"
#include "items/play/PlayItemSupport.h"
#include "scene/TouchEventData.h"

namespace play {

namespace {

using engine::Mathf;

// One channel in 8 bits: clamped, scaled and rounded half to even, all in single precision.
uint8_t ToChannel(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  // 0.5 becomes 127.5 and rounds to the even 128.
  return static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(v) * 255.0f));
}

}  // namespace

void CameraEItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  myCameraTrans = FindModelChild("Camera");
  myCamera = myCameraTrans ? myCameraTrans->GetComponent<engine::Camera>() : nullptr;
  textureH = 136;
  textureW = 150;
  texture = InitLiveView(*this, myCamera.Get(), textureW, textureH);
  btnTakePhoto = items::TakeCheckAreaChild(*this, "BtnTakePhoto");
  btnView1 = items::TakeCheckAreaChild(*this, "BtnView1");
  btnView2 = items::TakeCheckAreaChild(*this, "BtnView2");
  btnChangeFilter = items::TakeCheckAreaChild(*this, "BtnChangeFilter");
  if (engine::Node* mask = FindModelChild("FlashMask")) {
    mask->SetLayer(core::LayerConst::CAMERA_CULL);
    flashMask = mask->GetComponent<engine::SpriteRenderer>();
  }
  SetFilter(data ? data->state : 0);
  SetViewType(data ? data->intParam1 : 0);
  const float spread = static_cast<float>(engine::Screen::GetHeight()) * FILTER_SCREEN_SHARE;
  // Sizes for the Colorful blend, in the live view's proportions: a spread of 136 gives a height
  // of 136 and a width of 150.
  fliterH = Mathf::FloorToInt(spread);
  fliterW = Mathf::FloorToInt(spread * static_cast<float>(textureW) / static_cast<float>(textureH));
}

void CameraEItem::LateUpdate() {
  BaseItem::LateUpdate();
  // The camera is a child of the model and would be carried along in depth, so its z is set anew
  // every frame.
  core::ZPTransform::SetZ(myCameraTrans.Get(), CAMERA_Z);
  StepFlash(engine::Time::GetDeltaTime());
}

void CameraEItem::StepFlash(float dt) {
  switch (animStage) {
    case AnimStage::FlashAppear:
      animTimer += dt * FLASH_APPEAR_SPEED;
      SetFlashAlpha(Mathf::Lerp(0.0f, 1.0f, animTimer));
      if (animTimer >= 1.0f) {
        // Reached once per flash, since the stage changes straight after; the picture appears
        // while the mask is fully opaque.
        CreatePhoto();
        animStage = AnimStage::FlashDisappear;
        animTimer = 0.0f;
      }
      break;
    case AnimStage::FlashDisappear:
      animTimer += dt * FLASH_DISAPPEAR_SPEED;
      SetFlashAlpha(Mathf::Lerp(1.0f, 0.0f, animTimer));
      if (animTimer >= 1.0f) {
        animStage = AnimStage::Static;
        animTimer = 0.0f;
      }
      break;
    case AnimStage::Static:
      break;
  }
}

void CameraEItem::SetFlashAlpha(float alpha) {
  if (engine::SpriteRenderer* mask = flashMask.Get()) mask->SetColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
}

void CameraEItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  if (animStage != AnimStage::Static) return;
  engine::Node* hit = items::CheckAreaHit(touchEventData.curPos);
  if (!hit) return;
  if (hit == btnTakePhoto.Get()) {
    SetBtnState(hit, true);
  } else if (hit == btnView1.Get()) {
    SetViewType(static_cast<int32_t>(ViewType::Size1));
  } else if (hit == btnView2.Get()) {
    SetViewType(static_cast<int32_t>(ViewType::Size2));
  } else if (hit == btnChangeFilter.Get()) {
    SetFilter(static_cast<int32_t>(filter) + 1);
  } else {
    return;
  }
  PlaySound(core::AudioConst::BTN_1);
}

void CameraEItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  // Done wherever the finger is lifted, so the shutter can't stay pressed after a slide off it.
  SetBtnState(btnTakePhoto.Get(), false);
}

void CameraEItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (animStage != AnimStage::Static) return;
  engine::Node* shutter = btnTakePhoto.Get();
  if (!shutter || items::CheckAreaHit(touchEventData.curPos) != shutter) return;
  // The limit and the list of pictures are tested before the flash, so that it doesn't fire for a
  // photo that can't be made.
  if (AtCreateLimit(*this)) {
    PlaySound(core::AudioConst::ERROR);
    return;
  }
  const scene::ItemData* kind = itemData();
  if (!kind || kind->createIds.empty()) return;
  animStage = AnimStage::FlashAppear;
  animTimer = 0.0f;
  // Made transparent before it is switched on, so the mask's old colour isn't shown first.
  SetFlashAlpha(0.0f);
  if (engine::SpriteRenderer* mask = flashMask.Get()) mask->GetNode()->SetActive(true);
}

void CameraEItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(filter);
  obj[core::AttributeName::INT_PARAM_1] = static_cast<int32_t>(viewType);
}

void CameraEItem::OnDestroy() {
  ReleaseLiveView(myCamera.Get());
  BaseItem::OnDestroy();
}

void CameraEItem::SetFilter(int32_t index) {
  if (index == static_cast<int32_t>(filter)) return;
  engine::Node* icons = btnChangeFilter.Get();
  // The number of icons sets the number of filters: with 6 icons, the step from 5 to 6 goes back
  // to 0. Without the button the count is 0, and a new index becomes 0 too.
  const int32_t count = icons ? icons->GetChildCount() : 0;
  // A damaged saved filter (below 0) reads as none, as one past the last does.
  if (index >= count || index < 0) index = 0;
  filter = static_cast<Filter>(index);
  if (!icons) return;
  const std::vector<engine::Node*> children = icons->GetChildren();
  for (size_t i = 0; i < children.size(); ++i) children[i]->SetActive(static_cast<int32_t>(i) == index);
}

void CameraEItem::SetViewType(int32_t index) {
  if (index == static_cast<int32_t>(viewType)) return;
  // Anything but Size2 counts as Size1, so a damaged saved value still gives one of the two views.
  const bool wide = index == static_cast<int32_t>(ViewType::Size2);
  viewType = wide ? ViewType::Size2 : ViewType::Size1;
  if (engine::Camera* camera = myCamera.Get()) camera->SetOrthographicSize(wide ? SIZE2_ORTHOGRAPHIC : SIZE1_ORTHOGRAPHIC);
  core::ZPTransform::SetLocalXY(myCameraTrans.Get(), wide ? SIZE2_POSITION : SIZE1_POSITION);
  core::ZPTransform::SetObjectActive(btnView1 ? btnView1->FindChild("Selected") : nullptr, !wide);
  core::ZPTransform::SetObjectActive(btnView2 ? btnView2->FindChild("Selected") : nullptr, wide);
}

void CameraEItem::SetBtnState(engine::Node* button, bool isDown) { items::SetBtnState(button, isDown); }

items::BaseItem* CameraEItem::CreatePhoto() {
  const scene::ItemData* kind = itemData();
  if (!kind || kind->createIds.empty()) return nullptr;
  const engine::Vector3 at = CreatePointOf(*this);
  items::BaseItem* picture = CreatePicture(*this, RandomId(kind->createIds), at);
  if (!picture) return nullptr;
  // Filled in before the drop, so the picture has its image when it starts to fall.
  TakePicture(*picture);
  picture->DropDown(at, true);
  ShowPhotoBurst(*picture);
  return picture;
}

void CameraEItem::TakePicture(items::BaseItem& picture) const {
  if (!IsImageData(picture)) return;
  std::shared_ptr<engine::Texture> photo = CaptureView(myCamera.Get());
  if (photo && filter != Filter::Null) {
    const int32_t w = photo->GetWidth();
    const int32_t h = photo->GetHeight();
    // RGB24 takes three bytes a pixel and no alpha, the layout that GetFilterData writes; the two
    // must change together.
    auto filtered = engine::Texture::Create(w, h, engine::TextureFormat::RGB24);
    filtered->LoadRawTextureData(GetFilterData(photo->GetPixels(), w, h));
    filtered->Apply();
    photo = std::move(filtered);
  }
  GivePicture(picture, std::move(photo));
}

std::vector<uint8_t> CameraEItem::GetFilterData(const std::vector<engine::Color>& pixels, int32_t width,
                                                int32_t /*height*/) const {
  std::vector<uint8_t> out;
  out.reserve(pixels.size() * 3);
  for (size_t k = 0; k < pixels.size(); ++k) {
    // Pixels come row by row: at width 150, k = 301 is x 1, y 2.
    const int32_t x = width > 0 ? static_cast<int32_t>(k % static_cast<size_t>(width)) : 0;
    const int32_t y = width > 0 ? static_cast<int32_t>(k / static_cast<size_t>(width)) : 0;
    const engine::Color32 c = ApplyFilter(pixels[k], x, y);
    out.push_back(c.r);
    out.push_back(c.g);
    out.push_back(c.b);
  }
  return out;
}

engine::Color32 CameraEItem::ApplyFilter(const engine::Color& colour, int32_t x, int32_t y) const {
  const float m = (colour.r + colour.g + colour.b) / 3.0f;
  float r = colour.r, g = colour.g, b = colour.b;
  switch (filter) {
    case Filter::Sun:
      // A mean of 0.5 gives 0.62, 0.459 and 0.31. Above about 0.8 red passes 1 and is clamped by
      // ToChannel.
      r = m * 1.24f;
      g = m * 1.24f * 0.74f;
      b = m * 1.24f * 0.5f;
      break;
    case Filter::Colorful: {
      const int32_t spread = 2 * fliterW;
      // The blend runs diagonally, rising with x and falling with y. With fliterW 150 and fliterH
      // 136, pixel (0, 0) gets 136 / 300 = 0.45, which adds 0.34 to red and 0.40 to green and
      // blue.
      const float t = spread != 0 ? Mathf::Clamp01(static_cast<float>(x - y + fliterH) / static_cast<float>(spread)) : 0.0f;
      // From cyan (0, 1, 1) to red (1, 0, 0).
      r = colour.r + 0.74f * t;
      g = colour.g + 0.74f * (1.0f - t);
      b = colour.b + 0.74f * (1.0f - t);
      break;
    }
    case Filter::Inverse:
      r = 1.0f - colour.r;
      g = 1.0f - colour.g;
      b = 1.0f - colour.b;
      break;
    case Filter::BlackEdge: {
      // Leaves three levels: a mean of 0.05 gives 0, 0.2 gives 0.3, and 0.3 or more gives 1.
      const float v = m < 0.1f ? 0.0f : (m < 0.3f ? 0.3f : 1.0f);
      r = g = b = v;
      break;
    }
    case Filter::Grey:
      r = g = b = m;
      break;
    case Filter::Null:
      break;
  }
  return {ToChannel(r), ToChannel(g), ToChannel(b), 255};
}

}  // namespace play
