#pragma once
// The revenue of one paid ad impression, in the one shape that goes both to analytics (event
// "ad_impression") and to the attribution SDK. The two networks fill it differently: the
// mediation network (interstitial, rewarded, banner, MREC) and the mobile-ads network's
// collapsible banner.

#include <string>

#include "platform/sdk/IAttribution.h"
#include "platform/sdk/MediationTypes.h"
#include "platform/sdk/MobileAdsTypes.h"

struct AdRevenueReport {
    std::string analyticsPlatform;    // "ad_platform" of the analytics event
    std::string attributionPlatform;  // "ad_platform" of the attribution map
    std::string adSource;
    std::string adUnitName;
    std::string adFormat;
    std::string placement;  // attribution map only
    double value = 0;       // USD
    std::string monetizationNetwork;
    Sdk::MediationNetwork mediationNetwork = Sdk::MediationNetwork::ApplovinMax;

    static AdRevenueReport ForMediationAd(const Sdk::MediationAdInfo& ad);
    // The paid event reports micro-units; the log line keeps the raw figures.
    static AdRevenueReport ForCollapsibleBanner(const std::string& unitId, const Sdk::AdValue& paid,
                                                const Sdk::ResponseInfo& response);

    // Sends the analytics event, then the attribution revenue, inside one guard: a failure is
    // logged and the impression's report is lost, never the caller's flow.
    void Send() const;
};

// The revenue as text in the shortest form that reads back as the same number ("0.0012").
std::string FormatRevenue(double value);
