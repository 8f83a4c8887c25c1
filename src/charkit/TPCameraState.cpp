/*
 * Describes camera states and their look points to the reflection system, and finds a look point
 * by name. The quoted strings are the names that data files are matched against, so renaming one,
 * even an oddly spelled one such as "rotationOffSet", would break files that use it.
 */
#include "charkit/TPCameraState.h"

namespace game {

GHOSTLINE_REFLECT_RECORD(LookPoint, t) {
    t.field("pointName", &LookPoint::pointName)
        .field("positionPoint", &LookPoint::positionPoint)
        .field("eulerAngle", &LookPoint::eulerAngle)
        .field("freeRotation", &LookPoint::freeRotation);
}

GHOSTLINE_REFLECT_RECORD(TPCameraState, t) {
    t.field("Name", &TPCameraState::Name)
        .field("forward", &TPCameraState::forward)
        .field("right", &TPCameraState::right)
        .field("defaultDistance", &TPCameraState::defaultDistance)
        .field("maxDistance", &TPCameraState::maxDistance)
        .field("minDistance", &TPCameraState::minDistance)
        .field("height", &TPCameraState::height)
        .field("smoothFollow", &TPCameraState::smoothFollow)
        .field("yMinLimit", &TPCameraState::yMinLimit)
        .field("yMaxLimit", &TPCameraState::yMaxLimit)
        .field("xMinLimit", &TPCameraState::xMinLimit)
        .field("xMaxLimit", &TPCameraState::xMaxLimit)
        .field("rotationOffSet", &TPCameraState::rotationOffSet)
        .field("cullingHeight", &TPCameraState::cullingHeight)
        .field("cullingMinDist", &TPCameraState::cullingMinDist)
        .field("useZoom", &TPCameraState::useZoom)
        .field("fixedAngle", &TPCameraState::fixedAngle)
        .field("lookPoints", &TPCameraState::lookPoints)
        .field("cameraMode", &TPCameraState::cameraMode);
}

// Scans in list order, so of two points with the same name the earlier is returned; no match gives
// nullptr. The pointer refers into lookPoints and must not be kept across changes to that list.
const LookPoint* TPCameraState::lookPoint(std::string_view name) const {
    for (const LookPoint& p : lookPoints)
        if (p.pointName == name) return &p;
    return nullptr;
}

}  // namespace game
