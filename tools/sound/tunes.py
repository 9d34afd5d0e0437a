"""The two tunes: their scores, and how the band plays them."""

from dataclasses import dataclass
from typing import Callable, Optional

from instruments import (bass, bubble, celesta, chirp, kick, marimba, nylon, pad, shaker,
                         vibraphone, woodblock)
from notation import bass_notes, melody, voicing
from sequencer import Loop

# What games for handheld devices are commonly mastered to.
LOUDNESS_LUFS = -18
# A few hundred samples of a tune pass this, where the mallets and the bass strike together; held
# under it, they leave the effects room over the music.
PEAK_DB = -7


@dataclass(frozen=True)
class Strain:
    """Some bars of tune. Chords are one to a bar; 'Dm/G' changes halfway through."""

    chords: str
    melody: str

    def bars(self):
        return [bar.split("/") for bar in self.chords.split()]


@dataclass(frozen=True)
class Section:
    strain: Strain
    lead: Callable
    groove: Callable
    answer: Optional[Callable] = None  # a second voice that moves while the lead holds a note
    drums: bool = True


# How loud each instrument plays the melody, and for how many eighths it rings past a note's end.
LEADS = {marimba: (1, 1.5), vibraphone: (0.7, 0.8), celesta: (0.62, 1.6), chirp: (0.2, -0.3)}


def _strum(loop, position, chord, length, level):
    for string, note in enumerate(voicing(chord, "G3")):
        loop.play(position, nylon, note, length, level, pan=-0.45, late=0.011 * string)


def _hum(loop, position, chord, length):
    for voice, note in enumerate(voicing(chord, "A3")):
        loop.play(position - 0.5, pad, note, length + 1.5, 0.09, pan=0.6 * (voice % 3 - 1))


def _harp(loop, start, chords, pattern):
    for step, voice in enumerate(pattern):
        notes = voicing(chords[step * len(chords) // len(pattern)], "G3")
        note = (notes[:3] + [notes[0] + 12])[voice]
        loop.play(start + step, nylon, note, 2.5, 0.42, pan=0.2 * voice - 0.55)


def skip(loop, start, chords, drums):
    """Four beats: off-beat strums over a bouncing bass."""
    first, last = chords[0], chords[-1]
    loop.play(start, bass, bass_notes(first)[0], 2.8, 0.48)
    loop.play(start + 3, bass, bass_notes(first)[0], 0.8, 0.26)
    loop.play(start + 4, bass, bass_notes(last)[first == last], 2.8, 0.42)
    for step, chord, length, level in ((2, first, 1.8, 0.3), (5, last, 0.8, 0.17), (6, last, 1.8, 0.28)):
        _strum(loop, start + step, chord, length, level)
    for step in range(8):
        loop.hit(start + step, shaker(step), 0.24 if step % 2 else 0.15, pan=0.5)
    if drums:
        for step in (0, 4):
            loop.hit(start + step, kick(), 0.3)
            loop.hit(start + step + 2, woodblock(880), 0.28, pan=0.3)


def lilt(loop, start, chords, drums):
    """Four beats: a bass and strums that push ahead of the beat, for the strain in the minor."""
    first, last = chords[0], chords[-1]
    loop.play(start, bass, bass_notes(first)[0], 2.8, 0.46)
    loop.play(start + 3, bass, bass_notes(first)[1], 1.8, 0.3)
    loop.play(start + 5, bass, bass_notes(last)[0], 2.8, 0.4)
    for step, chord, length, level in ((1, first, 1.6, 0.2), (3, first, 1.8, 0.27), (7, last, 1.5, 0.27)):
        _strum(loop, start + step, chord, length, level)
    _hum(loop, start, first, 8)
    for step in range(8):
        loop.hit(start + step, shaker(step + 8), 0.2 if step % 2 else 0.1, pan=0.5)
    if drums:
        loop.hit(start, kick(), 0.28)
        loop.hit(start + 3, kick(), 0.16)
        loop.hit(start + 4, woodblock(784), 0.26, pan=0.3)
        loop.hit(start + 7, woodblock(880), 0.12, pan=0.3)


def glide(loop, start, chords, drums):
    """Four beats: broken chords over a long bass note."""
    loop.play(start, bass, bass_notes(chords[0])[0], 5.8, 0.46)
    loop.play(start + 6, bass, bass_notes(chords[-1])[1], 1.8, 0.3)
    _harp(loop, start, chords, (0, 1, 2, 3, 1, 2, 3, 2))
    _hum(loop, start, chords[0], 8)
    if drums:
        loop.hit(start, kick(), 0.22)
        for step in (2, 6, 7):
            loop.hit(start + step, shaker(step), 0.18, pan=0.5)


def pause(loop, start, chords, drums):
    """One chord, then the band takes a breath."""
    loop.play(start, bass, bass_notes(chords[0])[0], 6, 0.46)
    _strum(loop, start, chords[0], 7, 0.32)
    _hum(loop, start, chords[0], 7.5)
    if drums:
        for step in (5, 6, 7):
            loop.hit(start + step, woodblock(880), 0.08 * step - 0.15, pan=0.3)


def waltz(loop, start, chords, drums):
    """Three beats: oom-pah-pah, with a bubble for a snare."""
    loop.play(start, bass, bass_notes(chords[0])[0], 3.6, 0.5)
    for step, level in ((2, 0.27), (4, 0.21)):
        _strum(loop, start + step, chords[0], 1.5, level)
        loop.hit(start + step, shaker(step), 0.18, pan=0.5)
    if drums:
        loop.hit(start, kick(), 0.22)
        loop.hit(start + 4, woodblock(1047), 0.2, pan=0.35)
        loop.hit(start + 5, bubble(698, 0.06), 0.08, pan=-0.3)


def promenade(loop, start, chords, drums):
    """Three beats: a bass that walks the chord, one note a beat, under a strum on the off-beats."""
    root, fifth = bass_notes(chords[0])
    for step, note, level in ((0, root, 0.48), (2, fifth, 0.32), (4, root + 12, 0.28)):
        loop.play(start + step, bass, note, 1.8, level)
    for step in (1, 3, 5):
        _strum(loop, start + step, chords[0], 0.9, 0.18)
        loop.hit(start + step, shaker(step), 0.16, pan=0.5)
    if drums:
        loop.hit(start, kick(), 0.24)
        loop.hit(start + 2, woodblock(1175), 0.14, pan=0.35)
        loop.hit(start + 4, woodblock(1047), 0.18, pan=0.35)


def sway(loop, start, chords, drums):
    """Three beats: broken chords, like a carousel heard from afar."""
    loop.play(start, bass, bass_notes(chords[0])[0], 5.5, 0.44)
    _harp(loop, start, chords, (0, 1, 2, 3, 2, 1))
    _hum(loop, start, chords[0], 6)
    if drums:
        loop.hit(start + 4, shaker(4), 0.18, pan=0.5)


def _play_melody(loop, start, section, bar_length):
    level, overhang = LEADS[section.lead]
    bars = section.strain.bars()
    for position, note, length in melody(section.strain.melody, bar_length):
        accent = 0.82 if position % 2 else 1
        loop.play(start + position, section.lead, note, length + overhang, level * accent, pan=0.12)
        if section.answer and length >= 3:
            reply = voicing(bars[position // bar_length][-1], "G5")[:min(length - 1, 3)]
            for step, high in enumerate(reply, 1):
                loop.play(start + position + step, section.answer, high, 3, 0.2, pan=0.55)


def _perform(form, bar_length, tempo, swing, seed):
    bars = sum(len(section.strain.bars()) for section in form)
    loop = Loop(bars * bar_length, tempo, swing, seed)
    position = 0
    for section in form:
        _play_melody(loop, position, section, bar_length)
        for chords in section.strain.bars():
            section.groove(loop, position, chords, section.drums)
            position += bar_length
    return loop.mastered(LOUDNESS_LUFS, PEAK_DB)


def morning_flight():
    """The main tune, in C: A A' B A', a strain in A minor, then B, A and the lark's verse, which
    leads back into the first bar."""
    chords = "C Em F G Am F "
    opening = """G4 C5 E5 G5:2 E5 A5 G5 | - E5:2 D5 B4:3 - | A4 C5 F5 A5:2 F5 G5 A5 | G5:3 E5 D5:3 - |
                 E5 A5 G5 E5:2 C5 D5 E5 | F5:2 E5 C5 A4:3 C5 |"""
    question = Strain(chords + "Dm7 G", opening + "D5 F5:2 E5 D5:2 C5 A4 | B4:2 C5 D5:3 -:2")
    reply = Strain(chords + "Dm/G C", opening + "D5 F5:2 A5 G5:2 D5 E5 | C5:5 -:3")
    bridge = Strain(
        "F G Em Am Dm Em F G",
        """A5:3 G5 F5:2 C5:2 | D5:3 E5 G5:4 | G5:3 E5 D5:2 B4:2 | C5:3 D5 E5:4 |
           F5:3 E5 D5:2 A4:2 | B4:2 E5:2 G5:3 - | A5:3 G5 F5:2 A5:2 | G5:6 -:2""")
    # The minor strain ends on E7, which the bridge after it answers with F.
    shade = Strain(
        "Am Em F C Dm Am E7 E7",
        """E5:3 A5 C6:2 B5 A5 | G5:3 E5 B4:4 | A5:3 C6 F5:2 E5 F5 | G5:6 -:2 |
           F5:3 A5 D6:2 C6 A5 | C6:3 B5 A5:2 E5:2 | B5:2 Ab5 B5 D6:2 C6 B5 | Ab5:4 E5 Ab5 B5 Ab5""")
    birdsong = Strain("Am F Dm7", "-:2 E6 E6 A6:2 -:2 | -:2 A6 G6 F6:2 -:2 | -:2 D6 F6 A6 F6 -:2")
    # Down the scale to the G with which the first bar begins.
    way_home = Strain("G7", "-:2 G5 F5 D5 B4 A4 B4")
    form = [
        Section(question, marimba, skip, drums=False),
        Section(reply, marimba, skip),
        Section(bridge, vibraphone, glide),
        Section(reply, marimba, skip, answer=celesta),
        Section(shade, celesta, lilt),
        Section(bridge, marimba, glide, answer=celesta),
        Section(question, vibraphone, skip, answer=celesta),
        Section(birdsong, chirp, glide, drums=False),
        Section(way_home, marimba, skip, drums=False),
    ]
    return _perform(form, bar_length=8, tempo=108, swing=0.16, seed=1)


def sugar_carousel():
    """The candy tune, a waltz in F: A A' B B' A A', a trio in B flat, then B B' A and an A that turns
    back to the start."""
    opening = """A5:2 C6 A5 F5:2 | G5 A5 F5:2 C5:2 | D5:2 F5 D5 Bb5:2 | A5:4 -:2 |
                 G5:2 Bb5 G5 D5:2 |"""
    question = Strain("F F Bb F Gm C7 F C", opening + "E5 F5 G5:2 C5:2 | F5:2 A5 G5 F5:2 | G5:4 -:2")
    reply = Strain("F F Bb F Gm F C7 F", opening + "C5 F5 A5:2 C6:2 | Bb5 A5 G5:2 E5:2 | F5:4 -:2")
    # The last bar climbs to the A that the first bar begins on.
    turn = Strain("F F Bb F Gm F C7 C7", opening + "C5 F5 A5:2 C6:2 | Bb5 A5 G5:2 E5:2 | F5 E5 G5 C6 Bb5 G5")
    middle = "D5:4 F5:2 | E5:3 C5 A4:2 | Bb4:2 D5:2 G5:2 | F5:4 C5:2 |"
    stroll = Strain("Dm Am Gm F Bb F Gm Am", middle + "D5:3 C5 Bb4:2 | A4:2 C5:2 F5:2 | G5:3 F5 D5:2 | E5:6")
    home = Strain("Dm Am Gm F Bb Bbm C C7", middle + "D5:2 F5:2 Bb5:2 | Db5:3 F5 Bb5:2 | G5:3 F5 E5:2 | C5:4 E5 G5")
    trio_start = "D6:4 C6 Bb5 | Bb5:4 G5 Bb5 | G5:3 F5 Eb5:2 |"
    trio = Strain("Bb Gm Eb F7 Bb Gm C7 F7",
                  trio_start + "F5:2 A5:2 C6:2 | D6:4 Eb6 D6 | C6:2 Bb5:2 G5:2 | E5:3 G5 Bb5 C6 | A5:4 -:2")
    # It ends on C7, and the stroll after it sets off from D minor instead of F.
    trio_end = Strain("Bb Gm Eb Ebm Bb G7 C7 C7",
                      trio_start + "Gb5:3 F5 Eb5:2 | D5:2 F5:2 Bb5:2 | B5:3 A5 G5 F5 | E5:2 G5:2 C6:2 | Bb5:4 -:2")
    form = [
        Section(question, celesta, waltz, drums=False),
        Section(reply, celesta, waltz),
        Section(stroll, vibraphone, sway, drums=False),
        Section(home, vibraphone, sway, answer=celesta),
        Section(question, marimba, waltz, answer=celesta),
        Section(reply, celesta, waltz, answer=marimba),
        Section(trio, marimba, promenade),
        Section(trio_end, celesta, promenade, answer=marimba),
        Section(stroll, marimba, sway),
        Section(home, vibraphone, sway, answer=celesta),
        Section(question, celesta, waltz, answer=marimba),
        Section(turn, marimba, waltz, answer=celesta),
    ]
    return _perform(form, bar_length=6, tempo=138, swing=0.06, seed=2)


TUNES = {"music": morning_flight, "Themes/candy_music": sugar_carousel}
