#!/usr/bin/env python3
"""Synthesises the game's sound effects and music into Resources/.

    bash tools/make_sound.sh            # installs the encoders when missing, then runs this
    python3 tools/make_sound.py [--out DIR]
    python3 tools/make_sound.py --check [--out DIR]

Python 3 standard library only; the encoders are Debian's oggenc (vorbis-tools)
and lame, run as programs. Every sound is made from sines, a few harmonics, FM
bells and low-passed noise from fixed seeds, at 22050 Hz mono, so a run makes
the same samples every time. Effects are levelled to a peak of -3 dBFS, the two
music loops to an RMS of -23 dBFS (and a peak under -7 dBFS), so effects stand
out over the music and nothing clips after encoding. Music is rendered into a
ring, so notes that ring past the loop's end sound again at its start; its
ends ease out and in over 20 ms, where an MP3 decoder may add the encoder's
lead-in.

Written (paths under Resources/):
  music/music/ingame_music_0.mp3   the cover's and the board's music (32 s loop)
  music/music/ingame_xuanguan.mp3  the level map's music (32 s loop)
  music/sound/*.ogg, *.mp3         the effects the game plays by sound-table index
  sound/bonusdrumroll.ogg          the earlier map's drum roll
  music/sounds.txt                 the manifest: per file its kind, length, whole RMS,
                                   peak and loudest 100 ms (dBFS) and a digest of the
                                   16-bit samples before encoding

--check synthesises everything again and compares the samples' digests with the
manifest; where the encoders are installed it also encodes them again and
compares the result with the committed files (byte for byte, or else their
decoded samples). It writes nothing.
"""

import argparse
import hashlib
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

SR = 22050
TAU = 2.0 * math.pi
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(os.path.dirname(HERE), "Resources")
MANIFEST = "music/sounds.txt"

EFFECT_PEAK_DB = -3.0
MUSIC_RMS_DB = -23.0
MUSIC_PEAK_DB = -7.0
DECODED_PEAK_DB = -1.5  # what the encoded file may reach when decoded


# --- building blocks ------------------------------------------------------------

def count(seconds):
    return int(round(seconds * SR))


def silence(seconds):
    return [0.0] * count(seconds)


def mix(dst, src, at=0.0, gain=1.0, wrap=False):
    """Adds src into dst from `at` seconds on; wrap folds the overhang onto the start."""
    o = count(at)
    size = len(dst)
    if wrap:
        for i, v in enumerate(src):
            dst[(o + i) % size] += v * gain
        return dst
    for i in range(max(0, o), min(size, o + len(src))):
        dst[i] += src[i - o] * gain
    return dst


def envelope(n, attack=0.005, tau=0.2, hold=0.0, fade=0.012):
    """Raised-cosine attack, optional hold, exponential decay, a short fade to zero."""
    a = max(1, count(attack))
    h = count(hold)
    f = max(1, min(n, count(fade)))
    out = [0.0] * n
    for i in range(n):
        if i < a:
            g = 0.5 - 0.5 * math.cos(math.pi * i / a)
        elif i < a + h or tau is None:
            g = 1.0
        else:
            g = math.exp(-(i - a - h) / (tau * SR))
        if i >= n - f:
            g *= (n - i) / f
        out[i] = g
    return out


def apply(src, env):
    return [s * e for s, e in zip(src, env)]


def freq_path(f0, f1, n, curve=1.0):
    """Frequencies gliding exponentially from f0 to f1 over n samples."""
    if f1 is None or f1 == f0:
        return None
    return [f0 * (f1 / f0) ** ((i / max(1, n - 1)) ** curve) for i in range(n)]


WARM = ((1, 1.0), (2, 0.3), (3, 0.12))
REED = ((1, 1.0), (2, 0.45), (3, 0.3), (4, 0.15), (5, 0.08))
HOLLOW = ((1, 1.0), (3, 0.22), (5, 0.07))
SINE = ((1, 1.0),)


def tone(seconds, freq, glide=None, partials=SINE, attack=0.005, tau=0.2, hold=0.0, vibrato=(0.0, 0.0),
         curve=1.0):
    """A pitched voice of a few harmonics; partials above 9 kHz are left out."""
    n = count(seconds)
    path = freq_path(freq, glide, n, curve)
    env = envelope(n, attack, tau, hold)
    vf, vd = vibrato
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        f = path[i] if path else freq
        if vd:
            f *= 1.0 + vd * math.sin(TAU * vf * i / SR) * min(1.0, i / (0.15 * SR))
        ph += TAU * f / SR
        s = 0.0
        for k, amp in partials:
            if k * f < 9000.0:
                s += amp * math.sin(k * ph)
        out[i] = s * env[i]
    return out


def bell(seconds, freq, ratio=3.0, index=2.0, tau=0.35, attack=0.003):
    """Two-operator FM: a bright strike that mellows as the modulation dies away."""
    n = count(seconds)
    env = envelope(n, attack, tau)
    out = [0.0] * n
    w = TAU * freq / SR
    for i in range(n):
        t = i / SR
        idx = index * math.exp(-t / (tau * 0.4))
        out[i] = env[i] * math.sin(w * i + idx * math.sin(w * ratio * i))
    return out


def pluck(seconds, freq, tau=0.35, harmonics=6):
    """A plucked string: harmonics that die away the faster the higher they are."""
    n = count(seconds)
    env = envelope(n, 0.004, None)
    out = [0.0] * n
    w = TAU * freq / SR
    parts = [(k, 1.0 / k, tau / (1.0 + 0.9 * (k - 1))) for k in range(1, harmonics + 1) if k * freq < 9000.0]
    for i in range(n):
        t = i / SR
        s = 0.0
        for k, amp, tk in parts:
            s += amp * math.exp(-t / tk) * math.sin(k * w * i)
        out[i] = s * env[i]
    return out


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(count(seconds))]


def lowpass(src, cutoff, poles=2):
    """Cascaded one-pole low-pass; cutoff in Hz, or a list of cutoffs per sample."""
    out = list(src)
    for _ in range(poles):
        y = 0.0
        if isinstance(cutoff, (int, float)):
            a = 1.0 - math.exp(-TAU * cutoff / SR)
            for i, x in enumerate(out):
                y += a * (x - y)
                out[i] = y
        else:
            for i, x in enumerate(out):
                y += (1.0 - math.exp(-TAU * cutoff[i] / SR)) * (x - y)
                out[i] = y
    return out


def highpass(src, cutoff):
    low = lowpass(src, cutoff, poles=1)
    return [x - l for x, l in zip(src, low)]


def sweep(f0, f1, n):
    return [f0 * (f1 / f0) ** (i / max(1, n - 1)) for i in range(n)]


def shaped_noise(seconds, seed, cutoff, attack=0.005, tau=0.2, hold=0.0, hp=None):
    n = count(seconds)
    cut = cutoff if isinstance(cutoff, (int, float)) else cutoff(n)
    s = lowpass(noise(seconds, seed), cut)
    if hp:
        s = highpass(s, hp)
    return apply(s, envelope(n, attack, tau, hold))


def scale(src, gain):
    return [s * gain for s in src]


def peak(src):
    return max((abs(s) for s in src), default=0.0)


def rms(src):
    return math.sqrt(sum(s * s for s in src) / len(src)) if src else 0.0


def loudest(src, window=0.1):
    """RMS of the loudest window (hop of a quarter window)."""
    w = max(1, count(window))
    best = 0.0
    for start in range(0, max(1, len(src) - w + 1), max(1, w // 4)):
        best = max(best, rms(src[start:start + w]))
    return best


def db(v):
    return 20.0 * math.log10(v) if v > 0 else -200.0


NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(name):
    """'A4' is 440 Hz; sharps with '#', flats with 'b'."""
    semis = NOTE[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 440.0 * 2.0 ** ((semis + 12 * (int(rest) - 4)) / 12.0)


# --- effects --------------------------------------------------------------------

def fx_click():
    out = tone(0.12, 950, glide=520, partials=WARM, attack=0.002, tau=0.025, curve=0.5)
    return mix(out, shaped_noise(0.03, 1, 2500, 0.001, 0.006), gain=0.25)


def fx_ready():
    out = silence(1.4)
    for at, note, t in ((0.0, "G5", 0.22), (0.3, "G5", 0.22), (0.6, "D6", 0.5)):
        mix(out, bell(0.75, hz(note), ratio=2.0, index=1.6, tau=t), at)
        mix(out, tone(0.7, hz(note) / 2, partials=WARM, tau=t), at, 0.35)
    mix(out, shaped_noise(0.6, 2, lambda n: sweep(400, 3500, n), 0.3, 0.12, 0.15), 0.25, 0.25)
    return out


def fx_combo(notes, step, sparkle):
    out = silence(step * len(notes) + 0.55)
    for i, note in enumerate(notes):
        last = i == len(notes) - 1
        mix(out, tone(0.5 if last else step * 1.6, hz(note), partials=HOLLOW, tau=0.22 if last else 0.07), i * step,
            0.7)
        mix(out, bell(0.5, hz(note) * 2, ratio=3.0, index=1.2, tau=0.15 if last else 0.06), i * step, 0.3)
    if sparkle:
        mix(out, fx_sparkle_run(["E6", "G6", "C7", "E7"], 0.045, 7), step * (len(notes) - 1), 0.35)
    return out


def fx_sparkle_run(notes, step, seed, tau=0.18):
    rng = random.Random(seed)
    out = silence(step * len(notes) + tau * 3.5)
    for i, note in enumerate(notes):
        f = hz(note) * (1.0 + rng.uniform(-0.004, 0.004))
        mix(out, bell(tau * 3.5, f, ratio=3.5, index=1.1, tau=tau), i * step, 0.6)
    return out


def fx_heart_fly():
    out = shaped_noise(0.6, 3, lambda n: sweep(500, 2600, n), 0.15, 0.15, 0.15)
    out = scale(out, 0.6)
    return mix(out, tone(0.6, 330, glide=880, partials=WARM, attack=0.08, tau=0.2, hold=0.15), 0.0, 0.5)


def fx_heart_land():
    out = silence(0.75)
    for at, g in ((0.0, 1.0), (0.16, 0.7)):
        mix(out, tone(0.25, 110, glide=70, partials=WARM, attack=0.004, tau=0.06), at, g * 0.9)
    mix(out, bell(0.5, hz("E6"), ratio=2.0, index=1.0, tau=0.14), 0.2, 0.4)
    mix(out, bell(0.45, hz("A6"), ratio=2.0, index=1.0, tau=0.12), 0.3, 0.3)
    return out


def fx_swap():
    out = silence(0.24)
    mix(out, tone(0.08, 650, glide=1000, partials=WARM, attack=0.003, tau=0.03), 0.0)
    mix(out, tone(0.1, 1000, glide=650, partials=WARM, attack=0.003, tau=0.035), 0.09)
    return out


def fx_shot():
    out = tone(0.25, 480, glide=1300, partials=WARM, attack=0.004, tau=0.06, curve=0.6)
    return mix(scale(out, 0.7), shaped_noise(0.2, 4, lambda n: sweep(3000, 900, n), 0.01, 0.05))


def fx_rainbow_use():
    run = ["C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7"]
    out = silence(0.95)
    mix(out, fx_sparkle_run(run, 0.055, 11), 0.0)
    return mix(out, shaped_noise(0.8, 12, lambda n: sweep(2000, 6000, n), 0.2, 0.25, 0.1), 0.0, 0.18)


def fx_rainbow_shot():
    out = scale(fx_shot(), 0.8)
    out += [0.0] * (count(0.55) - len(out))
    return mix(out, fx_sparkle_run(["G6", "C7", "E7"], 0.05, 13, tau=0.1), 0.04, 0.6)


def fx_rainbow_tail():
    return fx_sparkle_run(["E7", "C7", "A6", "G6", "E6", "C6"], 0.06, 14, tau=0.12)


def fx_fire_use():
    n = count(0.85)
    cut = [300 + 2700 * math.sin(math.pi * min(1.0, i / (0.6 * n))) for i in range(n)]
    out = apply(lowpass(noise(0.85, 21), cut), envelope(n, 0.12, 0.2, 0.25))
    return mix(out, tone(0.8, 70, glide=110, partials=WARM, attack=0.1, tau=0.25, hold=0.15), 0.0, 0.5)


def fx_fire_shot():
    out = shaped_noise(0.6, 22, lambda n: sweep(3200, 500, n), 0.03, 0.14, 0.08)
    return mix(out, tone(0.5, 620, glide=300, partials=WARM, attack=0.02, tau=0.12), 0.0, 0.3)


def fx_fire_start():
    out = shaped_noise(0.4, 23, lambda n: sweep(1800, 300, n), 0.01, 0.09)
    return mix(out, tone(0.3, 120, glide=55, partials=WARM, attack=0.004, tau=0.07), 0.0, 0.8)


def fx_fuse():
    n = count(0.8)
    rng = random.Random(31)
    hiss = lowpass(noise(0.8, 32), 3500, poles=3)
    sputter = lowpass([1.0 if rng.random() < 0.5 else 0.3 for _ in range(n)], 30, poles=1)
    out = [h * s for h, s in zip(highpass(hiss, 900), sputter)]
    out = apply(out, envelope(n, 0.03, None))
    for at in (0.0, 0.4):
        mix(out, tone(0.05, 1800, partials=WARM, attack=0.001, tau=0.008), at, 0.15)
    return out


def fx_bomb_shot():
    out = tone(0.4, 150, glide=60, partials=WARM, attack=0.004, tau=0.1)
    return mix(out, shaped_noise(0.2, 33, 900, 0.004, 0.05), 0.0, 0.6)


def fx_blast():
    out = tone(1.3, 95, glide=35, partials=WARM, attack=0.004, tau=0.32, curve=0.5)
    mix(out, shaped_noise(1.3, 34, lambda n: sweep(1600, 150, n), 0.004, 0.38), 0.0, 1.1)
    return mix(out, shaped_noise(0.08, 35, 4000, 0.001, 0.02), 0.0, 0.5)


def fx_lightning():
    n = count(1.0)
    rng = random.Random(41)
    gate = [0.0] * n
    i = 0
    end = count(0.5)
    while i < end:
        burst = count(rng.uniform(0.008, 0.03))
        fall = 1.0 - 0.7 * i / end  # the crackle dies down
        for j in range(i, min(n, i + burst)):
            gate[j] = rng.uniform(0.5, 1.0) * fall
        i += burst + count(rng.uniform(0.004, 0.03))
    gate = lowpass(gate, 150, poles=1)
    crackle = [x * g for x, g in zip(lowpass(noise(1.0, 42), 2600, poles=3), gate)]
    buzz = tone(0.5, 1100, glide=140, partials=REED, attack=0.004, tau=0.15, vibrato=(38, 0.06))
    out = mix(crackle, buzz, 0.0, 0.35)
    return mix(out, shaped_noise(0.7, 43, 260, 0.08, 0.22), 0.3, 0.9)


def fx_pop_group():
    out = silence(0.35)
    mix(out, tone(0.15, 380, glide=1400, partials=SINE, attack=0.002, tau=0.035, curve=0.7), 0.0)
    mix(out, tone(0.12, 500, glide=1700, partials=SINE, attack=0.002, tau=0.03, curve=0.7), 0.06, 0.6)
    return mix(out, shaped_noise(0.04, 51, 3000, 0.001, 0.008), 0.0, 0.2)


def fx_combo_magic():
    notes = ["C5", "E5", "G5", "C6", "E6", "G6"]
    out = silence(0.95)
    for i, note in enumerate(notes):
        mix(out, tone(0.3 if i < 5 else 0.5, hz(note), partials=HOLLOW, attack=0.004, tau=0.06 if i < 5 else 0.18),
            i * 0.065, 0.6)
    return mix(out, shaped_noise(0.9, 52, lambda n: sweep(800, 5000, n), 0.3, 0.2, 0.1), 0.0, 0.25)


def fx_coin(first, second, sparkle):
    out = silence(0.5)
    mix(out, bell(0.12, hz(first), ratio=2.0, index=0.8, tau=0.05), 0.0, 0.8)
    mix(out, bell(0.42, hz(second), ratio=2.0, index=0.8, tau=0.13), 0.07, 0.9)
    if sparkle:
        mix(out, bell(0.35, hz(second) * 2, ratio=3.5, index=0.8, tau=0.08), 0.1, 0.3)
    return out


def fx_bonus_shot():
    out = silence(0.45)
    mix(out, tone(0.2, 300, glide=1200, partials=WARM, attack=0.004, tau=0.05, curve=0.6), 0.0, 0.7)
    return mix(out, bell(0.35, hz("G6"), ratio=3.0, index=1.0, tau=0.1), 0.08, 0.6)


def fx_knock():
    out = tone(0.22, 260, glide=200, partials=((1, 1.0), (2.7, 0.35), (5.1, 0.1)), attack=0.0015, tau=0.035)
    return mix(out, shaped_noise(0.03, 61, 2000, 0.001, 0.006), 0.0, 0.3)


def fx_unlock():
    out = silence(0.95)
    for at in (0.0, 0.08):
        mix(out, shaped_noise(0.03, 71 + int(at * 100), 3500, 0.001, 0.006, hp=600), at, 0.8)
        mix(out, tone(0.04, 1400, partials=WARM, attack=0.001, tau=0.008), at, 0.3)
    mix(out, bell(0.7, hz("C6"), ratio=2.0, index=1.2, tau=0.18), 0.2, 0.6)
    return mix(out, bell(0.6, hz("G6"), ratio=2.0, index=1.2, tau=0.16), 0.3, 0.55)


def fx_star(note, seed):
    out = silence(0.75)
    mix(out, bell(0.75, hz(note), ratio=3.5, index=1.8, tau=0.2), 0.0)
    mix(out, bell(0.6, hz(note) * 1.5, ratio=2.0, index=0.8, tau=0.14), 0.0, 0.35)
    return mix(out, fx_sparkle_run(["C7", "G6", "E7"], 0.06, seed, tau=0.07), 0.08, 0.3)


def fanfare(melody, chord, bass, length, timbre=REED, gain=0.7):
    """melody: (start, note, seconds) rows; the chord and bass enter with the last note."""
    out = silence(length)
    last_at = melody[-1][0]
    for at, note, dur in melody:
        held = at == last_at
        mix(out, tone(min(length - at, dur + 0.4), hz(note), partials=timbre, attack=0.012,
                      tau=0.4 if held else 0.12, hold=dur * 0.5 if held else 0.0, vibrato=(5.5, 0.006) if held else (0, 0)),
            at, gain)
        mix(out, bell(min(0.6, length - at), hz(note) * 2, ratio=2.0, index=0.9, tau=0.1), at, 0.18)
    for note in chord:
        mix(out, tone(length - last_at, hz(note), partials=WARM, attack=0.03, tau=0.45, hold=0.2), last_at, 0.22)
    mix(out, tone(length - last_at, hz(bass), partials=WARM, attack=0.01, tau=0.4, hold=0.2), last_at, 0.5)
    return out


def fx_win_one():
    return fanfare([(0.0, "G4", 0.1), (0.11, "C5", 0.1), (0.22, "E5", 0.1), (0.33, "G5", 0.6)],
                   ["C4", "E4", "G4"], "C3", 1.4)


def fx_win_two():
    return fanfare([(0.0, "C5", 0.1), (0.11, "E5", 0.1), (0.22, "G5", 0.1), (0.33, "E5", 0.1), (0.44, "C6", 0.7)],
                   ["C4", "E4", "G4", "C5"], "C3", 1.7)


def fx_win_three():
    out = fanfare([(0.0, "C5", 0.08), (0.12, "C5", 0.08), (0.24, "C5", 0.08), (0.36, "E5", 0.25),
                   (0.66, "D5", 0.1), (0.78, "E5", 0.1), (0.9, "G5", 0.9)],
                  ["C4", "E4", "G4", "C5"], "C3", 1.95)
    return mix(out, shaped_noise(1.0, 81, 5500, 0.01, 0.3, hp=2500), 0.9, 0.2)


def fx_finish():
    out = silence(2.0)
    arp = ["C5", "E5", "G5", "C6", "E6", "G6", "C7"]
    for i, note in enumerate(arp):
        mix(out, bell(0.9, hz(note), ratio=2.0, index=1.3, tau=0.22), i * 0.07, 0.45)
    for i, (note, b) in enumerate((("F4", "F2"), ("G4", "G2"), ("C5", "C3"))):
        at = 0.55 + 0.35 * i
        last = i == 2
        mix(out, tone(2.0 - at if last else 0.4, hz(note), partials=REED, attack=0.015, tau=0.45 if last else 0.12,
                      hold=0.25 if last else 0.05, vibrato=(5.5, 0.006) if last else (0, 0)), at, 0.5)
        mix(out, tone(2.0 - at if last else 0.4, hz(b), partials=WARM, attack=0.01, tau=0.35 if last else 0.12), at,
            0.45)
    return out


def fx_fail():
    out = silence(2.0)
    for i, (note, dur) in enumerate((("G4", 0.3), ("F#4", 0.3), ("F4", 0.3), ("E4", 0.9))):
        at = i * 0.34
        last = i == 3
        voice = tone(dur + 0.1, hz(note), glide=hz(note) * (0.985 if not last else 0.97), partials=REED,
                     attack=0.03, tau=0.5 if last else 0.2, hold=dur * 0.6, vibrato=(5.0, 0.012) if last else (0, 0))
        mix(out, lowpass(voice, 1800), at, 0.8)
        mix(out, tone(dur + 0.1, hz(note) / 2, partials=WARM, attack=0.03, tau=0.4, hold=dur * 0.5), at, 0.3)
    return out


def fx_score_over():
    out = silence(0.7)
    mix(out, shaped_noise(0.15, 91, 5000, 0.002, 0.04, hp=1200), 0.0, 0.6)
    mix(out, bell(0.2, hz("B5"), ratio=2.0, index=0.9, tau=0.06), 0.0, 0.7)
    mix(out, bell(0.6, hz("E6"), ratio=2.0, index=0.9, tau=0.16), 0.07, 0.8)
    return mix(out, fx_sparkle_run(["B6", "E7"], 0.05, 92, tau=0.08), 0.12, 0.3)


def fx_fire_loop():
    """A crackling fire that loops without a seam (everything wraps round the ring)."""
    n = count(2.0)
    out = [0.0] * n
    roar = lowpass(noise(2.0, 101), 700)
    wobble = lowpass(noise(2.0, 102), 3, poles=1)
    w = max(1e-9, peak(wobble))
    for i in range(n):
        out[i] = roar[i] * (1.0 + 0.6 * wobble[i] / w)
    fade = count(0.05)  # cross-fade the roar's ends into each other
    for i in range(fade):
        g = i / fade
        out[i] = out[i] * g + out[n - fade + i] * (1.0 - g)
    out = out[:n - fade]
    rng = random.Random(103)
    for _ in range(26):
        snap = shaped_noise(0.03, rng.randrange(1 << 30), rng.uniform(2000, 4200), 0.001, rng.uniform(0.004, 0.01))
        mix(out, snap, rng.uniform(0.0, len(out) / SR), rng.uniform(0.2, 0.5), wrap=True)
    return out


def fx_drumroll():
    out = silence(1.8)
    rng = random.Random(111)
    t = 0.0
    while t < 1.3:
        g = 0.25 + 0.75 * (t / 1.3) ** 1.5
        mix(out, snare(rng.randrange(1 << 30), 0.12), t, g * rng.uniform(0.8, 1.0))
        t += 1.0 / 22.0
    mix(out, snare(112, 0.3), 1.32, 1.3)
    return mix(out, tone(0.45, 110, glide=60, partials=WARM, attack=0.003, tau=0.12), 1.32, 1.0)


def snare(seed, seconds):
    body = tone(seconds, 190, glide=160, partials=WARM, attack=0.002, tau=0.03)
    rattle = shaped_noise(seconds, seed, 5000, 0.001, 0.05, hp=250)
    return mix(rattle, body, 0.0, 0.6)


# --- music ------------------------------------------------------------------------

def drum_kick():
    return tone(0.25, 120, glide=45, partials=WARM, attack=0.003, tau=0.08, curve=0.5)


def drum_hat(seed):
    return shaped_noise(0.05, seed, 6000, 0.001, 0.012, hp=3000)


def song(bpm, bars, parts, kit, seed):
    """parts: (voice, rows of (beat, note, beats), gain); kit: per beat in the bar, drums."""
    beat = 60.0 / bpm
    out = [0.0] * count(bars * 4 * beat)
    for voice, rows, gain in parts:
        for at, note, beats in rows:
            assert at + beats <= bars * 4, "a note past the song's end (it would sound over its start)"
            mix(out, voice(note, beats * beat), at * beat, gain, wrap=True)
    rng = random.Random(seed)
    kick = drum_kick()
    for bar in range(bars):
        for b, hits in kit:
            at = (bar * 4 + b) * beat
            if "k" in hits:
                mix(out, kick, at, 0.9, wrap=True)
            if "s" in hits:
                mix(out, snare(rng.randrange(1 << 30), 0.2), at, 0.35, wrap=True)
            if "h" in hits:
                mix(out, drum_hat(rng.randrange(1 << 30)), at, 0.25 * rng.uniform(0.7, 1.0), wrap=True)
    # An MP3 decoder that keeps the encoder's lead-in (about 50 ms) plays it
    # where the loop starts again; easing out of and into it makes that a soft
    # breath, not a click.
    edge = count(0.02)
    for i in range(edge):
        g = 0.5 - 0.5 * math.cos(math.pi * i / edge)
        out[i] *= g
        out[-1 - i] *= g
    return out


def chords_rows(progression, beats_per_chord, pattern):
    """Rows for every chord in turn: pattern is (beat offset, chord tone index, beats)."""
    rows = []
    for c, chord in enumerate(progression):
        for off, idx, length in pattern:
            rows.append((c * beats_per_chord + off, chord[idx], length))
    return rows


def melody_rows(text, beats):
    """'E5:1 G5:.5 r:.5 | ...' -> rows; r is a rest, | a bar line (every bar holds 4 beats)."""
    rows = []
    at = 0.0
    for bar in text.split("|"):
        start = at
        for word in bar.split():
            note, length = word.split(":")
            if note != "r":
                rows.append((at, note, float(length)))
            at += float(length)
        assert at - start == 4.0, "a bar of %g beats: %s" % (at - start, bar)
    assert at == beats, "the tune has %g beats, the song %g" % (at, beats)
    return rows


def music_board():
    # C major, 120 bpm, 16 bars of C Am F G, a bar each; the tune's second half answers the first.
    prog = [("C3", "C4", "E4", "G4"), ("A2", "A3", "C4", "E4"), ("F2", "F3", "A3", "C4"), ("G2", "G3", "B3", "D4")] * 4
    bass = chords_rows(prog, 4, [(0, 0, 1.5), (2, 0, 0.5), (3, 1, 0.5)])
    comp = chords_rows(prog, 4, [(b + 0.5, i, 0.5) for b in range(4) for i in (1, 2, 3)])
    tune = ("E5:1 G5:.5 A5:.5 G5:1 E5:1 | C5:1 D5:.5 E5:.5 A4:2 | F5:1 E5:.5 D5:.5 C5:1 A4:1 | B4:1 D5:.5 G5:.5 D5:2 | "
            "E5:1 G5:.5 A5:.5 C6:1 G5:1 | A5:1 G5:.5 E5:.5 C5:2 | A5:.5 G5:.5 F5:.5 E5:.5 D5:1 C5:1 | D5:1 B4:1 G4:1 r:1 | "
            "G5:.5 E5:.5 C5:1 E5:.5 G5:.5 C6:1 | A5:1 E5:1 C5:1 E5:1 | F5:.5 E5:.5 C5:1 F5:.5 G5:.5 A5:1 | G5:2 r:2 | "
            "G5:.5 E5:.5 C5:1 E5:.5 G5:.5 C6:1 | D6:1 C6:1 A5:1 E5:1 | F5:1 A5:.5 G5:.5 F5:1 D5:1 | G5:1 F5:.5 D5:.5 B4:1 r:1")
    lead = melody_rows(tune, 64)
    parts = [
        (lambda note, s: tone(s + 0.15, hz(note), partials=WARM, attack=0.008, tau=0.25, hold=s * 0.4), bass, 0.55),
        (lambda note, s: pluck(0.45, hz(note), tau=0.16), comp, 0.16),
        (lambda note, s: tone(s + 0.25, hz(note), partials=HOLLOW, attack=0.012, tau=0.3, hold=s * 0.5,
                              vibrato=(5.0, 0.004)), lead, 0.3),
        (lambda note, s: bell(0.6, hz(note) * 2, ratio=3.0, index=0.8, tau=0.12), lead, 0.07),
    ]
    kit = [(0, "kh"), (0.5, "h"), (1, "sh"), (1.5, "h"), (2, "kh"), (2.5, "h"), (3, "sh"), (3.5, "h")]
    return song(120, 16, parts, kit, 201)


def music_map():
    # F major, 90 bpm, 12 bars: a calm walk over F Dm Bb C with arpeggios and a pad.
    prog = [("F2", "F3", "A3", "C4"), ("D2", "D3", "F3", "A3"), ("Bb1", "Bb2", "D3", "F3"), ("C2", "C3", "E3", "G3")] * 3
    bass = chords_rows(prog, 4, [(0, 0, 2.5), (3, 0, 1)])
    arp = chords_rows(prog, 4, [(k * 0.5, (1, 2, 3, 2)[k % 4], 0.5) for k in range(8)])
    pad = chords_rows(prog, 4, [(0, i, 4) for i in (1, 2, 3)])
    tune = ("A4:1 C5:1 F5:1.5 E5:.5 | D5:2 C5:1 A4:1 | Bb4:1.5 A4:.5 G4:1 F4:1 | E4:1 G4:1 C5:2 | "
            "A4:1 C5:1 F5:1.5 G5:.5 | A5:2 F5:1 D5:1 | D5:1 C5:.5 Bb4:.5 A4:1 G4:1 | E4:3 r:1 | "
            "C5:1 D5:1 F5:1 D5:1 | C5:2 A4:2 | Bb4:1 D5:1 C5:1 Bb4:1 | A4:2 G4:2")
    lead = melody_rows(tune, 48)
    parts = [
        (lambda note, s: tone(s + 0.2, hz(note), partials=WARM, attack=0.01, tau=0.5, hold=s * 0.5), bass, 0.5),
        (lambda note, s: pluck(0.9, hz(note) * 2, tau=0.3, harmonics=4), arp, 0.12),
        (lambda note, s: tone(s + 0.5, hz(note), partials=WARM, attack=0.6, tau=1.2, hold=s * 0.5), pad, 0.07),
        (lambda note, s: tone(s + 0.3, hz(note), partials=((1, 1.0), (2, 0.12)), attack=0.04, tau=0.5,
                              hold=s * 0.6, vibrato=(4.5, 0.005)), lead, 0.3),
    ]
    kit = [(0, "k"), (1, "h"), (2, "kh"), (3, "h"), (3.5, "h")]
    return song(90, 12, parts, kit, 202)


# --- the list -------------------------------------------------------------------

S = "music/sound/"
SOUNDS = [
    # (file, kind, maker)
    ("music/music/ingame_music_0.mp3", "music", music_board),
    ("music/music/ingame_xuanguan.mp3", "music", music_map),
    (S + "banner1.ogg", "effect", fx_click),
    (S + "ingame_start.mp3", "effect", fx_ready),
    (S + "game_clear.mp3", "effect", lambda: fx_combo(["E5", "G5"], 0.1, False)),
    (S + "game_good.mp3", "effect", lambda: fx_combo(["C5", "E5", "G5"], 0.09, False)),
    (S + "game_cool.mp3", "effect", lambda: fx_combo(["E5", "G5", "C6"], 0.09, False)),
    (S + "game_great.mp3", "effect", lambda: fx_combo(["C5", "E5", "G5", "C6"], 0.085, True)),
    (S + "game_excelent.mp3", "effect", lambda: fx_combo(["C5", "E5", "G5", "C6", "E6"], 0.08, True)),
    (S + "start_movelife_0.ogg", "effect", fx_heart_fly),
    (S + "start_movelife_1.ogg", "effect", fx_heart_land),
    (S + "game_checkpop.ogg", "effect", fx_swap),
    (S + "game_hit.ogg", "effect", fx_shot),
    (S + "item_qicai_0.ogg", "effect", fx_rainbow_use),
    (S + "item_qicai_1.ogg", "effect", fx_rainbow_shot),
    (S + "item_qicai_2.ogg", "effect", fx_rainbow_tail),
    (S + "item_chuantou_0.ogg", "effect", fx_fire_use),
    (S + "item_chuantou_1.ogg", "effect", fx_fire_shot),
    (S + "item_chuantou_2.ogg", "effect", fx_fire_start),
    (S + "item_zhadan_0.ogg", "effect", fx_fuse),
    (S + "item_zhadan_1.ogg", "effect", fx_bomb_shot),
    (S + "item_zhadan_2.ogg", "effect", fx_blast),
    (S + "magic_shandian.ogg", "effect", fx_lightning),
    (S + "game_popover.ogg", "effect", fx_pop_group),
    (S + "game_double.ogg", "effect", fx_combo_magic),
    (S + "game_down_0.ogg", "effect", lambda: fx_coin("G5", "C6", False)),
    (S + "game_down_1.ogg", "effect", lambda: fx_coin("B5", "E6", False)),
    (S + "game_down_2.ogg", "effect", lambda: fx_coin("D6", "G6", True)),
    (S + "game_overpen.ogg", "effect", fx_bonus_shot),
    (S + "game_poppeng.mp3", "effect", fx_knock),
    (S + "gate_openclock.ogg", "effect", fx_unlock),
    (S + "ingame_success_star_0.ogg", "effect", lambda: fx_star("C6", 121)),
    (S + "ingame_success_star_1.ogg", "effect", lambda: fx_star("E6", 122)),
    (S + "ingame_success_star_2.ogg", "effect", lambda: fx_star("G6", 123)),
    (S + "ingame_success.mp3", "effect", fx_win_two),
    (S + "ingame_vector.mp3", "effect", fx_win_three),
    (S + "ingame_score_over.ogg", "effect", fx_score_over),
    (S + "ingame_finishmusic.ogg", "effect", fx_finish),
    (S + "game_fanbei_fire.ogg", "loop", fx_fire_loop),
    (S + "ingame_failmusic.ogg", "effect", fx_fail),
    (S + "ingame_win.mp3", "effect", fx_win_one),
    ("sound/bonusdrumroll.ogg", "effect", fx_drumroll),
]

# The fire loop plays under the board's own sounds for as long as a combo lasts.
PEAK_OVERRIDE = {S + "game_fanbei_fire.ogg": -6.0, S + "banner1.ogg": -4.0}


def level(path, kind, samples):
    """Levelled, gently low-passed (nothing above the ear's comfort) 16-bit samples."""
    samples = lowpass(samples, 8000, poles=1)
    if kind == "music":
        g = 10 ** (MUSIC_RMS_DB / 20.0) / max(1e-9, rms(samples))
        g = min(g, 10 ** (MUSIC_PEAK_DB / 20.0) / max(1e-9, peak(samples)))
    else:
        g = 10 ** (PEAK_OVERRIDE.get(path, EFFECT_PEAK_DB) / 20.0) / max(1e-9, peak(samples))
    return [max(-32767, min(32767, int(round(s * g * 32767.0)))) for s in samples]


def pcm_bytes(ints):
    return struct.pack("<%dh" % len(ints), *ints)


def write_wav(path, ints):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm_bytes(ints))


def encode(wav_path, out_path, path):
    """Encodes as the game's file `path` is encoded."""
    if path.endswith(".ogg"):
        cmd = ["oggenc", "-Q", "-q", "2", "--serial", "1", "-o", out_path, wav_path]
    else:
        # Music at 64 kbit/s, effects at 40: mono 22050 Hz.
        rate = "64" if path.startswith("music/music/") else "40"
        cmd = ["lame", "--quiet", "-m", "m", "-b", rate, "-q", "2", "--noreplaygain", wav_path, out_path]
    subprocess.run(cmd, check=True)


def decode(path, wav_path):
    if path.endswith(".ogg"):
        subprocess.run(["oggdec", "-Q", "-o", wav_path, path], check=True)
    else:
        subprocess.run(["lame", "--quiet", "--decode", path, wav_path], check=True)
    with wave.open(wav_path, "rb") as w:
        return w.readframes(w.getnframes())


def synthesise():
    """(file, kind, 16-bit samples) for every sound, in list order."""
    for path, kind, make in SOUNDS:
        yield path, kind, level(path, kind, make())


def manifest_line(path, kind, ints):
    floats = [i / 32767.0 for i in ints]
    digest = hashlib.sha256(pcm_bytes(ints)).hexdigest()[:16]
    return "%s %s %.3f %.1f %.1f %.1f %s" % (path, kind, len(ints) / SR, db(rms(floats)), db(peak(floats)),
                                             db(loudest(floats)), digest)


MANIFEST_HEAD = """\
# The game's sounds, made by tools/make_sound.py (do not edit by hand).
# file kind seconds rms_db peak_db loudest_100ms_db digest
# kind: effect, loop (an effect played looped) or music; levels in dBFS of the
# samples before encoding; digest: sha256 (16 hex) of those 16-bit samples.
"""


def have_encoders():
    return all(shutil.which(t) for t in ("oggenc", "oggdec", "lame"))


def generate(out):
    if not have_encoders():
        sys.exit("make_sound: oggenc, oggdec and lame are needed (bash tools/make_sound.sh installs them)")
    lines = []
    loud = []
    with tempfile.TemporaryDirectory() as tmp:
        for path, kind, ints in synthesise():
            target = os.path.join(out, path)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            wav_path = os.path.join(tmp, "in.wav")
            write_wav(wav_path, ints)
            encode(wav_path, target, path)
            lines.append(manifest_line(path, kind, ints))
            decoded = decode(target, os.path.join(tmp, "out.wav"))
            top = db(max(abs(v) for v in struct.unpack("<%dh" % (len(decoded) // 2), decoded)) / 32767.0)
            print("%-42s %6.2f s %7d bytes, decoded peak %5.1f dBFS" % (path, len(ints) / SR,
                                                                         os.path.getsize(target), top))
            if top > DECODED_PEAK_DB:
                loud.append("%s peaks at %.1f dBFS once encoded" % (path, top))
    with open(os.path.join(out, MANIFEST), "w") as f:
        f.write(MANIFEST_HEAD + "\n".join(lines) + "\n")
    for problem in loud:
        print("make_sound: " + problem + ": give it a lower peak (PEAK_OVERRIDE) or soften it")
    return 1 if loud else 0


def check(out):
    with open(os.path.join(out, MANIFEST)) as f:
        recorded = {l.split()[0]: l.strip() for l in f if l.strip() and not l.startswith("#")}
    problems = []
    encoders = have_encoders()
    if not encoders:
        print("make_sound --check: no encoders here; comparing the synthesised samples only")
    with tempfile.TemporaryDirectory() as tmp:
        for path, kind, ints in synthesise():
            line = manifest_line(path, kind, ints)
            if recorded.pop(path, None) != line:
                problems.append("%s: the samples differ from the manifest (%s)" % (path, line))
                continue
            if not encoders:
                continue
            target = os.path.join(out, path)
            if not os.path.exists(target):
                problems.append("%s: missing" % path)
                continue
            wav_path = os.path.join(tmp, "in.wav")
            fresh = os.path.join(tmp, "fresh" + os.path.splitext(path)[1])
            write_wav(wav_path, ints)
            encode(wav_path, fresh, path)
            with open(fresh, "rb") as a, open(target, "rb") as b:
                if a.read() == b.read():
                    continue
            if decode(fresh, os.path.join(tmp, "a.wav")) != decode(target, os.path.join(tmp, "b.wav")):
                problems.append("%s: decodes to other samples than a fresh encoding" % path)
    problems += ["%s: in the manifest but no longer made" % p for p in recorded]
    for p in problems:
        print(p)
    print("make_sound --check: %d sounds, %s" % (len(SOUNDS), "all the same" if not problems else
                                                 "%d differ" % len(problems)))
    return 1 if problems else 0


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=DEFAULT_OUT, help="the resource folder (default: Resources/)")
    ap.add_argument("--check", action="store_true", help="compare with the committed sounds; write nothing")
    args = ap.parse_args(argv)
    return check(args.out) if args.check else generate(args.out)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
