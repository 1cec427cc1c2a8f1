// Starts web/serve.sh (the server users run) on a loopback port for the browser checks,
// and stops it: the checks load the page as a player's browser gets it.
import { spawn } from 'node:child_process';
import { resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const serveScript = resolve(dirname(fileURLToPath(import.meta.url)), '..', 'serve.sh');

// Resolves to { url, port, stop() } once the server prints its address. `port` 0 takes a
// free one; `site` serves another staged site than build/web/site.
export function startServer(port = 0, site = undefined) {
  return new Promise((ok, fail) => {
    const child = spawn('sh', [serveScript], {
      env: { ...process.env, HOST: '127.0.0.1', PORT: String(port), FLINGKEEP_SERVE_QUIET: '1', ...(site ? { SITE: site } : {}) },
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    let text = '';
    child.on('error', fail);
    child.on('exit', (code) => fail(new Error(`web/serve.sh ended (status ${code}) before it served`)));
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (!m) return;
      child.removeAllListeners('exit');
      const stop = () => new Promise((done) => {
        if (child.exitCode !== null) { done(); return; }
        child.once('exit', () => done());
        child.kill('SIGTERM');
      });
      ok({ url: `http://127.0.0.1:${m[1]}/`, port: Number(m[1]), stop });
    });
  });
}
