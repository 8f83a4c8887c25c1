/*
 * Visits the engine's objects, comparing paths, and throws when none matches, so callers need no
 * null check.
 */
#include "ObjectLookup.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <stdexcept>
#include <string>

namespace testsupport {

engine::GameObject& objectAt(engine::Engine& engine, std::string_view path) {
    engine::GameObject* found = nullptr;
    engine.forEachObject([&](engine::GameObject& o) {
        if (o.path() == path) found = &o;
        // True until a match is found, then false.
        return found == nullptr;
    });
    if (!found) throw std::runtime_error("no object " + std::string(path));
    return *found;
}

}  // namespace testsupport
