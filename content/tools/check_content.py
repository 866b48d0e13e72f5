#!/usr/bin/env python3
"""Checks the built content pack: every catalogue against its format (content/README.md), every
file a catalogue names, and the rules the pack keeps (every sound type has a clip, every
character value is used once, ...). Problems are printed one a line as

    catalogues/doors.json, entry 3, field 'VideoClip': no file videos/doors/x.mp4

and make the exit status 1, so a broken catalogue fails the build instead of the app.

Usage: check_content.py --content BUILD/content --server BUILD/content-server"""

import argparse
import json
import os
import re
import sys

# ------------------------------------------------------------------ field types

INT, NUMBER, BOOL, STRING, FILE, URL = "int", "number", "bool", "string", "file", "url"


class F:
    """A member of an entry: its type (a name above, or [type] for a list of it) and whether
    it must be present (a required file must also be set)."""

    def __init__(self, kind, required=False):
        self.kind = kind
        self.required = required


def is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def type_problem(kind, v):
    """What is wrong with v as a value of kind, or None."""
    if isinstance(kind, list):
        if not isinstance(v, list):
            return "expected a list, got %s" % json_type(v)
        for i, item in enumerate(v):
            p = type_problem(kind[0], item)
            if p:
                return "item %d: %s" % (i, p)
        return None
    ok = {
        INT: is_int(v),
        NUMBER: (is_int(v) or isinstance(v, float)),
        BOOL: isinstance(v, bool),
        STRING: isinstance(v, str),
        FILE: v is None or isinstance(v, str),
        URL: v is None or isinstance(v, str),
    }[kind]
    if ok:
        return None
    want = {INT: "an integer", NUMBER: "a number", BOOL: "true or false", STRING: "a string",
            FILE: "a file path or null", URL: "a relative name or null"}[kind]
    return "expected %s, got %s" % (want, json_type(v))


def json_type(v):
    if v is None:
        return "null"
    if isinstance(v, bool):
        return "a bool"
    if is_int(v):
        return "an integer"
    if isinstance(v, float):
        return "a number"
    if isinstance(v, str):
        return "a string"
    if isinstance(v, list):
        return "a list"
    return "an object"


# ------------------------------------------------------------------ formats

CHARACTER = {
    "scaryCharacter": F(INT, True), "nameCharacter": F(STRING), "index": F(INT, True), "isLocked": F(BOOL),
    "icon": F(FILE), "ImageCharacter": F(FILE), "roundIcon": F(FILE), "clip": F([FILE]), "videoURL": F([URL]),
    "isClone": F(BOOL), "questionAndAnswerAsset": F(FILE), "startCallSound": F(FILE),
}
# What a character that is shown (not a native-ad place) must have.
CHARACTER_SHOWN = ("nameCharacter", "icon", "ImageCharacter", "roundIcon", "startCallSound")
CHAT = {"ID": F(INT, True), "Question": F(STRING, True), "Answer": F(STRING, True)}
SELFIE = {"index": F(INT, True), "selfieImage": F(FILE, True), "isLocked": F(BOOL)}
SOUND = {"Id": F(INT, True), "SoundName": F(STRING), "imageBackground": F(FILE), "isClone": F(BOOL),
         "isLocked": F(BOOL), "AudioClip": F(FILE)}
DOOR = {"Id": F(INT, True), "DoorName": F(STRING), "isLocked": F(BOOL), "imageBackground": F(FILE),
        "isClone": F(BOOL), "FirstFrameToStop": F(INT), "SecondFrameToStop": F(INT),
        "SecondFrameToStart": F(INT), "VideoClip": F(FILE), "urlToDowload": F(URL)}
DOOR_DEFAULTS = {"FirstFrameToStop": 5, "SecondFrameToStop": 117, "SecondFrameToStart": 130}
VIDEO = {"index": F(INT, True), "gameMode": F(INT), "coverImage": F(FILE), "AlfabitClips": F(FILE),
         "youtubeURL": F(STRING), "isLock": F(BOOL), "isWatched": F(BOOL), "isPreview": F(BOOL)}
BORDER = {"isLock": F(BOOL), "id": F(STRING, True), "letterBoderSprite": F(FILE, True), "icon": F(FILE, True)}
ENVELOPE = {"id": F(STRING, True), "envelopeSprite": F(FILE, True), "flyEnvelopeSprite": F(FILE, True),
            "isLock": F(BOOL)}
AUDIO = {"audioType": F(INT, True), "audioClip": F(FILE, True)}
NOTI = {"channelID": F(STRING), "channelName": F(STRING), "channelDes": F(STRING), "canShowBadge": F(BOOL),
        "canBypassDnd": F(BOOL), "enableLights": F(BOOL), "enableVibration": F(BOOL),
        "virationPattern": F([INT]), "explicitID": F(INT), "title": F(STRING), "content": F(STRING, True),
        "group": F(STRING), "smallIconName": F(STRING), "largeIconName": F(STRING), "notiType": F(INT, True)}
ALPHABET_ITEM = {"videoIndex": F(INT, True), "coverImage": F(FILE, True)}
# ads.json: the house-ad network of the desktop SDK stand-ins (its reader is the SDK's; the
# ranges here are the ones it accepts).
ADS = {"fill": F(STRING), "fillRate": F(NUMBER), "failureRate": F(NUMBER), "initLatency": F(NUMBER),
       "rewardedSeconds": F(NUMBER), "bannerRefreshSeconds": F(NUMBER), "networkName": F(STRING),
       "adapterClassName": F(STRING), "creatives": F(list, True)}
AD_RANGES = {"fillRate": 1, "failureRate": 1, "initLatency": 600, "rewardedSeconds": 600, "bannerRefreshSeconds": 3600}
AD_FILLS = ("always", "never", "flaky")
AD_FORMATS = ("interstitial", "rewarded", "banner", "mrec", "appOpen", "native")
AD_CREATIVE = {"id": F(STRING, True), "formats": F([STRING]), "headline": F(STRING), "body": F(STRING),
               "callToAction": F(STRING), "advertiser": F(STRING), "image": F(FILE), "icon": F(FILE),
               "color": F(STRING)}
SKIN = {"appId": F(INT, True), "object": F(STRING, True), "name": F(STRING, True), "background": F(FILE, True),
        "accept": F(FILE, True), "decline": F(FILE, True), "message": F(FILE), "videoCall": F(FILE, True),
        "voiceCall": F(FILE, True), "swipeHint": F(FILE), "palette": F(dict, True), "slots": F(dict, True),
        "bar": F(STRING, True), "frontCamera": F(BOOL, True), "answerBySwipe": F(BOOL, True)}
APP_IDS = range(0, 3)                   # the three messenger skins
SKIN_OBJECTS = ("WhatApps", "Facebook", "Telegram")   # the ringing screens the app builds
SKIN_BARS = ("plate", "pill", "buttons")
SKIN_COLOURS = ("screen", "name", "hint", "band")
SKIN_SLOTS = ("camera", "micro", "flip", "end")
SOUND_MANAGER = ("click", "endCall", "message", "ring", "sendMessage", "longEndCall", "breakingSound")
REMOTE_CONFIG = {
    "time_load_startapp": INT, "inter_ad_capping_time": INT, "open_ad_capping_time": INT,
    "open_ad_id": STRING, "native_ad_id": STRING, "mrec_ad_id": STRING, "collap_ad_id": STRING,
    "open_ad_on_off": BOOL, "banner_ad_on_off": BOOL, "banner_ad_MAX_on_off": BOOL, "native_ad_on_off": BOOL,
    "mrec_ad_on_off": BOOL, "inter_ad_on_off": BOOL, "level_show_rate": INT, "show_rate_off_country": BOOL,
    "rate_on_off": BOOL, "time_refresh_banner": INT, "time_auto_close_collap_banner": INT,
}
SOUND_TYPES = range(1, 17)               # BG_MUSIC .. Break
SCARY_CHARACTERS = range(1, 20)          # every value but None
NOTI_TYPES = range(0, 12)
SCHEDULED_NOTI_TYPES = (1, 2, 8, 9, 10, 11)
GAME_MODES = (0, 1)
PLACEHOLDER = -1


# The words a chat line may not use and the harmless phrases that may hold one (content/words).
WORDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "words")


def word_list(path):
    """The entries of a word list: one a line, blank lines and # notes left out, lower case."""
    with open(path, encoding="utf-8") as f:
        return [line.strip().lower() for line in f if line.strip() and not line.lstrip().startswith("#")]


def whole(phrase):
    """A pattern matching the phrase as whole words, any white space between its words."""
    return re.compile(r"(?<!\w)" + r"\s+".join(re.escape(w) for w in phrase.split()) + r"(?!\w)", re.IGNORECASE)


class KidSafe:
    """The deny list and allow list of chat lines."""

    def __init__(self, folder):
        self.deny = [(w, whole(w)) for w in word_list(os.path.join(folder, "deny.txt"))]
        self.allow = [whole(p) for p in word_list(os.path.join(folder, "allow.txt"))]

    def first_unsafe(self, text):
        """The first denied word of the text that no allowed phrase covers, or None."""
        excused = [m.span() for pattern in self.allow for m in pattern.finditer(text)]
        hits = []
        for word, pattern in self.deny:
            for m in pattern.finditer(text):
                if not any(a <= m.start() and m.end() <= b for a, b in excused):
                    hits.append((m.start(), m.group(0)))
        return min(hits)[1] if hits else None


class Checker:
    def __init__(self, content, server, words=WORDS):
        self.content = content
        self.server = server
        self.problems = []
        self.kid_safe = KidSafe(words)

    # -- reporting

    def fail(self, where, message):
        self.problems.append("%s: %s" % (where, message))

    @staticmethod
    def at(file, entry=None, field=None):
        where = file
        if entry is not None:
            where += ", entry %d" % entry
        if field is not None:
            where += ", field '%s'" % field
        return where

    # -- reading

    def load(self, rel, root=None):
        path = os.path.join(root or self.content, rel)
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
        except FileNotFoundError:
            self.fail(rel, "missing")
            return None
        except UnicodeDecodeError as e:
            self.fail(rel, "not UTF-8 (%s)" % e.reason)
            return None
        try:
            data = json.loads(text)
        except json.JSONDecodeError as e:
            self.fail(rel, "not valid JSON (line %d, column %d: %s)" % (e.lineno, e.colno, e.msg))
            return None
        if not isinstance(data, dict):
            self.fail(rel, "expected a JSON object, got %s" % json_type(data))
            return None
        return data

    def entries(self, data, rel, name):
        """The list member `name` of a catalogue, with its entries that are objects."""
        items = data.get(name)
        if not isinstance(items, list):
            self.fail(self.at(rel, field=name), "expected a list of entries, got %s" %
                      ("nothing" if name not in data else json_type(items)))
            return []
        good = []
        for i, e in enumerate(items):
            if isinstance(e, dict):
                good.append((i, e))
            else:
                self.fail(self.at(rel, i), "expected an object, got %s" % json_type(e))
        return good

    def fields(self, rel, i, entry, spec, files=True):
        """Checks the members of one entry; returns whether their types are right (so the
        rules that read them can run)."""
        ok = True
        if i is not None:
            # A member the record does not have is a misspelling that would leave the real
            # member at its default; the app's loader refuses it too.
            for name in entry:
                if name not in spec:
                    self.fail(self.at(rel, i, name), "not a member of this catalogue's entries")
                    ok = False
        for name, f in spec.items():
            where = self.at(rel, i, name)
            if name not in entry:
                if f.required:
                    self.fail(where, "missing")
                    ok = False
                continue
            v = entry[name]
            if f.kind is dict:
                if not isinstance(v, dict):
                    self.fail(where, "expected an object, got %s" % json_type(v))
                    ok = False
                continue
            if f.kind is list:
                if not isinstance(v, list):
                    self.fail(where, "expected a list, got %s" % json_type(v))
                    ok = False
                continue
            p = type_problem(f.kind, v)
            if p:
                self.fail(where, p)
                ok = False
                continue
            if f.required and f.kind == FILE and not v:
                self.fail(where, "missing")
                ok = False
                continue
            if files:
                self.refs(where, f.kind, v)
        return ok

    def refs(self, where, kind, v):
        if isinstance(kind, list):
            for item in v:
                self.refs(where, kind[0], item)
        elif kind == FILE and v:
            self.exists(where, self.content, v, "no file")
        elif kind == URL and v:
            self.exists(where, os.path.join(self.server, "nocturo"), v, "no download")

    def exists(self, where, root, rel, what):
        norm = os.path.normpath(rel)
        if os.path.isabs(rel) or norm.startswith(".."):
            self.fail(where, "%s must be a path inside the pack" % rel)
        elif not os.path.isfile(os.path.join(root, norm)):
            self.fail(where, "%s %s" % (what, rel))

    def unique(self, rel, items, key, allow_placeholder=True):
        seen = {}
        for i, e in items:
            v = e.get(key)
            if v is None or (allow_placeholder and v == PLACEHOLDER):
                continue
            if v in seen:
                self.fail(self.at(rel, i, key), "%r is already used by entry %d" % (v, seen[v]))
            else:
                seen[v] = i

    def covers(self, rel, complete, present, values, missing):
        """On a complete list, reports each of `values` that no entry has (`missing` % value)."""
        if complete:
            for v in values:
                if v not in present:
                    self.fail(rel, missing % v)

    def catalogue(self, rel, list_name, spec, key=None):
        """(file, its sound entries, whether every entry was sound). The rules over the whole
        list (every value present, counts) only run on a complete list, so one broken entry
        is reported once instead of again as a missing value."""
        data = self.load(rel)
        if data is None:
            return None, [], False
        before = len(self.problems)
        items = self.entries(data, rel, list_name)
        items = [(i, e) for i, e in items if self.fields(rel, i, e, spec)]
        complete = len(self.problems) == before
        if key:
            self.unique(rel, items, key)
        return data, items, complete

    # -- catalogues

    def characters(self):
        rel = "catalogues/characters.json"
        _, items, complete = self.catalogue(rel, "dataList", CHARACTER, "index")
        used = {}
        scripts = set()
        for i, e in items:
            if e["index"] == PLACEHOLDER:
                continue
            for name in CHARACTER_SHOWN:
                if not e.get(name):
                    self.fail(self.at(rel, i, name), "missing")
            value = e["scaryCharacter"]
            if value not in SCARY_CHARACTERS:
                self.fail(self.at(rel, i, "scaryCharacter"), "%d is not a character (1 to 19)" % value)
            elif value in used:
                self.fail(self.at(rel, i, "scaryCharacter"), "%d is already used by entry %d" % (value, used[value]))
            else:
                used[value] = i
            if not e.get("clip") and not e.get("videoURL"):
                self.fail(self.at(rel, i, "clip"), "the character has no call video (clip or videoURL)")
            for name in e.get("videoURL") or []:
                if isinstance(name, str):
                    self.downloads.append((name, self.at(rel, i, "videoURL")))
            script = e.get("questionAndAnswerAsset")
            if script and script not in scripts:
                scripts.add(script)
                self.chat(script, self.at(rel, i, "questionAndAnswerAsset"))
        self.covers(rel, complete, used, SCARY_CHARACTERS, "no character has scaryCharacter %d")

    def chat(self, rel, named_at):
        path = os.path.join(self.content, rel)
        if not os.path.isfile(path):
            return  # reported by the file check of the character
        before = len(self.problems)
        if rel.endswith(".tsv"):
            items = self.tab_separated(rel, path)
            if items is None:
                return
        else:
            data = self.load(rel)
            if data is None:
                return
            items = [(i, e) for i, e in self.entries(data, rel, "dataList") if self.fields(rel, i, e, CHAT)]
        self.unique(rel, items, "ID", allow_placeholder=False)
        if len(self.problems) > before:
            return
        if not 6 <= len(items) <= 10:
            self.fail(rel, "has %d exchanges, a chat needs 6 to 10" % len(items))
        if items and not any(e["Question"] == "Bye" for _, e in items):
            self.fail(rel, "no exchange whose Question is \"Bye\"")
        # A child reads these lines in the chat and in the message popups.
        for i, e in items:
            for field in ("Question", "Answer"):
                word = self.kid_safe.first_unsafe(e[field])
                if word:
                    self.fail(self.at(rel, i, field), "'%s' is not a kid-safe word" % word)

    def tab_separated(self, rel, path):
        with open(path, encoding="utf-8") as f:
            rows = [line.rstrip("\r").split("\t") for line in f.read().split("\n") if line.strip()]
        if not rows or rows[0] != ["ID", "Question", "Answer"]:
            self.fail(rel, "the first row must be the header ID, Question, Answer")
            return None
        items = []
        for i, cells in enumerate(rows[1:]):
            if len(cells) != 3:
                self.fail(self.at(rel, i), "expected 3 cells, got %d" % len(cells))
                continue
            try:
                ident = int(cells[0])
            except ValueError:
                self.fail(self.at(rel, i, "ID"), "expected an integer, got %r" % cells[0])
                continue
            items.append((i, {"ID": ident, "Question": cells[1], "Answer": cells[2]}))
        return items

    def selfies(self):
        self.catalogue("catalogues/selfies.json", "dataList", SELFIE, "index")

    def horror_sounds(self):
        rel = "catalogues/horror_sounds.json"
        _, items, _ = self.catalogue(rel, "dataList", SOUND, "Id")
        for i, e in items:
            if e["Id"] != PLACEHOLDER:
                for name in ("SoundName", "imageBackground", "AudioClip"):
                    if not e.get(name):
                        self.fail(self.at(rel, i, name), "missing")

    def doors(self):
        rel = "catalogues/doors.json"
        data, items, _ = self.catalogue(rel, "dataList", DOOR, "Id")
        if data is None:
            return
        if not data.get("KnockSound"):
            self.fail(self.at(rel, field="KnockSound"), "missing")
        elif not isinstance(data["KnockSound"], str):
            self.fail(self.at(rel, field="KnockSound"), type_problem(FILE, data["KnockSound"]))
        else:
            self.exists(self.at(rel, field="KnockSound"), self.content, data["KnockSound"], "no file")
        for i, e in items:
            first, stop, start = (e.get(k, DOOR_DEFAULTS[k]) for k in DOOR_DEFAULTS)
            if not 0 <= first < stop <= start:
                self.fail(self.at(rel, i, "SecondFrameToStop"),
                          "frames must keep 0 <= FirstFrameToStop < SecondFrameToStop <= SecondFrameToStart "
                          "(got %d, %d, %d)" % (first, stop, start))
            if not e.get("VideoClip") and not e.get("urlToDowload"):
                self.fail(self.at(rel, i, "VideoClip"), "the door has no video (VideoClip or urlToDowload)")
            if isinstance(e.get("urlToDowload"), str) and e["urlToDowload"]:
                self.downloads.append((e["urlToDowload"], self.at(rel, i, "urlToDowload")))

    def download_file_names(self):
        """Two different call or door downloads never end in the same file name: a phone that
        keeps only file names would mix them up."""
        seen = {}
        for name, where in self.downloads:
            base = name.rsplit("/", 1)[-1]
            if base in seen and seen[base][0] != name:
                self.fail(where, "'%s' ends in the same file name as '%s' (%s)" % (name, seen[base][0], seen[base][1]))
            else:
                seen.setdefault(base, (name, where))

    def videos(self):
        rel = "catalogues/videos.json"
        _, items, complete = self.catalogue(rel, "dataList", VIDEO, "index")
        for i, e in items:
            if e["index"] == PLACEHOLDER:
                continue
            if e.get("gameMode", 0) not in GAME_MODES:
                self.fail(self.at(rel, i, "gameMode"), "%r is not a game mode (0 or 1)" % e["gameMode"])
            if not e.get("coverImage"):
                self.fail(self.at(rel, i, "coverImage"), "missing")
            if not e.get("AlfabitClips") and not e.get("youtubeURL"):
                self.fail(self.at(rel, i, "AlfabitClips"), "the video has no clip (AlfabitClips or youtubeURL)")
            if e.get("youtubeURL"):
                # Character videos are served from the root of the content server.
                self.exists(self.at(rel, i, "youtubeURL"), self.server, e["youtubeURL"], "no download")
        # The alphabet items are matched against a complete list only (see catalogue()).
        return {e["index"] for _, e in items} if complete else None

    def alphabet(self, video_indices):
        rel = "catalogues/alphabet.json"
        data = self.load(rel)
        if data is None:
            return
        letters = data.get("Alfabits")
        p = type_problem([FILE], letters) if letters is not None else "missing"
        if p:
            self.fail(self.at(rel, field="Alfabits"), p)
        else:
            if not letters:
                self.fail(self.at(rel, field="Alfabits"), "needs at least one picture")
            self.refs(self.at(rel, field="Alfabits"), [FILE], letters)
        for i, e in self.entries(data, rel, "videoItems"):
            ok = self.fields(rel, i, e, ALPHABET_ITEM)
            if ok and video_indices is not None and e["videoIndex"] not in video_indices:
                self.fail(self.at(rel, i, "videoIndex"), "no video has index %d" % e["videoIndex"])

    def letter(self):
        self.catalogue("catalogues/letter_borders.json", "Data", BORDER, "id")
        self.catalogue("catalogues/envelopes.json", "data", ENVELOPE, "id")

    def audio(self):
        rel = "catalogues/audio_asset.json"
        _, items, complete = self.catalogue(rel, "audioDataSet", AUDIO)
        for i, e in items:
            if e["audioType"] not in SOUND_TYPES:
                self.fail(self.at(rel, i, "audioType"), "%d is not a sound type (1 to 16)" % e["audioType"])
        self.covers(rel, complete, {e["audioType"] for _, e in items}, SOUND_TYPES, "no clip for sound type %d")
        rel = "catalogues/sound_manager.json"
        data = self.load(rel)
        if data is not None:
            self.fields(rel, None, data, {k: F(FILE, True) for k in SOUND_MANAGER})
        rel = "catalogues/background_music.json"
        data = self.load(rel)
        if data is not None:
            if self.fields(rel, None, data, {"Song": F([FILE], True)}) and len(data["Song"]) < 2:
                self.fail(self.at(rel, field="Song"), "needs at least two songs")

    def notifications(self):
        rel = "catalogues/notifications.json"
        _, items, complete = self.catalogue(rel, "dataList", NOTI, "notiType")
        for i, e in items:
            if e["notiType"] not in NOTI_TYPES:
                self.fail(self.at(rel, i, "notiType"), "%d is not a reminder kind (0 to 11)" % e["notiType"])
            for name in ("smallIconName", "largeIconName"):
                if e.get(name):
                    self.exists(self.at(rel, i, name), self.content, "pictures/icons/%s.png" % e[name], "no file")
        self.covers(rel, complete, {e["notiType"] for _, e in items}, SCHEDULED_NOTI_TYPES,
                    "no entry for reminder kind %d")

    def ads(self):
        rel = "catalogues/ads.json"
        data = self.load(rel)
        if data is None or not self.fields(rel, None, data, ADS):
            return
        if data.get("fill", "always") not in AD_FILLS:
            self.fail(self.at(rel, field="fill"), "expected one of %s, got %r" % (", ".join(AD_FILLS), data["fill"]))
        for name, high in AD_RANGES.items():
            if name in data and not 0 <= data[name] <= high:
                self.fail(self.at(rel, field=name), "must lie in 0..%s" % high)
        latency = data.get("loadLatency", {"min": 0, "max": 0})
        if not isinstance(latency, dict) or not all(is_int(latency.get(k)) or isinstance(latency.get(k), float)
                                                    for k in ("min", "max")):
            self.fail(self.at(rel, field="loadLatency"), "expected an object with the numbers min and max")
        elif not 0 <= latency["min"] <= latency["max"] <= 600:
            self.fail(self.at(rel, field="loadLatency"), "needs 0 <= min <= max <= 600")
        revenue = data.get("revenue", {})
        if not isinstance(revenue, dict):
            self.fail(self.at(rel, field="revenue"), "expected an object of format to USD")
        else:
            for name, usd in revenue.items():
                if name not in AD_FORMATS:
                    self.fail(self.at(rel, field="revenue." + name), "unknown format")
                elif type_problem(NUMBER, usd) or not 0 <= usd <= 1000:
                    self.fail(self.at(rel, field="revenue." + name), "expected a number in 0..1000")
        served = set()
        creatives = [(i, c) for i, c in self.entries(data, rel, "creatives") if self.fields(rel, i, c, AD_CREATIVE)]
        self.unique(rel, creatives, "id", allow_placeholder=False)
        for i, c in creatives:
            if not c["id"]:
                self.fail(self.at(rel, i, "id"), "missing")
            for name in c.get("formats", []):
                if name not in AD_FORMATS:
                    self.fail(self.at(rel, i, "formats"), "unknown format %r" % name)
            served.update(c.get("formats") or AD_FORMATS)
            color = c.get("color", "#000000")
            if not (len(color) in (7, 9) and color[0] == "#" and all(ch in "0123456789abcdefABCDEF" for ch in color[1:])):
                self.fail(self.at(rel, i, "color"), "expected #RRGGBB or #RRGGBBAA, got %r" % color)
        if creatives and len(creatives) == len(data["creatives"]):
            for name in AD_FORMATS:
                if name not in served:
                    self.fail(rel, "no creative for the format %s" % name)

    def call_skins(self):
        rel = "catalogues/call_skins.json"
        data, items, complete = self.catalogue(rel, "skins", SKIN, "appId")
        if data is None:
            return
        self.fields(rel, None, data, {"imgBreak": F(FILE, True), "avatarNull": F(FILE, True)})
        self.covers(rel, complete, {e["appId"] for _, e in items}, APP_IDS, "no skin for app id %d")
        for i, e in items:
            if e["appId"] != i:
                self.fail(self.at(rel, i, "appId"), "must be %d: the skins stand in app-id order from 0" % i)
            if e["object"] not in SKIN_OBJECTS:
                self.fail(self.at(rel, i, "object"), "%r is not one of %s" % (e["object"], ", ".join(SKIN_OBJECTS)))
            if e["bar"] not in SKIN_BARS:
                self.fail(self.at(rel, i, "bar"), "%r is not one of %s" % (e["bar"], ", ".join(SKIN_BARS)))
            if e["answerBySwipe"] and e["object"] != SKIN_OBJECTS[0]:
                self.fail(self.at(rel, i, "answerBySwipe"), "only the WhatApps ringing screen is answered by a swipe")
            for name in SKIN_COLOURS:
                c = e["palette"].get(name)
                if not (isinstance(c, list) and len(c) == 4 and
                        all((is_int(x) or isinstance(x, float)) and 0 <= x <= 1 for x in c)):
                    self.fail(self.at(rel, i, "palette." + name), "must be [r, g, b, a], each 0 to 1")
            places = [e["slots"].get(name) for name in SKIN_SLOTS]
            if sorted(p for p in places if is_int(p)) != [0, 1, 2, 3]:
                self.fail(self.at(rel, i, "slots"), "camera, micro, flip and end must take the places 0 to 3 once each")

    def remote_config(self):
        rel = "remote_config.json"
        data = self.load(rel, self.server)
        if data is None:
            return
        for key, kind in REMOTE_CONFIG.items():
            if key not in data:
                self.fail(self.at(rel, field=key), "missing")
            else:
                p = type_problem(kind, data[key])
                if p:
                    self.fail(self.at(rel, field=key), p)

    def run(self):
        self.downloads = []
        self.characters()
        self.selfies()
        self.horror_sounds()
        self.doors()
        self.download_file_names()
        self.alphabet(self.videos())
        self.letter()
        self.audio()
        self.notifications()
        self.ads()
        self.call_skins()
        self.remote_config()
        return self.problems


def check(content, server, words=WORDS):
    """Every problem of the pack, as printable lines (empty when the pack is sound); words is
    the folder of the kid-safe word lists."""
    return Checker(content, server, words).run()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--content", required=True, help="the built content folder")
    ap.add_argument("--server", required=True, help="the built content-server folder")
    args = ap.parse_args()
    problems = check(args.content, args.server)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print("content: %d problem(s) in the catalogues" % len(problems), file=sys.stderr)
        return 1
    print("content: catalogues checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
