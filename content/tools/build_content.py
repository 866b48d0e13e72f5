#!/usr/bin/env python3
"""Builds the content pack: renders the SVG art, synthesises voices and sounds, makes the
call, door and character videos, and lays out

    <out>/content/          shipped with the app (catalogues, pictures, sounds, videos)
    <out>/content-server/   served to the app (downloadable videos, remote_config.json)

Usage: build_content.py --out BUILD_DIR [--cache DIR] [--jobs N]

Generated files are cached under a hash of their recipe and sources; a build whose
sources did not change does nothing (a stamp holds the hash of all sources)."""

import argparse
import concurrent.futures
import hashlib
import json
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import media  # noqa: E402
import sounds  # noqa: E402

SRC = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(SRC, "art")
TEMPLATES = os.path.join(ART, "templates")


def src(*parts):
    return os.path.join(SRC, *parts)


class SourceError(Exception):
    """A recipe or catalogue the generator reads is broken; the message names the file."""


def load(rel):
    try:
        with open(src(rel), encoding="utf-8") as f:
            return json.load(f)
    except json.JSONDecodeError as e:
        raise SourceError("%s: not valid JSON (line %d, column %d: %s)" % (rel, e.lineno, e.colno, e.msg))
    except OSError as e:
        raise SourceError("%s: %s" % (rel, e.strerror))


def template_hash(name):
    return media.file_hash(os.path.join(TEMPLATES, name))


# ----------------------------------------------------------------------- pictures

def figure_inner(figure, mouth="closed"):
    return media.figure_variant(media.svg_inner(src(figure)), mouth)


def svg_job(out, template, values, sources=(), width=None, height=None, ship=True, figures=()):
    """A PNG rendered from a template. `figures` are (placeholder, svg path, mouth) triples
    whose drawings are nested into the template."""
    recipe = {"tool": "rsvg", "template": template_hash(template), "values": values,
              "figures": [(p, media.file_hash(src(f)), m) for p, f, m in figures],
              "sources": [media.file_hash(s) for s in sources], "w": width, "h": height}

    def run(job, path):
        vals = dict(values)
        for placeholder, fig, mouth in figures:
            vals[placeholder] = figure_inner(fig, mouth)
        media.render_svg(media.fill_template(os.path.join(TEMPLATES, template), vals), path, width, height)

    return media.Job(out, recipe, run, ship=ship)


def character_pictures(cid, rec, jobs, work):
    c1, c2 = rec["colors"]
    fig = rec["figure"]
    base = "content/pictures/characters/" + cid
    jobs.append(svg_job(base + "_icon.png", "card.svg", {"size": 256, "c1": c2, "c2": c1}, figures=[("figure", fig, "closed")]))
    jobs.append(svg_job(base + "_round.png", "round.svg", {"size": 256, "c1": c2, "c2": c1}, figures=[("figure", fig, "closed")]))
    jobs.append(svg_job(base + "_image.png", "scene.svg", {"w": 720, "h": 1280, "c1": c1, "c2": c2, "fx": 60, "fy": 420, "fs": 600},
                        figures=[("figure", fig, "closed")]))
    work[cid] = {
        "bg": svg_job("work/%s_bg.png" % cid, "scene.svg", {"w": 720, "h": 1280, "c1": c1, "c2": c2, "fx": 0, "fy": 0, "fs": 0, "figure": ""}, ship=False),
        "bg_small": svg_job("work/%s_bg_small.png" % cid, "scene.svg", {"w": 540, "h": 960, "c1": c1, "c2": c2, "fx": 0, "fy": 0, "fs": 0, "figure": ""}, ship=False),
    }
    for mouth in ("closed", "open"):
        for size in (560, 240, 300):
            work[cid]["%s_%d" % (mouth, size)] = svg_job("work/%s_%s_%d.png" % (cid, mouth, size), "figure.svg", {"size": size},
                                                         figures=[("figure", fig, mouth)], ship=False)
    jobs.extend(work[cid].values())


SELFIE_SCENES = {
    "beach": ("#38bdf8", "#fde68a", '<circle cx="480" cy="120" r="60" fill="#ffd23f"/><path d="M0 600 Q300 560 600 600 L600 800 L0 800 Z" fill="#fcd34d"/>', "Beach day!"),
    "sleigh": ("#1e3a8a", "#93c5fd", '<path d="M0 640 Q300 600 600 650 L600 800 L0 800 Z" fill="#fff"/><g fill="#fff"><circle cx="80" cy="100" r="6"/><circle cx="200" cy="60" r="5"/><circle cx="520" cy="90" r="6"/><circle cx="420" cy="200" r="4"/></g>', "Sleigh ride!"),
    "patch": ("#7c2d12", "#fdba74", '<g fill="#f7862a"><ellipse cx="80" cy="700" rx="60" ry="45"/><ellipse cx="520" cy="690" rx="70" ry="50"/></g>', "Pumpkin party"),
    "moon": ("#2e1065", "#7c3aed", '<circle cx="300" cy="260" r="200" fill="#fff6cc" opacity="0.9"/>', "Moon flight"),
    "castle": ("#3b0764", "#f472b6", '<path d="M40 560 L40 380 L80 380 L80 340 L120 340 L120 380 L160 380 L160 560 Z M440 560 L440 360 L480 360 L480 320 L520 320 L520 360 L560 360 L560 560 Z" fill="#1d1733" opacity="0.6"/>', "My castle"),
    "snow": ("#0c4a6e", "#e0f2fe", '<g fill="#fff"><circle cx="60" cy="80" r="10"/><circle cx="180" cy="150" r="8"/><circle cx="300" cy="70" r="12"/><circle cx="460" cy="130" r="9"/><circle cx="540" cy="260" r="10"/><circle cx="100" cy="300" r="8"/></g>', "Let it snow!"),
    "party": ("#db2777", "#fbbf24", '<g><path d="M60 40 L100 120 L20 120 Z" fill="#3ec1ff"/><path d="M520 50 L560 130 L480 130 Z" fill="#a3e635"/><circle cx="300" cy="90" r="14" fill="#fff"/><circle cx="150" cy="200" r="10" fill="#ffe066"/><circle cx="460" cy="220" r="10" fill="#3ec1ff"/></g>', "Dance party!"),
    "space": ("#0f172a", "#4338ca", '<circle cx="480" cy="140" r="70" fill="#f59e0b"/><ellipse cx="480" cy="140" rx="120" ry="22" fill="none" stroke="#fde68a" stroke-width="8"/><g fill="#fff"><circle cx="60" cy="80" r="4"/><circle cx="200" cy="200" r="3"/><circle cx="320" cy="60" r="5"/></g>', "Hello, Earth!"),
}

PROPS = {"door": None, "chains": "art/props/chains.svg", "cloud": "art/props/cloud.svg", "heart": "art/props/heart.svg",
         "footprints": "art/props/footprints.svg", "moon": "art/props/moon_owl.svg"}

DOOR_STYLES = {
    # door, dark, knob, wall, trim, sky1, sky2, ground, roof colour, arched?, decoration
    "shed": ("#a0522d", "#5c2e14", "#ffd23f", "#8d6e63", "#5d4037", "#7c2d12", "#fb923c", "#4d7c0f", "#5d4037", False,
             '<ellipse cx="0" cy="0" rx="46" ry="38" fill="#f7862a"/><path d="M-4 -38 l4 -14 8 4 -6 12z" fill="#4f8a2b"/><circle cx="-16" cy="-6" r="7" fill="#4a2511"/><circle cx="16" cy="-6" r="7" fill="#4a2511"/><path d="M-18 12 Q0 26 18 12" stroke="#4a2511" stroke-width="5" fill="none"/>'),
    "mansion": ("#4c1d95", "#2e1065", "#c0c6d8", "#6b7280", "#374151", "#1e1b4b", "#6d28d9", "#1f2937", "#111827", True,
                '<rect x="-40" y="-50" width="80" height="90" rx="40" fill="#fde68a" opacity="0.85"/><path d="M0 -50 L0 40 M-40 0 L40 0" stroke="#2e1065" stroke-width="6"/>'),
    "workshop": ("#d7263d", "#7f1d1d", "#ffd23f", "#fef3c7", "#166534", "#1e3a8a", "#60a5fa", "#f8fafc", "#b91c1c", False,
                 '<circle cx="0" cy="0" r="48" fill="none" stroke="#15803d" stroke-width="18"/><circle cx="-20" cy="-36" r="7" fill="#ef4444"/><circle cx="30" cy="-28" r="7" fill="#ef4444"/><circle cx="36" cy="20" r="7" fill="#ef4444"/><path d="M-12 44 l12 10 12 -10" fill="#ef4444"/>'),
    "castle": ("#57534e", "#292524", "#fbbf24", "#78716c", "#44403c", "#3b0764", "#c084fc", "#3f3f46", "#292524", True,
               '<path d="M-30 -40 Q0 -70 30 -40 Q60 -10 0 30 Q-60 -10 -30 -40 Z" fill="#2b2350"/><path d="M-34 -30 l-30 -10 10 20 z M34 -30 l30 -10 -10 20 z" fill="#2b2350"/><circle cx="-10" cy="-20" r="5" fill="#fde68a"/><circle cx="10" cy="-20" r="5" fill="#fde68a"/>'),
    "cottage": ("#65a30d", "#365314", "#f472b6", "#fde68a", "#a16207", "#4c1d95", "#34d399", "#166534", "#7e22ce", True,
                '<path d="M0 -50 L12 -14 L50 -14 L20 8 L30 44 L0 22 L-30 44 L-20 8 L-50 -14 L-12 -14 Z" fill="#ffe066" stroke="#a16207" stroke-width="4"/>'),
    "gingerbread": ("#c9793f", "#7c3f16", "#ff5f8f", "#d18447", "#fff", "#7c2d12", "#fdba74", "#fef3c7", "#fff", True,
                    '<circle cx="-24" cy="-20" r="14" fill="#ff5f8f"/><circle cx="24" cy="-20" r="14" fill="#3ec1ff"/><circle cx="0" cy="20" r="14" fill="#a3e635"/><path d="M-50 50 q12 -14 25 0 q12 14 25 0 q12 -14 25 0 q12 14 25 0" stroke="#fff" stroke-width="6" fill="none"/>'),
    "pyramid": ("#d97706", "#78350f", "#fde68a", "#fcd34d", "#b45309", "#78350f", "#fcd34d", "#fde68a", "#b45309", False,
                '<ellipse cx="0" cy="0" rx="44" ry="24" fill="#fff"/><circle cx="0" cy="0" r="16" fill="#1e3a8a"/><path d="M-44 0 Q0 -40 44 0 M0 24 L-10 56" stroke="#78350f" stroke-width="6" fill="none"/>'),
    "lab": ("#94a3b8", "#334155", "#22c55e", "#cbd5e1", "#475569", "#064e3b", "#6ee7b7", "#475569", "#334155", False,
            '<path d="M-10 -50 L10 -50 L10 -14 L40 40 L-40 40 L-10 -14 Z" fill="#a7f3d0" stroke="#334155" stroke-width="5"/><path d="M-30 24 L30 24 L40 40 L-40 40 Z" fill="#22c55e"/><circle cx="-8" cy="10" r="5" fill="#fff"/>'),
    "igloo": ("#e0f2fe", "#7dd3fc", "#38bdf8", "#f8fafc", "#bae6fd", "#0c4a6e", "#7dd3fc", "#f8fafc", "#e0f2fe", True,
              '<g stroke="#0ea5e9" stroke-width="6" stroke-linecap="round"><path d="M0 -46 L0 46 M-40 -23 L40 23 M-40 23 L40 -23"/></g>'),
    "barn": ("#b91c1c", "#7f1d1d", "#fde68a", "#dc2626", "#fff", "#1e293b", "#64748b", "#a16207", "#7f1d1d", False,
             '<path d="M-50 -50 L50 50 M50 -50 L-50 50" stroke="#fff" stroke-width="12"/><rect x="-50" y="-50" width="100" height="100" fill="none" stroke="#fff" stroke-width="10"/>'),
}


def door_pictures(d, jobs):
    st = DOOR_STYLES[d["style"]]
    door, dark, knob, wall, trim, sky1, sky2, ground, roofc, arched, deco = st
    radius = 120 if arched else 10
    roof = "M20 280 L270 120 L520 280 Z" if d["style"] not in ("igloo", "pyramid") else (
        "M40 860 Q40 200 270 180 Q500 200 500 860 Z" if d["style"] == "igloo" else "M0 860 L270 140 L540 860 Z")
    ground_deco = '<circle cx="0" cy="30" r="16" fill="#fff" opacity="0.3"/><circle cx="340" cy="40" r="12" fill="#fff" opacity="0.3"/>'
    panel_vals = {"door": door, "dark": dark, "knob": knob, "deco": deco, "radius": radius}
    wall_vals = {"wall": wall, "trim": trim, "sky1": sky1, "sky2": sky2, "ground": ground, "roof": roof, "roofc": roofc,
                 "radius": radius, "groundDeco": ground_deco}
    panel = svg_job("work/door_%s_panel.png" % d["style"], "door_panel.svg", panel_vals, ship=False)
    wall_job = svg_job("work/door_%s_wall.png" % d["style"], "door_wall.svg", wall_vals, ship=False)

    def thumb_run(job, path):
        w = media.fill_template(os.path.join(TEMPLATES, "door_wall.svg"), wall_vals)
        p = media.fill_template(os.path.join(TEMPLATES, "door_panel.svg"), panel_vals)
        inner = media.fill_template(os.path.join(TEMPLATES, "door_thumb.svg"),
                                    {"wall": media._svg_open.sub("", w, count=1).rsplit("</svg>", 1)[0],
                                     "panel": media._svg_open.sub("", p, count=1).rsplit("</svg>", 1)[0]})
        media.render_svg(inner, path)

    thumb = media.Job(d["picture"], {"tool": "door_thumb", "t": [template_hash(n) for n in ("door_wall.svg", "door_panel.svg", "door_thumb.svg")],
                                     "panel": panel_vals, "wall": wall_vals}, thumb_run)
    jobs += [panel, wall_job, thumb]
    return panel, wall_job, panel_vals


BORDERS = {
    "candy_cane": ("#ffffff", "#d7263d", '<path d="M0 80 L80 0 M-40 80 L40 0 M40 80 L120 0" stroke="#d7263d" stroke-width="18"/>'),
    "holly": ("#dcfce7", "#166534", '<path d="M20 40 Q30 20 40 40 Q50 20 60 40 Q50 60 40 50 Q30 60 20 40 Z" fill="#16a34a"/><circle cx="40" cy="42" r="7" fill="#dc2626"/>'),
    "snowflakes": ("#dbeafe", "#1d4ed8", '<g stroke="#3b82f6" stroke-width="5" stroke-linecap="round"><path d="M40 16 L40 64 M19 28 L61 52 M19 52 L61 28"/></g>'),
    "stars": ("#1e1b4b", "#fbbf24", '<path d="M40 14 L47 32 L66 32 L51 44 L57 63 L40 51 L23 63 L29 44 L14 32 L33 32 Z" fill="#fbbf24"/>'),
    "gingerbread": ("#fed7aa", "#9a3412", '<circle cx="40" cy="26" r="12" fill="#c9793f"/><path d="M28 38 L52 38 L58 66 L22 66 Z" fill="#c9793f"/><circle cx="36" cy="24" r="2" fill="#fff"/><circle cx="44" cy="24" r="2" fill="#fff"/>'),
}

ENVELOPES = {
    "classic_red": ("#fee2e2", "#ef4444", "#991b1b", '<circle cx="36" cy="42" r="20" fill="#d7263d"/>', ""),
    "north_pole_blue": ("#dbeafe", "#60a5fa", "#1e3a8a", '<path d="M36 16 L36 68 M14 29 L58 55 M14 55 L58 29" stroke="#3b82f6" stroke-width="5"/>', ""),
    "candy_stripes": ("#fff", "#fda4af", "#be123c", '<path d="M10 70 L60 14" stroke="#d7263d" stroke-width="12"/>',
                      '<g stroke="#fda4af" stroke-width="10" opacity="0.6"><path d="M80 360 L120 300 M140 360 L180 300 M420 360 L460 300 M480 360 L520 300"/></g>'),
    "golden_star": ("#fef9c3", "#facc15", "#a16207", '<path d="M36 14 L43 32 L62 32 L47 44 L53 63 L36 51 L19 63 L25 44 L10 32 L29 32 Z" fill="#facc15"/>', ""),
    "reindeer_green": ("#dcfce7", "#4ade80", "#166534", '<circle cx="36" cy="46" r="16" fill="#a0674b"/><circle cx="36" cy="54" r="6" fill="#ff3b4e"/><path d="M26 32 L18 16 M46 32 L54 16" stroke="#7a4a2f" stroke-width="5"/>', ""),
}

WINGS = ('<g fill="#fff" stroke="#cbd5e1" stroke-width="6"><path d="M80 200 Q-10 120 10 40 Q60 110 130 150 Z"/>'
         '<path d="M520 200 Q610 120 590 40 Q540 110 470 150 Z"/></g>')


def letter_pictures(jobs):
    for bid in load("catalogues/letter_borders.json")["Data"]:
        band, edge, motif = BORDERS[bid["id"]]
        vals = {"band": band, "edge": edge, "motif": motif}
        jobs.append(svg_job("content/" + bid["letterBoderSprite"], "border.svg", dict(vals, w=720, h=1000)))
        jobs.append(svg_job("content/" + bid["icon"], "border.svg", dict(vals, w=144, h=200)))
    for env in load("catalogues/envelopes.json")["data"]:
        paper, flap, edge, stamp, pattern = ENVELOPES[env["id"]]
        vals = {"paper": paper, "flap": flap, "edge": edge, "stamp": stamp, "pattern": pattern, "w": 600, "h": 420}
        jobs.append(svg_job("content/" + env["envelopeSprite"], "envelope.svg", dict(vals, wings="", tilt=0)))
        jobs.append(svg_job("content/" + env["flyEnvelopeSprite"], "envelope.svg", dict(vals, wings=WINGS, tilt=-8)))


# Call skins: three messenger-like looks made of our own shapes and colours (no logo, no
# trademark colour scheme copied): a handset, a camera, a speech bubble and chevrons.
HANDSET = ('<path stroke-width="0" d="M33 22 C29 21 24 24 23 29 C21 52 45 77 70 77 C75 77 79 73 79 68 L79 61 '
           'C79 58 77 56 74 55 L64 52 C61 51 58 52 57 55 L54 60 C46 56 43 53 39 45 L44 42 C47 41 48 38 47 35 '
           'L44 26 C43 23 40 21 37 21 Z"/>')
CAMERA = '<rect x="18" y="33" width="44" height="34" rx="8" stroke-width="0"/><path stroke-width="0" d="M64 45 L82 35 L82 65 L64 55 Z"/>'
BUBBLE = ('<path stroke-width="0" d="M50 20 C29 20 17 33 17 48 C17 57 21 64 28 69 L25 82 L39 74 C42 75 46 76 50 76 '
          'C71 76 83 63 83 48 C83 33 71 20 50 20 Z"/><g fill="{dots}" stroke-width="0"><circle cx="36" cy="48" r="5"/>'
          '<circle cx="50" cy="48" r="5"/><circle cx="64" cy="48" r="5"/></g>')
CHEVRONS = ('<path fill="none" stroke-width="8" d="M30 50 L50 32 L70 50"/>'
            '<path fill="none" stroke-width="8" d="M30 72 L50 54 L70 72" opacity="0.6"/>')
SKIN_PATTERNS = {
    "bats": ('<g fill="#fff"><path d="M30 50 q10 -12 20 -2 q10 -10 20 2 q-8 2 -12 12 q-4 -6 -8 -6 q-4 0 -8 6 q-4 -10 -12 -12z"/>'
             '<path d="M130 120 l4 10 10 4 -10 4 -4 10 -4 -10 -10 -4 10 -4z"/><circle cx="140" cy="40" r="4"/>'
             '<circle cx="60" cy="140" r="3"/><path d="M110 70 a14 14 0 1 0 14 -14 a10 10 0 1 1 -14 14z"/></g>'),
    "bubbles": ('<g fill="#fff"><circle cx="40" cy="40" r="22"/><circle cx="130" cy="70" r="12"/><circle cx="90" cy="140" r="30"/>'
                '<circle cx="160" cy="160" r="6"/><circle cx="20" cy="120" r="8"/></g>'),
    "sparkles": ('<g fill="#fff"><path d="M50 30 l6 16 16 6 -16 6 -6 16 -6 -16 -16 -6 16 -6z"/><circle cx="140" cy="50" r="5"/>'
                 '<path d="M130 120 l4 10 10 4 -10 4 -4 10 -4 -10 -10 -4 10 -4z"/><circle cx="40" cy="150" r="3"/>'
                 '<circle cx="90" cy="95" r="2"/></g>'),
}
CALL_SKINS = [
    # appId, folder, display name, background (c1, c2, gradient x, pattern, tilt, opacity, top and bottom
    # shade), accept, decline, message disc (None: the skin has no message button), swipe hint?
    # The sky skin is light with dark texts: every pixel of it keeps a contrast of 4.5:1 to them.
    (0, "green_chat", "Green chat", ("#115e59", "#042f2e", 0, "bats", 0, 0.08, 0.12, 0.18), "#22c55e", "#ef4444", "#ffffff", True),
    (1, "violet_chat", "Violet chat", ("#7c3aed", "#db2777", 0.6, "bubbles", 0, 0.12, 0.12, 0.18), "#10b981", "#f43f5e", "#ffffff", False),
    (2, "sky_chat", "Sky chat", ("#bae6fd", "#7cc4fa", 0.2, "sparkles", 20, 0.15, 0.04, 0.08), "#16a34a", "#dc2626", None, False),
]


def call_icon(out, glyph, disc, ink, size, rotate=0, disc_opacity=1, radius=48):
    return svg_job(out, "call_icon.svg", {"size": size, "disc": disc, "ink": ink, "glyph": glyph, "rotate": rotate,
                                          "discOpacity": disc_opacity, "radius": radius})


def skin_pictures(jobs):
    """The pictures that catalogues/call_skins.json names, one folder a skin."""
    for _, folder, _, (c1, c2, gx, pattern, tilt, opacity, top, bottom), accept, decline, message, swipe in CALL_SKINS:
        base = "content/pictures/call_skins/%s/" % folder
        jobs.append(svg_job(base + "background.png", "skin_background.svg",
                            {"c1": c1, "c2": c2, "gx": gx, "pattern": SKIN_PATTERNS[pattern], "tilt": tilt,
                             "patternOpacity": opacity, "topShade": top, "bottomShade": bottom}))
        jobs.append(call_icon(base + "accept.png", HANDSET, accept, "#fff", 180))
        jobs.append(call_icon(base + "decline.png", HANDSET, decline, "#fff", 180, rotate=135))
        if message:
            jobs.append(call_icon(base + "message.png", BUBBLE.format(dots=c2), message, "#fff", 140, disc_opacity=0.2))
        jobs.append(call_icon(base + "video_call.png", CAMERA, "#fff", "#fff", 96, disc_opacity=0))
        jobs.append(call_icon(base + "voice_call.png", HANDSET, "#fff", "#fff", 96, disc_opacity=0))
        if swipe:
            jobs.append(call_icon(base + "swipe_up.png", CHEVRONS, "#fff", "#fff", 120, disc_opacity=0))
    jobs.append(svg_job("content/pictures/call_skins/break_screen.png", "broken_screen.svg", {}))
    jobs.append(svg_job("content/pictures/call_skins/avatar_null.png", "avatar_null.svg", {}))


def text_card(out, text, c1, c2, w, h, fontsize, ship=True, stroke="#2b2350"):
    return svg_job(out, "text_card.svg", {"text": text, "c1": c1, "c2": c2, "w": w, "h": h, "iw": w - 12, "ih": h - 12,
                                          "fontsize": fontsize, "stroke": stroke}, ship=ship)


LETTER_COLOURS = [("#f472b6", "#db2777"), ("#fb923c", "#ea580c"), ("#a78bfa", "#7c3aed"), ("#34d399", "#059669"), ("#60a5fa", "#2563eb")]


def ad_job(out, figure, c1, c2, w, h, headline, cta, layout):
    if layout == "portrait":
        v = {"fx": (w - w * 0.8) / 2, "fy": h * 0.28, "fs": w * 0.8, "tx": w / 2, "ty": h * 0.16, "anchor": "middle",
             "fontsize": int(w / 13), "sw": 8, "bx": w * 0.2, "by": h * 0.83, "bw": w * 0.6, "bh": h * 0.08, "br": 24,
             "bfont": int(w / 16)}
    elif layout == "banner":
        v = {"fx": 4, "fy": 2, "fs": h - 4, "tx": h + 10, "ty": h * 0.62, "anchor": "start", "fontsize": int(h * 0.34), "sw": 5,
             "bx": w - 150, "by": h * 0.22, "bw": 130, "bh": h * 0.56, "br": 14, "bfont": int(h * 0.26)}
    else:  # box
        v = {"fx": w * 0.05, "fy": h * 0.2, "fs": h * 0.75, "tx": w * 0.95, "ty": h * 0.2, "anchor": "end", "fontsize": int(h / 10),
             "sw": 6, "bx": w * 0.55, "by": h * 0.72, "bw": w * 0.4, "bh": h * 0.16, "br": 16, "bfont": int(h / 13)}
    v["btx"] = v["bx"] + v["bw"] / 2
    v["bty"] = v["by"] + v["bh"] / 2
    v.update({"w": w, "h": h, "c1": c1, "c2": c2, "headline": headline, "cta": cta})
    return svg_job(out, "ad.svg", v, figures=[("figure", figure, "open")])


def icon_job(name, size):
    """A picture of the app's own controls, drawn as a whole in art/icons/<name>.svg."""
    path = os.path.join(ART, "icons", name + ".svg")
    recipe = {"tool": "rsvg", "icon": media.file_hash(path), "w": size, "h": size}

    def run(job, out):
        with open(path, encoding="utf-8") as f:
            media.render_svg(f.read(), out, size, size)

    return media.Job("content/pictures/ui/%s.png" % name, recipe, run)


# The bottom bar's tabs, the header's round buttons with their on / off marks, the
# pictures of the home tiles that have no character, and the letter's stamp, choices, bell,
# pen and star.
UI_ICONS = [("tab_home", 128), ("tab_videos", 128), ("tab_santa", 128), ("btn_settings", 128), ("btn_music", 128),
            ("btn_popups", 128), ("mark_on", 128), ("mark_off", 128), ("my_videos", 256), ("later", 256), ("letter", 256),
            ("letter_stamp", 256), ("letter_horns", 256), ("letter_halo", 256), ("letter_bell", 256),
            ("letter_pen", 128), ("letter_star", 128), ("offline", 256)]


def misc_pictures(chars, jobs):
    for name, size in UI_ICONS:
        jobs.append(icon_job(name, size))
    # Prank sound tiles
    for s in load("media/horror_sounds.json"):
        pic = s["picture"]
        out = "content/pictures/sounds/%s.png" % s["sound"]
        if pic in chars:
            c1, c2 = chars[pic]["colors"]
            jobs.append(svg_job(out, "card.svg", {"size": 512, "c1": c2, "c2": c1}, figures=[("figure", chars[pic]["figure"], "open")]))
        elif pic == "door":
            st = DOOR_STYLES["mansion"]
            jobs.append(svg_job(out, "door_panel.svg", {"door": st[0], "dark": st[1], "knob": st[2], "deco": st[10], "radius": 120}, width=262, height=512))
        else:
            jobs.append(svg_job(out, "card.svg", {"size": 512, "c1": "#6d28d9", "c2": "#1e1b4b"}, figures=[("figure", PROPS[pic], "closed")]))
    # Selfies
    for s in load("media/selfies.json"):
        c1, c2, backdrop, caption = SELFIE_SCENES[s["scene"]]
        jobs.append(svg_job(s["out"], "selfie.svg", {"c1": c1, "c2": c2, "backdrop": backdrop, "caption": caption},
                            figures=[("figure", chars[s["character"]]["figure"], "open")]))
    # Alphabet letters
    for i in range(26):
        a = chr(ord("A") + i)
        c1, c2 = LETTER_COLOURS[i % len(LETTER_COLOURS)]
        jobs.append(text_card("content/pictures/alphabet/%s.png" % a, a, c1, c2, 256, 256, 180))
    # Video covers
    for v in load("media/videos.json"):
        c1, c2 = chars[v["character"]]["colors"]
        text = " ".join(v["cards"]) if len(v["cards"][0]) == 1 else "WORDS"
        jobs.append(svg_job(v["cover"], "cover.svg", {"c1": c1, "c2": c2, "text": text, "fontsize": 110 if len(text) <= 5 else 96},
                            figures=[("figure", chars[v["character"]]["figure"], "closed")]))
    letter_pictures(jobs)
    skin_pictures(jobs)
    # House-ad creatives
    A = "content/pictures/ads/"
    jobs += [
        ad_job(A + "interstitial_sing_santa.png", chars["santa"]["figure"], "#1e3a8a", "#60a5fa", 540, 960, "Sing with Santa!", "Sing", "portrait"),
        ad_job(A + "interstitial_knock_door.png", chars["pumpkin"]["figure"], "#7c2d12", "#fb923c", 540, 960, "Knock knock!", "Open", "portrait"),
        ad_job(A + "rewarded_unlock.png", chars["werewolf"]["figure"], "#1e293b", "#64748b", 540, 960, "Unlock Woolly!", "Watch", "portrait"),
        ad_job(A + "app_open_welcome.png", chars["ghost"]["figure"], "#312e81", "#a78bfa", 540, 960, "Welcome back!", "Play", "portrait"),
        ad_job(A + "banner_sound_board.png", chars["witch"]["figure"], "#4c1d95", "#34d399", 640, 100, "Prank sounds!", "Try", "banner"),
        ad_job(A + "mrec_santa_letter.png", chars["elf"]["figure"], "#14532d", "#4ade80", 600, 500, "Write to Santa!", "Write", "box"),
        ad_job(A + "native_image_videos.png", chars["ghost"]["figure"], "#312e81", "#a78bfa", 600, 314, "ABC with Boo", "Watch", "box"),
        ad_job(A + "native_image_doors.png", chars["vampire"]["figure"], "#3b0764", "#c084fc", 600, 314, "Who's there?", "Play", "box"),
        svg_job(A + "native_icon_videos.png", "card.svg", {"size": 128, "c1": "#a78bfa", "c2": "#312e81"}, figures=[("figure", chars["ghost"]["figure"], "open")]),
        svg_job(A + "native_icon_doors.png", "card.svg", {"size": 128, "c1": "#c084fc", "c2": "#3b0764"}, figures=[("figure", chars["vampire"]["figure"], "open")]),
    ]
    # App and notification icons
    jobs += [
        svg_job("content/pictures/icons/app_icon.png", "card.svg", {"size": 512, "c1": "#a78bfa", "c2": "#312e81"}, figures=[("figure", chars["ghost"]["figure"], "open")]),
        svg_job("content/pictures/icons/notification_large.png", "round.svg", {"size": 256, "c1": "#a78bfa", "c2": "#312e81"}, figures=[("figure", chars["ghost"]["figure"], "closed")]),
        svg_job("content/pictures/icons/notification_small.png", "figure.svg", {"size": 96}, figures=[("figure", chars["ghost"]["figure"], "closed")]),
    ]


# ----------------------------------------------------------------------- sounds

def sox_job(out, recipe, ship=True):
    def run(job, path):
        if "speak" in recipe:
            media.speak(recipe["speak"], recipe["voice"], recipe["pitch"], recipe["speed"], path, recipe.get("effects", ()))
            return
        ext = os.path.splitext(path)[1]
        if "mix" in recipe:
            parts = []
            with tempfile.TemporaryDirectory() as tmp:
                for i, part in enumerate(recipe["mix"]):
                    p = os.path.join(tmp, "%d.wav" % i)
                    media.sox(part["inputs"] + sounds.SR + [p] + part["effects"])
                    parts.append(p)
                media.sox(["-m"] + parts + (["-C", "3"] if ext == ".ogg" else sounds.SR) + [path] + recipe["effects"])
            return
        media.sox(recipe["inputs"] + sounds.SR + [path] + recipe["effects"])

    return media.Job(out, {"tool": "sox", "recipe": recipe, "code": media.file_hash(sounds.__file__)}, run, ship=ship)


VOICE_EFFECTS = {"ghost": ["reverb", "40"], "jump_scare_ghost": ["reverb", "50"], "vampire": ["reverb", "25"],
                 "mummy": ["reverb", "30"], "alien": ["tremolo", "30", "30"], "frankie": ["reverb", "20"]}


def voice_job(cid, rec, text, out, ship=False):
    v = rec["voice"]
    return sox_job(out, {"speak": text, "voice": v["voice"], "pitch": v["pitch"], "speed": v["speed"],
                         "effects": VOICE_EFFECTS.get(cid, [])}, ship=ship)


def sound_jobs(chars, jobs):
    named = {}
    for name, recipe in sounds.effects().items():
        ext = ".wav"
        named[name] = sox_job("content/sounds/%s%s" % (name, ext), recipe, ship=not name.startswith("door/"))
    for name, recipe in sounds.prank().items():
        named["prank/" + name] = sox_job("content/sounds/prank/%s.wav" % name, recipe)
    for name, recipe in sounds.songs().items():
        named[name] = sox_job("content/sounds/%s.ogg" % name, recipe)
    for cid, rec in chars.items():
        named["start/" + cid] = voice_job(cid, rec, rec["greeting"], "content/sounds/start_call/%s.wav" % cid, ship=True)
    jobs.extend(named.values())
    return named


# ----------------------------------------------------------------------- videos

PAD_START, GAP = 0.7, 0.45


def voice_track(lines, path, start=PAD_START, total=None):
    """Concatenates line recordings with pauses; returns (spoken segments, length)."""
    t, segs, inputs = start, [], [sounds.rest(start)]
    for line in lines:
        d = media.wav_seconds(line.cached)
        segs.append((t, t + d))
        inputs += [line.cached, sounds.rest(GAP)]
        t += d + GAP
    length = t if total is None else max(total, t)
    media.sox(inputs + sounds.SR + [path, "pad", "0", "2", "trim", "0", "%.3f" % length])
    return segs, length


def call_clip_job(cid, rec, clip, work, jobs):
    lines = [voice_job(cid, rec, text, "work/%s_%s_line%d.wav" % (cid, os.path.basename(clip["out"]), i)) for i, text in enumerate(clip["lines"])]
    jobs.extend(lines)
    w = work[cid]
    deps = [w["bg"], w["closed_560"], w["open_560"]] + lines

    def run(job, path):
        with tempfile.TemporaryDirectory() as tmp:
            voice = os.path.join(tmp, "voice.wav")
            segs, spoken = voice_track(lines, voice)
            d = min(20.0, max(8.0, spoken + 1.0))
            media.sox([voice] + sounds.SR + [os.path.join(tmp, "a.wav"), "pad", "0", "%.3f" % d, "trim", "0", "%.3f" % d])
            x = "80+14*sin(2*PI*t/2.6)"
            y = "470+26*sin(2*PI*t/1.3)"
            graph = ";".join([
                media.still(0, d, alpha=False) + "[bg]", media.still(1, d) + "[c]", media.still(2, d) + "[o]",
                "[bg][c]overlay=x='%s':y='%s'[b1]" % (x, y),
                "[b1][o]overlay=x='%s':y='%s':enable='%s'[v]" % (x, y, media.talking(segs)),
                "[3:a]anull[a]"])
            media.ffmpeg([w["bg"].cached, w["closed_560"].cached, w["open_560"].cached, os.path.join(tmp, "a.wav")], graph, path, d)

    return media.Job(clip["out"], {"tool": "call_clip", "gap": GAP, "pad": PAD_START, "ff": media.X264 + media.AAC}, run, deps=deps)


DOOR_SECONDS = 7.0


def door_video_job(d, chars, work, sound, panel, wall, jobs):
    cid = d["character"]
    rec = chars[cid]
    line = voice_job(cid, rec, rec["greeting"], "work/door_%s_line.wav" % d["style"])
    jobs.append(line)
    w = work[cid]
    deps = [wall, panel, w["closed_240"], w["open_240"], line, sound["door/creak_short"], sound["door/creak_long"]]

    def run(job, path):
        D = DOOR_SECONDS
        with tempfile.TemporaryDirectory() as tmp:
            a = os.path.join(tmp, "a.wav")
            media.sox(["-m", "|sox -R %s -p pad 2.6" % sound["door/creak_short"].cached,
                       "|sox -R %s -p pad 3.9" % sound["door/creak_long"].cached,
                       "|sox -R %s -p pad 4.5" % line.cached] + sounds.SR + [a, "pad", "0", "%.1f" % D, "trim", "0", "%.1f" % D])
            talk = [(4.5, 4.5 + media.wav_seconds(line.cached))]
            # How far the door has swung: a crack at the first stop (frame 117), wide open by frame 130.
            o = "if(lt(t,2.6),0,if(lt(t,3.9),0.18*(t-2.6)/1.3,if(lt(t,4.35),0.18+0.74*(t-3.9)/0.45,0.92)))"
            y = "if(lt(t,3.9),250,250-110*min(1,(t-3.9)/0.5))+10*sin(2*PI*t/0.9)*gte(t,4.4)"
            graph = ";".join([
                media.still(0, D) + "[wall]", media.still(1, D) + ",format=rgba[panel0]",
                media.still(2, D) + "[c]", media.still(3, D) + "[o]",
                # The dark room with the character, seen through the doorway hole of the wall.
                "color=c=0x1a1030:s=540x960:r=30:d=%.1f,format=yuv420p[room]" % D,
                "[room][c]overlay=x=150:y='330+%s'[r1]" % y,
                "[r1][o]overlay=x=150:y='330+%s':enable='%s'[r2]" % (y, media.talking(talk)),
                "[r2][wall]overlay=x=0:y=0[w1]",
                "[panel0]scale=w='max(2,240*(1-%s))':h=470:eval=frame[panel]" % o,
                "[w1][panel]overlay=x='150+3*sin(t*45)*between(t,0.4,1.8)':y=330[v]",
                "[4:a]anull[a]"])
            media.ffmpeg([wall.cached, panel.cached, w["closed_240"].cached, w["open_240"].cached, a], graph, path, D)

    return media.Job(d["out"], {"tool": "door_video", "seconds": DOOR_SECONDS, "ff": media.X264 + media.AAC}, run, deps=deps)


def character_video_job(v, chars, work, jobs):
    cid = v["character"]
    rec = chars[cid]
    w = work[cid]
    slug = os.path.splitext(os.path.basename(v["out"]))[0]
    lines = [voice_job(cid, rec, text, "work/vid_%s_line%d.wav" % (slug, i)) for i, text in enumerate(v["lines"])]
    c1, c2 = LETTER_COLOURS[len(slug) % len(LETTER_COLOURS)]
    cards = [text_card("work/vid_%s_card%d.png" % (slug, i), t, c1, c2, 300 if len(t) == 1 else 440, 300,
                       220 if len(t) == 1 else 150, ship=False) for i, t in enumerate(v["cards"])]
    jobs.extend(lines + cards)
    deps = [w["bg_small"], w["closed_300"], w["open_300"]] + lines + cards

    def run(job, path):
        with tempfile.TemporaryDirectory() as tmp:
            voice = os.path.join(tmp, "voice.wav")
            segs, spoken = voice_track(lines, voice, start=0.8)
            d = max(8.0, spoken + 1.0)
            media.sox([voice] + sounds.SR + [os.path.join(tmp, "a.wav"), "pad", "0", "%.3f" % d, "trim", "0", "%.3f" % d])
            inputs = [w["bg_small"].cached, w["closed_300"].cached, w["open_300"].cached, os.path.join(tmp, "a.wav")] + [c.cached for c in cards]
            x = "120+10*sin(2*PI*t/2.2)"
            y = "620+16*sin(2*PI*t/1.1)"
            parts = [media.still(0, d, alpha=False) + "[bg]", media.still(1, d) + "[c]", media.still(2, d) + "[o]",
                     "[bg][c]overlay=x='%s':y='%s'[s0]" % (x, y),
                     "[s0][o]overlay=x='%s':y='%s':enable='%s'[s1]" % (x, y, media.talking(segs))]
            last = "s1"
            for i, card in enumerate(cards):
                start = segs[i][0] - 0.2
                end = segs[i + 1][0] - 0.2 if i + 1 < len(segs) else d
                cw = 300 if len(v["cards"][i]) == 1 else 440
                parts.append(media.still(4 + i, d) + "[k%d]" % i)
                # The card drops in from above and bounces a little while its line is spoken.
                parts.append("[%s][k%d]overlay=x=%d:y='150+20*sin(2*PI*(t-%.3f)/0.8)-max(0,300*(1-(t-%.3f)/0.25))':enable='between(t,%.3f,%.3f)'[s%d]"
                             % (last, i, (540 - cw) // 2, start, start, start, end, i + 2))
                last = "s%d" % (i + 2)
            parts[-1] = parts[-1].rsplit("[", 1)[0] + "[v]"
            parts.append("[3:a]anull[a]")
            media.ffmpeg(inputs, ";".join(parts), path, d)

    return media.Job(v["out"], {"tool": "character_video", "ff": media.X264 + media.AAC}, run, deps=deps)


# ----------------------------------------------------------------------- layout

def build_settings():
    settings = load("build_settings.json")
    for key in list(settings):
        env = "NOCTURO_" + "".join("_" + c if c.isupper() else c.upper() for c in key).upper().lstrip("_")
        if os.environ.get(env):
            settings[key] = os.environ[env]
    settings.pop("comment", None)
    return settings


def remote_config(settings):
    with open(src("remote_config.json"), encoding="utf-8") as f:
        text = f.read()
    for key, value in settings.items():
        text = text.replace("{{%s}}" % key, value)
    try:
        return json.loads(text)
    except json.JSONDecodeError as e:
        raise SourceError("remote_config.json: not valid JSON (line %d, column %d: %s)" % (e.lineno, e.colno, e.msg))


def source_stamp():
    h = hashlib.sha256()
    for root, dirs, files in sorted(os.walk(SRC)):
        dirs[:] = sorted(d for d in dirs if d != "__pycache__")
        for name in sorted(files):
            p = os.path.join(root, name)
            h.update(os.path.relpath(p, SRC).encode())
            h.update(media.file_hash(p).encode())
    for key in sorted(os.environ):
        if key.startswith("NOCTURO_") and key.endswith(("_KEY", "_ID")):
            h.update(("%s=%s" % (key, os.environ[key])).encode())
    h.update(str(media.RECIPE_VERSION).encode())
    return h.hexdigest()


def all_jobs():
    chars = load("media/characters.json")
    jobs, work = [], {}
    for cid, rec in chars.items():
        character_pictures(cid, rec, jobs, work)
    misc_pictures(chars, jobs)
    sound = sound_jobs(chars, jobs)
    videos = []
    for cid, rec in chars.items():
        for clip in rec["calls"]:
            videos.append(call_clip_job(cid, rec, clip, work, jobs))
    for d in load("media/doors.json"):
        panel, wall, _ = door_pictures(d, jobs)
        videos.append(door_video_job(d, chars, work, sound, panel, wall, jobs))
    for v in load("media/videos.json"):
        videos.append(character_video_job(v, chars, work, jobs))
    return jobs, videos


def run_jobs(cache, jobs, workers):
    ran = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        for did_run in pool.map(cache.build, jobs):
            ran += did_run
    return ran


def layout(out_root, jobs, settings):
    wanted = {}
    for job in jobs:
        if job.ship:
            wanted[job.out] = job.cached
    for rel in ["catalogues", "chat"]:
        for root, _, files in os.walk(src(rel)):
            for name in files:
                p = os.path.join(root, name)
                wanted["content/" + os.path.relpath(p, SRC)] = p
    staging = {}
    staging["content/build_settings.json"] = json.dumps(settings, indent=2) + "\n"
    staging["content-server/remote_config.json"] = json.dumps(remote_config(settings), indent=2) + "\n"
    # Remove what an earlier build shipped but this one does not.
    for top in ("content", "content-server"):
        base = os.path.join(out_root, top)
        for root, _, files in os.walk(base):
            for name in files:
                rel = os.path.relpath(os.path.join(root, name), out_root)
                if rel not in wanted and rel not in staging and name != ".stamp" and ".tmp-" not in name:
                    try:
                        os.remove(os.path.join(root, name))
                    except FileNotFoundError:
                        pass  # another build tree removed it first
    for rel, path in sorted(wanted.items()):
        media.copy_file(path, os.path.join(out_root, rel))
    for rel, text in staging.items():
        media.write_text(os.path.join(out_root, rel), text)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True, help="build folder that receives content/ and content-server/")
    ap.add_argument("--cache", help="cache folder (default: OUT/content-cache)")
    # Every job is single-threaded; a few at once keep a shared machine usable.
    ap.add_argument("--jobs", type=int, default=min(4, len(os.sched_getaffinity(0))))
    ap.add_argument("--force", action="store_true", help="ignore the stamp and check every job")
    args = ap.parse_args()
    out_root = os.path.abspath(args.out)
    stamp_path = os.path.join(out_root, "content", ".stamp")
    stamp = source_stamp()
    if not args.force and os.path.exists(stamp_path):
        with open(stamp_path) as f:
            if f.read().strip() == stamp:
                os.utime(stamp_path)  # so the build tool sees the pack newer than its sources
                print("content: up to date")
                return 0
    for tool in ("rsvg-convert", "espeak-ng", "sox", "ffmpeg"):
        if shutil.which(tool) is None:
            print("content: missing tool %s (see scripts/packages.txt)" % tool, file=sys.stderr)
            return 1
    began = time.time()
    cache = media.Cache(os.path.abspath(args.cache or os.path.join(out_root, "content-cache")))
    try:
        jobs, videos = all_jobs()
        settings = build_settings()
        remote_config(settings)  # a broken template fails before the long part of the build
        ran = run_jobs(cache, jobs, args.jobs)
        ran += run_jobs(cache, videos, args.jobs)
        layout(out_root, jobs + videos, settings)
    except SourceError as e:
        print("content: %s" % e, file=sys.stderr)
        return 1
    media.write_text(stamp_path, stamp + "\n")
    print("content: %d of %d files generated in %.1f s" % (ran, len(jobs) + len(videos), time.time() - began))
    return 0


if __name__ == "__main__":
    sys.exit(main())
