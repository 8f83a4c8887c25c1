/*
 * Turns each ad request into one log line stamped with the frame count and the time. The free
 * functions in Ads forward to the service, whose members pick the text and pass it to line().
 */
#include "platform/kits/AdsService.h"

namespace engine {

void AdsService::line(const char* text) { engine_.log().write(text, engine_.time().frameCount, engine_.time().time); }

void AdsService::showBanner(BannerPosition where) { line(where == BannerPosition::Top ? "ads: banner top" : "ads: banner bottom"); }
void AdsService::hideBanner() { line("ads: banner hidden"); }
void AdsService::showInterstitial() { line("ads: interstitial"); }
void AdsService::showRewarded() { line("ads: rewarded"); }
void AdsService::showAppOpen() { line("ads: app open"); }

namespace Ads {
// The service is looked up again on each call, so the shortcut follows whichever engine is
// current.
void showBanner(BannerPosition where) { Engine::current().subsystem<AdsService>().showBanner(where); }
void hideBanner() { Engine::current().subsystem<AdsService>().hideBanner(); }
void showInterstitial() { Engine::current().subsystem<AdsService>().showInterstitial(); }
void showRewarded() { Engine::current().subsystem<AdsService>().showRewarded(); }
void showAppOpen() { Engine::current().subsystem<AdsService>().showAppOpen(); }
}  // namespace Ads

}  // namespace engine
