#pragma once
// HyperLinkDetails: one link of a text, as scene data: the link's name as the text shows
// it and the address it stands for. A plain record without behaviour; components that
// show linked texts hold lists of it.
#include "platform/scene/Reflection.h"

#include <string>

namespace game {

struct HyperLinkDetails {
    std::string hyperlinkName;
    std::string hyperlinkURL;
    GHOSTLINE_RECORD(HyperLinkDetails)
};

}  // namespace game
