#!/usr/bin/env python3
"""Lays out the browser build as a site to serve:

  stage.py BUILD_DIR WEB_DIR SITE_DIR

From BUILD_DIR (flingkeep.js, .wasm, .data, as the linker wrote them) and WEB_DIR (the
page, the service worker, the manifest) it writes SITE_DIR:

- flingkeep.<hash>.js, .wasm, .data and icon-<size>.<hash>.png: versioned names (the
  first 12 hex digits of the file's SHA-256), which never change their content, so that a
  server may let browsers keep them for a year (web/serve.sh does);
- flingkeep.html (and index.html, the same page), flingkeep.webmanifest and sw.js: the
  fixed names, which must be checked again on every visit; the page knows the versioned
  names and the sizes of the files it loads, and the service worker the list to cache;
- beside every file, NAME.br (brotli, best) and NAME.gz (gzip -9): a server sends one of
  them as the file, with Content-Encoding, to a browser that accepts it.

Files of an earlier build are removed. Needs the brotli program (Debian's brotli).
"""
import gzip
import hashlib
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import icons  # noqa: E402


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def compress(path):
    """Writes path.gz and path.br; returns their sizes."""
    with open(path, 'rb') as f:
        data = f.read()
    with open(path + '.gz', 'wb') as f:
        f.write(gzip.compress(data, compresslevel=9, mtime=0))
    subprocess.run(['brotli', '--best', '--force', '--output=' + path + '.br', path], check=True)
    return os.path.getsize(path + '.gz'), os.path.getsize(path + '.br')


def main():
    build, web, site = sys.argv[1:4]
    os.makedirs(site, exist_ok=True)
    for name in os.listdir(site):
        if name != 'stamp':  # the build's own mark
            os.remove(os.path.join(site, name))

    versioned = {}  # role -> {name, bytes}
    for role, source in (('js', 'flingkeep.js'), ('wasm', 'flingkeep.wasm'), ('data', 'flingkeep.data')):
        with open(os.path.join(build, source), 'rb') as f:
            data = f.read()
        stem, ext = os.path.splitext(source)
        name = '%s.%s%s' % (stem, digest(data), ext)
        with open(os.path.join(site, name), 'wb') as f:
            f.write(data)
        versioned[role] = {'name': name, 'bytes': len(data)}
    icon_names = {}
    for size in (192, 512):
        data = icons.icon_png(size)
        name = 'icon-%d.%s.png' % (size, digest(data))
        with open(os.path.join(site, name), 'wb') as f:
            f.write(data)
        icon_names[size] = name
    for entry in versioned.values():
        entry['gzip'], entry['brotli'] = compress(os.path.join(site, entry['name']))

    build_id = digest(''.join(sorted(e['name'] for e in versioned.values())).encode() +
                      ''.join(sorted(icon_names.values())).encode())
    page_info = {'version': build_id, **versioned}

    with open(os.path.join(web, 'manifest.webmanifest'), encoding='utf-8') as f:
        manifest = json.load(f)
    manifest['icons'] = [{'src': icon_names[s], 'sizes': '%dx%d' % (s, s), 'type': 'image/png', 'purpose': 'any'}
                         for s in (192, 512)]
    with open(os.path.join(site, 'flingkeep.webmanifest'), 'w', encoding='utf-8') as f:
        json.dump(manifest, f, indent=2)
        f.write('\n')

    with open(os.path.join(web, 'shell.html'), encoding='utf-8') as f:
        page = f.read()
    # The downloads start as soon as the browser reads the page's head; the page's own
    # fetches of the same files (same mode, same credentials) take what they brought.
    preload = '\n'.join([
        '<link rel="preload" href="%s" as="fetch" crossorigin>' % versioned['wasm']['name'],
        '<link rel="preload" href="%s" as="fetch" crossorigin>' % versioned['data']['name'],
        '<link rel="preload" href="%s" as="script">' % versioned['js']['name']])
    page = page.replace('{{BUILD}}', json.dumps(page_info)).replace('{{ICON}}', icon_names[192])
    page = page.replace('{{PRELOAD}}', preload)
    for name in ('flingkeep.html', 'index.html'):
        with open(os.path.join(site, name), 'w', encoding='utf-8') as f:
            f.write(page)

    cached = ['flingkeep.html', 'flingkeep.webmanifest'] + [e['name'] for e in versioned.values()] + \
        list(icon_names.values())
    with open(os.path.join(web, 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    worker = worker.replace('{{VERSION}}', build_id).replace('{{FILES}}', json.dumps(cached))
    with open(os.path.join(site, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(worker)

    for name in sorted(os.listdir(site)):
        if name != 'stamp' and not name.endswith(('.gz', '.br')) and not os.path.exists(os.path.join(site, name + '.br')):
            compress(os.path.join(site, name))
    total = {'bytes': 0, 'gzip': 0, 'brotli': 0}
    for entry in versioned.values():
        for key in total:
            total[key] += entry[key]
    print('staged %s (build %s): js, wasm and data %.2f MB, %.2f MB with gzip, %.2f MB with brotli' % (
        site, build_id, total['bytes'] / 1e6, total['gzip'] / 1e6, total['brotli'] / 1e6))


if __name__ == '__main__':
    main()
