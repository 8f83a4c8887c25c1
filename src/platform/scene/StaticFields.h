#pragma once
// Class-wide (static) state that the scenario runner may read and set
// (`static GameConstants.LevelNo = 3`, `expect static ...`).
//
//   // GameConstants.cpp
//   GHOSTLINE_STATIC_FIELDS(GameConstants, s) {
//       s.field("LevelNo", &GameConstants::LevelNo).range(1, 11);
//   }
#include "platform/scene/Reflection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct StaticField {
    std::string name;
    const ValueType* type;
    void* address;
    std::shared_ptr<void> initial;  ///< value at registration, for resetAll()
    /// Integers the field accepts from outside (a scenario's `static`); code that writes
    /// the field itself is trusted.
    int64_t lowest = INT64_MIN, highest = INT64_MAX;
};

class StaticFields {
public:
    static StaticFields& instance();

    class Builder {
    public:
        Builder(StaticFields& r, std::string owner) : r_(r), owner_(std::move(owner)) {}
        template <class T> Builder& field(const char* name, T* address) {
            r_.add(owner_, {name, &valueTypeOf<T>(), address, std::make_shared<T>(*address)});
            return *this;
        }
        /// A static C array (T x[N]) is exposed as a fixed list; read with field[i].
        template <class T, size_t N> Builder& field(const char* name, T (*address)[N]) {
            for (size_t i = 0; i < N; ++i)
                r_.add(owner_, {std::string(name) + "[" + std::to_string(i) + "]", &valueTypeOf<T>(), &(*address)[i],
                                std::make_shared<T>((*address)[i])});
            return *this;
        }
        /// Limits the integer field added last to lowest..highest (inclusive).
        Builder& range(int64_t lowest, int64_t highest) {
            r_.limitLast(lowest, highest);
            return *this;
        }

    private:
        StaticFields& r_;
        std::string owner_;
    };

    void add(const std::string& owner, StaticField f);
    void limitLast(int64_t lowest, int64_t highest);
    /// "GameConstants", "LevelNo" -> the field, or nullptr.
    const StaticField* find(std::string_view owner, std::string_view name) const;
    bool hasClass(std::string_view owner) const;
    /// Puts every field back to its value at registration (between scenario scripts run in
    /// one process). Registration must follow the fields' definitions in the same file.
    void resetAll();

private:
    struct Entry {
        std::string owner;
        StaticField field;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine

#define GHOSTLINE_STATIC_FIELDS(Type, s)                                                   \
    static void ghostline_static_fields_##Type(::engine::StaticFields::Builder& s);        \
    static const bool ghostline_static_registered_##Type = [] {                            \
        ::engine::StaticFields::Builder b(::engine::StaticFields::instance(), #Type);      \
        ghostline_static_fields_##Type(b);                                                 \
        return true;                                                                       \
    }();                                                                                   \
    static void ghostline_static_fields_##Type([[maybe_unused]] ::engine::StaticFields::Builder& s)
