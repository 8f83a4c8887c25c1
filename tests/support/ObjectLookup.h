#pragma once
// Finds a test scene's object by hierarchy path ("Root/Child/Leaf"), active or not, which
// GameObject::Find (active objects only) cannot do for a test that checks what is hidden.
#include <string_view>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace testsupport {

/// Throws std::runtime_error naming the path when no object has it.
engine::GameObject& objectAt(engine::Engine& engine, std::string_view path);

}  // namespace testsupport
