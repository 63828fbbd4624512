#pragma once
// The fixture of the cameras' tests: a software target 720 pixels high (the screen height
// the filter camera reads), picture kinds the scene can create, the burst's pooled effects,
// and solid sprites for the live views to film.
#include <memory>
#include <string>
#include <vector>

#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/MeshRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "scene/SceneModel.h"
#include "tests/items/framework/DressedItemTest.h"
#include "tests/items/play/PlayItemTest.h"

namespace playtest {

inline constexpr engine::Color32 kRed{255, 0, 0, 255};
inline constexpr engine::Color32 kBlack{0, 0, 0, 255};
inline constexpr engine::Color32 kWhite{255, 255, 255, 255};

class CameraItemTest : public PlayItemTest {
 protected:
  static constexpr int32_t SCREEN_H = 720;

  void SetUp() override {
    PlayItemTest::SetUp();
    ASSERT_TRUE(eng->GetSystem<engine::GraphicsSystem>().InitHeadless(32, SCREEN_H));
    ASSERT_TRUE(itemtest::AddLoadedModel("picture", itemtest::ModelSpec{}));
    RegisterEffect("efc_explode_1");
    RegisterEffect("efc_blink_1");
  }

  // A picture kind the scene can create.
  static void AddPictureKind(const std::string& id, int32_t scriptType = core::ItemScriptTypeConst::PHOTO) {
    scene::SceneModel::Instance().itemConfig.push_back(MakeKind(id, [&](scene::ItemData& k) {
      k.model = "picture";
      k.scriptType = scriptType;
    }));
  }

  // A solid square sprite of `size` world units.
  static std::shared_ptr<engine::Sprite> SolidSprite(engine::Color32 colour, float size) {
    auto texture = engine::Texture::Create(4, 4);
    texture->Fill(colour);
    texture->SetFilterMode(engine::FilterMode::Point);
    texture->Apply();
    return engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.0f / size);
  }
  // A solid square of `size` world units centred at (x, y), z 0.
  static engine::SpriteRenderer* Square(engine::Color32 colour, float x, float y, float size) {
    engine::Node* node = engine::Node::Create("Square");
    node->SetPosition({x, y, 0.0f});
    auto* renderer = node->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(SolidSprite(colour, size));
    return renderer;
  }

  // The model's "Camera" made a scene camera of half height `halfHeight` at local (x, y),
  // and its "Plane" a mesh.
  static Decorate LiveModel(float x, float y, float halfHeight, const Decorate& more = {}) {
    return [=](engine::Node* root) {
      engine::Node* cam = root->Find("Model/Camera");
      cam->SetLocalPosition({x, y, 0.0f});
      cam->AddComponent<engine::Camera>()->SetOrthographicSize(halfHeight);
      if (engine::Node* plane = root->Find("Model/Plane")) plane->AddComponent<engine::MeshRenderer>();
      if (more) more(root);
    };
  }

  // The texture's pixel at the middle.
  static engine::Color32 Middle(const engine::Texture& t) { return t.GetPixel32(t.GetWidth() / 2, t.GetHeight() / 2); }

  // Live items of the camera's pictures.
  static std::vector<items::BaseItem*> Pictures(items::BaseItem* camera) {
    std::vector<items::BaseItem*> out;
    for (uint32_t index : camera->archiveData->createIndexs) out.push_back(scene::Scene::Instance().GetItem(index));
    return out;
  }

  // A tap at a point, then time enough that the next tap is neither a double tap nor a
  // repeated sound.
  void TapAt(items::BaseItem* item, float x, float y) {
    Down(item, x, y);
    Frames(1);
    Up();
    Frames(15);
  }
};

}  // namespace playtest
