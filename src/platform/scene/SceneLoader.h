#pragma once
// Reads scene files, prefab files and data files (JSON) into objects through reflection.
// This is the only part of the engine that includes the JSON library.
//
// Scene file:
//   { "objects": [ OBJECT, ... ] }
// OBJECT:
//   { "name": "Door", "id": "door1", "tag": "doorcrack", "layer": 0 | "Ignore Raycast",
//     "active": true, "position": [x,y,z], "rotation": [x,y,z] (Euler degrees) | [x,y,z,w],
//     "scale": [x,y,z],
//     "components": [ { "type": "BoxCollider", "enabled": true, "fields": { ... } } ],
//     "children": [ OBJECT, ... ] }
// or a prefab instance:
//   { "prefab": "Guard", "name": "Guard 1", ...same object keys...,
//     "overrides": [ { "path": "Eye", "type": "EnemyRayCast", "index": 0, "fields": {...} },
//                    { "path": "Body", "active": false } ] }
// Field values: numbers, booleans, strings, [x,y(,z(,w))] vectors, colours as [r,g,b(,a)]
// or "#RRGGBB(AA)", enums by name, arrays, records as objects, assets by name, and
// references as a hierarchy path from a top-level object of the file ("Canvas/Pause/Ok")
// or "#id"; null leaves a reference empty.
//
// Any error rejects the whole file with one message naming the file, the object path,
// the component and the field (an entry without a usable name by its place, "objects[3]"
// or "children[3]").
//
// Limits: children nest at most kMaxDepth levels below a top-level object of one file;
// a prefab may contain (or name in a field) other prefabs but never itself, directly or
// through others, and prefabs nest at most Engine::kMaxPrefabNesting deep.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Prefab;
struct RecordInfo;

class SceneLoader {
public:
    /// Deepest "children" nesting a file may hold (top-level objects are level 0).
    static constexpr int kMaxDepth = 64;
    /// Builds the objects of a scene file, detached (see Engine::adoptRoots).
    static bool loadFile(Engine& e, const std::string& path, std::vector<GameObject*>& roots, std::string& error);
    static bool loadText(Engine& e, std::string_view text, const std::string& label,
                         std::vector<GameObject*>& roots, std::string& error);
    /// Builds a prefab's object tree, detached and never activated.
    static GameObject* buildPrefab(Engine& e, const Prefab& prefab, std::string& error);
    /// Reads assets/scenes/build.json: { "scenes": ["Splash", "MainMenu", ...] }.
    static bool readBuildList(const std::string& path, std::vector<std::string>& scenes, std::string& error);
    /// Reads a JSON object file into a reflected record (data assets such as controllers).
    static bool loadRecordFile(const RecordInfo& record, void* out, const std::string& path, std::string& error);
    static bool loadRecordText(const RecordInfo& record, void* out, std::string_view text,
                               const std::string& label, std::string& error);

    /// A scene file built over several steps (background loads, one step a frame), so that
    /// a loading screen keeps drawing and shows real progress. The first step reads and
    /// parses the file; each later one builds whole top-level objects, about `stepNodes`
    /// JSON nodes of them (at least one object). Steps depend only on the file, never on
    /// the clock, so a replayed game switches scenes on the same frame. Errors are those of
    /// loadFile; on an error, or when the build is dropped before takeRoots, everything
    /// built so far is discarded.
    class Build {
    public:
        static constexpr size_t kStepNodes = 4000;
        Build(Engine& e, std::string path, size_t stepNodes = kStepNodes);
        ~Build();
        Build(const Build&) = delete;
        Build& operator=(const Build&) = delete;
        /// Does the next step; true once the file is built or has failed.
        bool step();
        bool done() const;
        /// The share of the file's objects (weighed by their nodes) built so far, 0 to 1.
        float progress() const;
        /// Empty unless the build failed.
        const std::string& error() const;
        /// The built objects, detached (see Engine::adoptRoots); empty unless done without error.
        std::vector<GameObject*> takeRoots();

    private:
        struct State;
        std::unique_ptr<State> s_;
    };
};

}  // namespace engine
