#pragma once
// The promotional ad running now, read from the profile when built: the counter, the shop poster and the
// day's order queue each build one before they look at the ad. Building it also ends an ad whose days are
// over: the stored ad is cleared ("not_ad") and the object holds no ad. An ad bought on day d whose tier runs n
// days is active on days d to d + n - 1. Nothing is saved.
#include "core/PromoAdInfo.h"

class CurrentPromoAd {
public:
    CurrentPromoAd();

    bool active = false;
    PromoAdInfo ad;  // tier -1 while no ad runs
};
