/*
 * Binds the label's fields to scene data and refuses a font size of zero or less on load.
 */
#include "platform/ui/Text.h"

namespace engine {

GHOSTLINE_REFLECT(Text, t) {
    t.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .validate([](Text& x) -> std::string { return x.fontSize > 0 ? "" : "fontSize: must be above 0"; });
}

}  // namespace engine
