"""Signal building blocks. A sound is a float array: (frames,) if mono, (frames, 2) if stereo."""

import numpy as np

RATE = 44100


def frames(seconds):
    return round(seconds * RATE)


def timeline(seconds):
    return np.arange(frames(seconds)) / RATE


def gain(level_db):
    return 10 ** (level_db / 20)


def decibels(amplitude):
    return 20 * np.log10(max(amplitude, 1e-9))


def peak(sound):
    return np.abs(sound).max()


def rms(sound):
    return np.sqrt(np.mean(sound**2))


def normalised(sound, peak_db=0):
    return sound * gain(peak_db) / peak(sound)


def ramp(x):
    """Rises from 0 to 1 without a corner as x does, and stays flat outside."""
    return 0.5 - 0.5 * np.cos(np.pi * np.clip(x, 0, 1))


def faded(sound, attack, release):
    """Eases a mono sound in and out, so that neither end clicks."""
    t = np.arange(len(sound)) / RATE
    return sound * ramp(t / attack) * ramp(t[::-1] / release)


def oscillator(hertz):
    """A sine that follows a frequency given for every frame."""
    return np.sin(2 * np.pi * np.cumsum(hertz) / RATE)


def band(sound, low, high):
    """Keeps low..high Hz of a mono sound, with gentle slopes. Treats the sound as a loop."""
    f = np.maximum(np.fft.rfftfreq(len(sound), 1 / RATE), 1e-3)
    response = 1 / np.sqrt((1 + (low / f) ** 6) * (1 + (f / high) ** 6))
    return np.fft.irfft(np.fft.rfft(sound) * response, len(sound))


def noise(seconds, low, high, seed):
    # RandomState, because its sequence is fixed across NumPy versions.
    white = np.random.RandomState(seed).standard_normal(frames(seconds))
    return normalised(band(white, low, high))


def layered(*layers):
    """Mixes mono (start in seconds, level, sound) layers."""
    mix = np.zeros(max(frames(start) + len(sound) for start, _, sound in layers))
    for start, level, sound in layers:
        mix[frames(start):][:len(sound)] += level * sound
    return mix


def panned(sound, pan):
    """Places a mono sound between -1 (left) and 1 (right), at constant power."""
    angle = (pan + 1) * np.pi / 4
    return np.outer(sound, [np.cos(angle), np.sin(angle)])


def reverberation(sound, seconds, seed):
    """A soft room's answer to a mono sound. What rings past the end comes round to the start."""
    t = timeline(seconds)
    dark = noise(seconds, 220, 1800, seed) * gain(-60 * t / seconds)
    bright = noise(seconds, 1800, 5000, seed + 1) * gain(-110 * t / seconds)
    impulse = faded(dark + 0.6 * bright, 0.03, 0.1)
    impulse /= np.sqrt(np.sum(impulse**2))
    size = len(sound)
    return np.fft.irfft(np.fft.rfft(sound) * np.fft.rfft(impulse, size), size)



def limited(sound, ceiling_db, seconds=0.005):
    """Turns the rare peaks above the ceiling down, over a few milliseconds either side so that the
    ear takes no note. Treats the sound as a loop."""
    level = np.abs(sound).max(axis=1) if sound.ndim == 2 else np.abs(sound)
    wanted = np.minimum(1, gain(ceiling_db) / np.maximum(level, 1e-9))
    reach, size = frames(seconds), len(sound)
    # Each peak's gain is held for `reach` either side, then averaged over as much again, so that
    # the peak itself comes out at or under the ceiling.
    held = np.ones(size)
    for index in np.flatnonzero(wanted < 1):
        around = np.arange(index - reach, index + reach + 1) % size
        held[around] = np.minimum(held[around], wanted[index])
    looped = np.cumsum(np.concatenate([[0], held[-reach:], held, held[:reach]]))
    smooth = (looped[2 * reach + 1:] - looped[:-2 * reach - 1]) / (2 * reach + 1)
    return sound * (smooth[:, None] if sound.ndim == 2 else smooth)
