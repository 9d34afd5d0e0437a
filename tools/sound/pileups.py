"""The busiest moments of a game, mixed the way the game mixes them."""

from typing import NamedTuple

import numpy as np

from dsp import frames

POP_VOLUME = 0.25
MUSIC_VOLUME = 0.7
LANDING_PITCH = 0.8
FRAME = 1 / 60


class Cue(NamedTuple):
    time: float
    sound: str
    pitch: float = 1


def chain(count):
    return [Cue(0.04 * i, "pop", 1 + 0.05 * i) for i in range(count)]


def landing(random, count, spread, start=0):
    """Bubbles hitting the floor. Those of one frame start together, and so add up in phase."""
    times = start + FRAME * random.randint(round(spread / FRAME), size=count)
    return [Cue(time, "pop", LANDING_PITCH) for time in times]


def big_turn(random):
    fanfare = [Cue(0, "powerup"), Cue(0, "combo"), Cue(random.uniform(0, 1), "drop"), Cue(2.4, "win")]
    return fanfare + chain(60) + landing(random, 40, 0.5, start=random.uniform(1, 2.4))


# Each takes a random source and returns the cues of one trial.
PILEUPS = {
    "chain of 60 pops": lambda random: chain(60),
    "40 landings within 0.5 s": lambda random: landing(random, 40, 0.5),
    "40 landings within 0.25 s": lambda random: landing(random, 40, 0.25),
    "powerup, combo, drop, chain, landings and win": big_turn,
}


def mix(cues, sounds, seconds=6):
    """All effects share one source, so each cue's pitch also bends whatever still sounds."""
    cues = sorted(cues, key=lambda cue: cue.time)
    speed = np.ones(frames(seconds))
    for cue in cues:
        speed[frames(cue.time):] = cue.pitch
    travelled = np.cumsum(speed)

    out = np.zeros_like(speed)
    for cue in cues:
        sound, start = sounds[cue.sound], frames(cue.time)
        end = np.searchsorted(travelled, travelled[start] + len(sound))
        played = np.interp(travelled[start:end] - travelled[start], np.arange(len(sound)), sound)
        out[start:end] += played * (POP_VOLUME if cue.sound == "pop" else 1)
    return out
