/*
 * Turns one paid impression from either ad network into a common record and passes that record to
 * two services. A caller picks the factory that matches its network, then calls Send, which works
 * only from the fields the factory filled. Analytics receives the value as a number, while the
 * attribution map is filled with text, so FormatRevenue supplies the value there.
 */
#include "services/AdRevenueReport.h"

#include <charconv>
#include <map>
#include <vector>

#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/sdk/IAnalytics.h"

namespace {
const char* const kCurrency = "USD";
}

std::string FormatRevenue(double value) {
    // The longest shortest-form double takes 24 characters, so 64 leave ample room. to_chars
    // writes no terminating zero and ignores the locale, hence the string built from the pointer
    // range and a decimal point that is a dot on every device. Very small values come out in
    // scientific form: 0.00001 gives "1e-05".
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

AdRevenueReport AdRevenueReport::ForMediationAd(const Sdk::MediationAdInfo& ad) {
    AdRevenueReport report;
    // The two spellings differ in the case of the first letter, and each goes to its own receiver;
    // merging them would change a value that one of the services gets.
    report.analyticsPlatform = "AppLovin";
    report.attributionPlatform = "appLovin";
    report.adSource = ad.NetworkName;
    report.adUnitName = ad.AdUnitIdentifier;
    report.adFormat = ad.AdFormat;
    report.placement = ad.Placement;
    report.value = ad.Revenue;
    report.monetizationNetwork = ad.NetworkName;
    report.mediationNetwork = Sdk::MediationNetwork::ApplovinMax;
    return report;
}

AdRevenueReport AdRevenueReport::ForCollapsibleBanner(const std::string& unitId, const Sdk::AdValue& paid,
                                                      const Sdk::ResponseInfo& response) {
    Engine::Log::Info("Banner view paid {0} {1}.", paid.Value, paid.CurrencyCode);
    AdRevenueReport report;
    report.analyticsPlatform = response.MediationAdapterClassName;
    report.attributionPlatform = response.MediationAdapterClassName;
    report.adSource = response.LoadedAdapterResponseInfo.AdSourceName;
    report.adUnitName = unitId;
    report.adFormat = "BANNER";
    // A paid value of 2500 micro-units becomes 0.0025. The placement is left empty on this path,
    // and Send still includes its key in the attribution map.
    report.value = static_cast<double>(paid.Value) / 1000000.0;
    report.monetizationNetwork = response.LoadedAdapterResponseInfo.AdSourceName;
    report.mediationNetwork = Sdk::MediationNetwork::GoogleAdMob;
    return report;
}

void AdRevenueReport::Send() const {
    // Both calls share the guard, so an exception from the analytics call also skips the
    // attribution call.
    Engine::Guard("ad revenue report", [this] {
        Engine::Service<Sdk::IAnalytics>::Get().LogEvent("ad_impression", {{"ad_platform", analyticsPlatform},
                                                                           {"ad_source", adSource},
                                                                           {"ad_unit_name", adUnitName},
                                                                           {"ad_format", adFormat},
                                                                           {"value", value},
                                                                           {"currency", std::string(kCurrency)}});
        Engine::Service<Sdk::IAttribution>::Get().LogAdRevenue(monetizationNetwork, mediationNetwork, value, kCurrency,
                                                               {{"ad_platform", attributionPlatform},
                                                                {"ad_source", adSource},
                                                                {"ad_unit_name", adUnitName},
                                                                {"ad_format", adFormat},
                                                                {"placement", placement},
                                                                {"value", FormatRevenue(value)},
                                                                {"currency", kCurrency}});
    });
}
