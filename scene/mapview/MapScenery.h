#pragma once
// The map screen's living picture: registering the scenery behaviours for prefabs, and
// attaching the ones the screen adds by node name.
#include <array>

#include "engine/Object.h"

namespace engine {
class Node;
}

namespace scene {

class MapViewBtnSunItem;
class MapViewSwingItem;
class MapViewTouchItemA;

// Registers every scenery behaviour with engine::TypeRegistry, so the map's prefab can name
// the ones that come with it. Safe to call more than once; call it before the map screen's
// layout is loaded.
void RegisterMapSceneryTypes();

// Walks mainContent and every node below it that is switched on, with its ancestors up to
// mainContent (the screen itself need not be shown yet), in hierarchy order, and attaches, by name (tested in this
// order, at most one per node): "Character..." a waving figure (before the first visit,
// isEnterFreeScene false, only the node named "CharacterC"); "Eye..." a blink
// (core::BlinkObject); "Clound..." a drifting cloud; "Clock..." a clock. A node that
// already has the behaviour keeps it.
void AttachMapScenery(engine::Node* mainContent, bool isEnterFreeScene);

// The tapped decorations of the map: the swings "Swing1" and "Swing2", the day/night button
// "BtnSun" and the wobbles "TouchItem1" to "TouchItem4".
struct MapSceneryButtons {
  engine::Ref<MapViewSwingItem> swing1;
  engine::Ref<MapViewSwingItem> swing2;
  engine::Ref<MapViewBtnSunItem> btnSun;
  std::array<engine::Ref<MapViewTouchItemA>, 4> touchItems;
};

// Gives those nodes of mainContent (children, else the first descendant of the name) their
// behaviours and tells the button the current state (IsSun(isSun)). A missing node is
// logged and its entry stays null. The screen wires the clicks: each swing's child "Image"
// and the button's child "Image" call Touch, as does a click on a wobble's own node.
MapSceneryButtons AttachMapSceneryButtons(engine::Node* mainContent, bool isSun);

}  // namespace scene
