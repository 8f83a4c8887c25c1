#pragma once
// TPCameraState: one named state of the third-person camera (offsets, distances, angle
// limits, fixed angles and look points). States live in a TPCameraListData asset and are
// switched by name (TriggerChangeCameraState volumes).
#include "platform/scene/Math.h"
#include "platform/scene/Reflection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

enum class TPCameraMode : int32_t { FreeDirectional = 0, FixedAngle = 1, FixedPoint = 2 };
GHOSTLINE_ENUM(TPCameraMode, {"FreeDirectional", 0}, {"FixedAngle", 1}, {"FixedPoint", 2})

struct LookPoint {
    std::string pointName;
    engine::Vec3 positionPoint{0};
    engine::Vec3 eulerAngle{0};  ///< degrees
    bool freeRotation = false;
    GHOSTLINE_RECORD(LookPoint)
};

struct TPCameraState {
    std::string Name;
    float forward = -1;
    float right = 0.35f;
    float defaultDistance = 1.5f;
    float maxDistance = 3;
    float minDistance = 0.5f;
    float height = 1.5f;
    float smoothFollow = 10;
    float yMinLimit = -40;   ///< degrees
    float yMaxLimit = 80;    ///< degrees
    float xMinLimit = -360;  ///< degrees
    float xMaxLimit = 360;   ///< degrees
    engine::Vec3 rotationOffSet{0};
    float cullingHeight = 1;
    float cullingMinDist = 0.1f;
    bool useZoom = false;
    engine::Vec2 fixedAngle{0};
    std::vector<LookPoint> lookPoints;
    TPCameraMode cameraMode = TPCameraMode::FreeDirectional;

    TPCameraState() = default;
    explicit TPCameraState(std::string name) : Name(std::move(name)) {}
    /// The look point named `name`, or nullptr.
    const LookPoint* lookPoint(std::string_view name) const;
    GHOSTLINE_RECORD(TPCameraState)
};

}  // namespace game
