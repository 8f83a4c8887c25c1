#pragma once
// SecurityDoor: the security-door hack panel. Three number columns roll (column 2 the
// other way) while the typing sound plays; 3 s after the start column 1 stops on a random
// digit picture, 1.5 s later column 2, 1.5 s after that column 3 (the typing stops just
// before its digit shows), and 1 s later the agent controller opens the door
// (DoorIsHacked): 7 s in all. The digits are independent draws from the engine's random
// generator and only decorate the panel. A paused game holds the rolling and the stops.
#include "platform/audio/AudioSource.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

#include <cstdint>
#include <vector>

namespace game {

class TPS;

class SecurityDoor : public engine::Component {
    GHOSTLINE_COMPONENT(SecurityDoor, engine::Component)
public:
    /// Seconds: start to the first stop, between stops, last stop to the door.
    static constexpr float kFirstStop = 3.0f;
    static constexpr float kBetweenStops = 1.5f;
    static constexpr float kToDoor = 1.0f;
    /// Digit pictures drawn from (entries 0 to 7).
    static constexpr int32_t kDigits = 8;

    engine::Ref<TPS> myTps;
    /// The rolling columns: strips of digits shown through their texture rectangles.
    engine::Ref<engine::RawImage> col1, col2, col3;
    std::vector<engine::AssetRef<engine::Sprite>> Security_Number;
    /// The rolling offset the three columns share.
    float speed = 0;
    bool col1Bool = true, col2Bool = true, col3Bool = true;  ///< the column still rolls
    /// The fixed digit shown in place of each column once it stops.
    engine::Ref<engine::Image> col1Image, col2Image, col3Image;
    /// The digit index drawn last.
    int32_t randomSpriteNUmber = 0;
    /// The columns roll.
    bool startHacking = false;
    engine::Ref<engine::AudioSource> typing;
    engine::Ref<engine::AudioSource> finalNumber;

    /// Starts the hack (the hack-door button, through the agent controller).
    void SecurityDoor_Hacking();
    void Update() override;

private:
    void stopColumn(engine::RawImage* column, bool& rolling, engine::Image* digit, bool lastColumn);
    engine::Sequence StopColumns();
};

}  // namespace game
