#!/usr/bin/env python3
"""Prepares what the browser build packs into flingkeep.data, smaller than the desktop's:

  pack_content.py CONTENT FONT OUT_DIR

- OUT_DIR/content: a copy of CONTENT whose 16-bit PCM sounds are IMA ADPCM (4 bits a
  sample, about a quarter of the size; SDL_LoadWAV decodes them), every other file as it is;
- OUT_DIR/font.ttf: FONT cut down to the characters the game can show: printable ASCII
  and every other character of the content's files and of the program's sources (the
  texts it draws are written in one or the other). Needs fontTools (Debian's
  python3-fonttools), run through Debian's own python3.

The sources are found beside this script (../src). Only Python's standard library is
needed for the sounds.
"""
import os
import shutil
import struct
import subprocess
import sys
import wave

STEPS = [
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88,
    97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658,
    724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660,
    4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818,
    18500, 20350, 22385, 24623, 27086, 29794, 32767]
INDEX_CHANGE = [-1, -1, -1, -1, 2, 4, 6, 8]
BLOCK_BYTES = 256  # mono: a 4-byte header and 252 bytes of nibbles
SAMPLES_PER_BLOCK = (BLOCK_BYTES - 4) * 2 + 1


def encode_nibble(sample, predictor, index):
    """One IMA ADPCM step: the nibble for `sample`, and the decoder's new state."""
    step = STEPS[index]
    diff = sample - predictor
    nibble = 0
    if diff < 0:
        nibble = 8
        diff = -diff
    delta = step >> 3
    if diff >= step:
        nibble |= 4
        diff -= step
        delta += step
    step >>= 1
    if diff >= step:
        nibble |= 2
        diff -= step
        delta += step
    step >>= 1
    if diff >= step:
        nibble |= 1
        delta += step
    predictor = predictor - delta if nibble & 8 else predictor + delta
    predictor = max(-32768, min(32767, predictor))
    index = max(0, min(88, index + INDEX_CHANGE[nibble & 7]))
    return nibble, predictor, index


def ima_adpcm(samples):
    """Mono 16-bit samples as IMA ADPCM blocks; the last block is padded with its last sample."""
    out = bytearray()
    index = 0
    for start in range(0, len(samples), SAMPLES_PER_BLOCK):
        block = list(samples[start:start + SAMPLES_PER_BLOCK])
        block += [block[-1]] * (SAMPLES_PER_BLOCK - len(block))
        predictor = block[0]
        out += struct.pack('<hBB', predictor, index, 0)
        nibbles = []
        for sample in block[1:]:
            nibble, predictor, index = encode_nibble(sample, predictor, index)
            nibbles.append(nibble)
        for i in range(0, len(nibbles), 2):
            out.append(nibbles[i] | (nibbles[i + 1] << 4))
    return bytes(out)


def compress_sound(source, target):
    with wave.open(source, 'rb') as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2 or w.getcomptype() != 'NONE':
            shutil.copyfile(source, target)  # only mono 16-bit PCM is re-encoded
            return
        rate = w.getframerate()
        frames = w.readframes(w.getnframes())
    samples = struct.unpack('<%dh' % (len(frames) // 2), frames)
    data = ima_adpcm(samples)
    byte_rate = rate * BLOCK_BYTES // SAMPLES_PER_BLOCK
    fmt = struct.pack('<HHIIHHHH', 0x11, 1, rate, byte_rate, BLOCK_BYTES, 4, 2, SAMPLES_PER_BLOCK)
    fact = struct.pack('<I', len(samples))
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'fact' + struct.pack('<I', 4) + fact
    body += b'data' + struct.pack('<I', len(data)) + data
    with open(target, 'wb') as f:
        f.write(b'RIFF' + struct.pack('<I', len(body)) + body)


def shown_characters(roots):
    chars = {chr(c) for c in range(0x20, 0x7f)}
    for root in roots:
        for directory, _, files in os.walk(root):
            for name in files:
                if not name.endswith(('.json', '.cpp', '.h')):
                    continue
                with open(os.path.join(directory, name), encoding='utf-8', errors='ignore') as f:
                    chars.update(c for c in f.read() if ord(c) > 0x7f)
    return ''.join(sorted(chars))


def main():
    content, font, out = sys.argv[1:4]
    target = os.path.join(out, 'content')
    shutil.rmtree(target, ignore_errors=True)
    for directory, _, files in os.walk(content):
        relative = os.path.relpath(directory, content)
        os.makedirs(os.path.join(target, relative), exist_ok=True)
        for name in files:
            source = os.path.join(directory, name)
            destination = os.path.join(target, relative, name)
            if name.endswith('.wav'):
                compress_sound(source, destination)
            else:
                shutil.copyfile(source, destination)
    sources = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src')
    text = os.path.join(out, 'font-characters.txt')
    with open(text, 'w', encoding='utf-8') as f:
        f.write(shown_characters([content, sources]))
    # Hinting is left out: the page scales the game's text anyway, and it is most of the file.
    subprocess.run(['/usr/bin/python3', '-m', 'fontTools.subset', font, '--text-file=' + text,
                    '--output-file=' + os.path.join(out, 'font.ttf'), '--no-hinting', '--layout-features=kern,liga',
                    '--name-IDs=*', '--notdef-outline'], check=True)


if __name__ == '__main__':
    main()
