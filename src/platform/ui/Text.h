#pragma once
// Text: a label drawn in its rect.
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

#include <cstdint>
#include <string>

namespace engine {

enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
GHOSTLINE_ENUM(TextAnchor, {"upperLeft", 0}, {"upperCenter", 1}, {"upperRight", 2}, {"middleLeft", 3},
               {"middleCenter", 4}, {"middleRight", 5}, {"lowerLeft", 6}, {"lowerCenter", 7}, {"lowerRight", 8})

class Text final : public Graphic {
    GHOSTLINE_COMPONENT(Text, Graphic)
public:
    std::string text;
    /// nullptr: the default face.
    AssetRef<Font> font;
    /// Canvas units; above 0.
    int32_t fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace engine
