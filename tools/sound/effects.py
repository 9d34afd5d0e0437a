"""The sound effects. Their notes fit C major, and so sit well over either tune."""

import numpy as np

import meter
from dsp import decibels, faded, layered, noise, oscillator, peak, ramp, reverberation, timeline
from instruments import bass, bubble, celesta, chirp, marimba, nylon, vibraphone, woodblock
from notation import pitch
from pileups import MUSIC_VOLUME, volume
from tunes import LOUDNESS_LUFS

SPIN_SECONDS = 4
SPIN_TICKS = 44


def _run(instrument, names, step, ring):
    """Plays notes one after another, `step` seconds apart."""
    notes = enumerate(names.split())
    return layered(*((i * step, 1, instrument(pitch(name), ring)) for i, name in notes))


def _in_room(sound, tail=0.3):
    dry = np.concatenate([sound, np.zeros_like(timeline(tail))])
    padded = np.concatenate([dry, np.zeros_like(timeline(1))])
    return faded(dry + 0.1 * reverberation(padded, 0.8, seed=5)[:len(dry)], 0.001, tail)


def _breath(seconds, low, high, seed):
    return faded(noise(seconds, low, high, seed), seconds * 0.3, seconds * 0.7)


def _rounded(sound, drive=1.5):
    """Rounds off the peaks, which makes a short sound louder for the same peak."""
    return np.tanh(drive * sound / peak(sound))


def pop():
    # Low and nearly pure, since a long chain plays it at up to four times its pitch. The wide
    # glide keeps overlapping copies out of phase, so a heap of them does not pile up. It dies
    # slowly for so short a sound: the game plays it quietly, and it has to carry over the music.
    t = timeline(0.075)
    glide = 460 + 480 * ramp(t / 0.06) ** 0.6
    body = (oscillator(glide) + 0.1 * oscillator(2 * glide)) * np.exp(-t / 0.065)
    return _rounded(faded(body + 0.2 * noise(0.075, 900, 2400, seed=1) * np.exp(-t / 0.005), 0.002, 0.045))


def candy_pop():
    t = timeline(0.075)
    glide = 460 + 400 * ramp(t / 0.06) + 50 * np.sin(2 * np.pi * 45 * t)
    glaze = 0.15 * oscillator(2.5 * glide) * np.exp(-t / 0.04)
    return _rounded(faded(oscillator(glide) * np.exp(-t / 0.065) + glaze, 0.002, 0.045))


def drop():
    t = timeline(0.42)
    slide = faded(oscillator(700 * 2 ** (-t / 0.28)), 0.03, 0.3)
    return _in_room(layered((0, 1, _run(bubble, "A5 E5 C5 G4 D4", 0.065, 0.13)), (0, 0.25, slide)), 0.2)


def candy_drop():
    sweets = _run(celesta, "A6 G6 D6 C6 A5 G5", 0.045, 0.22)
    return _in_room(layered((0, 0.6, sweets), (0.28, 1, bubble(pitch("C4"), 0.16))), 0.2)


def shoot():
    t = timeline(0.16)
    glide = 190 + 430 * ramp(t / 0.15)
    puff = (oscillator(glide) + 0.3 * oscillator(2 * glide)) * np.exp(-t / 0.05)
    return layered((0, 1, faded(puff, 0.004, 0.07)), (0, 0.3, _breath(0.2, 800, 2800, seed=2)))


def button_click():
    return layered((0, 1, woodblock(pitch("G5"))), (0.004, 0.5, bubble(pitch("G4"), 0.06, rise=0.2)))


def popup_open():
    notes = _run(marimba, "G4 C5 G5", 0.055, 0.2)
    return _in_room(layered((0, 0.22, _breath(0.2, 700, 2600, seed=3)), (0.01, 1, notes)), 0.12)


def popup_close():
    notes = _run(marimba, "E5 G4", 0.065, 0.15)
    return _in_room(layered((0, 0.2, _breath(0.16, 400, 1500, seed=4)), (0, 1, notes)), 0.1)


def win():
    return _in_room(layered(
        (0, 0.8, _run(marimba, "G4 C5 E5 G5", 0.09, 0.35)),
        (0.45, 0.8, _run(marimba, "F5 A5 B5", 0.13, 0.35)),
        (0.45, 0.4, _run(nylon, "F3 C4 A4", 0.015, 0.3)),
        (0.71, 0.4, _run(nylon, "G3 D4 G4", 0.015, 0.25)),
        (0.9, 0.45, _run(celesta, "C6 E5 G5", 0.02, 1.1)),
        (0.9, 0.4, _run(nylon, "G3 C4 E4", 0.015, 1.1)),
        (0.9, 0.35, bass(pitch("C3"), 1.0)),
        (1.25, 0.2, _run(chirp, "G6 G6 C7", 0.12, 0.12)),
    ))


def lose():
    # A shrug rather than a scolding: the last note just sags a little.
    t = timeline(0.9)
    sag = pitch("A4") * 2 ** (-ramp((t - 0.25) / 0.6) / 12)
    sigh = faded((oscillator(sag) + 0.2 * oscillator(2 * sag)) * np.exp(-t / 0.5), 0.006, 0.4)
    return _in_room(layered(
        (0, 0.8, _run(vibraphone, "E5 D5 C5", 0.22, 0.36)),
        (0.7, 0.9, sigh),
        (0.7, 0.45, _run(nylon, "F3 C4 F4", 0.03, 0.9)),
    ))


def combo():
    return _in_room(layered(
        (0, 1, _run(celesta, "E5 G5 A5 C6", 0.06, 0.3)),
        (0.26, 0.55, _run(chirp, "E6 G6", 0.1, 0.14)),
    ))


def powerup():
    t = timeline(0.42)
    glide = 240 * 2 ** (t / 0.2) * (1 + 0.05 * np.sin(2 * np.pi * 22 * t))
    swell = faded(oscillator(glide) + 0.35 * oscillator(1.5 * glide), 0.04, 0.22)
    return _in_room(layered(
        (0, 0.7, bubble(130, 0.2, rise=-0.4)),
        (0, 0.6, swell),
        (0.05, 0.2, _breath(0.5, 1500, 5000, seed=6)),
        (0.26, 0.4, _run(celesta, "G5 D6 G6", 0.045, 0.35)),
    ))


def coin():
    clinks = ((0, 0.7, "G6"), (0.05, 0.5, "E6"), (0.11, 0.6, "A6"), (0.17, 0.7, "C7"))
    chimes = [(start, level, celesta(pitch(name), 0.14 + 1.5 * start)) for start, level, name in clinks]
    return _in_room(layered((0, 0.5, woodblock(2100)), *chimes), 0.2)


def spin():
    # One tick per peg of a wheel whose speed falls evenly to nothing.
    turned = np.arange(SPIN_TICKS) / (SPIN_TICKS - 0.8)
    elapsed = 1 - np.sqrt(1 - turned)
    ticks = [
        (SPIN_SECONDS * x, 0.7 + 0.3 * x, woodblock((1150 - 400 * x) * (0.94 if i % 2 else 1)))
        for i, x in enumerate(elapsed)
    ]
    whirr = faded(noise(3, 300, 1300, seed=7), 0.1, 2.9)
    settle = marimba(pitch("C5"), 0.2)
    return layered((0, 0.16, whirr), *ticks, (SPIN_SECONDS - 0.1, 0.55, settle))


# Asset name: (recipe, loudness in LU over the music's, both as the game plays them). Each is
# measured by its loudest 0.4 s against the music's integrated loudness. The pops have none: they
# are as loud as the ceiling allows, since the game plays them at a quarter of full volume.
EFFECTS = {
    "pop": (pop, None),
    "drop": (drop, 1),
    "shoot1": (shoot, -3),
    "buttonClick": (button_click, -3),
    "popupOpen": (popup_open, -2),
    "popupClose": (popup_close, -3),
    "win": (win, 5),
    "lose": (lose, 3),
    "combo": (combo, 2),
    "powerup": (powerup, 2),
    "coin": (coin, 2),
    "spin": (spin, 0),
    "Themes/candy_pop": (candy_pop, None),
    "Themes/candy_drop": (candy_drop, 1),
}

# What the encoder adds to a short sound's peak, and a little more.
POP_MARGIN_DB = 0.3


def music_in_game():
    """The music's integrated loudness, at the volume at which the game plays it."""
    return LOUDNESS_LUFS + decibels(MUSIC_VOLUME)


def render(name):
    recipe, over_music = EFFECTS[name]
    sound = recipe()
    if over_music is None:
        sound = meter.at_true_peak(sound, meter.TRUE_PEAK_CEILING - POP_MARGIN_DB)
    else:
        lufs = music_in_game() + over_music - decibels(volume(name))
        sound = meter.at_loudness(sound, lufs, momentary=True)
    # A few silent milliseconds give the encoder's ringing somewhere to die away.
    return np.pad(sound, (128, 256))
