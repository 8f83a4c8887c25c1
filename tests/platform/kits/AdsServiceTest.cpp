// The ads stand-in: each call is one log line and the service outlives scene loads.
#include "platform/kits/AdsService.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(AdsServiceTest, EveryCallWritesItsLineAndNothingElse) {
    // The Ads calls take no engine argument, yet their lines land in this one's log, so it has to
    // exist before the first call.
    Engine e;
    Ads::showBanner(BannerPosition::Top);
    Ads::showInterstitial();
    Ads::showInterstitial();
    Ads::showRewarded();
    Ads::showAppOpen();
    Ads::showBanner(BannerPosition::Bottom);
    Ads::hideBanner();
    std::vector<std::string> lines;
    // Comparing the whole log, not searching it, makes a stray or doubled line fail.
    for (const LogLine& l : e.log().lines()) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"ads: banner top", "ads: interstitial", "ads: interstitial", "ads: rewarded",
                                               "ads: app open", "ads: banner bottom", "ads: banner hidden"}));
    // Comparing addresses shows that the same instance survived the unload, not a new one made on
    // demand.
    AdsService* before = &e.subsystem<AdsService>();
    e.unloadScene();
    EXPECT_EQ(e.findSubsystem<AdsService>(), before);
}

}  // namespace
