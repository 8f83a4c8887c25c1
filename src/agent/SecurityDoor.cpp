/*
 * Animates a three-column number panel on two tracks that share the column flags.
 * SecurityDoor_Hacking starts both: Update scrolls the columns whose flag is set, while the
 * StopColumns sequence clears those flags one by one and puts a fixed picture in each column's
 * place. The sequence ends by handing control back to the agent controller.
 */
#include "agent/SecurityDoor.h"

#include "agent/TPS.h"
#include "platform/scene/Engine.h"

namespace game {

GHOSTLINE_REFLECT(SecurityDoor, t) {
    t.field("myTps", &SecurityDoor::myTps)
        .field("col1", &SecurityDoor::col1)
        .field("col2", &SecurityDoor::col2)
        .field("col3", &SecurityDoor::col3)
        .field("Security_Number", &SecurityDoor::Security_Number)
        .field("speed", &SecurityDoor::speed)
        .field("col1Bool", &SecurityDoor::col1Bool)
        .field("col2Bool", &SecurityDoor::col2Bool)
        .field("col3Bool", &SecurityDoor::col3Bool)
        .field("col1Image", &SecurityDoor::col1Image)
        .field("col2Image", &SecurityDoor::col2Image)
        .field("col3Image", &SecurityDoor::col3Image)
        .field("randomSpriteNUmber", &SecurityDoor::randomSpriteNUmber)
        .field("startHacking", &SecurityDoor::startHacking)
        .field("typing", &SecurityDoor::typing)
        .field("finalNumber", &SecurityDoor::finalNumber)
        .op("SecurityDoor_Hacking", &SecurityDoor::SecurityDoor_Hacking);
}

void SecurityDoor::SecurityDoor_Hacking() {
    startHacking = true;
    if (typing) typing->Play();
    startSequence(StopColumns(), "StopColumns");
}

void SecurityDoor::Update() {
    if (!startHacking) return;
    // The shared offset grows until the last column has stopped.
    if (col1Bool || col2Bool || col3Bool) speed += gameObject().engine().time().deltaTime + 2;
    // The strip repeats every 1 of texture height, so only the fraction of `speed` shows:
    // the whole 2 added each frame leaves the roll at one strip per second of game time.
    auto roll = [&](engine::RawImage* column, bool rolling, float y) {
        // Only the rectangle's y moves; its size of 1 by 1 keeps the whole texture height in view.
        if (rolling && column) column->uvRect = {0, y, 1, 1};
    };
    roll(col1.get(), col1Bool, speed);
    roll(col2.get(), col2Bool, -speed);
    roll(col3.get(), col3Bool, speed);
}

// The flag comes in by reference, so clearing it here is what makes Update leave this column
// alone.
void SecurityDoor::stopColumn(engine::RawImage* column, bool& rolling, engine::Image* digit, bool lastColumn) {
    rolling = false;
    if (column) column->gameObject().SetActive(false);
    // The upper bound is exclusive: kDigits of 8 gives indices 0 to 7.
    randomSpriteNUmber = gameObject().engine().random().range(0, kDigits);
    // A picture list shorter than the digits keeps the image's own picture for that draw.
    if (digit && static_cast<size_t>(randomSpriteNUmber) < Security_Number.size())
        digit->sprite = Security_Number[static_cast<size_t>(randomSpriteNUmber)];
    if (finalNumber) finalNumber->Play();
    if (lastColumn && typing) typing->Stop();
    // Shown last, so the image appears with its new picture already set.
    if (digit) digit->gameObject().SetActive(true);
}

engine::Sequence SecurityDoor::StopColumns() {
    co_await engine::wait(kFirstStop);
    stopColumn(col1.get(), col1Bool, col1Image.get(), false);
    co_await engine::wait(kBetweenStops);
    stopColumn(col2.get(), col2Bool, col2Image.get(), false);
    co_await engine::wait(kBetweenStops);
    stopColumn(col3.get(), col3Bool, col3Image.get(), true);
    co_await engine::wait(kToDoor);
    // The controller hides the panel and turns the door's leaf from here.
    if (myTps) myTps->DoorIsHacked();
}

}  // namespace game
