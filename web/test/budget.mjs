// The download and start-up budgets of the browser build, measured as a phone player
// meets them: a fresh browser (nothing cached, no service worker), the network throttled to
// 9 Mbit/s with 40 ms of latency and the CPU slowed four times, the page served by
// web/serve.sh. Prints the bytes each file took on the wire and the time to the game's
// first frame (the median of a few loads), and whether they keep to the budgets: at most
// 2.3 MB in all, and the first frame within 4 s.
//
//   node web/test/budget.mjs [--url URL] [--runs 3]
// (web/budget.sh serves the build and runs this.)
import puppeteer from 'puppeteer-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer } from './server.mjs';

export const BUDGET = { transferBytes: 2.3e6, firstFrameMs: 4000 };
export const PHONE = { name: '9 Mbit/s, 40 ms, CPU 4x slower', bitsPerSecond: 9e6, latencyMs: 40, cpuSlowdown: 4 };
const SLOW = { name: '1.6 Mbit/s, 150 ms, CPU 4x slower', bitsPerSecond: 1.6e6, latencyMs: 150, cpuSlowdown: 4 };

export const browserArgs = ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];

// One cold load under `profile`: { firstFrameMs, files: {name: {bytes, encoding}}, transferBytes }.
async function coldLoad(chromium, url, profile) {
  const dir = mkdtempSync(join(tmpdir(), 'flingkeep-budget-'));
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: dir, args: browserArgs });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const cdp = await page.target().createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: profile.latencyMs,
      downloadThroughput: profile.bitsPerSecond / 8, uploadThroughput: profile.bitsPerSecond / 8,
    });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: profile.cpuSlowdown });
    const requests = new Map();
    const files = {};
    cdp.on('Network.responseReceived', (e) => requests.set(e.requestId, { name: new URL(e.response.url).pathname.slice(1), encoding: e.response.headers['content-encoding'] ?? e.response.headers['Content-Encoding'] ?? 'none' }));
    cdp.on('Network.loadingFinished', (e) => {
      const r = requests.get(e.requestId);
      if (r) files[r.name || 'flingkeep.html'] = { bytes: e.encodedDataLength, encoding: r.encoding };
    });
    await page.goto(url + 'flingkeep.html');
    const firstFrameMs = await page.waitForFunction(() => window.flingkeepFrames?.count > 0 && window.flingkeepFrames.firstAt, { timeout: 120000, polling: 50 })
      .then((h) => h.jsonValue());
    await new Promise((ok) => setTimeout(ok, 300));
    const steps = await page.evaluate(() => window.flingkeepLoad);
    // The four files of the game: the page and its script, program and content.
    const game = Object.entries(files).filter(([name]) => /^flingkeep(\.[0-9a-f]{12})?\.(html|js|wasm|data)$/.test(name));
    const transferBytes = game.reduce((sum, [, f]) => sum + f.bytes, 0);
    return { firstFrameMs, files: Object.fromEntries(game), transferBytes, steps };
  } finally {
    await browser.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

// Measures `runs` cold loads at the phone profile (and one on a slow line, for the record);
// returns the figures and the budgets they break.
export async function measureBudgets({ chromium, url, runs = 3, slowLine = true, print = console.log }) {
  const loads = [];
  for (let i = 0; i < runs; i++) {
    loads.push(await coldLoad(chromium, url, PHONE));
    print(`  load ${i + 1} at ${PHONE.name}: first frame after ${Math.round(loads[i].firstFrameMs)} ms (${Object.entries(loads[i].steps ?? {}).sort((a, b) => a[1] - b[1]).map(([k, v]) => `${k} ${v}`).join(', ')})`);
  }
  const times = loads.map((l) => l.firstFrameMs).sort((a, b) => a - b);
  const result = { profile: PHONE.name, firstFrameMs: times, medianFirstFrameMs: times[times.length >> 1], files: loads[0].files, transferBytes: loads[0].transferBytes };
  for (const [name, f] of Object.entries(result.files)) print(`  ${name}: ${(f.bytes / 1e6).toFixed(3)} MB on the wire (${f.encoding})`);
  print(`  in all: ${(result.transferBytes / 1e6).toFixed(3)} MB (budget ${BUDGET.transferBytes / 1e6} MB)`);
  print(`  first frame: median ${Math.round(result.medianFirstFrameMs)} ms of ${times.map(Math.round).join(', ')} (budget ${BUDGET.firstFrameMs} ms)`);
  if (slowLine) {
    const slow = await coldLoad(chromium, url, SLOW);
    result.slowLine = { profile: SLOW.name, firstFrameMs: slow.firstFrameMs };
    print(`  on a slow line (${SLOW.name}): first frame after ${Math.round(slow.firstFrameMs)} ms (no budget)`);
  }
  result.broken = [];
  if (result.transferBytes > BUDGET.transferBytes) result.broken.push(`${(result.transferBytes / 1e6).toFixed(3)} MB sent, over ${BUDGET.transferBytes / 1e6} MB`);
  if (result.medianFirstFrameMs > BUDGET.firstFrameMs) result.broken.push(`first frame after ${Math.round(result.medianFirstFrameMs)} ms, over ${BUDGET.firstFrameMs} ms`);
  for (const [name, f] of Object.entries(result.files)) {
    if (f.encoding !== 'br' && f.encoding !== 'gzip') result.broken.push(`${name} arrived uncompressed`);
  }
  return result;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = Object.fromEntries(process.argv.slice(2).reduce((p, a, i, all) => (a.startsWith('--') ? [...p, [a.slice(2), all[i + 1]]] : p), []));
  const chromium = args.chromium ?? process.env.CHROMIUM ?? '/usr/bin/chromium';
  const server = args.url ? null : await startServer();
  try {
    console.log(`budgets of ${args.url ?? server.url}:`);
    const result = await measureBudgets({ chromium, url: args.url ?? server.url, runs: Number(args.runs ?? 3) });
    if (result.broken.length) { for (const b of result.broken) console.log('  OVER BUDGET:', b); process.exitCode = 1; }
    else console.log('  within budget');
  } finally {
    if (server) await server.stop();
  }
}
