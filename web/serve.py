#!/usr/bin/env python3
"""Serves a staged browser build (web/stage.py) as a static host should:

  serve.py DIRECTORY HOST PORT

- a file that has NAME.br beside it goes out as that, with Content-Encoding: br, to a
  browser that accepts br; else NAME.gz with Content-Encoding: gzip; else as it is;
  always with the Content-Type of NAME and Vary: Accept-Encoding;
- versioned names (NAME.<12 hex digits>.EXT) may be kept for a year, unchanged
  (Cache-Control: public, max-age=31536000, immutable); every other file is checked
  again on each use (Cache-Control: no-cache), so a new build is seen at once;
- / is index.html; only GET and HEAD; nothing outside DIRECTORY.
"""
import http.server
import os
import re
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.json': 'application/json',
}
VERSIONED = re.compile(r'\.[0-9a-f]{12}\.[a-z]+$')


class Handler(http.server.BaseHTTPRequestHandler):
    root = '.'
    protocol_version = 'HTTP/1.1'

    def do_HEAD(self):
        self.send(body=False)

    def do_GET(self):
        self.send(body=True)

    def send(self, body):
        name = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if name.endswith('/'):
            name += 'index.html'
        path = os.path.realpath(os.path.join(self.root, name.lstrip('/')))
        if not path.startswith(self.root + os.sep) or not os.path.isfile(path):
            self.send_error(404)
            return
        accepted = [part.split(';')[0].strip() for part in self.headers.get('Accept-Encoding', '').split(',')]
        encoding, file = None, path
        for coding, suffix in (('br', '.br'), ('gzip', '.gz')):
            if coding in accepted and os.path.isfile(path + suffix):
                encoding, file = coding, path + suffix
                break
        with open(file, 'rb') as f:
            data = f.read()
        self.send_response(200)
        self.send_header('Content-Type', TYPES.get(os.path.splitext(path)[1], 'application/octet-stream'))
        self.send_header('Content-Length', str(len(data)))
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Vary', 'Accept-Encoding')
        immutable = VERSIONED.search(os.path.basename(path))
        self.send_header('Cache-Control', 'public, max-age=31536000, immutable' if immutable else 'no-cache')
        self.end_headers()
        if body:
            self.wfile.write(data)

    def log_message(self, format, *args):
        if os.environ.get('FLINGKEEP_SERVE_QUIET') != '1':
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that drops a connection (a closed tab, an aborted download) is no fault.
        if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            super().handle_error(request, client_address)


def main():
    directory, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    Handler.root = os.path.realpath(directory)
    server = Server((host, port), Handler)
    print('Fling Keep at http://%s:%d/flingkeep.html' % (host, server.server_address[1]), flush=True)
    server.serve_forever()


if __name__ == '__main__':
    main()
