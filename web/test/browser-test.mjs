// Plays the browser build in Debian's chromium, headless, at a phone's size: waits for
// the first frame, touches to start, grabs an enemy and flings it until one dies (the
// level bar moves), wins the first level by flinging, closes the tab and opens the page
// again to check that the won level is still stored. Fails on any console error or page
// error. Screenshots and the measured budgets go to the output directory.
//
//   node web/test/browser-test.mjs [--build build/web/src] [--out build/web/browser-test]
import { createServer } from 'node:http';
import { readFile, mkdir, writeFile, stat } from 'node:fs/promises';
import { extname, join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import { mkdtempSync, rmSync } from 'node:fs';
import puppeteer from 'puppeteer-core';

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, arg, i, all) => (arg.startsWith('--') ? [...pairs, [arg.slice(2), all[i + 1]]] : pairs), []));
const buildDir = resolve(args.build ?? 'build/web/src');
const outDir = resolve(args.out ?? 'build/web/browser-test');
const chromium = args.chromium ?? process.env.CHROMIUM ?? '/usr/bin/chromium';
const REF_W = 540, REF_H = 960;
const failures = [];
const log = (...a) => console.log('[browser-test]', ...a);

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve(dir) {
  const server = createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = join(dir, name === '/' ? 'flingkeep.html' : name);
    if (!file.startsWith(dir)) { res.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' }).end(body);
    } catch { res.writeHead(404).end(); }
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

async function transferSizes() {
  const sizes = {};
  for (const name of ['flingkeep.html', 'flingkeep.js', 'flingkeep.wasm', 'flingkeep.data']) {
    const body = await readFile(join(buildDir, name));
    sizes[name] = { bytes: body.length, gzip: gzipSync(body, { level: 9 }).length };
  }
  return sizes;
}

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

async function waitFor(page, what, fn, timeoutMs) {
  const start = Date.now();
  for (;;) {
    const value = await page.evaluate(fn);
    if (value) return value;
    if (Date.now() - start > timeoutMs) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

const gameState = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._flingkeep_state())));

// Reference pixels (y up) to page pixels over the canvas.
async function toPage(page, x, y) {
  const r = await page.evaluate(() => { const b = Module.canvas.getBoundingClientRect(); return { l: b.left, t: b.top, w: b.width, h: b.height }; });
  return { x: r.l + (x / REF_W) * r.w, y: r.t + ((REF_H - y) / REF_H) * r.h };
}

async function touch(cdp, type, point) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [{ x: point.x, y: point.y, id: 1 }] : [] });
}

async function tap(page, cdp, x, y) {
  const p = await toPage(page, x, y);
  await touch(cdp, 'touchStart', p);
  await sleep(80);
  await touch(cdp, 'touchEnd');
}

// Grabs the enemy nearest the tower and flings it sideways out of the play area.
async function fling(page, cdp) {
  const state = await gameState(page);
  if (!state.enemies?.length) return false;
  const enemy = state.enemies.reduce((a, b) => (b.x > a.x ? b : a));  // the tower stands on the right
  const start = await toPage(page, enemy.x, enemy.y);
  await touch(cdp, 'touchStart', start);
  await sleep(120);
  for (let i = 1; i <= 12; i++) {
    await touch(cdp, 'touchMove', { x: start.x - i * 14, y: start.y - i * 5 });
    await sleep(16);
  }
  await touch(cdp, 'touchEnd');
  return true;
}

async function openGame(browser, label) {
  const page = await browser.newPage();
  await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome Mobile Safari/537.36' });
  page.on('console', (m) => { if (m.type() === 'error') failures.push(`${label}: console error: ${m.text()}`); });
  page.on('pageerror', (e) => failures.push(`${label}: page error: ${e.message}`));
  const cdp = await page.target().createCDPSession();
  return { page, cdp };
}

async function main() {
  await stat(join(buildDir, 'flingkeep.wasm')).catch(() => { throw new Error(`${buildDir} holds no web build: run web/build.sh`); });
  await mkdir(outDir, { recursive: true });
  const server = await serve(buildDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'flingkeep-browser-'));
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required'],
  });
  const budgets = { transfer: await transferSizes() };
  try {
    // First visit: play level 1.
    let { page, cdp } = await openGame(browser, 'first visit');
    await page.goto(url);
    budgets.firstFrameMs = await waitFor(page, 'the first frame', () => window.flingkeepFrames?.count > 0 && window.flingkeepFrames.firstAt, 60000);
    await sleep(1500);
    await page.screenshot({ path: join(outDir, 'tutorial.png') });
    const before = await gameState(page);
    log('first frame after', Math.round(budgets.firstFrameMs), 'ms; level', before.level_index, before.game_state);
    await tap(page, cdp, REF_W / 2, REF_H / 2);  // touch to start
    await waitFor(page, 'an enemy', () => JSON.parse(Module.UTF8ToString(Module._flingkeep_state())).enemies?.length > 0, 30000);
    // Frame cost while the level's enemies walk.
    await page.evaluate(() => { const f = window.flingkeepFrames; f.recent = []; });
    await sleep(3000);
    await page.screenshot({ path: join(outDir, 'play.png') });
    const frames = await page.evaluate(() => window.flingkeepFrames.recent.slice());
    frames.sort((a, b) => a - b);
    budgets.levelOneFrameMs = { frames: frames.length, median: frames[frames.length >> 1], p95: frames[Math.floor(frames.length * 0.95)], max: frames[frames.length - 1] };

    let killed = false;
    for (let attempt = 0; attempt < 40 && !killed; attempt++) {
      await fling(page, cdp);
      await sleep(1500);
      killed = (await gameState(page)).level_progress > 0;
    }
    if (!killed) failures.push('no fling killed an enemy (the level bar never moved)');
    else log('a flung enemy died: the level bar moved');
    // Fling on until the level is won.
    let state = await gameState(page);
    for (let attempt = 0; attempt < 120 && state.levels_won < 1 && state.game_state !== 'lost'; attempt++) {
      if (!(await fling(page, cdp))) await sleep(500);
      await sleep(700);
      state = await gameState(page);
    }
    if (state.levels_won < 1) failures.push(`level 1 was not won by flinging (state ${state.game_state})`);
    await sleep(1500);
    await page.screenshot({ path: join(outDir, 'level-complete.png') });
    // A win stores the next level's index at once.
    const storedLevel = before.level_index + state.levels_won;
    log('won levels', state.levels_won, '; the stored level index should be', storedLevel);
    await sleep(1500);  // the page copies the save to IndexedDB after the frame that wrote it
    await page.close();

    // Second visit: the stored level is still there.
    ({ page, cdp } = await openGame(browser, 'second visit'));
    await page.goto(url);
    await waitFor(page, 'the first frame after reopening', () => window.flingkeepFrames?.count > 0, 60000);
    await sleep(500);
    const again = await gameState(page);
    log('reopened at level index', again.level_index);
    if (state.levels_won < 1 || again.level_index !== storedLevel) failures.push(`reopened at level index ${again.level_index}, expected ${storedLevel}`);
    await page.screenshot({ path: join(outDir, 'reopened.png') });
    await page.close();
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
  // A browser without WebGL gets a message instead of a broken game.
  const plain = await puppeteer.launch({ executablePath: chromium, headless: true, args: ['--no-sandbox', '--disable-3d-apis', '--disable-webgl'] });
  try {
    const page = await plain.newPage();
    await page.goto(url);
    const text = await page.$eval('#message', (e) => e.textContent);
    if (!/WebGL/.test(text)) failures.push(`without WebGL the page says "${text}"`);
    else log('without WebGL:', text);
    await page.screenshot({ path: join(outDir, 'no-webgl.png') });
  } finally {
    await plain.close();
    server.close();
  }
  await writeFile(join(outDir, 'budgets.json'), JSON.stringify(budgets, null, 2) + '\n');
  log('budgets', JSON.stringify(budgets));
  if (failures.length) {
    for (const f of failures) console.error('[browser-test] FAIL', f);
    process.exit(1);
  }
  log('passed');
}

main().catch((e) => { console.error('[browser-test] FAIL', e.message); process.exit(1); });
