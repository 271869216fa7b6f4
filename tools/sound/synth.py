"""The sounds' building blocks: tones with harmonics, glides and vibrato, FM bells, plucks,
low-passed noise from fixed seeds, envelopes, mixing and note names, at 22050 Hz mono.
"""

import math
import random


SR = 22050
TAU = 2.0 * math.pi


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
