"""Sound recipes: every effect, ring tone, prank sound and song is a list of sox
arguments (or espeak-ng lines), so a sound is changed by editing its recipe here."""

import math
import re

SR = ["-r", "22050", "-c", "1", "-b", "16"]

NOTES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(note):
    """'C4', 'F#5', 'Bb3' -> frequency in Hz."""
    name, rest = note[0], note[1:]
    shift = 0
    if rest and rest[0] in "#b":
        shift = 1 if rest[0] == "#" else -1
        rest = rest[1:]
    semis = NOTES[name] + shift + (int(rest) - 4) * 12
    return round(440.0 * 2 ** (semis / 12.0), 2)


def _limited(effects):
    """A boost ("vol 2.5") becomes a gain with a limiter, so loud peaks are rounded off instead
    of clipped: the piped sox writes its samples at full scale at most."""
    def boost(m):
        factor = float(m.group(1))
        return "gain -l %.2f" % (20 * math.log10(factor)) if factor > 1 else m.group(0)
    return re.sub(r"\bvol ([0-9.]+)\b", boost, effects)


def tone(seconds, spec, effects=""):
    # -R: the noise of a piped sox is repeatable too, so a recipe always gives the same bytes.
    return "|sox -R -n %s -p synth %.3f %s %s" % (" ".join(SR), seconds, spec, _limited(effects))


def rest(seconds):
    return "|sox -R -n %s -p trim 0 %.3f" % (" ".join(SR), seconds)


def seq(parts, out_effects=()):
    """Concatenates sox pipe inputs into one sound."""
    return {"inputs": parts, "effects": list(out_effects)}


def melody(notes, beat, voice="pluck", fade=0.05):
    parts = []
    for n in notes:
        if n[0] == "-":
            parts.append(rest(beat * float(n.lstrip("-:") or 1)))
            continue
        name, _, length = n.partition(":")
        dur = beat * float(length or 1)
        parts.append(tone(dur, "%s %s" % (voice, hz(name)), "fade 0 %.3f %.3f" % (dur, min(fade, dur / 2))))
    return parts


# Short UI and call sounds ------------------------------------------------------

def effects():
    e = {}
    e["ui/click"] = seq([tone(0.05, "sine 1800", "fade 0 0.05 0.04 vol 0.6")])
    e["ui/click_next"] = seq([tone(0.12, "sine 700:1400", "fade 0 0.12 0.06 vol 0.6")])
    e["ui/click_back"] = seq([tone(0.12, "sine 1400:700", "fade 0 0.12 0.06 vol 0.6")])
    e["ui/contact_mail_box"] = seq(melody(["G5", "C6:2"], 0.12))
    e["ui/write"] = seq([tone(0.025, "whitenoise", "highpass 2500 fade 0 0.025 0.02 vol 0.5"), rest(0.03)])
    e["ui/congrat_step"] = seq(melody(["C5", "E5", "G5:2"], 0.1))
    e["ui/congrat_finish"] = seq(melody(["C5", "E5", "G5", "C6:2", "G5", "C6:4"], 0.12), ["reverb", "30"])
    e["ui/stamp"] = seq([tone(0.18, "brownnoise", "lowpass 500 fade 0 0.18 0.15 vol 1.5")])
    e["ui/click_nice"] = seq(melody(["E6", "B6:2"], 0.08, "sine"))
    e["ui/click_naughty"] = seq([tone(0.3, "square 320:160", "fade 0 0.3 0.15 vol 0.35")])
    e["ui/bell"] = seq([tone(0.9, "pluck %s pluck %s" % (hz("C7"), hz("E7")), "remix - tremolo 18 40 fade 0 0.9 0.6")])
    e["ui/fly_letter"] = seq([tone(0.8, "pinknoise", "bandpass 1800 1.5q fade q 0.3 0.8 0.4 vol 0.6")])
    e["ui/draw_circle"] = seq([tone(0.7, "brownnoise", "highpass 800 tremolo 14 80 fade 0 0.7 0.2 vol 0.8")])
    beeps = []
    for _ in range(3):
        beeps += [tone(0.22, "sine 480", "fade 0 0.22 0.02 vol 0.5"), rest(0.18)]
    e["ui/end_call"] = seq(beeps)
    e["ui/break"] = seq([tone(0.5, "sine 600:90", "fade 0 0.5 0.3 vol 0.5"),
                         tone(0.4, "whitenoise", "highpass 3000 fade 0 0.4 0.35 vol 0.4")])

    e["call/click"] = e["ui/click"]
    e["call/end_call"] = e["ui/end_call"]
    e["call/message"] = seq(melody(["E6", "B6:2"], 0.09))
    ring = []
    for _ in range(2):
        ring += [tone(1.6, "sine 440 sine 480", "remix - tremolo 20 90 fade 0 1.6 0.05 vol 0.5"), rest(1.2)]
    e["call/ring"] = seq(ring)
    e["call/send_message"] = seq([tone(0.15, "sine 500:1500", "fade 0 0.15 0.05 vol 0.5")])
    long_beeps = []
    for _ in range(5):
        long_beeps += [tone(0.35, "sine 425", "fade 0 0.35 0.02 vol 0.5"), rest(0.3)]
    e["call/long_end_call"] = seq(long_beeps)
    e["call/breaking"] = e["ui/break"]

    knock = []
    for _ in range(3):
        knock += [tone(0.07, "brownnoise", "lowpass 350 fade 0 0.07 0.05 vol 2.5"), rest(0.17)]
    e["knock/knock"] = seq(knock + [rest(0.35)])
    e["door/creak_short"] = seq([tone(0.9, "square 70:110", "tremolo 17 90 lowpass 1400 highpass 200 fade 0.05 0.9 0.3 vol 0.35")])
    e["door/creak_long"] = seq([tone(1.4, "square 90:60", "tremolo 13 90 lowpass 1400 highpass 200 fade 0.05 1.4 0.4 vol 0.35")])
    return e


# Prank sounds ---------------------------------------------------------------------

def prank():
    p = {}
    p["ghost_moan"] = seq([tone(3.0, "sine 300:220 sine 303:222", "remix - tremolo 4 50 fade 0.4 3 1")], ["reverb", "70"])
    p["creaking_door"] = seq([tone(1.2, "square 80:120", "tremolo 17 90 lowpass 1400 highpass 200 fade 0.05 1.2 0.2 vol 0.4"),
                              tone(1.6, "square 120:65", "tremolo 11 90 lowpass 1400 highpass 200 fade 0 1.6 0.5 vol 0.4")])
    p["evil_laugh"] = {"speak": "Mwa ha ha ha ha haaa!", "voice": "en-us+Demonic", "pitch": 25, "speed": 150,
                       "effects": ["reverb", "50", "pad", "0", "0.5"]}
    clinks = []
    for n in ["E7", "C7", "G7", "D7", "F7", "C7", "A6", "E7"]:
        clinks += [tone(0.12, "pluck %s" % hz(n), "fade 0 0.12 0.08"), rest(0.07)]
    p["chains"] = seq(clinks, ["reverb", "40"])
    p["thunder"] = seq([tone(4.0, "brownnoise", "lowpass 180 tremolo 3 60 fade 0.05 4 3 vol 3")])
    p["howl"] = seq([tone(0.8, "sine 380:700", "fade 0.2 0.8 0"), tone(2.0, "sine 700:480", "tremolo 6 20 fade 0 2 1")], ["reverb", "60"])
    p["cackle"] = {"speak": "Hee hee hee hee hee hee!", "voice": "en+f4", "pitch": 99, "speed": 260,
                   "effects": ["echo", "0.8", "0.7", "120", "0.3"]}
    beat = []
    for _ in range(5):
        beat += [tone(0.11, "sine 62", "fade 0 0.11 0.06 vol 1.2"), rest(0.1),
                 tone(0.13, "sine 55", "fade 0 0.13 0.08 vol 1.0"), rest(0.5)]
    p["heartbeat"] = seq(beat, ["lowpass", "300"])
    steps = []
    for _ in range(6):
        steps += [tone(0.09, "brownnoise", "lowpass 450 fade 0 0.09 0.06 vol 2.5"), rest(0.42)]
    p["footsteps"] = seq(steps, ["reverb", "30"])
    flaps = []
    for _ in range(6):
        flaps += [tone(0.12, "pinknoise", "bandpass 900 1q fade 0 0.12 0.1 vol 0.8"), rest(0.1)]
    p["bat_wings"] = seq(flaps + melody(["A7", "-", "A7"], 0.06, "sine"))
    p["zombie_groan"] = seq([tone(2.4, "sawtooth 95:70", "tremolo 5 40 lowpass 700 fade 0.2 2.4 0.8 vol 0.5")])
    p["music_box"] = seq(melody(["C6", "C6", "G6", "G6", "A6", "A6", "G6:2", "F6", "F6", "E6", "E6", "D6", "D6", "C6:2"], 0.22), ["reverb", "40"])
    p["boo"] = {"speak": "Boooo!", "voice": "en+whisperf", "pitch": 40, "speed": 90,
                "effects": ["reverb", "60", "pad", "0", "0.4"]}
    p["owl"] = seq([tone(0.35, "sine 430:380", "fade 0.05 0.35 0.15"), rest(0.2), tone(0.5, "sine 430:370", "fade 0.05 0.5 0.25"), rest(0.3)] * 2,
                   ["reverb", "50"])
    return p


# Songs --------------------------------------------------------------------------

def _song(lead, bass, beat, repeats):
    return {"mix": [seq(melody(lead, beat)), seq(melody(bass, beat, "pluck"), ["vol", "0.6"])],
            "effects": ["reverb", "25", "repeat", str(repeats), "fade", "0.3", "-0", "1.5"]}


def songs():
    s = {}
    s["music/home_theme"] = _song(
        ["E5", "G5", "A5", "B5:2", "A5", "G5", "E5:2", "D5", "E5", "G5", "A5:3", "-",
         "E5", "G5", "A5", "B5:2", "D6", "B5", "A5:2", "G5", "E5", "D5", "E5:3", "-"],
        ["A3:4", "E3:4", "F3:4", "E3:4", "A3:4", "G3:4", "F3:4", "E3:4"], 0.22, 3)
    s["music/moonlight_march"] = _song(
        ["A4", "C5", "E5", "A5", "G5", "E5", "C5:2", "D5", "F5", "A5", "D6", "C6", "A5", "F5:2",
         "E5", "G5", "B5", "E6", "D6", "B5", "G#5:2", "A5:4", "-:4"],
        ["A2:2", "E3:2", "A2:2", "E3:2", "D3:2", "A3:2", "D3:2", "A3:2", "E3:2", "B3:2", "E3:2", "B3:2", "A2:4", "-:4"], 0.2, 3)
    s["music/pumpkin_waltz"] = _song(
        ["D5:2", "F5", "A5:2", "F5", "G5:2", "E5", "C5:3", "D5:2", "F5", "A5:2", "D6", "C6:2", "A5", "D5:3"],
        ["D3", "A3", "A3", "D3", "A3", "A3", "C3", "G3", "G3", "C3", "G3", "G3",
         "D3", "A3", "A3", "D3", "A3", "A3", "A2", "E3", "E3", "D3", "A3", "A3"], 0.25, 3)
    s["music/snowy_sleigh"] = _song(
        ["G5", "E5", "D5", "C5", "G4:3", "-", "G5", "E5", "D5", "C5", "A4:3", "-",
         "A4", "F5", "E5", "D5", "B4:3", "-", "G5", "G5", "F5", "D5", "E5:3", "-"],
        ["C3:4", "C3:4", "F3:4", "F3:4", "G3:4", "G3:4", "C3:4", "C3:4"], 0.21, 3)
    return s
