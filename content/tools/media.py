"""Building blocks of the content build: the job cache, SVG templating and the command
runners for rsvg-convert, espeak-ng, sox and ffmpeg.

Every generated file is a job: a recipe (a JSON-able dict that names the tool, its
arguments and the hashes of the source files it reads) and a function that writes the
output. The output is stored in the cache under the hash of the recipe, so a job whose
sources did not change is never run again, and two builds from the same sources give the
same bytes."""

import hashlib
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import wave

# Bump when a change of the code below changes the produced bytes of every job.
RECIPE_VERSION = 5

_file_hash_memo = {}


def file_hash(path):
    path = os.path.abspath(path)
    if path not in _file_hash_memo:
        with open(path, "rb") as f:
            _file_hash_memo[path] = hashlib.sha256(f.read()).hexdigest()
    return _file_hash_memo[path]


def recipe_key(recipe):
    text = json.dumps({"v": RECIPE_VERSION, "r": recipe}, sort_keys=True)
    return hashlib.sha256(text.encode()).hexdigest()


class Job:
    """One output file. `deps` are other jobs whose outputs this one reads (their keys are
    part of this job's key), `run(job, out_path)` writes the output."""

    def __init__(self, out, recipe, run, deps=(), ship=True):
        self.out = out          # path below the build root, e.g. "content/pictures/x.png"
        self.recipe = recipe
        self.run = run
        self.deps = list(deps)
        self.ship = ship        # False for intermediate files that only feed other jobs
        self._key = None
        self.cached = None      # absolute path of the cached output once built

    def key(self):
        if self._key is None:
            full = dict(self.recipe)
            full["deps"] = [d.key() for d in self.deps]
            full["ext"] = os.path.splitext(self.out)[1]
            self._key = recipe_key(full)
        return self._key

    def ext(self):
        return os.path.splitext(self.out)[1]


class Cache:
    def __init__(self, root):
        self.root = root
        os.makedirs(root, exist_ok=True)

    def path(self, job):
        key = job.key()
        return os.path.join(self.root, key[:2], key + job.ext())

    def build(self, job):
        """Runs the job unless its output is cached. Returns True when it ran."""
        target = self.path(job)
        job.cached = target
        if os.path.exists(target):
            return False
        os.makedirs(os.path.dirname(target), exist_ok=True)
        fd, tmp = tempfile.mkstemp(suffix=job.ext(), dir=os.path.dirname(target))
        os.close(fd)
        try:
            job.run(job, tmp)
            os.chmod(tmp, 0o644)  # mkstemp makes files private; the pack is installed for everyone
            os.replace(tmp, target)  # never leave a half file under the final name
        finally:
            if os.path.exists(tmp):
                os.remove(tmp)
        return True


def run(cmd, **kw):
    result = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)
    if result.returncode != 0:
        raise RuntimeError("command failed (%d): %s\n%s" % (
            result.returncode, " ".join(cmd), result.stderr.decode(errors="replace")[-2000:]))
    return result


# ---------------------------------------------------------------- SVG templates

_svg_open = re.compile(r"<svg\b[^>]*>", re.S)


def svg_inner(path):
    """The drawing inside a figure's <svg> element, ready to nest in a template."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text = _svg_open.sub("", text, count=1)
    return text.rsplit("</svg>", 1)[0]


def figure_variant(inner, mouth):
    """Figures carry both mouths; hide the one that is not wanted."""
    hidden = "mouth-open" if mouth == "closed" else "mouth-closed"
    return re.sub(r'<g class="%s">.*?</g>' % hidden, "", inner, flags=re.S)


def fill_template(path, values):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for name, value in values.items():
        text = text.replace("{{%s}}" % name, str(value))
    leftover = re.findall(r"\{\{(\w+)\}\}", text)
    if leftover:
        raise ValueError("%s: no value for %s" % (path, ", ".join(sorted(set(leftover)))))
    return text


def render_svg(svg_text, out_path, width=None, height=None):
    fd, tmp = tempfile.mkstemp(suffix=".svg")
    with os.fdopen(fd, "w", encoding="utf-8") as f:
        f.write(svg_text)
    try:
        cmd = ["rsvg-convert", "-f", "png", "-o", out_path]
        if width:
            cmd += ["-w", str(width)]
        if height:
            cmd += ["-h", str(height)]
        run(cmd + [tmp])
    finally:
        os.remove(tmp)


# ---------------------------------------------------------------- audio

def wav_seconds(path):
    with wave.open(path) as w:
        return w.getnframes() / float(w.getframerate())


def sox(args):
    # -R: repeatable noise and dither, so the same recipe gives the same bytes. -G: lower the
    # gain where an effect would push samples past full scale, instead of clipping them.
    run(["sox", "-R", "-G", "-q"] + args)


def speak(text, voice, pitch, speed, out_path, effects=()):
    """espeak-ng line, resampled to the common 22.05 kHz mono format."""
    fd, raw = tempfile.mkstemp(suffix=".wav")
    os.close(fd)
    try:
        run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-w", raw, text])
        sox([raw, "-r", "22050", "-c", "1", "-b", "16", out_path, "norm", "-3"] + list(effects))
    finally:
        os.remove(raw)


# ---------------------------------------------------------------- video

# One encoder thread per clip (the build runs clips side by side) and a light motion search:
# flat cartoon pictures gain little from a thorough one, and encoding is most of the build.
X264 = ["-c:v", "libx264", "-preset", "veryfast", "-tune", "animation", "-crf", "30",
        "-maxrate", "600k", "-bufsize", "1200k", "-g", "60", "-pix_fmt", "yuv420p",
        "-x264-params", "threads=1:sliced-threads=0:rc-lookahead=10:ref=1:subme=1:me=dia", "-threads", "1"]
AAC = ["-c:a", "aac", "-b:a", "48k", "-ac", "1", "-ar", "22050"]
BITEXACT = ["-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact",
            "-map_metadata", "-1", "-movflags", "+faststart"]


def ffmpeg(inputs, graph, out_path, duration, fps=30):
    cmd = ["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-threads", "1"]
    for item in inputs:
        cmd += ["-i", item]
    cmd += ["-filter_complex", graph, "-map", "[v]", "-map", "[a]", "-t", "%.3f" % duration,
            "-r", str(fps)] + X264 + AAC + BITEXACT + ["-f", "mp4", out_path]
    run(cmd)


def still(index, duration, fps=30, alpha=True):
    """A looped single picture as a video stream of the given length. The picture is turned
    into the overlay's pixel format once, before the loop, instead of once a frame."""
    return "[%d:v]format=%s,loop=loop=-1:size=1:start=0,setpts=N/(%d*TB),fps=%d,trim=duration=%.3f" % (
        index, "yuva420p" if alpha else "yuv420p", fps, fps, duration)


def talking(segments, rate=0.24):
    """ffmpeg expression that is non-zero while a line is spoken, flapping the mouth."""
    if not segments:
        return "0"
    spans = "+".join("between(t,%.3f,%.3f)" % s for s in segments)
    return "(%s)*lt(mod(t,%.3f),%.3f)" % (spans, rate, rate / 2)


def copy_file(src, dst):
    """Puts src at dst by a link (or a copy) under a temporary name and a rename, so a reader,
    or a second build tree laying out the same pack, never sees a missing or half file."""
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    if os.path.exists(dst) and os.path.samefile(src, dst):
        return  # already this file (renaming one link over another of it would do nothing)
    tmp = "%s.tmp-%d-%d" % (dst, os.getpid(), threading.get_ident())
    try:
        os.link(src, tmp)
    except OSError:
        shutil.copyfile(src, tmp)
    os.replace(tmp, dst)
    if os.path.lexists(tmp):
        os.remove(tmp)  # dst turned out to be a link to src after all


def write_text(dst, text):
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    tmp = "%s.tmp-%d-%d" % (dst, os.getpid(), threading.get_ident())
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, dst)
