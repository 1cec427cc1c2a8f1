// Plays the browser build in Debian's chromium, headless, at a phone's size, served by
// web/serve.sh as players get it, without the browser's autoplay exception:
// - first visit: the first frame; sound held until the first touch and running after it;
//   one touch reaches the game as one down; an enemy grabbed and flung until one dies (the
//   level bar moves); the first level won by flinging; the phone vibrates;
// - the service worker has cached the build: with the server stopped, a second visit
//   starts at the stored level and plays;
// - a tab hidden for longer than a session's 180 s gap (--hidden-seconds, 185 by default)
//   starts exactly one new session;
// - the download and start-up budgets (web/test/budget.mjs);
// - a browser without WebGL gets a message.
// Fails on any console error, page error, game line logged as "[error]", error in the run
// report, or budget exceeded. Screenshots and the figures go to the output directory.
//
//   node web/test/browser-test.mjs [--out build/web/browser-test] [--hidden-seconds 185]
import { mkdir, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { tmpdir } from 'node:os';
import { mkdtempSync, rmSync, mkdirSync, copyFileSync, appendFileSync, readdirSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';
import { startServer } from './server.mjs';
import { measureBudgets, browserArgs } from './budget.mjs';

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, arg, i, all) => (arg.startsWith('--') ? [...pairs, [arg.slice(2), all[i + 1]]] : pairs), []));
const outDir = resolve(args.out ?? 'build/web/browser-test');
const chromium = args.chromium ?? process.env.CHROMIUM ?? '/usr/bin/chromium';
const REF_W = 540, REF_H = 960;
const failures = [];
const log = (...a) => console.log('[browser-test]', ...a);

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

// A tab at a phone's size. Every console line is kept (the analytics records among them);
// errors, page errors and game lines logged as "[error]" fail the test. Calls of
// navigator.vibrate are counted (the headless browser has no motor).
async function openGame(browser, label, consoleLines) {
  const page = await browser.newPage();
  await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome Mobile Safari/537.36' });
  await page.evaluateOnNewDocument(() => {
    window.flingkeepVibrations = 0;
    navigator.vibrate = () => { window.flingkeepVibrations += 1; return true; };
  });
  page.on('console', (m) => {
    const text = m.text();
    consoleLines?.push({ at: Date.now(), text });
    if (m.type() === 'error') failures.push(`${label}: console error: ${text} (${m.location()?.url ?? ''}:${m.location()?.lineNumber ?? ''})`);
    else if (text.includes('[error]')) failures.push(`${label}: the game logged: ${text}`);
  });
  page.on('pageerror', (e) => failures.push(`${label}: page error: ${e.message}`));
  const cdp = await page.target().createCDPSession();
  return { page, cdp };
}

async function firstFrame(page, what) {
  return waitFor(page, `the first frame (${what})`, () => window.flingkeepFrames?.count > 0 && window.flingkeepFrames.firstAt, 60000);
}

// The errors of the run report so far.
async function checkReport(page, label) {
  const state = await gameState(page);
  for (const e of state.errors ?? []) failures.push(`${label}: the run report has the error "${e}"`);
  return state;
}

// The analytics events of a name among the console lines ("analytics.jsonl {...}").
function events(lines, name) {
  return lines.filter((l) => l.text.startsWith('analytics.jsonl ')).filter((l) => {
    try { return JSON.parse(l.text.slice('analytics.jsonl '.length)).event === name; } catch { return false; }
  });
}

// Evaluates in the page without the user activation that puppeteer's evaluate grants
// (it would let the page start its sound before any touch).
async function quietEvaluate(cdp, expression) {
  return (await cdp.send('Runtime.evaluate', { expression, returnByValue: true })).result.value;
}

async function firstVisit(browser, url) {
  const { page, cdp } = await openGame(browser, 'first visit');
  await page.goto(url + 'flingkeep.html');
  for (let waited = 0; !(await quietEvaluate(cdp, 'window.flingkeepFrames && window.flingkeepFrames.count > 0')); waited += 100) {
    if (waited > 60000) throw new Error('timed out waiting for the first frame (first visit)');
    await sleep(100);
  }
  await sleep(1500);
  await page.screenshot({ path: join(outDir, 'tutorial.png') });

  // Sound waits for the first touch: the browser starts it for a gesture that counts
  // (the end of a touch), not before, and not for the start of a touch alone.
  const sound = () => quietEvaluate(cdp, "(Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state) || 'none'");
  const soundBefore = await sound();
  if (soundBefore !== 'suspended') failures.push(`before any touch the sound is "${soundBefore}", not held ("suspended")`);
  const box = await quietEvaluate(cdp, 'JSON.stringify(Module.canvas.getBoundingClientRect())').then(JSON.parse);
  await touch(cdp, 'touchStart', { x: box.left + box.width / 2, y: box.top + box.height / 2 });  // touch to start
  await sleep(80);
  const soundAtTouchStart = await sound();
  await touch(cdp, 'touchEnd');
  await sleep(500);
  const soundAfter = await sound();
  if (soundAfter !== 'running') failures.push(`after the first touch the sound is "${soundAfter}", not "running"`);
  log('sound before the first touch:', soundBefore, '; as it starts:', soundAtTouchStart, '; after it:', soundAfter);
  if (await page.$eval('#loading', (e) => getComputedStyle(e).display !== 'none')) failures.push('the loading screen still shows after the first frame');
  const before = await checkReport(page, 'first visit');
  log('level', before.level_index, before.game_state);
  const fullScreen = await page.evaluate(() => !!document.fullscreenElement);
  log('full screen after the first touch:', fullScreen);
  if (!fullScreen) failures.push('the first touch on a phone did not go full screen');

  // One touch, one down: the game sees the pointer go down once per touch.
  await waitFor(page, 'an enemy', () => JSON.parse(Module.UTF8ToString(Module._flingkeep_state())).enemies?.length > 0, 30000);
  const downsBefore = (await gameState(page)).pointer_downs;
  for (let i = 0; i < 3; i++) { await tap(page, cdp, 60, 880); await sleep(300); }
  const downs = (await gameState(page)).pointer_downs - downsBefore;
  log('three touches reached the game as', downs, 'downs');
  if (downs !== 3) failures.push(`three touches reached the game as ${downs} downs`);

  // Frame cost while the level's enemies walk.
  await page.evaluate(() => { window.flingkeepFrames.recent = []; });
  await sleep(3000);
  await page.screenshot({ path: join(outDir, 'play.png') });
  const frames = (await page.evaluate(() => window.flingkeepFrames.recent.slice())).sort((a, b) => a - b);
  const frameCost = { frames: frames.length, median: frames[frames.length >> 1], p95: frames[Math.floor(frames.length * 0.95)], max: frames[frames.length - 1] };

  let killed = false;
  for (let attempt = 0; attempt < 40 && !killed; attempt++) {
    await fling(page, cdp);
    await sleep(1500);
    killed = (await gameState(page)).level_progress > 0;
  }
  if (!killed) failures.push('no fling killed an enemy (the level bar never moved)');
  else log('a flung enemy died: the level bar moved');
  let state = await gameState(page);
  for (let attempt = 0; attempt < 120 && state.levels_won < 1 && state.game_state !== 'lost'; attempt++) {
    if (!(await fling(page, cdp))) await sleep(500);
    await sleep(700);
    state = await gameState(page);
  }
  if (state.levels_won < 1) failures.push(`level 1 was not won by flinging (state ${state.game_state})`);
  await sleep(1500);
  await page.screenshot({ path: join(outDir, 'level-complete.png') });
  const vibrations = await page.evaluate(() => window.flingkeepVibrations);
  log('navigator.vibrate was called', vibrations, 'times');
  if (vibrations < 1) failures.push('the game never called navigator.vibrate');
  await checkReport(page, 'first visit');

  // The service worker holds one build's files, ready for an offline visit.
  const cached = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = (await caches.keys()).filter((n) => n.startsWith('flingkeep-'));
    const files = names.length ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname) : [];
    return { names, files };
  });
  log('service worker caches', cached.names.join(', '), 'with', cached.files.length, 'files');
  if (cached.names.length !== 1 || cached.files.length < 6) failures.push(`the service worker's caches: ${JSON.stringify(cached)}`);
  const storedLevel = before.level_index + state.levels_won;
  log('won levels', state.levels_won, '; the stored level index should be', storedLevel);
  await sleep(1500);  // the page copies the save to IndexedDB after the frame that wrote it
  await page.close();
  return { storedLevel, frameCost, levelsWon: state.levels_won };
}

// With the server stopped: the page, the program and its content come from the service
// worker, the progress from IndexedDB, and the next level plays.
async function offlineVisit(browser, url, storedLevel) {
  const { page, cdp } = await openGame(browser, 'offline visit');
  await page.goto(url + 'flingkeep.html');
  await firstFrame(page, 'offline visit');
  await sleep(500);
  const again = await checkReport(page, 'offline visit');
  log('offline: reopened at level index', again.level_index);
  if (again.level_index !== storedLevel) failures.push(`offline: reopened at level index ${again.level_index}, expected ${storedLevel}`);
  await sleep(1500);
  await tap(page, cdp, REF_W / 2, REF_H / 2);
  await waitFor(page, 'an enemy, offline', () => JSON.parse(Module.UTF8ToString(Module._flingkeep_state())).enemies?.length > 0, 30000)
    .catch(() => failures.push('offline: the level did not start'));
  await page.screenshot({ path: join(outDir, 'offline.png') });
  await checkReport(page, 'offline visit');
  await page.close();
}

// A new build on the same address: the next visit runs it, its service worker replaces the
// old one's cache with its own, and the stored progress stays. The new build is this one
// with a changed script (so every fixed file and the versioned script's name change),
// staged by web/stage.py as web/build.sh stages.
function stageNewBuild() {
  const dir = mkdtempSync(join(tmpdir(), 'flingkeep-new-build-'));
  const build = join(dir, 'build');
  mkdirSync(build);
  const site = resolve('build/web/site');
  for (const name of readdirSync(site)) {
    const m = /^flingkeep\.[0-9a-f]{12}\.(js|wasm|data)$/.exec(name);
    if (m) copyFileSync(join(site, name), join(build, `flingkeep.${m[1]}`));
  }
  appendFileSync(join(build, 'flingkeep.js'), '\n// a later build\n');
  execFileSync('python3', ['web/stage.py', build, 'web', join(dir, 'site')], { stdio: 'ignore' });
  return { dir, site: join(dir, 'site') };
}

async function newBuildVisit(browser, url, storedLevel) {
  const { page } = await openGame(browser, 'new build');
  await page.goto(url + 'flingkeep.html');
  await firstFrame(page, 'new build');
  const version = await page.evaluate(() => BUILD.version);
  const cache = await waitFor(page, "the new build's cache alone", async () => {
    const names = (await caches.keys()).filter((n) => n.startsWith('flingkeep-'));
    return names.length === 1 && names[0] === 'flingkeep-' + BUILD.version ? names[0] : false;
  }, 30000).catch(async () => JSON.stringify(await page.evaluate(async () => caches.keys())));
  log('new build', version, '; caches:', cache);
  if (cache !== 'flingkeep-' + version) failures.push(`after a new build the caches are ${cache}, not the new build's alone`);
  const state = await checkReport(page, 'new build');
  if (state.level_index !== storedLevel) failures.push(`the new build opened at level index ${state.level_index}, expected ${storedLevel}`);
  await page.close();
}

// The tab hidden for longer than the gap that ends a session: exactly one new session,
// and the game does not run while it is hidden.
async function hiddenTab(browser, url, seconds) {
  const lines = [];
  const { page, cdp } = await openGame(browser, 'hidden tab', lines);
  await page.goto(url + 'flingkeep.html');
  await firstFrame(page, 'hidden tab');
  await sleep(1500);
  await tap(page, cdp, REF_W / 2, REF_H / 2);
  await sleep(3000);
  const sessionsBefore = events(lines, 'Session').length;
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(500);
  const hidden = await page.evaluate(() => document.visibilityState);
  if (hidden !== 'hidden') failures.push(`the tab behind another is "${hidden}", not hidden`);
  const framesHidden = await page.evaluate(() => window.flingkeepFrames.count);
  log(`the tab is ${hidden}; waiting ${seconds} s`);
  await sleep(seconds * 1000);
  const framesWhileHidden = (await page.evaluate(() => window.flingkeepFrames.count)) - framesHidden;
  await page.bringToFront();
  await other.close();
  await sleep(3000);
  const state = await checkReport(page, 'hidden tab');
  const sessions = events(lines, 'Session').length - sessionsBefore;
  log(`after ${seconds} s hidden: ${sessions} new session(s), ${framesWhileHidden} frames ran while hidden, game ${state.game_state}`);
  if (sessions !== 1) failures.push(`a tab hidden for ${seconds} s started ${sessions} new sessions, not one`);
  if (framesWhileHidden > 0) failures.push(`${framesWhileHidden} frames ran while the tab was hidden`);
  await page.screenshot({ path: join(outDir, 'after-hidden.png') });
  await page.close();
  return { seconds, sessions };
}

async function main() {
  await mkdir(outDir, { recursive: true });
  let server = await startServer();
  const url = server.url;
  const profile = mkdtempSync(join(tmpdir(), 'flingkeep-browser-'));
  const results = {};
  // No autoplay exception: the sound must wait for a touch as on a phone (headless chromium
  // lets pages play sound at once unless told the policy of an ordinary browser).
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile,
    args: [...browserArgs, '--autoplay-policy=document-user-activation-required'] });
  try {
    const first = await firstVisit(browser, url);
    results.levelOneFrameMs = first.frameCost;
    await server.stop();
    await offlineVisit(browser, url, first.storedLevel);
    const newBuild = stageNewBuild();
    server = await startServer(server.port, newBuild.site);
    try {
      await newBuildVisit(browser, url, first.storedLevel);
    } finally {
      await server.stop();
      rmSync(newBuild.dir, { recursive: true, force: true });
    }
    server = await startServer(server.port);
    results.hiddenTab = await hiddenTab(browser, url, Number(args['hidden-seconds'] ?? 185));
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
  log('budgets:');
  results.budgets = await measureBudgets({ chromium, url, runs: 3, print: (...a) => log(...a) });
  for (const b of results.budgets.broken) failures.push(`over budget: ${b}`);

  // A browser without WebGL gets a message instead of a broken game.
  const plain = await puppeteer.launch({ executablePath: chromium, headless: true, args: ['--no-sandbox', '--disable-3d-apis', '--disable-webgl'] });
  try {
    const page = await plain.newPage();
    await page.goto(url + 'flingkeep.html');
    const text = await page.$eval('#message', (e) => e.textContent);
    if (!/WebGL/.test(text)) failures.push(`without WebGL the page says "${text}"`);
    else log('without WebGL:', text);
    await page.screenshot({ path: join(outDir, 'no-webgl.png') });
  } finally {
    await plain.close();
    await server.stop();
  }
  await writeFile(join(outDir, 'results.json'), JSON.stringify(results, null, 2) + '\n');
  if (failures.length) {
    for (const f of failures) console.error('[browser-test] FAIL', f);
    process.exit(1);
  }
  log('passed');
}

main().catch((e) => { console.error('[browser-test] FAIL', e.message); process.exit(1); });
