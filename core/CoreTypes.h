#pragma once
// Registers the core component types with engine::TypeRegistry, so prefabs can name them.
// Safe to call more than once; call it before the first prefab is loaded.
namespace core {

void RegisterCoreTypes();

}  // namespace core
