#pragma once
// Owns the eighteen remote settings of the app: ad switches, ad intervals, ad unit overrides and
// the rating-prompt threshold. Other code reads the public fields through `instance`. Loads
// the last known values from the settings store, registers them as the remote-config
// defaults, fetches once per run, copies the fetched values in, starts the consent step and
// stores the values for the next run.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/IRemoteConfig.h"

class GDPRManager;

class RemoteConfigControl : public Engine::Component {
    ENGINE_TYPE("RemoteConfigControl")
public:
    // The last one created.
    static inline Engine::Ref<RemoteConfigControl> instance;

    Engine::Ref<GDPRManager> gDPRManager;
    // Runs after every fetch completion, whatever its outcome.
    std::function<void()> OnFetchDone;

    int32_t time_load_startapp = 6;
    int32_t inter_ad_capping_time = 12;
    int32_t open_ad_capping_time = 35;
    std::string open_ad_id;
    std::string native_ad_id;
    std::string mrec_ad_id;
    std::string collap_ad_id;
    bool open_ad_on_off = false;
    bool banner_ad_on_off = false;
    bool banner_ad_MAX_on_off = true;
    bool native_ad_on_off = true;
    bool mrec_ad_on_off = true;
    bool inter_ad_on_off = true;
    int32_t level_show_rate = 1;
    bool show_rate_off_country = false;
    bool rate_on_off = true;
    int32_t time_refresh_banner = 30;
    int32_t time_auto_close_collap_banner = 10;

    // Between loading the stored values and the end of this run's fetch the switches may read
    // off only for the moment (a fresh install stores none); layouts that follow them wait.
    bool awaitingFetch() const { return awaitingFetch_; }

    void InitializeFirebase();
    void LoadData();
    void FetchDataAsync();
    void FetchComplete(Sdk::TaskStatus fetchTask);
    void RefrectProperties();
    void SaveData();

    // The start-up could not get server values (the SDK never became ready, or the fetch of
    // this run failed): the consent step starts with the values in force so the boot ends.
    void ContinueWithoutFetch(const char* reason);

protected:
    void Awake() override;

private:
    void StartConsent();
    std::map<std::string, Sdk::ConfigDefault> Defaults() const;

    bool consentStarted_ = false;
    bool awaitingFetch_ = false;
};
