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


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--content", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    contact_sheet(args.content, os.path.join(args.out, "characters.png"))
    v = lambda rel: os.path.join(args.content, rel)  # noqa: E731
    # Door: knocking (first stop), ajar (second stop), open (resume), the character greeting.
    frames(v("videos/doors/shed.mp4"), [5, 117, 130, 175], os.path.join(args.out, "door_shed_frames.png"))
    frames(v("videos/doors/castle.mp4"), [5, 117, 130, 175], os.path.join(args.out, "door_castle_frames.png"))
    frames(v("videos/calls/santa_1.mp4"), [15, 100, 103, 300], os.path.join(args.out, "call_santa_frames.png"))
    frames(v("videos/calls/witch_1.mp4"), [15, 60, 63, 200], os.path.join(args.out, "call_witch_frames.png"))
    frames(v("videos/characters/abc_abc.mp4"), [40, 120, 200], os.path.join(args.out, "video_abc_frames.png"))


if __name__ == "__main__":
    main()
