#pragma once
// One messenger look of the call screens, a row of catalogues/call_skins.json: its app id (the
// index the user save and the hub keep), the object its ringing screen is built as, its name,
// its pictures, its colours, the slots of its call bar, and whether the user's front camera
// shows through it and its call is answered by a swipe.

#include <string>
#include <vector>

#include "core/assets/ContentRef.h"
#include "platform/engine/Color.h"
#include "platform/system/Json.h"

// The call bar's four places with the camera on (0 is the left one), for each button.
struct CallSkinSlots {
    int camera = 1;
    int micro = 2;
    int flip = 0;
    int end = 3;
};
ENGINE_JSON_FIELDS(CallSkinSlots, camera, micro, flip, end)

// Colours as [r, g, b, a] (each 0..1): the ringing screen where its background picture is
// missing, the caller's name, the smaller words (marks, "Ringing..."), the running call's band.
struct CallSkinPalette {
    std::vector<float> screen;
    std::vector<float> name;
    std::vector<float> hint;
    std::vector<float> band;
};
ENGINE_JSON_FIELDS(CallSkinPalette, screen, name, hint, band)

struct CallSkin {
    // The ringing screens the app can build, by the object name a row gives.
    static constexpr const char* kObjects[] = {"WhatApps", "Facebook", "Telegram"};
    // The looks of the call bar: a wide plate, a pill that fits the buttons, or round buttons
    // with their labels and no plate.
    static constexpr const char* kBars[] = {"plate", "pill", "buttons"};

    int appId = 0;
    std::string object;
    std::string name;
    ContentRef background;
    ContentRef accept;
    ContentRef decline;
    ContentRef message;
    ContentRef videoCall;
    ContentRef voiceCall;
    ContentRef swipeHint;
    CallSkinPalette palette;
    CallSkinSlots slots;
    std::string bar = "plate";
    bool frontCamera = false;
    bool answerBySwipe = false;

    // A colour of the palette (checked to have four parts when the catalogue was loaded).
    static Engine::Color ColorOf(const std::vector<float>& rgba) {
        return rgba.size() == 4 ? Engine::Color(rgba[0], rgba[1], rgba[2], rgba[3]) : Engine::Color::white();
    }
};
ENGINE_JSON_FIELDS(CallSkin, appId, object, name, background, accept, decline, message, videoCall, voiceCall, swipeHint,
                   palette, slots, bar, frontCamera, answerBySwipe)
