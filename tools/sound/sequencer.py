"""A stereo loop that notes are played into. Whatever rings past the end wraps to the start."""

import numpy as np

from dsp import band, frames, gain, limited, panned, reverberation
import meter
from notation import hertz

# The file starts this many seconds before the first beat, so the seam falls in a lull
# and not in the middle of an attack.
LEAD_IN = 0.04


class Loop:
    def __init__(self, eighths, tempo, swing, seed):
        """`swing` delays every second eighth by that fraction of an eighth."""
        self.eighth = 30 / tempo
        self.swing = swing
        self.random = np.random.RandomState(seed)
        self.mix = np.zeros((frames(eighths * self.eighth), 2))

    def hit(self, position, sound, level, pan=0, late=0):
        """Adds a sound at a position in eighths, as unevenly as a good player would."""
        seconds = (position + self.swing * (position % 2 == 1)) * self.eighth
        start = frames(LEAD_IN + seconds + late + self.random.uniform(-0.004, 0.004))
        where = (start + np.arange(len(sound))) % len(self.mix)
        self.mix[where] += panned(sound, pan) * level * self.random.uniform(0.9, 1.05)

    def play(self, position, instrument, note, length, level, pan=0, late=0):
        self.hit(position, instrument(hertz(note), length * self.eighth), level, pan, late)

    def mastered(self, lufs, peak_db):
        """The mix in its room, at an integrated loudness in LUFS, with its peaks held under `peak_db`."""
        centre = self.mix.mean(axis=1)
        channels = [
            band(dry + 0.16 * reverberation(centre, 1.7, seed), 45, 10000)
            for dry, seed in zip(self.mix.T, (10, 20))
        ]
        master = np.column_stack(channels)
        return limited(meter.at_loudness(master, lufs), peak_db)
