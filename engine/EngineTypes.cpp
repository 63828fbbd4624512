/*
 * Hands the engine's component types to TypeRegistry, each through its own instantiation of the
 * Register template. The list is kept by hand, so a new component type is covered only once it has
 * a line here and its header is included above. The function holds no state and no guard of its
 * own: a second call goes through every Register again and relies on the registry to accept a type
 * it already has.
 */
#include "engine/EngineTypes.h"

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Component.h"
#include "engine/Joint2D.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/UI.h"
#include "engine/UIButton.h"
#include "engine/UIEvents.h"
#include "engine/UIImage.h"
#include "engine/UIInputField.h"
#include "engine/UISlider.h"
#include "engine/UIText.h"
#include "engine/UIWidgets.h"

namespace engine {

void RegisterEngineTypes() {
  TypeRegistry::Register<Behaviour>();
  // Rendering.
  TypeRegistry::Register<Renderer>();
  TypeRegistry::Register<SpriteRenderer>();
  TypeRegistry::Register<MeshRenderer>();
  TypeRegistry::Register<LineRenderer>();
  TypeRegistry::Register<Camera>();
  TypeRegistry::Register<ParticleSystem>();
  // Physics.
  TypeRegistry::Register<Rigidbody2D>();
  TypeRegistry::Register<Collider2D>();
  TypeRegistry::Register<BoxCollider2D>();
  TypeRegistry::Register<CircleCollider2D>();
  TypeRegistry::Register<PolygonCollider2D>();
  TypeRegistry::Register<Joint2D>();
  TypeRegistry::Register<HingeJoint2D>();
  TypeRegistry::Register<DistanceJoint2D>();
  // Audio.
  TypeRegistry::Register<AudioSource>();
  TypeRegistry::Register<AudioEchoFilter>();
  // UI.
  TypeRegistry::Register<RectTransform>();
  TypeRegistry::Register<Canvas>();
  TypeRegistry::Register<CanvasGroup>();
  TypeRegistry::Register<EventTrigger>();
  // The remaining types sit in the nested ui namespace, so they need the qualifier that the ones
  // above do without.
  TypeRegistry::Register<ui::Graphic>();
  TypeRegistry::Register<ui::Image>();
  TypeRegistry::Register<ui::Text>();
  TypeRegistry::Register<ui::Selectable>();
  TypeRegistry::Register<ui::Button>();
  TypeRegistry::Register<ui::InputField>();
  TypeRegistry::Register<ui::Slider>();
}

}  // namespace engine
