/*
 * Checks what reaches the analytics and attribution SDKs when the game logs an event or reports ad
 * revenue. The fixture's doubles collect the calls in `analytics.events` and
 * `attribution.revenues`, and each test there makes its calls and then compares names, order and
 * values. A revenue report goes to both SDKs, in a different shape for each, so the two are
 * checked separately. The build settings test at the end needs no fixture and only parses text.
 */
#include "ServicesFixture.h"
#include "services/AdRevenueReport.h"
#include "services/AnalyticsManager.h"

using namespace ServicesTest;

namespace {

// `std::get` throws when the parameter holds another type, so reading through this helper also
// checks that the value was sent as a string.
std::string Text(const Sdk::AnalyticsParameter& p) { return std::get<std::string>(p.Value); }

// The static `AnalyticsManager::instance` outlives a test, so the destructor clears it before the
// next test makes a manager of its own.
class AnalyticsTest : public ServicesFixture {
protected:
    AnalyticsTest() { manager = Engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>(); }
    ~AnalyticsTest() override { AnalyticsManager::instance.Reset(); }
    AnalyticsManager* manager;
};

TEST_F(AnalyticsTest, AdsEventsTakeTheirParametersFromPlacementAndError) {
    struct Case {
        std::string placement, error;
        std::vector<std::pair<std::string, std::string>> want;
    };
    // The placement decides the shape. With one, both parameters are sent, even when the error is
    // empty. Without one, an empty error still gives an empty `placement`, while a real error such
    // as "timeout" gives an event with no parameters at all.
    const Case cases[] = {
        {"InterstitialAdClickEvent", "", {{"placement", "InterstitialAdClickEvent"}, {"error", ""}}},
        {"end_call", "no fill", {{"placement", "end_call"}, {"error", "no fill"}}},
        {"", "", {{"placement", ""}}},
        {"", "timeout", {}},
    };
    for (const auto& c : cases) {
        // The list grows over the whole test, so without this the count of one below would fail
        // from the second row on.
        analytics.events.clear();
        manager->LogAdsEvent("inter_ad", c.placement, c.error);
        ASSERT_EQ(analytics.events.size(), 1u);
        EXPECT_EQ(analytics.events[0].name, "inter_ad");
        const auto& got = analytics.events[0].parameters;
        // This must stop the test on a mismatch, since the loop below indexes both lists by the
        // same `i`.
        ASSERT_EQ(got.size(), c.want.size()) << c.placement << "/" << c.error;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Name, c.want[i].first);
            EXPECT_EQ(Text(got[i]), c.want[i].second);
        }
    }
}

// The two calls name their events differently: a character pick has the fixed name `char_select`
// and carries the character as a parameter, while a check point uses the caller's text as the
// event name.
TEST_F(AnalyticsTest, CharacterPicksAndCheckPoints) {
    manager->LogPlayModeEvent("Pumpkin Pete");
    manager->LogEventCheckPoint("level_start", 4);
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[0].name, "char_select");
    ASSERT_EQ(analytics.events[0].parameters.size(), 1u);
    EXPECT_EQ(analytics.events[0].parameters[0].Name, "character");
    EXPECT_EQ(Text(analytics.events[0].parameters[0]), "Pumpkin Pete");
    EXPECT_EQ(analytics.events[1].name, "level_start");
    EXPECT_TRUE(analytics.events[1].parameters.empty()) << "the step is not sent";
}

TEST_F(AnalyticsTest, MediationRevenueGoesToAnalyticsAndAttribution) {
    Sdk::MediationAdInfo ad;
    ad.AdUnitIdentifier = "inter-0001";
    ad.AdFormat = "INTER";
    ad.NetworkName = "HouseAds";
    ad.Placement = "end_call";
    ad.Revenue = 0.0012;
    AdRevenueReport::ForMediationAd(ad).Send();

    ASSERT_EQ(analytics.events.size(), 1u);
    const auto& event = analytics.events[0];
    EXPECT_EQ(event.name, "ad_impression");
    // The parameters are compared by position, so reordering them in the report breaks this test
    // even when the content is the same.
    const char* names[] = {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"};
    ASSERT_EQ(event.parameters.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(event.parameters[i].Name, names[i]);
    EXPECT_EQ(Text(event.parameters[0]), "AppLovin");
    EXPECT_EQ(Text(event.parameters[1]), "HouseAds");
    EXPECT_EQ(Text(event.parameters[3]), "INTER");
    EXPECT_DOUBLE_EQ(std::get<double>(event.parameters[4].Value), 0.0012);
    EXPECT_EQ(Text(event.parameters[5]), "USD");

    ASSERT_EQ(attribution.revenues.size(), 1u);
    const auto& revenue = attribution.revenues[0];
    EXPECT_EQ(revenue.monetizationNetwork, "HouseAds");
    EXPECT_EQ(revenue.mediationNetwork, Sdk::MediationNetwork::ApplovinMax);
    EXPECT_DOUBLE_EQ(revenue.revenue, 0.0012);
    EXPECT_EQ(revenue.currency, "USD");
    // Attribution gets text only, so the revenue 0.0012 appears as "0.0012" here and as a double
    // above. The map also has `placement`, which the analytics event lacks, and spells the
    // platform "appLovin" rather than "AppLovin". Whole maps are compared, so an extra or missing
    // key fails.
    const std::map<std::string, std::string> wantMap = {
        {"ad_platform", "appLovin"}, {"ad_source", "HouseAds"}, {"ad_unit_name", "inter-0001"},
        {"ad_format", "INTER"},      {"placement", "end_call"}, {"value", "0.0012"},
        {"currency", "USD"}};
    EXPECT_EQ(revenue.parameters, wantMap);
}

TEST_F(AnalyticsTest, CollapsibleBannerRevenueIsInMicroUnits) {
    Sdk::ResponseInfo response;
    response.MediationAdapterClassName = "HouseBannerAdapter";
    response.LoadedAdapterResponseInfo.AdSourceName = "House network";
    // The paid amount is in millionths of a currency unit: 2500 / 1,000,000 = 0.0025, the value
    // expected in both SDKs below.
    AdRevenueReport::ForCollapsibleBanner("pub-test/collapsible", {2500, "EUR"}, response).Send();

    EXPECT_TRUE(log->Contains("Banner view paid 2500 EUR."));
    ASSERT_EQ(analytics.events.size(), 1u);
    // For this banner the platform is the adapter class name from the response, not a fixed name
    // as in the mediation report.
    EXPECT_EQ(Text(analytics.events[0].parameters[0]), "HouseBannerAdapter");
    EXPECT_EQ(Text(analytics.events[0].parameters[3]), "BANNER");
    EXPECT_DOUBLE_EQ(std::get<double>(analytics.events[0].parameters[4].Value), 0.0025);
    EXPECT_EQ(Text(analytics.events[0].parameters[5]), "USD") << "whatever currency the paid event reports";
    ASSERT_EQ(attribution.revenues.size(), 1u);
    EXPECT_EQ(attribution.revenues[0].mediationNetwork, Sdk::MediationNetwork::GoogleAdMob);
    EXPECT_EQ(attribution.revenues[0].parameters.at("value"), "0.0025");
    // `at` throws on a missing key, so this also proves that `placement` is sent, though empty.
    EXPECT_EQ(attribution.revenues[0].parameters.at("placement"), "");
    EXPECT_EQ(attribution.revenues[0].parameters.at("ad_unit_name"), "pub-test/collapsible");
}

TEST_F(AnalyticsTest, FailuresInsideAReportAreLoggedAndNeverReachTheCaller) {
    attribution.throwOnCall = true;
    Sdk::MediationAdInfo ad;
    ad.Revenue = 0.5;
    // The exception must end inside `Send` and show up only as an error in the log, so that a
    // failing SDK cannot interrupt the code that reports an ad.
    EXPECT_NO_THROW(AdRevenueReport::ForMediationAd(ad).Send());
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "[Exception]attribution failure set by the test"));

    analytics.throwOnLog = true;
    EXPECT_NO_THROW(manager->LogAdsEvent("reward_ad", "unlock", ""));
    EXPECT_NO_THROW(manager->LogPlayModeEvent("Elf"));
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "[Exception]analytics failure set by the test"));
}

TEST(BuildSettingsFile, EveryIdIsRequired) {
    EXPECT_TRUE(BuildSettings::Parse(kTestBuildSettings));
    // The error has to name the absent key, so that whoever fills in the settings can see which id
    // is lacking.
    auto missing = BuildSettings::Parse(R"({"mediationSdkKey": "k", "interstitialAdUnitId": "i"})");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("rewardedAdUnitId"), std::string::npos);
    auto malformed = BuildSettings::Parse("{");
    ASSERT_FALSE(malformed);
    auto wrongType = BuildSettings::Parse(R"({"mrecAdUnitId": 5})");
    EXPECT_FALSE(wrongType);
}

}  // namespace
