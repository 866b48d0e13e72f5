#!/usr/bin/env python3
"""Writes the pictures of docs/content from a built pack: a contact sheet of the characters
and strips of frames of a call clip, a door video (at its stop frames) and a character video.

Usage: make_docs.py --content BUILD/content --out docs/content"""

import argparse
import json
import os
import shutil
import subprocess
import tempfile


def ffmpeg(args):
    subprocess.run(["ffmpeg", "-v", "error", "-y"] + args, check=True)


def contact_sheet(content, out):
    with open(os.path.join(content, "catalogues/characters.json"), encoding="utf-8") as f:
        shown = [e for e in json.load(f)["dataList"] if e["index"] != -1]
    with tempfile.TemporaryDirectory() as tmp:
        for i, e in enumerate(shown):
            shutil.copy(os.path.join(content, e["icon"]), os.path.join(tmp, "%03d.png" % i))
        rows = (len(shown) + 4) // 5
        ffmpeg(["-i", os.path.join(tmp, "%03d.png"), "-vf",
                "scale=200:200,tile=5x%d:padding=8:margin=8:color=white" % rows, "-frames:v", "1", out])


def frames(video, numbers, out):
    pick = "+".join("eq(n\\,%d)" % n for n in numbers)
    ffmpeg(["-i", video, "-vf", "select='%s',scale=270:-2,tile=%dx1:padding=6:color=white" % (pick, len(numbers)),
            "-frames:v", "1", out])


def skins(content, out):
    """Each skin's background with its buttons where a call screen puts them, beside the broken
    screen and the no-camera picture."""
    base = os.path.join(content, "pictures/call_skins")
    with open(os.path.join(content, "catalogues/call_skins.json"), encoding="utf-8") as f:
        catalogue = json.load(f)
    with tempfile.TemporaryDirectory() as tmp:
        previews = []
        for skin in catalogue["skins"]:
            inputs, graph, last = [skin["background"]], [], "0"
            for field, x, y in (("accept", 460, 1040), ("decline", 80, 1040), ("videoCall", 312, 120),
                                ("message", 290, 1060), ("swipeHint", 300, 880)):
                if skin.get(field):
                    inputs.append(skin[field])
                    graph.append("[%s][%d]overlay=%d:%d[s%d]" % (last, len(inputs) - 1, x, y, len(inputs)))
                    last = "s%d" % len(inputs)
            graph.append("[%s]scale=360:640[out]" % last)
            previews.append(os.path.join(tmp, "%d.png" % skin["appId"]))
            args = []
            for i in inputs:
                args += ["-i", os.path.join(content, i)]
            ffmpeg(args + ["-filter_complex", ";".join(graph), "-map", "[out]", previews[-1]])
        args = []
        for p in previews + [os.path.join(content, catalogue["imgBreak"]), os.path.join(content, catalogue["avatarNull"])]:
            args += ["-i", p]
        n = len(previews)
        ffmpeg(args + ["-filter_complex", "color=c=0x333333:s=360x640[grey];[%d]scale=360:640[b];[grey][b]overlay[x];"
                       "[%d]scale=360:480,pad=360:640:0:80:white[y];%s[x][y]hstack=%d" % (n, n + 1, "".join("[%d]" % i for i in range(n)), n + 2),
                       "-frames:v", "1", out])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--content", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    contact_sheet(args.content, os.path.join(args.out, "characters.png"))
    skins(args.content, os.path.join(args.out, "call_skins.png"))
    v = lambda rel: os.path.join(args.content, rel)  # noqa: E731
    # Door: knocking (first stop), ajar (second stop), open (resume), the character greeting.
    frames(v("videos/doors/shed.mp4"), [5, 117, 130, 175], os.path.join(args.out, "door_shed_frames.png"))
    frames(v("videos/doors/castle.mp4"), [5, 117, 130, 175], os.path.join(args.out, "door_castle_frames.png"))
    frames(v("videos/calls/santa_1.mp4"), [15, 100, 103, 300], os.path.join(args.out, "call_santa_frames.png"))
    frames(v("videos/calls/witch_1.mp4"), [15, 60, 63, 200], os.path.join(args.out, "call_witch_frames.png"))
    frames(v("videos/characters/abc_abc.mp4"), [40, 120, 200], os.path.join(args.out, "video_abc_frames.png"))


if __name__ == "__main__":
    main()
