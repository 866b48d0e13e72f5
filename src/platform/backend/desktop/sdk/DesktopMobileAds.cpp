/*
 * Hands out banner views, app-open ads and native-ad loaders that draw on a house-ad network.
 * DesktopMobileAds creates them, but the app owns them and may keep them longer than the SDK
 * object, so they reach the network through one Shared block whose pointer turns null when that
 * object is destroyed. A load waits for the latency, asks DecideLoad and answers by event or
 * callback; showing goes to the bottom slot for banners and to the overlay for app-open ads.
 * Delayed work is tied to weak pointers, so these objects must be held by shared_ptr.
 */
#include "platform/backend/desktop/sdk/DesktopMobileAds.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"

namespace Sdk {

// Owned jointly by the SDK object and by each view, ad and loader it hands out. Code that uses
// network has to test it for null first, also inside delayed callbacks.
struct DesktopMobileAds::Shared {
    HouseAdNetwork* network = nullptr;  // null once the SDK object is gone
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    int screenWidthDp = 360;
    // Numbers the banner views from 1 and is not reset; the SDK's destructor counts up to it to
    // find each owner name given out.
    uint64_t nextId = 1;
};

namespace {

using Shared = DesktopMobileAds::Shared;
constexpr const char* kDomain = "house.ads";
// An open collapsible banner is as tall as an MREC (300 x 250 dp).
constexpr int kExpandedHeightDp = 250;

// For results other than Filled; whatever is not Offline becomes NoFill.
LoadAdError MakeLoadError(HouseAdNetwork::LoadResult result) {
    LoadAdError e;
    e.Domain = kDomain;
    if (result == HouseAdNetwork::LoadResult::Offline) {
        e.Code = MobileAdsErrorCode::NetworkError;
        e.Message = "Network error: the device is offline";
    } else {
        e.Code = MobileAdsErrorCode::NoFill;
        e.Message = "No fill";
    }
    return e;
}

AdError MakeAdError(int code, std::string message) {
    AdError e;
    e.Code = code;
    e.Domain = kDomain;
    e.Message = std::move(message);
    return e;
}

// Converts revenue to millionths of a dollar: 0.0025 becomes 2500. Rounding keeps a product that
// lands just below a whole number from losing one.
AdValue Paid(const HouseAdNetwork& network, HouseAdFormat format) {
    return AdValue{static_cast<int64_t>(std::llround(network.config().RevenueOf(format) * 1'000'000.0)), "USD"};
}

SdkOverlayView OverlayViewOf(const HouseAdCreative& c, SdkOverlayKind kind) {
    SdkOverlayView view;
    view.kind = kind;
    view.title = c.headline;
    view.body = c.body;
    view.callToAction = c.callToAction;
    view.advertiser = c.advertiser;
    view.image = c.image;
    view.color = c.color;
    // Tapped compares against the id "AdClose", so the two have to stay the same.
    view.buttons = {{"AdClose", "Close"}, {"AdCallToAction", c.callToAction}};
    return view;
}

// ----- banner view

class DesktopBannerView : public IBannerView, public std::enable_shared_from_this<DesktopBannerView> {
public:
    // The initialisers read the member shared_, since the parameter has been moved from. That
    // relies on shared_ being declared before owner_.
    DesktopBannerView(std::shared_ptr<Shared> shared, std::string unit, AdSize size)
        : shared_(std::move(shared)),
          unit_(std::move(unit)),
          size_(size),
          owner_("mobileads.banner:" + std::to_string(shared_->nextId++)) {}
    // A view the app drops without calling Destroy still leaves the bottom slot.
    ~DesktopBannerView() override {
        if (shared_->network) shared_->network->bottomSlot().Remove(owner_);
    }

    // The ad already loaded stays in place until the new answer comes. Calling twice gives
    // generations 1 and 2; the answer for 1 no longer matches and is dropped, so only the latest
    // request counts.
    void LoadAd(const AdRequest& request) override {
        HouseAdNetwork* network = shared_->network;
        if (destroyed_ || !network) return;
        auto it = request.Extras.find("collapsible");
        // Only the value "bottom" makes the banner collapsible. Answer reads the flag when the ad
        // arrives and opens the banner expanded.
        collapsible_ = it != request.Extras.end() && it->second == "bottom";
        uint64_t generation = ++generation_;
        std::weak_ptr<DesktopBannerView> self = weak_from_this();
        network->After(network->NextLoadLatency(), self, [this, generation] { Answer(generation); });
    }

    // Works before the load too: visible_ is set, PutInSlot finds no ad and returns, and Answer
    // puts the banner in once it is filled.
    void Show() override {
        if (destroyed_ || !shared_->network || visible_) return;
        visible_ = true;
        PutInSlot();
        // Delayed by one dispatch and tested again there, so a banner hidden in the meantime
        // counts no impression.
        shared_->network->After(0, weak_from_this(), [this] { ImpressionIfShown(); });
    }

    // The ad stays loaded and paid_ stays set, so showing the banner again brings the same ad back
    // without a second payment.
    void Hide() override {
        if (destroyed_ || !shared_->network) return;
        visible_ = false;
        shared_->network->bottomSlot().Remove(owner_);
    }

    // Final: LoadAd, Show and Hide return at once afterwards, and a load still under way is
    // ignored by Answer.
    void Destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        visible_ = false;
        if (shared_->network) shared_->network->bottomSlot().Remove(owner_);
    }

    ResponseInfo GetResponseInfo() const override { return response_; }

    // Returns true only if the banner was open. The view shrinks in place, for example from 250 to
    // 50, and stays open to later loads, which may expand it again.
    bool Collapse() {
        if (!expanded_ || !shared_->network) return false;
        expanded_ = false;
        shared_->network->bottomSlot().Update(owner_, [&](BottomAdView& v) {
            v.expanded = false;
            v.height = size_.Height;
        });
        return true;
    }
    bool expanded() const { return expanded_ && visible_; }

private:
    void Answer(uint64_t generation) {
        HouseAdNetwork* network = shared_->network;
        if (destroyed_ || !network || generation != generation_) return;
        auto outcome = network->DecideLoad(HouseAdFormat::Banner);
        // A failed load leaves the previous ad and its state untouched, so a visible banner goes
        // on showing it.
        if (outcome.result != HouseAdNetwork::LoadResult::Filled) {
            OnBannerAdLoadFailed.Raise(MakeLoadError(outcome.result));
            return;
        }
        creative_ = outcome.creative;
        loaded_ = true;
        // The new ad has its own impression to pay, and it opens expanded if the request asked for
        // that, even if the user collapsed the one before.
        paid_ = false;
        expanded_ = collapsible_;
        // Joins owner and generation, so each load has its own id: the second load of the first
        // banner gives "mobileads.banner:1#2".
        response_.ResponseId = owner_ + "#" + std::to_string(generation);
        response_.MediationAdapterClassName = network->config().adapterClassName;
        response_.LoadedAdapterResponseInfo = {network->config().adapterClassName, network->config().networkName};
        // The view is in the slot before the loaded event goes out, and the impression follows the
        // event. A banner not yet shown is put in by Show instead.
        if (visible_) PutInSlot();
        OnBannerAdLoaded.Raise();
        ImpressionIfShown();
    }

    void PutInSlot() {
        if (!loaded_) return;
        BottomAdView view;
        view.owner = owner_;
        view.format = HouseAdFormat::Banner;
        view.creative = creative_;
        view.width = size_.Width;
        // Open, it takes the MREC's height, which the app keeps free at the bottom.
        view.height = expanded_ ? std::max(size_.Height, kExpandedHeightDp) : size_.Height;
        view.expanded = expanded_;
        // Held weakly so that the slot does not keep the banner alive. With a strong pointer, a
        // dropped view would not reach its destructor, which is what takes it out of the slot.
        std::weak_ptr<DesktopBannerView> self = weak_from_this();
        shared_->network->bottomSlot().Put(view, [self] {
            if (auto banner = self.lock()) banner->Collapse();
        });
    }

    void ImpressionIfShown() {
        if (destroyed_ || !visible_ || !loaded_ || paid_ || !shared_->network) return;
        // Set before the events are raised. Show and Answer can both lead here for the same ad,
        // and the second one has to find it paid.
        paid_ = true;
        if (expanded_) OnAdFullScreenContentOpened.Raise();
        OnAdPaid.Raise(Paid(*shared_->network, HouseAdFormat::Banner));
    }

    std::shared_ptr<Shared> shared_;
    std::string unit_;
    AdSize size_;
    std::string owner_;
    uint64_t generation_ = 0;
    bool destroyed_ = false, visible_ = false, loaded_ = false, paid_ = false;
    bool collapsible_ = false, expanded_ = false;
    HouseAdCreative creative_;
    ResponseInfo response_;
};

// ----- app-open ad

class DesktopAppOpenAd : public IAppOpenAd, public std::enable_shared_from_this<DesktopAppOpenAd> {
public:
    DesktopAppOpenAd(std::shared_ptr<Shared> shared, HouseAdCreative creative)
        : shared_(std::move(shared)), creative_(std::move(creative)) {}
    // Dropping the last reference to an ad on screen also closes its overlay, so the app has to
    // hold the ad until it is closed.
    ~DesktopAppOpenAd() override {
        if (shared_->network) shared_->network->overlay().Close(overlayId_);
    }

    void Show() override {
        if (!shared_->network) return;
        shared_->network->After(0, weak_from_this(), [this] { Present(); });
    }

private:
    // An ad can be shown once. The checks run one dispatch after Show, so of two quick calls the
    // second fails with AdAlreadyUsed.
    void Present() {
        HouseAdNetwork* network = shared_->network;
        if (!network) return;
        if (used_) {
            OnAdFullScreenContentFailed.Raise(
                MakeAdError(MobileAdsErrorCode::AdAlreadyUsed, "The ad has already been shown"));
            return;
        }
        // Tested before used_ is set, so an ad turned away by another overlay can still be shown
        // later.
        if (network->overlay().IsShowing()) {
            OnAdFullScreenContentFailed.Raise(
                MakeAdError(MobileAdsErrorCode::AnotherAdShowing, "Another full-screen ad is showing"));
            return;
        }
        // Set ahead of the failure draw, so a failed presentation uses the ad up too.
        used_ = true;
        if (network->DecideDisplayFailure()) {
            OnAdFullScreenContentFailed.Raise(
                MakeAdError(MobileAdsErrorCode::PresentFailed, "The ad failed to present"));
            return;
        }
        // The overlay keeps this handler; a weak pointer stops it from keeping the ad alive.
        std::weak_ptr<DesktopAppOpenAd> self = weak_from_this();
        overlayId_ = network->overlay().Open(OverlayViewOf(creative_, SdkOverlayKind::AppOpen),
                                             [self](const std::string& button) {
                                                 if (auto ad = self.lock()) ad->Tapped(button);
                                             });
        OnAdFullScreenContentOpened.Raise();
        OnAdPaid.Raise(Paid(*network, HouseAdFormat::AppOpen));
    }

    // Only the close button has an effect. closed_ makes the closed event come once, and the event
    // is raised from the dispatcher and not from within the tap.
    void Tapped(const std::string& button) {
        HouseAdNetwork* network = shared_->network;
        if (button != "AdClose" || closed_ || !network) return;
        closed_ = true;
        network->overlay().Close(overlayId_);
        network->After(0, weak_from_this(), [this] { OnAdFullScreenContentClosed.Raise(); });
    }

    std::shared_ptr<Shared> shared_;
    HouseAdCreative creative_;
    bool used_ = false, closed_ = false;
    uint64_t overlayId_ = 0;
};

// ----- native ads

class DesktopAdLoader;

// One filled native ad: texts and textures for the app to place, and the views it registers for
// them. The loader is held weakly because the app may keep the ad longer; clicks are reported
// through the loader's event.
class DesktopNativeAd : public INativeAd, public IClickableNativeAd {
public:
    DesktopNativeAd(const HouseAdCreative& creative, std::weak_ptr<DesktopAdLoader> loader)
        : creative_(creative), loader_(std::move(loader)) {
        // The icon is a plain square in the creative's colour. Its name is the creative's icon or,
        // if that is empty, the id with ".icon" added, so "c1" gives "c1.icon".
        icon_ = std::make_shared<Engine::Texture>(128, 128);
        icon_->Fill(creative.color);
        icon_->SetName(creative.icon.empty() ? creative.id + ".icon" : creative.icon);
        adChoices_ = std::make_shared<Engine::Texture>(32, 32);
        adChoices_->Fill(Engine::Color(0.2f, 0.7f, 0.9f));
        adChoices_->SetName("adchoices");
    }

    Engine::TexturePtr GetIconTexture() const override { return icon_; }
    Engine::TexturePtr GetAdChoicesLogoTexture() const override { return adChoices_; }
    std::string GetHeadlineText() const override { return creative_.headline; }
    std::string GetCallToActionText() const override { return creative_.callToAction; }
    std::string GetAdvertiserText() const override { return creative_.advertiser; }

    bool RegisterIconImageGameObject(Engine::GameObject* view) override { return Register(0, view); }
    bool RegisterAdChoicesLogoGameObject(Engine::GameObject* view) override { return Register(1, view); }
    bool RegisterHeadlineTextGameObject(Engine::GameObject* view) override { return Register(2, view); }
    bool RegisterCallToActionTextGameObject(Engine::GameObject* view) override { return Register(3, view); }
    bool RegisterAdvertiserTextGameObject(Engine::GameObject* view) override { return Register(4, view); }

    bool PerformClick(Engine::GameObject* view) override;

private:
    // Each asset has one view, so registering again replaces the earlier one. The index has to
    // stay within the five entries of views_, and a null view is refused and leaves the entry as
    // it was.
    bool Register(int asset, Engine::GameObject* view) {
        if (!view) return false;
        views_[asset] = view;
        return true;
    }

    HouseAdCreative creative_;
    std::weak_ptr<DesktopAdLoader> loader_;
    Engine::TexturePtr icon_, adChoices_;
    Engine::Ref<Engine::GameObject> views_[5];
};

// Unlike the banner it has no generation: each LoadAd call gets its own answer, so several loads
// can run side by side and give several ads.
class DesktopAdLoader : public IAdLoader, public std::enable_shared_from_this<DesktopAdLoader> {
public:
    DesktopAdLoader(std::shared_ptr<Shared> shared, std::string unit)
        : shared_(std::move(shared)), unit_(std::move(unit)) {}

    void LoadAd(const AdRequest&) override {
        HouseAdNetwork* network = shared_->network;
        if (!network) return;
        network->After(network->NextLoadLatency(), weak_from_this(), [this] {
            // Read again after the delay, since the SDK object may have been destroyed while the
            // load was waiting.
            HouseAdNetwork* n = shared_->network;
            if (!n) return;
            auto outcome = n->DecideLoad(HouseAdFormat::Native);
            if (outcome.result != HouseAdNetwork::LoadResult::Filled) {
                OnAdFailedToLoad.Raise(MakeLoadError(outcome.result));
                return;
            }
            OnNativeAdLoaded.Raise(std::make_shared<DesktopNativeAd>(outcome.creative, weak_from_this()));
        });
    }

    void Clicked() {
        if (shared_->network) shared_->network->After(0, weak_from_this(), [this] { OnNativeAdClicked.Raise(); });
    }

private:
    std::shared_ptr<Shared> shared_;
    std::string unit_;
};

// Defined below DesktopAdLoader because it needs the full class. The null test comes first so that
// a null view cannot match an asset without a registered view. A registered view gives true even
// when the loader is gone, but then no click event follows.
bool DesktopNativeAd::PerformClick(Engine::GameObject* view) {
    bool registered =
        view && std::any_of(std::begin(views_), std::end(views_), [&](const auto& r) { return r.Get() == view; });
    if (!registered) return false;
    if (auto loader = loader_.lock()) loader->Clicked();
    return true;
}

}  // namespace

// A width of zero or less falls back to 360 dp, so adaptive and full-width sizes have a usable
// value.
DesktopMobileAds::DesktopMobileAds(HouseAdNetwork& network, int screenWidthDp) : shared_(std::make_shared<Shared>()) {
    shared_->network = &network;
    shared_->screenWidthDp = screenWidthDp > 0 ? screenWidthDp : 360;
}

// With three banners created nextId is 4, so owners 1 to 3 are removed. The pointer is cleared
// after that, because the loop still needs it.
DesktopMobileAds::~DesktopMobileAds() {
    // Views and ads the app still holds go quiet instead of reaching a network that may be gone.
    if (shared_->network)
        for (auto owner = 1u; owner < shared_->nextId; ++owner)
            shared_->network->bottomSlot().Remove("mobileads.banner:" + std::to_string(owner));
    shared_->network = nullptr;
}

// Calls made while a start is pending only add their callback to the list, and one run answers
// them together. Once initialised, a further call still answers through the dispatcher, with no
// latency.
void DesktopMobileAds::Initialize(std::function<void()> onComplete) {
    if (onComplete) initWaiters_.push_back(std::move(onComplete));
    if (initializing_) return;
    HouseAdNetwork& network = *shared_->network;
    initializing_ = true;
    network.After(initialized_ ? 0 : network.config().initLatency, alive_, [this] {
        initializing_ = false;
        initialized_ = true;
        // Moved out first because a callback may call Initialize again. That adds to initWaiters_
        // and starts a new run, without changing the list being walked here.
        auto waiters = std::move(initWaiters_);
        initWaiters_.clear();
        for (auto& w : waiters) Engine::Guard("mobile ads initialisation callback", w);
    });
}

// Takes FullWidth, zero and negative widths as the screen width. Width 360 gives height 54; 320
// would give 48 and is raised to 50; 728 would give 109 and is cut to 90.
AdSize DesktopMobileAds::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) const {
    int w = width == AdSize::FullWidth || width <= 0 ? shared_->screenWidthDp : width;
    // An anchored adaptive banner is about 15% of its width tall, kept between 50 and 90.
    int h = std::clamp(static_cast<int>(std::lround(w * 0.15)), 50, 90);
    return AdSize{w, h};
}

std::shared_ptr<IBannerView> DesktopMobileAds::CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition) {
    // Resolved here because the view passes its width on to the bottom slot unchanged, and
    // FullWidth is a marker, not a size.
    if (size.Width == AdSize::FullWidth) size.Width = shared_->screenWidthDp;
    return std::make_shared<DesktopBannerView>(shared_, adUnitId, size);
}

void DesktopMobileAds::LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation, const AdRequest&,
                                     AppOpenLoadCallback callback) {
    HouseAdNetwork& network = *shared_->network;
    auto shared = shared_;
    // The waiting callback holds Shared, and with it the alive token, so the token does not expire
    // when the SDK object goes. The null test on network is what ends a late load.
    network.After(network.NextLoadLatency(), shared_->alive, [shared, adUnitId, callback] {
        if (!shared->network || !callback) return;
        auto outcome = shared->network->DecideLoad(HouseAdFormat::AppOpen);
        Engine::Guard("app-open load callback", [&] {
            // The callback gets either an ad or an error. The app has to keep the ad it is given,
            // since nothing here holds on to it.
            if (outcome.result != HouseAdNetwork::LoadResult::Filled) callback(nullptr, MakeLoadError(outcome.result));
            else callback(std::make_shared<DesktopAppOpenAd>(shared, outcome.creative), std::nullopt);
        });
    });
}

std::shared_ptr<IAdLoader> DesktopMobileAds::CreateNativeAdLoader(const std::string& adUnitId) {
    return std::make_shared<DesktopAdLoader>(shared_, adUnitId);
}

// Acts only if the topmost view is an expanded banner of this SDK; a view of another owner on top
// gives false, even with an open banner beneath it.
bool DesktopMobileAds::CollapseBanner() {
    if (!shared_->network) return false;
    const BottomAdView* top = shared_->network->bottomSlot().Top();
    if (!top || !top->expanded || top->owner.rfind("mobileads.banner:", 0) != 0) return false;
    // Goes through the tap handler that PutInSlot registered, which calls Collapse, so this takes
    // the same path as a user's tap.
    return shared_->network->bottomSlot().TapTop();
}

}  // namespace Sdk
