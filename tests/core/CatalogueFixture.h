#pragma once
// A small content folder: three characters (one locked, one native-ad place), sounds, doors,
// selfies, videos and borders, with one chat script in JSON and one tab-separated.

#include "core/MemoryFileStore.h"

inline MemoryFileStore SmallContent() {
    MemoryFileStore content;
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
    content.files["chat/ghost.tsv"] = "ID\tQuestion\tAnswer\r\n3\tAre you \"real\"?\tBoo!\r\n1\tBye\tWhooo\r\n";
    content.files["catalogues/selfies.json"] = R"({"dataList": [{"index": 0, "selfieImage": "pictures/s0.png",
        "isLocked": false}, {"index": 1, "selfieImage": "pictures/s1.png", "isLocked": true}]})";
    content.files["catalogues/horror_sounds.json"] = R"({"dataList": [
      {"Id": 0, "SoundName": "Moan", "isLocked": false, "AudioClip": "sounds/moan.wav"},
      {"Id": -1, "SoundName": "", "isLocked": false},
      {"Id": 1, "SoundName": "Chains", "isLocked": true},
      {"Id": 2, "SoundName": "Howl", "isLocked": false}]})";
    content.files["catalogues/doors.json"] = R"({"KnockSound": "sounds/knock.wav", "dataList": [
      {"Id": 0, "DoorName": "Shed", "isLocked": false, "VideoClip": "videos/shed.mp4"},
      {"Id": 1, "DoorName": "Crypt", "isLocked": true, "urlToDowload": "doors/crypt.mp4"},
      {"Id": 2, "DoorName": "Attic", "isLocked": false, "FirstFrameToStop": 7, "urlToDowload": "doors/attic.mp4"}]})";
    content.files["catalogues/videos.json"] = R"({"dataList": [
      {"index": -1}, {"index": 0, "gameMode": 0}, {"index": 1, "gameMode": 1, "isLock": true},
      {"index": 2, "gameMode": 0, "youtubeURL": "abc.mp4"}]})";
    content.files["catalogues/letter_borders.json"] = R"({"Data": [{"isLock": false, "id": "holly",
        "letterBoderSprite": "pictures/holly.png", "icon": "pictures/holly_icon.png"}]})";
    // Reminder texts for the kinds the schedule plans, but none for the weekend's 19:00.
    content.files["catalogues/notifications.json"] = R"({"dataList": [
      {"channelID": "noon", "channelName": "Noon", "channelDes": "At noon", "content": "Lunch call!",
       "smallIconName": "bell", "largeIconName": "bell_big", "notiType": 1},
      {"channelID": "evening", "channelName": "Evening", "channelDes": "At nine", "content": "Bedtime call!", "notiType": 2},
      {"channelID": "", "channelName": "Weekend", "channelDes": "Late morning", "content": "Weekend at eleven", "notiType": 8},
      {"channelID": "weekend", "channelName": "Weekend", "channelDes": "Afternoon", "content": "Weekend at three", "notiType": 9},
      {"channelID": "weekend", "channelName": "Weekend", "channelDes": "Night", "content": "Weekend at ten", "notiType": 11}]})";
    // The pictures, sounds and videos the entries name (their bytes do not matter here).
    for (const char* file : {"pictures/santa_icon.png", "videos/santa_1.mp4", "sounds/santa.wav", "pictures/s0.png",
                             "pictures/s1.png", "sounds/moan.wav", "sounds/knock.wav", "videos/shed.mp4",
                             "pictures/holly.png", "pictures/holly_icon.png", "pictures/icons/bell.png",
                             "pictures/icons/bell_big.png"})
        content.files[file] = "";
    return content;
}
