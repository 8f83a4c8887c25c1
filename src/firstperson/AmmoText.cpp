/*
 * Registers the text's settings by name and switches the text's own object off at the start, so
 * none of those settings is read here.
 */
#include "firstperson/AmmoText.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(AmmoText, t) {
    t.field("ammoGui", &AmmoText::ammoGui)
        .field("ammoGui2", &AmmoText::ammoGui2)
        .field("oldAmmo", &AmmoText::oldAmmo)
        .field("oldAmmo2", &AmmoText::oldAmmo2)
        .field("textColor", &AmmoText::textColor)
        .field("horizontalOffset", &AmmoText::horizontalOffset)
        .field("verticalOffset", &AmmoText::verticalOffset)
        .field("horizontalOffsetAmt", &AmmoText::horizontalOffsetAmt)
        .field("verticalOffsetAmt", &AmmoText::verticalOffsetAmt)
        .field("fontScale", &AmmoText::fontScale);
}

// Deactivates the whole object, so other components on it and its children go inactive too.
void AmmoText::Start() { gameObject().SetActive(false); }

}  // namespace game
