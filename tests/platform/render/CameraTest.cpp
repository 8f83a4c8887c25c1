// Cameras: screen / viewport / world conversions and their round trips, rays, and the
// load-time checks of camera values.
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Points are converted between screen, viewport and world space, and each result is compared with
// its way back or with a value worked out by hand. The Cameras suite builds one camera per
// CameraCase in a fresh Engine and runs the round trips and rays on it; the CameraValues tests
// cover fixed points, the pixel rectangle, the main camera and refused scene files. A screen point
// holds pixels in x and y and the depth in front of the camera in z, and the numbers assume a
// display of 1280 by 720 until a test resizes it. Vectors are compared axis by axis, each against
// the same tolerance.
void expectNear(Vec3 a, Vec3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

struct CameraCase {
    const char* name;
    bool orthographic;
    // In fractions of the screen: {0.5, 0, 0.5, 0.5} starts at pixel (640, 0) and is 640 by 360
    // pixels.
    Rect viewport;
    Vec3 position;
    Vec3 euler;
};

class Cameras : public ::testing::TestWithParam<CameraCase> {
protected:
    Engine e;
    Camera* make(const CameraCase& c) {
        GameObject* g = e.createObject("Cam");
        g->transform().setPosition(c.position);
        g->transform().setEulerAngles(c.euler);
        Camera* cam = g->addComponent<Camera>();
        cam->orthographic = c.orthographic;
        cam->rect = c.viewport;
        return cam;
    }
};

TEST_P(Cameras, ScreenAndWorldPointsRoundTrip) {
    Camera* cam = make(GetParam());
    // The points are the same for every view, so some fall outside the smaller viewports. With
    // splitScreen, x = 100 is left of its edge at 640, and the conversions must carry on past the
    // edge without clamping.
    const Vec3 screens[] = {{640, 360, 10}, {0, 0, 1}, {1279, 719, 250}, {100, 600, 0.5f}};
    for (Vec3 s : screens) {
        Vec3 w = cam->ScreenToWorldPoint(s);
        // Rounding error grows with distance, so the tolerance does too: 0.002 up to depth 1, but
        // 0.5 at depth 250.
        expectNear(cam->WorldToScreenPoint(w), s, 2e-3f * std::max(1.0f, s.z), "screen " + std::to_string(s.x));
        Vec3 v = cam->ScreenToViewportPoint(s);
        expectNear(cam->ViewportToWorldPoint(v), w, 1e-3f * std::max(1.0f, s.z), "viewport " + std::to_string(s.x));
    }
    // The origin is the eye itself for the camera placed there. Its depth is 0, where a
    // perspective divide has no result, so the check below skips it.
    const Vec3 worlds[] = {{1, 2, 3}, {-4, 0.5f, 20}, {0, 0, 0}};
    for (Vec3 w : worlds) {
        Vec3 s = cam->WorldToScreenPoint(w);
        if (s.z <= 0) continue;  // behind the camera: no screen point to go back from
        expectNear(cam->ScreenToWorldPoint(s), w, 1e-3f, "world " + std::to_string(w.x));
    }
}

TEST_P(Cameras, TheRayThroughAScreenPointPassesThroughItsWorldPoints) {
    Camera* cam = make(GetParam());
    Vec3 s(300, 200, 0);
    Ray r = cam->ScreenPointToRay(s);
    // The unit length matters below: subtracting direction * dot leaves the pure sideways distance
    // only for a direction of length 1.
    EXPECT_NEAR(glm::length(r.direction), 1, 1e-5f);
    for (float depth : {1.0f, 7.5f, 40.0f}) {
        Vec3 w = cam->ScreenToWorldPoint({s.x, s.y, depth});
        Vec3 toW = w - r.origin;
        // w lies on the ray: no component across the direction.
        expectNear(toW - r.direction * glm::dot(toW, r.direction), Vec3(0), 1e-3f, "depth " + std::to_string(depth));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, Cameras,
    ::testing::Values(CameraCase{"perspective", false, {0, 0, 1, 1}, {0, 0, 0}, {0, 0, 0}},
                      CameraCase{"turned", false, {0, 0, 1, 1}, {3, 1, -2}, {20, 135, 5}},
                      CameraCase{"splitScreen", false, {0.5f, 0, 0.5f, 0.5f}, {0, 5, 0}, {90, 0, 0}},
                      CameraCase{"orthographic", true, {0, 0, 1, 1}, {2, 3, -10}, {0, 30, 0}},
                      CameraCase{"mapCorner", true, {0.75f, 0.75f, 0.25f, 0.25f}, {0, 50, 0}, {90, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraValues, KnownPointsOfAPlainCamera) {
    Engine e;
    Camera* cam = e.createObject("Cam")->addComponent<Camera>();
    // The screen centre at depth d is straight ahead.
    expectNear(cam->ScreenToWorldPoint({640, 360, 4}), {0, 0, 4}, 1e-5f, "centre");
    // 60 degrees of vertical view: the top edge at depth 1 is tan(30) up.
    expectNear(cam->ViewportToWorldPoint({0.5f, 1, 1}), {0, std::tan(30 * math::kDeg2Rad), 1}, 1e-5f, "top");
    Ray centre = cam->ViewportPointToRay({0.5f, 0.5f, 0});
    expectNear(centre.direction, {0, 0, 1}, 1e-6f, "ray");
    // The ray starts on the near plane and not at the eye, so along this centre ray a distance is
    // the depth less nearClipPlane.
    expectNear(centre.origin, {0, 0, cam->nearClipPlane}, 1e-6f, "near plane");

    cam->orthographic = true;
    cam->orthographicSize = 5;
    // orthographicSize is half the height of the view: the corner is 5 up and 5 * 1280 / 720,
    // about 8.89, across. Depth changes only z.
    expectNear(cam->ViewportToWorldPoint({1, 1, 2}), {5 * 1280.0f / 720.0f, 5, 2}, 1e-4f, "ortho corner");
    // Another screen size changes the aspect, not the height.
    e.subsystem<Display>().setSize(720, 720);
    // The aspect is now 1, so x drops from 8.89 to 5. The camera existed before the resize, so it
    // must not keep an aspect taken at creation.
    expectNear(cam->ViewportToWorldPoint({1, 1, 2}), {5, 5, 2}, 1e-4f, "square screen");
}

TEST(CameraValues, ViewportClampsToTheScreenAndMainIsTheTaggedCamera) {
    Engine e;
    GameObject* a = e.createObject("A");
    Camera* ca = a->addComponent<Camera>();
    ca->rect = {0.5f, 0.5f, 1, 1};
    Rect px = ca->pixelRect();
    EXPECT_FLOAT_EQ(px.x, 640);
    // The rect asks for pixels 640 to 1920; the screen ends at 1280, which leaves 640.
    EXPECT_FLOAT_EQ(px.width, 640);  // cut at the right edge
    // Camera A is enabled but untagged, and main does not fall back to it.
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* b = e.createObject("B");
    b->setTag("MainCamera");
    Camera* cb = b->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), cb);
    // Disabling takes the tagged camera out of main at once, and A still does not step in.
    cb->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraValues, BadValuesInASceneFileAreLoadErrors) {
    Engine e;
    struct Case {
        const char* fields;
        const char* message;
    } cases[] = {
        {R"("fieldOfView": 0)", "field fieldOfView: must be above 0 and below 180"},
        {R"("fieldOfView": 180)", "field fieldOfView: must be above 0 and below 180"},
        {R"("orthographicSize": -1)", "field orthographicSize: must be above 0"},
        {R"("nearClipPlane": 5, "farClipPlane": 5)", "field farClipPlane: must be beyond nearClipPlane"},
        {R"("rect": {"x": 0, "y": 0, "width": 0, "height": 1})", "field rect: width and height must be above 0"},
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> roots;
        std::string error;
        std::string text = std::string(R"({"objects": [{"name": "Cam", "components": [{"type": "Camera", "fields": {)") +
                           c.fields + "}}]}]}";
        EXPECT_FALSE(SceneLoader::loadText(e, text, "cam.json", roots, error)) << c.fields;
        // The whole message is compared, so file, object, component and field must all appear in
        // this order and wording. Limits are strict: 180 degrees is refused, and so is a far plane
        // equal to the near one.
        EXPECT_EQ(error, std::string("cam.json: object 'Cam', component Camera, ") + c.message);
    }
}

}  // namespace
