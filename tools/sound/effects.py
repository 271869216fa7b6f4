"""The game's sound effects, one function each, made from the building blocks in synth."""

import math
import random

from .synth import (HOLLOW, REED, SINE, SR, WARM, apply, bell, count, envelope, highpass, hz, lowpass, mix,
                    noise, peak, scale, shaped_noise, silence, sweep, tone)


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
