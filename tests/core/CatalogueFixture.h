#pragma once
// A small content folder: three characters (one locked, one native-ad place), sounds, doors,
// selfies, videos, borders and envelopes, with one chat script in JSON and one tab-separated.

#include <string>

#include "core/MemoryFileStore.h"

// The three call skins as the app ships them, without their pictures (the screens draw plain
// shapes then).
inline std::string SmallCallSkins() {
    // The three rows differ in bar style, and only the first has the front camera and the swipe
    // answer. Each row's slots use the places 0 to 3 once: a repeated number would put two buttons
    // in one place.
    return R"({"skins": [
      {"appId": 0, "object": "WhatApps", "name": "Green chat", "bar": "plate", "frontCamera": true, "answerBySwipe": true,
       "palette": {"screen": [0.03, 0.17, 0.15, 1], "name": [1, 1, 1, 1], "hint": [1, 1, 1, 0.78], "band": [0.03, 0.32, 0.27, 0.85]},
       "slots": {"camera": 1, "micro": 2, "flip": 0, "end": 3}},
      {"appId": 1, "object": "Facebook", "name": "Violet chat", "bar": "pill", "frontCamera": false, "answerBySwipe": false,
       "palette": {"screen": [0.55, 0.22, 0.80, 1], "name": [1, 1, 1, 1], "hint": [1, 1, 1, 0.78], "band": [0.30, 0.16, 0.55, 0.85]},
       "slots": {"camera": 0, "micro": 1, "flip": 2, "end": 3}},
      {"appId": 2, "object": "Telegram", "name": "Sky chat", "bar": "buttons", "frontCamera": false, "answerBySwipe": false,
       "palette": {"screen": [0.55, 0.80, 0.98, 1], "name": [0.10, 0.22, 0.40, 1], "hint": [0.10, 0.22, 0.40, 1], "band": [0.10, 0.40, 0.72, 0.85]},
       "slots": {"camera": 1, "micro": 2, "flip": 0, "end": 3}}
    ]})";
}

// Returns a new store by value, so a test can change or remove files in its own copy before
// loading it.
inline MemoryFileStore SmallContent() {
    MemoryFileStore content;
    // Character values and indexes differ on purpose: Ghost is character 3 with index 1, while
    // character 1 is Santa, so mixing up the two lookups gives the wrong one. Santa has a clip in
    // the pack, Ghost only a download, and Vampire neither, nor a chat. Both null and left-out
    // fields occur, and both have to load.
    content.files["catalogues/characters.json"] = R"({"dataList": [
      {"scaryCharacter": 1, "nameCharacter": "Santa", "index": 0, "isLocked": false,
       "icon": "pictures/santa_icon.png", "ImageCharacter": null, "roundIcon": null,
       "clip": ["videos/santa_1.mp4"], "videoURL": [], "isClone": false,
       "questionAndAnswerAsset": "chat/santa.json", "startCallSound": "sounds/santa.wav"},
      {"scaryCharacter": 0, "nameCharacter": "", "index": -1, "isLocked": false, "clip": [], "videoURL": []},
      {"scaryCharacter": 3, "nameCharacter": "Ghost", "index": 1, "isLocked": true, "clip": [],
       "videoURL": ["ghost_call.mp4"], "isClone": true, "questionAndAnswerAsset": "chat/ghost.tsv"},
      {"scaryCharacter": 5, "nameCharacter": "Vampire", "index": 2, "isLocked": false, "clip": [], "videoURL": []}
    ]})";
    content.files["chat/santa.json"] = R"({"dataList": [{"ID": 0, "Question": "Hi!", "Answer": "Ho ho ho!"},
                                                         {"ID": 1, "Question": "Bye", "Answer": "Bye bye!"}]})";
    // The rows are out of ID order, end in CR LF and have quotes inside a field. The first row has
    // ID 3, so row position and ID cannot be confused unnoticed, and the last answer must not keep
    // a stray CR.
    content.files["chat/ghost.tsv"] = "ID\tQuestion\tAnswer\r\n3\tAre you \"real\"?\tBoo!\r\n1\tBye\tWhooo\r\n";
    // One open and one locked selfie, the least that covers both states.
    content.files["catalogues/selfies.json"] = R"({"dataList": [{"index": 0, "selfieImage": "pictures/s0.png",
        "isLocked": false}, {"index": 1, "selfieImage": "pictures/s1.png", "isLocked": true}]})";
    // The placeholder sits in the middle, so Chains has Id 1 but list position 2. Chains and Howl
    // name no sound file.
    content.files["catalogues/horror_sounds.json"] = R"({"dataList": [
      {"Id": 0, "SoundName": "Moan", "isLocked": false, "AudioClip": "sounds/moan.wav"},
      {"Id": -1, "SoundName": "", "isLocked": false},
      {"Id": 1, "SoundName": "Chains", "isLocked": true},
      {"Id": 2, "SoundName": "Howl", "isLocked": false}]})";
    // Shed plays from the pack, while Crypt and Attic have to be downloaded. Attic alone sets a
    // stop frame; the others show what a left-out one becomes.
    content.files["catalogues/doors.json"] = R"({"KnockSound": "sounds/knock.wav", "dataList": [
      {"Id": 0, "DoorName": "Shed", "isLocked": false, "VideoClip": "videos/shed.mp4"},
      {"Id": 1, "DoorName": "Crypt", "isLocked": true, "urlToDowload": "doors/crypt.mp4"},
      {"Id": 2, "DoorName": "Attic", "isLocked": false, "FirstFrameToStop": 7, "urlToDowload": "doors/attic.mp4"}]})";
    // Mode 0 has videos 0 and 2, mode 1 only the locked video 1, so a filter by mode has to skip
    // an entry in the middle.
    content.files["catalogues/videos.json"] = R"({"dataList": [
      {"index": -1}, {"index": 0, "gameMode": 0}, {"index": 1, "gameMode": 1, "isLock": true},
      {"index": 2, "gameMode": 0, "youtubeURL": "abc.mp4"}]})";
    // The list's key is "Data" here but "data" in the envelopes below, and keys are
    // case-sensitive.
    content.files["catalogues/letter_borders.json"] = R"({"Data": [{"isLock": false, "id": "holly",
        "letterBoderSprite": "pictures/holly.png", "icon": "pictures/holly_icon.png"}]})";
    content.files["catalogues/envelopes.json"] = R"({"data": [{"id": "red", "envelopeSprite": "pictures/red.png",
        "flyEnvelopeSprite": "pictures/red_fly.png", "isLock": false}]})";
    content.files["catalogues/call_skins.json"] = SmallCallSkins();
    // Reminder texts for the kinds the schedule plans, but none for the weekend's 19:00.
    content.files["catalogues/notifications.json"] = R"({"dataList": [
      {"channelID": "noon", "channelName": "Noon", "channelDes": "At noon", "content": "Lunch call!",
       "smallIconName": "bell", "largeIconName": "bell_big", "notiType": 1},
      {"channelID": "evening", "channelName": "Evening", "channelDes": "At nine", "content": "Bedtime call!", "notiType": 2},
      {"channelID": "", "channelName": "Weekend", "channelDes": "Late morning", "content": "Weekend at eleven", "notiType": 8},
      {"channelID": "weekend", "channelName": "Weekend", "channelDes": "Afternoon", "content": "Weekend at three", "notiType": 9},
      {"channelID": "weekend", "channelName": "Weekend", "channelDes": "Night", "content": "Weekend at ten", "notiType": 11}]})";
    // The pictures, sounds and videos the entries name (their bytes do not matter here).
    for (const char* file :
         {"pictures/santa_icon.png", "videos/santa_1.mp4", "sounds/santa.wav", "pictures/s0.png", "pictures/s1.png",
          "sounds/moan.wav", "sounds/knock.wav", "videos/shed.mp4", "pictures/holly.png", "pictures/holly_icon.png",
          "pictures/red.png", "pictures/red_fly.png", "pictures/icons/bell.png", "pictures/icons/bell_big.png"})
        content.files[file] = "";
    // The media files exist but are empty: enough for a check that they are there, not for
    // decoding. The download names, such as doors/crypt.mp4, are not among them.
    return content;
}
