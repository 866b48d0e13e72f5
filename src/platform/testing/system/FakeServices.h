/*
 * The constructor wraps a pointer to each fake in a ScopedService for its interface, and provided_
 * keeps these registrations until the destructor releases them. The fakes are plain members, so
 * code that goes through the locator and a test that uses the member work on the same object. Only
 * one list has to be kept in step with the members: the Provide calls in the constructor.
 */
#pragma once
// Every device service as a fake, provided through the service locator for the lifetime of
// the object (a test fixture holds one). Tests reach the fakes by name to answer and check.

#include <memory>
#include <vector>

#include "platform/engine/Service.h"
#include "platform/testing/system/FakeHttpClient.h"
#include "platform/testing/system/FakeInAppReview.h"
#include "platform/testing/system/FakeIntents.h"
#include "platform/testing/system/FakeLocalNotifications.h"
#include "platform/testing/system/FakePermissionService.h"
#include "platform/testing/system/FakeReachability.h"
#include "platform/testing/system/FakeScreenOrientation.h"
#include "platform/testing/system/FakeShareSheet.h"
#include "platform/testing/system/FakeToast.h"
#include "platform/testing/system/FakeTouchKeyboard.h"
#include "platform/testing/system/FakeVibrator.h"
#include "platform/testing/system/ManualLocalClock.h"

namespace Engine::System {

class FakeServices {
public:
    FakeServices() {
        Provide<ILocalClock>(&localClock);
        Provide<IHttpClient>(&http);
        Provide<IPermissionService>(&permissions);
        Provide<IVibrator>(&vibrator);
        Provide<IToast>(&toast);
        Provide<IShareSheet>(&share);
        Provide<IIntents>(&intents);
        Provide<IReachability>(&reachability);
        Provide<ILocalNotifications>(&notifications);
        Provide<IInAppReview>(&review);
        Provide<IScreenOrientation>(&orientation);
        Provide<ITouchKeyboard>(&keyboard);
    }
    // Runs while the fakes still exist and releases the last registration first; clearing the
    // vector would not promise that order.
    ~FakeServices() {
        while (!provided_.empty()) provided_.pop_back();
    }
    // The registrations point at this object's own members, so a copy would share registrations of
    // the original's fakes.
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    ManualLocalClock localClock;
    FakeHttpClient http;
    FakePermissionService permissions;
    FakeVibrator vibrator;
    FakeToast toast;
    FakeShareSheet share;
    FakeIntents intents;
    FakeReachability reachability;
    FakeLocalNotifications notifications;
    FakeInAppReview review;
    FakeScreenOrientation orientation;
    FakeTouchKeyboard keyboard;

private:
    // The interface must be named in each call: deduced from the argument, it would be the fake's
    // own class, and the service would be registered under that type.
    template <class Interface>
    void Provide(Interface* implementation) {
        provided_.push_back(std::make_shared<ScopedService<Interface>>(implementation));
    }
    // A shared_ptr<void> remembers how to destroy the type it was made with, so different
    // ScopedService types fit in one list. Declared after the fakes, it is also destroyed before
    // them if the constructor throws.
    std::vector<std::shared_ptr<void>> provided_;
};

}  // namespace Engine::System
