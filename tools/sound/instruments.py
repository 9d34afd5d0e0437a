"""The band. A pitched instrument takes a frequency and the seconds for which it may ring."""

import numpy as np

from dsp import faded, noise, oscillator, ramp, timeline

HIGHEST_PARTIAL = 9000


def _struck(hertz, seconds, partials, attack):
    """Sums decaying sines, each given as (frequency ratio, level, decay time)."""
    t = timeline(seconds)
    tone = sum(
        level * np.sin(2 * np.pi * hertz * ratio * t) * np.exp(-t / decay)
        for ratio, level, decay in partials
        if hertz * ratio < HIGHEST_PARTIAL
    )
    return faded(tone, attack, min(0.15, seconds / 2))


def marimba(hertz, seconds):
    ring = 0.3 * (440 / hertz) ** 0.4
    partials = [(1, 1, ring), (2, 0.1, ring / 2), (4, 0.26, ring / 5), (9.9, 0.04, 0.015)]
    return _struck(hertz, seconds, partials, 0.003)


def vibraphone(hertz, seconds):
    partials = [(1, 1, 0.8), (2, 0.07, 0.5), (4, 0.14, 0.22)]
    tremolo = 0.87 + 0.13 * np.cos(2 * np.pi * 4.6 * timeline(seconds))
    return _struck(hertz, seconds, partials, 0.005) * tremolo


def celesta(hertz, seconds):
    partials = [(1, 1, 0.42), (1.002, 0.2, 0.6), (2, 0.25, 0.22), (3, 0.09, 0.12), (5.4, 0.05, 0.04)]
    return _struck(hertz, seconds, partials, 0.003)


def nylon(hertz, seconds):
    """A string plucked with the thumb about a fifth of the way along."""
    partials = [(n, np.sin(n * np.pi * 0.22) / n**1.35, 0.5 / n**0.75) for n in range(1, 15)]
    return _struck(hertz, seconds, partials, 0.004)


def bass(hertz, seconds):
    partials = [(1, 1, 0.5), (2, 0.6, 0.3), (3, 0.3, 0.2), (4, 0.16, 0.12), (5, 0.06, 0.08)]
    return _struck(hertz, seconds, partials, 0.008)


def pad(hertz, seconds):
    """A slow, hummed tone that fills the gaps between plucks."""
    partials = [(n * detune, 0.5 / n**2, 6) for n in (1, 2, 3, 4) for detune in (0.998, 1.002)]
    return faded(_struck(hertz, seconds, partials, 0.01), seconds / 3, seconds / 3)


def bubble(hertz, seconds, rise=0.5):
    """A water bubble: it starts at `hertz` and bends up by the fraction `rise` as it dies."""
    t = timeline(seconds)
    glide = hertz * (1 + rise * t / seconds)
    tone = oscillator(glide) + 0.12 * oscillator(2 * glide)
    return faded(tone * np.exp(-3 * t / seconds), 0.003, seconds / 2)


def chirp(hertz, seconds):
    """The lark: a whistle that flicks up to its note and quivers there."""
    t = timeline(seconds)
    glide = hertz * (0.75 + 0.25 * ramp(t / 0.045)) * (1 + 0.012 * np.sin(2 * np.pi * 24 * t))
    return faded(oscillator(glide), 0.015, seconds * 0.7)


def kick():
    t = timeline(0.2)
    return faded(oscillator(58 + 70 * np.exp(-t / 0.025)) * np.exp(-t / 0.055), 0.004, 0.06)


def woodblock(hertz):
    return _struck(hertz, 0.08, [(1, 1, 0.014), (1.58, 0.45, 0.009), (2.6, 0.2, 0.005)], 0.0015)


def shaker(seed):
    return faded(noise(0.09, 3800, 7500, seed) * np.exp(-timeline(0.09) / 0.025), 0.012, 0.03)
