/*
 * Registers the link record's two strings so scene data can fill them.
 */
#include "menus/HyperLinkDetails.h"

namespace game {

GHOSTLINE_REFLECT_RECORD(HyperLinkDetails, t) {
    t.field("hyperlinkName", &HyperLinkDetails::hyperlinkName).field("hyperlinkURL", &HyperLinkDetails::hyperlinkURL);
}

}  // namespace game
