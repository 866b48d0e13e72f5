#!/usr/bin/env python3
"""Tests of the built content pack: the shipped catalogues pass the check, broken catalogues
are reported with file, entry and field, and every video decodes with the length its users
need (door videos reach past their stop frames).

Run with NOCTURO_CONTENT_DIR, NOCTURO_CONTENT_SERVER_DIR and NOCTURO_SOURCE_DIR set."""

import array
import concurrent.futures
import hashlib
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("NOCTURO_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "content", "tools"))
import check_content  # noqa: E402

CONTENT = os.environ.get("NOCTURO_CONTENT_DIR", "")
SERVER = os.environ.get("NOCTURO_CONTENT_SERVER_DIR", "")


def read(root, rel):
    with open(os.path.join(root, rel), encoding="utf-8") as f:
        return json.load(f)


class Pack:
    """A copy of the built pack whose catalogues a test may change; the media are linked."""

    def __init__(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.content = os.path.join(self.tmp.name, "content")
        self.server = os.path.join(self.tmp.name, "content-server")
        os.makedirs(self.content)
        os.makedirs(self.server)
        for name in os.listdir(CONTENT):
            src = os.path.join(CONTENT, name)
            if name in ("catalogues", "chat"):
                shutil.copytree(src, os.path.join(self.content, name))
            elif os.path.isfile(src):
                shutil.copy(src, self.content)
            else:
                os.symlink(src, os.path.join(self.content, name))
        for name in os.listdir(SERVER):
            src = os.path.join(SERVER, name)
            if name == "remote_config.json":
                shutil.copy(src, self.server)
            else:
                os.symlink(src, os.path.join(self.server, name))

    def edit(self, rel, change, root=None):
        path = os.path.join(root or self.content, rel)
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        change(data)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(data, f)

    def write(self, rel, text):
        with open(os.path.join(self.content, rel), "w", encoding="utf-8") as f:
            f.write(text)

    def check(self):
        return check_content.check(self.content, self.server)

    def close(self):
        self.tmp.cleanup()


def entry(list_name, i, **changes):
    def change(data):
        e = data[list_name][i]
        for k, v in changes.items():
            if v is DELETE:
                del e[k]
            else:
                e[k] = v
    return change


DELETE = object()
CH, DOORS, SOUNDS, SELFIES, VIDEOS = ("catalogues/%s.json" % n for n in
                                      ("characters", "doors", "horror_sounds", "selfies", "videos"))

# (name, file, change, the problem expected, or the list of them)
BROKEN = [
    ("missing_required_field", CH, entry("dataList", 0, index=DELETE),
     "catalogues/characters.json, entry 0, field 'index': missing"),
    ("misspelt_member", SOUNDS, entry("dataList", 1, SoundNmae="Creak"),
     "catalogues/horror_sounds.json, entry 1, field 'SoundNmae': not a member of this catalogue's entries"),
    ("missing_required_file", SELFIES, entry("dataList", 1, selfieImage=""),
     "catalogues/selfies.json, entry 1, field 'selfieImage': missing"),
    ("wrong_type_string_for_int", DOORS, entry("dataList", 1, FirstFrameToStop="5"),
     "catalogues/doors.json, entry 1, field 'FirstFrameToStop': expected an integer, got a string"),
    ("wrong_type_number_for_bool", SOUNDS, entry("dataList", 2, isLocked=1),
     "catalogues/horror_sounds.json, entry 2, field 'isLocked': expected true or false, got an integer"),
    ("wrong_type_in_list", CH, entry("dataList", 0, clip=["videos/calls/santa_1.mp4", 7]),
     "catalogues/characters.json, entry 0, field 'clip': item 1: expected a file path or null, got an integer"),
    ("unknown_file", SELFIES, entry("dataList", 2, selfieImage="pictures/selfies/nope.png"),
     "catalogues/selfies.json, entry 2, field 'selfieImage': no file pictures/selfies/nope.png"),
    ("unknown_download", DOORS, entry("dataList", 6, urlToDowload="doors/nope.mp4"),
     "catalogues/doors.json, entry 6, field 'urlToDowload': no download doors/nope.mp4"),
    ("path_outside_the_pack", SOUNDS, entry("dataList", 0, AudioClip="../../etc/passwd"),
     "catalogues/horror_sounds.json, entry 0, field 'AudioClip': ../../etc/passwd must be a path inside the pack"),
    ("duplicate_id", SOUNDS, entry("dataList", 3, Id=0),
     "catalogues/horror_sounds.json, entry 3, field 'Id': 0 is already used by entry 0"),
    ("duplicate_index", VIDEOS, entry("dataList", 2, index=1),
     ["catalogues/videos.json, entry 2, field 'index': 1 is already used by entry 1",
      "catalogues/alphabet.json, entry 2, field 'videoIndex': no video has index 2"]),
    ("duplicate_character_value", CH, entry("dataList", 1, scaryCharacter=1),
     ["catalogues/characters.json, entry 1, field 'scaryCharacter': 1 is already used by entry 0",
      "catalogues/characters.json: no character has scaryCharacter 2"]),
    ("door_frames_out_of_order", DOORS, entry("dataList", 0, SecondFrameToStop=140),
     "catalogues/doors.json, entry 0, field 'SecondFrameToStop': frames must keep 0 <= FirstFrameToStop < "
     "SecondFrameToStop <= SecondFrameToStart (got 5, 140, 130)"),
    ("door_without_video", DOORS, entry("dataList", 0, VideoClip=None),
     "catalogues/doors.json, entry 0, field 'VideoClip': the door has no video (VideoClip or urlToDowload)"),
    ("list_is_not_a_list", SELFIES, lambda d: d.update(dataList={"index": 0}),
     "catalogues/selfies.json, field 'dataList': expected a list of entries, got an object"),
    ("entry_is_not_an_object", SELFIES, lambda d: d["dataList"].append("selfie"),
     "catalogues/selfies.json, entry 8: expected an object, got a string"),
    ("missing_knock_sound", DOORS, lambda d: d.pop("KnockSound"),
     "catalogues/doors.json, field 'KnockSound': missing"),
    ("sound_type_without_clip", "catalogues/audio_asset.json", lambda d: d["audioDataSet"].pop(),
     "catalogues/audio_asset.json: no clip for sound type 16"),
    ("alphabet_item_of_unknown_video", "catalogues/alphabet.json", entry("videoItems", 0, videoIndex=42),
     "catalogues/alphabet.json, entry 0, field 'videoIndex': no video has index 42"),
    ("one_song_only", "catalogues/background_music.json", lambda d: d.update(Song=d["Song"][:1]),
     "catalogues/background_music.json, field 'Song': needs at least two songs"),
    ("scheduled_reminder_without_text", "catalogues/notifications.json", lambda d: d["dataList"].pop(0),
     "catalogues/notifications.json: no entry for reminder kind 1"),
    ("chat_without_bye", "chat/santa.json",
     lambda d: d.update(dataList=[e for e in d["dataList"] if e["Question"] != "Bye"] + [
         {"ID": 99, "Question": "See you", "Answer": "Ho ho!"}]),
     "chat/santa.json: no exchange whose Question is \"Bye\""),
    ("chat_line_with_an_unsafe_word", "chat/santa.json", entry("dataList", 2, Answer="Careful, the knife is sharp!"),
     "chat/santa.json, entry 2, field 'Answer': 'knife' is not a kid-safe word"),
    ("skin_missing", "catalogues/call_skins.json", lambda d: d["skins"].pop(),
     "catalogues/call_skins.json: no skin for app id 2"),
    ("skin_without_accept_picture", "catalogues/call_skins.json", entry("skins", 0, accept=None),
     "catalogues/call_skins.json, entry 0, field 'accept': missing"),
    ("skin_of_unknown_object", "catalogues/call_skins.json", entry("skins", 1, object="Skype"),
     "catalogues/call_skins.json, entry 1, field 'object': 'Skype' is not one of WhatApps, Facebook, Telegram"),
    ("skin_with_a_slot_twice", "catalogues/call_skins.json",
     entry("skins", 0, slots={"camera": 0, "micro": 0, "flip": 2, "end": 3}),
     "catalogues/call_skins.json, entry 0, field 'slots': camera, micro, flip and end must take the places 0 to 3 once each"),
    ("skin_swiped_without_a_swipe", "catalogues/call_skins.json", entry("skins", 2, answerBySwipe=True),
     "catalogues/call_skins.json, entry 2, field 'answerBySwipe': only the WhatApps ringing screen is answered by a swipe"),
    ("skin_colour_of_three_parts", "catalogues/call_skins.json",
     entry("skins", 1, palette={"screen": [1, 1, 1], "name": [1, 1, 1, 1], "hint": [1, 1, 1, 1], "band": [1, 1, 1, 1]}),
     "catalogues/call_skins.json, entry 1, field 'palette.screen': must be [r, g, b, a], each 0 to 1"),
    ("download_ending_like_another", "catalogues/doors.json", entry("dataList", 6, urlToDowload="calls/bat_1.mp4"),
     []),
    ("download_named_like_another", "catalogues/doors.json", entry("dataList", 6, urlToDowload="doors/bat_1.mp4"),
     ["catalogues/doors.json, entry 6, field 'urlToDowload': no download doors/bat_1.mp4",
      "catalogues/doors.json, entry 6, field 'urlToDowload': 'doors/bat_1.mp4' ends in the same file name as "
      "'calls/bat_1.mp4' (catalogues/characters.json, entry 12, field 'videoURL')"]),
    ("ad_rate_out_of_range", "catalogues/ads.json", lambda d: d.update(fillRate=1.5),
     "catalogues/ads.json, field 'fillRate': must lie in 0..1"),
    ("ad_fill_unknown", "catalogues/ads.json", lambda d: d.update(fill="sometimes"),
     "catalogues/ads.json, field 'fill': expected one of always, never, flaky, got 'sometimes'"),
    ("ad_format_without_creative", "catalogues/ads.json",
     lambda d: d.update(creatives=[c for c in d["creatives"] if c["formats"] != ["mrec"]]),
     "catalogues/ads.json: no creative for the format mrec"),
    ("ad_creative_unknown_picture", "catalogues/ads.json", entry("creatives", 1, image="pictures/ads/nope.png"),
     "catalogues/ads.json, entry 1, field 'image': no file pictures/ads/nope.png"),
    ("ad_creative_duplicate_id", "catalogues/ads.json", entry("creatives", 2, id="santa_singalong"),
     "catalogues/ads.json, entry 2, field 'id': 'santa_singalong' is already used by entry 0"),
]


@unittest.skipUnless(CONTENT and SERVER, "needs the built content (NOCTURO_CONTENT_DIR)")
class CatalogueCheck(unittest.TestCase):
    def setUp(self):
        self.pack = Pack()

    def tearDown(self):
        self.pack.close()

    def test_shipped_pack_is_sound(self):
        self.assertEqual(check_content.check(CONTENT, SERVER), [])

    def test_broken_catalogues(self):
        for name, rel, change, expected in BROKEN:
            with self.subTest(name):
                pack = Pack()
                try:
                    pack.edit(rel, change)
                    self.assertEqual(pack.check(), expected if isinstance(expected, list) else [expected])
                finally:
                    pack.close()

    def test_native_ad_places_may_share_index_minus_one(self):
        # Two placeholders with -1 are the normal case; a third is fine too.
        self.pack.edit(CH, lambda d: d["dataList"].append(dict(d["dataList"][5])))
        self.assertEqual(read(self.pack.content, CH)["dataList"][5]["index"], -1)
        self.assertEqual(self.pack.check(), [])

    def test_malformed_json_names_file_and_place(self):
        self.pack.write(VIDEOS, '{"dataList": [\n  {"index": 0,}\n]}')
        problems = self.pack.check()
        self.assertEqual(problems, ["catalogues/videos.json: not valid JSON "
                                    "(line 2, column 15: Expecting property name enclosed in double quotes)"])

    def test_tab_separated_chat_script(self):
        cases = [
            ("bad_id", "ID\tQuestion\tAnswer\n0\tHi\tBoo\nx\tBye\tBye!\n",
             ["chat/reindeer.tsv, entry 1, field 'ID': expected an integer, got 'x'"]),
            ("missing_cell", "ID\tQuestion\tAnswer\n" + "".join("%d\tQ%d\tA\n" % (i, i) for i in range(6)) +
             "6\tQ6\n7\tBye\tBye!\n",
             ["chat/reindeer.tsv, entry 6: expected 3 cells, got 2"]),
            ("no_header", "0\tHi\tBoo\n", ["chat/reindeer.tsv: the first row must be the header ID, Question, Answer"]),
            ("too_short", "ID\tQuestion\tAnswer\n0\tHi\tBoo\n1\tBye\tBye!\n",
             ["chat/reindeer.tsv: has 2 exchanges, a chat needs 6 to 10"]),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                self.pack.write("chat/reindeer.tsv", text)
                self.assertEqual(self.pack.check(), expected)

    def test_kid_safe_words_are_whole_words_with_harmless_phrases_allowed(self):
        # (what entry 0 of Santa's script says, the problems expected)
        cases = [
            ("Is this road a dead end?", []),
            ("The undead skeleton loves diet cake and diesel trains", []),
            ("We will DIE of laughter", ["chat/santa.json, entry 0, field 'Answer': 'DIE' is not a kid-safe word"]),
            ("A dead end, and then blood everywhere",
             ["chat/santa.json, entry 0, field 'Answer': 'blood' is not a kid-safe word"]),
            ("Dead\nend", []),
        ]
        for text, expected in cases:
            with self.subTest(text):
                pack = Pack()
                try:
                    pack.edit("chat/santa.json", entry("dataList", 0, Answer=text.replace("\\n", "\n")))
                    self.assertEqual(pack.check(), expected)
                finally:
                    pack.close()
        self.pack.write("chat/reindeer.tsv", "ID\tQuestion\tAnswer\n" + "".join(
            "%d\tQ%d\tFine\n" % (i, i) for i in range(5)) + "5\tDoes it hurt?\tNo\n6\tBye\tBye!\n")
        self.assertEqual(self.pack.check(), ["chat/reindeer.tsv, entry 5, field 'Question': 'hurt' is not a kid-safe word"])

    def test_word_lists_come_from_their_folder(self):
        with tempfile.TemporaryDirectory() as words:
            with open(os.path.join(words, "deny.txt"), "w", encoding="utf-8") as f:
                f.write("# notes are skipped\nho\nsleep\n")
            with open(os.path.join(words, "allow.txt"), "w", encoding="utf-8") as f:
                f.write("ho ho ho\n")
            problems = check_content.check(self.pack.content, self.pack.server, words)
        self.assertIn("chat/santa.json, entry 6, field 'Answer': 'sleep' is not a kid-safe word", problems)
        self.assertFalse(any("entry 0," in p for p in problems), "Santa's greeting is the allowed phrase")

    def test_remote_config_types(self):
        self.pack.edit("remote_config.json", lambda d: d.update(inter_ad_on_off="true"), root=self.pack.server)
        self.assertEqual(self.pack.check(),
                         ["remote_config.json, field 'inter_ad_on_off': expected true or false, got a string"])


def probe(path):
    """(width, height, frame rate, decoded frames, seconds, codecs, decode errors) of a video."""
    out = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-show_entries",
                          "stream=codec_type,codec_name,width,height,r_frame_rate,nb_read_frames:format=duration",
                          "-of", "json", path], capture_output=True, text=True)
    info = json.loads(out.stdout or "{}")
    video = next((s for s in info.get("streams", []) if s.get("codec_type") == "video"), {})
    codecs = sorted(s["codec_name"] for s in info.get("streams", []))
    num, _, den = video.get("r_frame_rate", "0/1").partition("/")
    return {"w": video.get("width"), "h": video.get("height"), "fps": float(num) / float(den or 1),
            "frames": int(video.get("nb_read_frames", 0)), "seconds": float(info.get("format", {}).get("duration", 0)),
            "codecs": codecs, "errors": out.stderr.strip() + ("" if out.returncode == 0 else " (exit %d)" % out.returncode)}


def probe_all(paths):
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        return dict(zip(paths, pool.map(probe, paths)))


@unittest.skipUnless(CONTENT and SERVER, "needs the built content (NOCTURO_CONTENT_DIR)")
class Videos(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        characters = read(CONTENT, CH)["dataList"]
        cls.calls = [os.path.join(CONTENT, c) for e in characters for c in e["clip"]]
        cls.calls += [os.path.join(SERVER, "nocturo", u) for e in characters for u in e["videoURL"]]
        doors = read(CONTENT, DOORS)["dataList"]
        cls.doors = [(d, os.path.join(CONTENT, d["VideoClip"]) if d.get("VideoClip") else
                      os.path.join(SERVER, "nocturo", d["urlToDowload"])) for d in doors]
        videos = [v for v in read(CONTENT, VIDEOS)["dataList"] if v["index"] != -1]
        cls.characters = [os.path.join(CONTENT, v["AlfabitClips"]) if v.get("AlfabitClips") else
                          os.path.join(SERVER, v["youtubeURL"]) for v in videos]
        cls.info = probe_all(cls.calls + [p for _, p in cls.doors] + cls.characters)

    def test_call_clips_are_portrait_h264_aac_of_8_to_20_seconds(self):
        self.assertGreater(len(self.calls), 20)
        for path in self.calls:
            with self.subTest(os.path.basename(path)):
                i = self.info[path]
                self.assertEqual(i["errors"], "")
                self.assertEqual((i["w"], i["h"], i["fps"], i["codecs"]), (720, 1280, 30.0, ["aac", "h264"]))
                self.assertGreaterEqual(i["seconds"], 8.0)
                self.assertLessEqual(i["seconds"], 20.1)
                self.assertGreaterEqual(i["frames"], 8 * 30)

    def test_door_videos_reach_past_their_stops(self):
        self.assertGreaterEqual(len(self.doors), 8)
        for door, path in self.doors:
            with self.subTest(door["DoorName"]):
                i = self.info[path]
                self.assertEqual(i["errors"], "")
                self.assertEqual(i["codecs"], ["aac", "h264"])
                # The video resumes at SecondFrameToStart and must still show the character after it.
                self.assertGreaterEqual(i["frames"], max(150, door["SecondFrameToStart"] + 30))
                self.assertLess(door["FirstFrameToStop"], door["SecondFrameToStop"])

    def test_character_videos_decode(self):
        self.assertGreaterEqual(len(self.characters), 8)
        for path in self.characters:
            with self.subTest(os.path.basename(path)):
                i = self.info[path]
                self.assertEqual(i["errors"], "")
                self.assertEqual(i["codecs"], ["aac", "h264"])
                self.assertGreaterEqual(i["frames"], 30)


def samples(path):
    """The sound decoded to 16-bit mono samples."""
    raw = subprocess.run(["sox", path, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-"],
                         capture_output=True, check=True).stdout
    return array.array("h", raw)


@unittest.skipUnless(CONTENT and SERVER, "needs the built content (NOCTURO_CONTENT_DIR)")
class Sounds(unittest.TestCase):
    def test_every_sound_is_audible_and_not_clipped(self):
        paths = sorted(os.path.join(root, name) for root, _, files in os.walk(os.path.join(CONTENT, "sounds"))
                       for name in files)
        self.assertGreater(len(paths), 50)
        for path in paths:
            with self.subTest(os.path.relpath(path, CONTENT)):
                s = samples(path)
                self.assertGreater(len(s), 0)
                rms = math.sqrt(sum(x * x for x in s) / len(s)) / 32768
                self.assertGreater(rms, 0.01)
                # A level that touches full scale now and then is fine; a clipped sound sits there.
                at_full_scale = sum(1 for x in s if x >= 32767 or x <= -32768)
                self.assertLessEqual(at_full_scale, len(s) // 1000)


class Repeatable(unittest.TestCase):
    """The cache is keyed by the sources, so a job must give the same bytes every time it runs:
    the noise of the synthesised sounds, the voices, the pictures and a whole door video."""

    @staticmethod
    def build_sample(cache_dir):
        import build_content
        import media

        jobs, videos = build_content.all_jobs()
        sample = [j for j in jobs if j.recipe.get("tool") == "sox" and not j.out.startswith("work/")]
        sample += [j for j in jobs if j.out.startswith("content/pictures/characters/ghost")]
        sample += [v for v in videos if v.out.endswith("/doors/shed.mp4")]
        cache = media.Cache(cache_dir)
        # A video reads the outputs of the jobs it depends on, which have no dependencies.
        leaves = {id(d): d for j in sample for d in j.deps}
        build_content.run_jobs(cache, list(leaves.values()) + [j for j in sample if not j.deps], 4)
        build_content.run_jobs(cache, [j for j in sample if j.deps], 4)
        with_hash = {}
        for j in sample:
            with open(cache.path(j), "rb") as f:
                with_hash[j.out] = hashlib.sha256(f.read()).hexdigest()
        return with_hash

    def test_same_sources_give_same_bytes(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            first, second = self.build_sample(a), self.build_sample(b)
        self.assertGreater(len(first), 40)
        self.assertEqual(first, second)


if __name__ == "__main__":
    unittest.main()
