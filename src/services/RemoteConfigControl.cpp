/*
 * Keeps the app's remote settings in step across three places: the fields other code reads, the
 * settings store and the remote-config service. InitializeFirebase loads the stored values, offers
 * them as defaults and starts a fetch; FetchComplete then branches on the outcome. Success copies
 * the server values into the fields, starts consent and saves them for the next run, while a
 * pending or failed fetch starts consent with what is already in the fields. Consent is thus
 * reached on every one of these branches, and consentStarted_ keeps a later failure from starting
 * it again.
 */
#include "services/RemoteConfigControl.h"

#include <cmath>
#include <ctime>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/system/ISettingsStore.h"
#include "services/BuildSettings.h"
#include "services/GDPRManager.h"

namespace {

Engine::System::ISettingsStore& Store() { return Engine::Service<Engine::System::ISettingsStore>::Get(); }
Sdk::IRemoteConfig& Remote() { return Engine::Service<Sdk::IRemoteConfig>::Get(); }

// The default is returned when nothing is stored under the key, as on a fresh install.
int32_t ReadInt(const char* key, int32_t storedDefault) { return Store().GetInt(key, storedDefault); }
// Switches are stored as 0 or 1, so one that was never stored reads as off.
bool ReadBool(const char* key) { return Store().GetInt(key, 0) != 0; }
std::string ReadString(const char* key, const std::string& storedDefault) {
    return Store().GetString(key, storedDefault);
}

// Remote numbers arrive as doubles; settings are whole, so the fraction is dropped toward zero.
// Values outside the 32-bit range saturate instead of wrapping.
int32_t TruncateToInt32(double value) {
    // NaN has to go first: it fails both range comparisons below, and casting it to an integer is
    // undefined behaviour.
    if (std::isnan(value)) return 0;
    // 3.9 becomes 3 and -3.9 becomes -3, whereas rounding down would give -4.
    double truncated = std::trunc(value);
    // Both limits of int32_t are exact as doubles, so the comparisons lose nothing. An input of
    // 3e9 ends as 2147483647, and the cast at the end only sees values that fit.
    if (truncated <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (truncated >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(truncated);
}

// SDK times are seconds since 1970 (UTC); the log shows them as a date and time.
std::string FormatUtc(int64_t secondsSinceEpoch) {
    std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm utc{};
    // gmtime_r fills the caller's own struct, so no static buffer is shared with other threads, as
    // it would be with gmtime.
    gmtime_r(&t, &utc);
    char text[32];
    // A four-digit year gives 19 characters and the terminator, well within the 32 bytes; 0
    // seconds prints as 1970-01-01 00:00:00.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

int32_t RemoteInt(const char* key) { return TruncateToInt32(Remote().GetValue(key).DoubleValue()); }
bool RemoteBool(const char* key) { return Remote().GetValue(key).BooleanValue(); }
std::string RemoteString(const char* key) { return Remote().GetValue(key).StringValue(); }

}  // namespace

void RemoteConfigControl::Awake() { instance = this; }

void RemoteConfigControl::InitializeFirebase() {
    // Raised before LoadData, because from there until the fetch ends a switch may read off merely
    // for want of a stored value.
    awaitingFetch_ = true;
    LoadData();
    // Has to follow LoadData: Defaults() is built from the fields, so it registers the stored
    // values and not the initialisers in the header.
    Remote().SetDefaultsAsync(Defaults());
    Engine::Log::Info("RemoteConfig configured and ready!");
    FetchDataAsync();
}

// The keys must match those in LoadData, RefrectProperties and SaveData letter for letter. A new
// setting needs a line in all four, or it is not loaded, fetched or kept like the rest.
std::map<std::string, Sdk::ConfigDefault> RemoteConfigControl::Defaults() const {
    return {
        {"time_load_startapp", time_load_startapp},
        {"inter_ad_capping_time", inter_ad_capping_time},
        {"open_ad_id", open_ad_id},
        {"native_ad_id", native_ad_id},
        {"mrec_ad_id", mrec_ad_id},
        {"open_ad_on_off", open_ad_on_off},
        {"open_ad_capping_time", open_ad_capping_time},
        {"banner_ad_on_off", banner_ad_on_off},
        {"banner_ad_MAX_on_off", banner_ad_MAX_on_off},
        {"native_ad_on_off", native_ad_on_off},
        {"mrec_ad_on_off", mrec_ad_on_off},
        {"inter_ad_on_off", inter_ad_on_off},
        {"level_show_rate", level_show_rate},
        {"show_rate_off_country", show_rate_off_country},
        {"rate_on_off", rate_on_off},
        {"collap_ad_id", collap_ad_id},
        {"time_refresh_banner", time_refresh_banner},
        {"time_auto_close_collap_banner", time_auto_close_collap_banner},
    };
}

// Overwrites every setting, including the initial values in the header. On a fresh install
// native_ad_on_off goes from true to false here, since ReadBool finds nothing, while the numbers
// fall back to the defaults given below and the ad unit ids to those of the current build.
void RemoteConfigControl::LoadData() {
    const BuildSettings& build = BuildSettings::Current();
    time_load_startapp = ReadInt("time_load_startapp", 6);
    inter_ad_capping_time = ReadInt("inter_ad_capping_time", 12);
    open_ad_capping_time = ReadInt("open_ad_capping_time", 35);
    open_ad_id = ReadString("open_ad_id", build.appOpenAdUnitId);
    native_ad_id = ReadString("native_ad_id", build.nativeAdUnitId);
    mrec_ad_id = ReadString("mrec_ad_id", build.mrecAdUnitId);
    collap_ad_id = ReadString("collap_ad_id", build.collapsibleBannerAdUnitId);
    open_ad_on_off = ReadBool("open_ad_on_off");
    banner_ad_on_off = ReadBool("banner_ad_on_off");
    banner_ad_MAX_on_off = ReadBool("banner_ad_MAX_on_off");
    native_ad_on_off = ReadBool("native_ad_on_off");
    mrec_ad_on_off = ReadBool("mrec_ad_on_off");
    inter_ad_on_off = ReadBool("inter_ad_on_off");
    level_show_rate = ReadInt("level_show_rate", 1);
    show_rate_off_country = ReadBool("show_rate_off_country");
    rate_on_off = ReadBool("rate_on_off");
    time_refresh_banner = ReadInt("time_refresh_banner", 30);
    time_auto_close_collap_banner = ReadInt("time_auto_close_collap_banner", 10);
}

void RemoteConfigControl::FetchDataAsync() {
    Engine::Log::Info("Fetching data...");
    Engine::Ref<RemoteConfigControl> self(this);
    // The continuation may arrive after a scene change destroyed this component.
    Remote().FetchAsync(0, [self](Sdk::TaskStatus status) {
        if (self) self->FetchComplete(status);
    });
}

void RemoteConfigControl::FetchComplete(Sdk::TaskStatus fetchTask) {
    // Cleared before anything else, so that whoever reads awaitingFetch() from the consent step or
    // from OnFetchDone already sees the wait as over.
    awaitingFetch_ = false;
    // The task's own status is only logged. Which path is taken depends on LastFetchStatus, read
    // from the service below.
    switch (fetchTask) {
        case Sdk::TaskStatus::Canceled:
            Engine::Log::Info("Fetch canceled.");
            break;
        case Sdk::TaskStatus::Faulted:
            Engine::Log::Info("Fetch encountered an error.");
            break;
        case Sdk::TaskStatus::RanToCompletion:
            Engine::Log::Info("Fetch completed successfully!");
            break;
    }
    const Sdk::ConfigInfo info = Remote().Info();
    switch (info.LastFetchStatus) {
        case Sdk::FetchStatus::Pending:
            Engine::Log::Info("Latest Fetch call still pending.");
            ContinueWithoutFetch("the fetch is still pending");
            break;
        case Sdk::FetchStatus::Failure:
            // The end of the throttling is known only for this reason, so only here is a time
            // logged; both kinds of failure go on the same way.
            if (info.LastFetchFailureReason == Sdk::FetchFailureReason::Throttled) {
                Engine::Log::Info("Fetch throttled until {0}", FormatUtc(info.ThrottledEndTime));
            } else {
                Engine::Log::Info("Fetch failed for unknown reason");
            }
            ContinueWithoutFetch("the fetch failed");
            break;
        case Sdk::FetchStatus::Success:
            Remote().ActivateAsync();
            Engine::Log::Info("Remote data loaded and ready (last fetch time {0}).", FormatUtc(info.FetchTime));
            RefrectProperties();
            break;
    }
    // Comes after the switch so that listeners find the fields already updated on success. The
    // test is needed because calling an empty std::function throws.
    if (OnFetchDone) OnFetchDone();
}

// Replaces every field with the service's current value, then starts consent and saves. It is
// called only on the success path, so a failed fetch leaves both the fields and the store as they
// were.
void RemoteConfigControl::RefrectProperties() {
    time_load_startapp = RemoteInt("time_load_startapp");
    inter_ad_capping_time = RemoteInt("inter_ad_capping_time");
    open_ad_on_off = RemoteBool("open_ad_on_off");
    open_ad_capping_time = RemoteInt("open_ad_capping_time");
    open_ad_id = RemoteString("open_ad_id");
    native_ad_id = RemoteString("native_ad_id");
    mrec_ad_id = RemoteString("mrec_ad_id");
    collap_ad_id = RemoteString("collap_ad_id");
    banner_ad_on_off = RemoteBool("banner_ad_on_off");
    banner_ad_MAX_on_off = RemoteBool("banner_ad_MAX_on_off");
    native_ad_on_off = RemoteBool("native_ad_on_off");
    mrec_ad_on_off = RemoteBool("mrec_ad_on_off");
    inter_ad_on_off = RemoteBool("inter_ad_on_off");
    level_show_rate = RemoteInt("level_show_rate");
    show_rate_off_country = RemoteBool("show_rate_off_country");
    rate_on_off = RemoteBool("rate_on_off");
    time_refresh_banner = RemoteInt("time_refresh_banner");
    time_auto_close_collap_banner = RemoteInt("time_auto_close_collap_banner");
    StartConsent();
    SaveData();
}

// Writes the fields as they stand, ready for LoadData in the next run. Whole numbers and texts go
// in directly.
void RemoteConfigControl::SaveData() {
    Engine::System::ISettingsStore& store = Store();
    // The counterpart of ReadBool: true is stored as 1 and false as 0.
    auto putBool = [&store](const char* key, bool value) { store.SetInt(key, value ? 1 : 0); };
    store.SetInt("time_load_startapp", time_load_startapp);
    store.SetInt("inter_ad_capping_time", inter_ad_capping_time);
    store.SetInt("open_ad_capping_time", open_ad_capping_time);
    store.SetString("open_ad_id", open_ad_id);
    store.SetString("native_ad_id", native_ad_id);
    store.SetString("mrec_ad_id", mrec_ad_id);
    store.SetString("collap_ad_id", collap_ad_id);
    putBool("open_ad_on_off", open_ad_on_off);
    putBool("banner_ad_on_off", banner_ad_on_off);
    putBool("banner_ad_MAX_on_off", banner_ad_MAX_on_off);
    putBool("native_ad_on_off", native_ad_on_off);
    putBool("mrec_ad_on_off", mrec_ad_on_off);
    putBool("inter_ad_on_off", inter_ad_on_off);
    store.SetInt("level_show_rate", level_show_rate);
    putBool("show_rate_off_country", show_rate_off_country);
    putBool("rate_on_off", rate_on_off);
    store.SetInt("time_refresh_banner", time_refresh_banner);
    store.SetInt("time_auto_close_collap_banner", time_auto_close_collap_banner);
}

void RemoteConfigControl::StartConsent() {
    // Set before the check below, so even with no consent step wired a later ContinueWithoutFetch
    // returns early and the error is not logged again.
    consentStarted_ = true;
    if (!gDPRManager) {
        Engine::Log::Error("RemoteConfigControl: no consent step is wired, consent cannot start");
        return;
    }
    gDPRManager->StartRequest();
}

void RemoteConfigControl::ContinueWithoutFetch(const char* reason) {
    // Needed here as well as in FetchComplete, because this method is public and can be called
    // when no fetch ever completed; layouts waiting on the flag would otherwise wait on.
    awaitingFetch_ = false;
    // A successful fetch of this run already started consent; later failures change nothing.
    if (consentStarted_) return;
    Engine::Log::Warning("RemoteConfig: {0}; starting consent with the values in force", reason);
    StartConsent();
}
