#pragma once
// AdsService: the stand-in for the mobile ads platform. One per engine, alive for the
// whole run (the program creates it at start-up; a first call creates it otherwise), so
// it outlives every scene. Each call writes one line to the debug log and reports
// nothing back: no network, no identifiers, no callbacks. The lines:
//   "ads: banner top" / "ads: banner bottom", "ads: banner hidden", "ads: interstitial",
//   "ads: rewarded", "ads: app open".
#include "platform/scene/Engine.h"

#include <cstdint>

namespace engine {

enum class BannerPosition : uint8_t { Top, Bottom };

class AdsService final : public Subsystem {
public:
    explicit AdsService(Engine& e) : engine_(e) {}
    void showBanner(BannerPosition where);
    void hideBanner();
    void showInterstitial();
    void showRewarded();
    void showAppOpen();

private:
    void line(const char* text);
    Engine& engine_;
};

/// Shortcuts on the current engine, for component code.
namespace Ads {
void showBanner(BannerPosition where = BannerPosition::Top);
void hideBanner();
void showInterstitial();
void showRewarded();
void showAppOpen();
}  // namespace Ads

}  // namespace engine
