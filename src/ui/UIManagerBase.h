#pragma once
// What the two UIManager classes share: the screens and popups of a scene, registered under
// their names when the manager first starts and looked up by type; the back key goes to the
// popups from the last to the first, then to the screens from the last to the first, until
// one takes it.

#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "core/framework/MonoSingleton.h"
#include "core/screens/PopupBase.h"
#include "core/screens/ScreenBase.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/InputQueue.h"
#include "ui/UIRegistry.h"

template <class Self>
class UIManagerBase : public MonoSingleton<Self> {
public:
    // Set by the scene builder; empty when created.
    std::vector<Engine::Ref<ScreenBase>> arrScreens;
    std::map<std::string, Engine::Ref<ScreenBase>> dicScreens;

    // Registers every screen and popup, then sets each up (OnInit).
    virtual void OnInit() {
        UIRegistry::RegisterScreens(arrScreens, dicScreens);
        UIRegistry::RegisterPopups(arrPopups, dicPopups);
    }

    // Each finds the entry registered under T's full type name and returns it as a T, or null
    // when none is registered (nothing is called then).
    template <class T>
    T* ShowScreen() {
        return Visit<T>(dicScreens, &ScreenBase::OnShow);
    }
    template <class T>
    T* HideScreen() {
        return Visit<T>(dicScreens, &ScreenBase::OnHide);
    }
    template <class T>
    T* GetScreen() {
        return Visit<T>(dicScreens, nullptr);
    }
    template <class T>
    T* ShowPopup() {
        return Visit<T>(dicPopups, &PopupBase::OnShow);
    }
    template <class T>
    T* HidePopup() {
        return Visit<T>(dicPopups, &PopupBase::OnHide);
    }
    template <class T>
    T* GetPopup() {
        return Visit<T>(dicPopups, nullptr);
    }

    // Releases the screens (popups keep what they hold).
    virtual void OnRelease() {
        for (auto& screen : arrScreens)
            if (ScreenBase* s = screen.Get()) s->OnRelease();
    }

    // The app stays in portrait; these are kept for the scenes that ask.
    void SetPortraitOrientation() {}
    void SetLandscapeLeftOrientation() {}

    // The scene builder sets the popups through these.
    void SetPopups(std::vector<Engine::Ref<PopupBase>> popups) { arrPopups = std::move(popups); }
    const std::vector<Engine::Ref<PopupBase>>& popups() const { return arrPopups; }

protected:
    template <class T, class Entry>
    static T* Visit(const std::map<std::string, Engine::Ref<Entry>>& registry,
                    std::type_identity_t<void (Entry::*)()> hook) {
        Entry* entry = UIRegistry::Find(registry, T::kTypeName);
        if (entry && hook) (entry->*hook)();
        return dynamic_cast<T*>(entry);
    }

    void Start() override { OnInit(); }
    void Update() override {
        if (UI::Input::backPressed()) UIRegistry::OfferBack(arrPopups, arrScreens);
    }

    std::vector<Engine::Ref<PopupBase>> arrPopups;
    std::map<std::string, Engine::Ref<PopupBase>> dicPopups;
    // The canvas the screens are laid out on; not read.
    Engine::Ref<UI::Canvas> canvasScaler;
};
