// Plays the web build in headless Chromium as a child would, with real touch events: the menu,
// the selection screen, the medicine level to its level-end panel, Continue; then a reload must
// find the coins and the unlocked level still there. Usage: node play.js URL OUTDIR
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [url, outDir] = process.argv.slice(2);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const patience = 60000;  // ms before a state that never comes counts as a failure (a hang guard)

function fail(text) {
  throw new Error(text);
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tinycare-chromium-'));
  const args = ['--headless=new', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--no-default-browser-check',
    `--user-data-dir=${profile}`, '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  const browser = await puppeteer.launch({ executablePath: chromium, headless: false, args, userDataDir: profile });
  const origin = new URL(url).origin;
  const foreign = [];
  const logs = [];
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 960, height: 640, hasTouch: true, isMobile: false });
    page.on('request', (r) => { if (!r.url().startsWith(origin) && !r.url().startsWith('data:')) foreign.push(r.url()); });
    page.on('console', (m) => logs.push(m.text()));
    page.on('pageerror', (e) => logs.push('page error: ' + e.message));

    const frames = (n = 2) => page.evaluate((k) => new Promise((done) => {
      const next = () => (k-- <= 0 ? done() : requestAnimationFrame(next));
      next();
    }), n);
    const state = () => page.evaluate(() => JSON.parse(Module.ccall('tinycare_state', 'string', [], [])));
    const probe = (sel) => page.evaluate((s) => JSON.parse(Module.ccall('tinycare_probe', 'string', ['string'], [s])), sel);
    async function until(what, test) {
      const end = Date.now() + patience;
      for (;;) {
        const seen = await test();
        if (seen === true) return;
        if (Date.now() > end) fail(`never saw ${what} (last seen: ${JSON.stringify(seen)})`);
        await frames(3);
      }
    }
    const scene = (name) => until(`scene ${name}`, async () => { const s = await state(); return s.scene === name || s.scene; });
    const active = (sel) => until(`${sel} active`, async () => { const p = await probe(sel); return (p && p.active) || p; });
    const inactive = (sel) => until(`${sel} inactive`, async () => { const p = await probe(sel); return (p && !p.active) || p; });
    async function where(sel) {
      const p = await probe(sel);
      if (!p) fail(`no object ${sel}`);
      if (!p.active) fail(`${sel} is not active`);
      return p;
    }
    async function tap(sel) {
      const p = await where(sel);
      await page.touchscreen.touchStart(p.x, p.y);
      await frames(2);
      await page.touchscreen.touchEnd();
      await frames(2);
    }
    async function drag(from, to) {
      const a = await where(from);
      const b = await probe(to);
      if (!b) fail(`no object ${to}`);
      await page.touchscreen.touchStart(a.x, a.y);
      await frames(2);
      const steps = Math.max(8, Math.ceil(Math.hypot(b.x - a.x, b.y - a.y) / 10));
      for (let i = 1; i <= steps; i++) {
        await page.touchscreen.touchMove(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
        await frames(1);
      }
      await frames(2);
      await page.touchscreen.touchEnd();
      await frames(2);
    }
    const shot = (name) => page.screenshot({ path: path.join(outDir, name) });
    async function measure(label) {
      const cdp = await page.createCDPSession();
      await cdp.send('Performance.enable');
      const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
      const before = await metric();
      const fps = await page.evaluate(() => new Promise((done) => {
        let n = 0;
        const start = performance.now();
        const tick = (t) => (t - start < 3000 ? (n++, requestAnimationFrame(tick)) : done(n * 1000 / (t - start)));
        requestAnimationFrame(tick);
      }));
      const after = await metric();
      const cpu = 100 * (after.TaskDuration - before.TaskDuration) / (after.Timestamp - before.Timestamp);
      console.log(`${label}: ${fps.toFixed(1)} frames per second, page main thread busy ${cpu.toFixed(0)} % of one core`);
      await cdp.detach();
    }
    async function start() {
      const t0 = Date.now();
      await page.goto(url, { waitUntil: 'load' });
      await page.waitForFunction(() => window.Module && Module.started, { timeout: patience });
      console.log(`game running ${((Date.now() - t0) / 1000).toFixed(2)} s after the page was asked for`);
      await scene('menu');
      await frames(10);
    }

    // A fresh browser: the menu, Play, the selection screen with the first coins.
    await start();
    await shot('menu.png');
    await measure('menu');
    await tap('name:play');
    await scene('SELECTION');
    await frames(2);
    const coinsBefore = (await state()).prefs.Coins || 0;

    // The medicine level: its story, then the pill, the injection and the thermometer.
    await tap('path:Canvas/level1');
    await scene('medicine');
    await active('path:Canvas/story1');
    await active('path:Canvas/next');
    await tap('path:Canvas/next');
    await active('path:Canvas/story2');
    await active('path:Canvas/next');
    await tap('path:Canvas/next');
    await active('path:Canvas/gameplay');
    await frames(10);
    await shot('level.png');
    await measure('medicine level');
    await drag('name:pill', 'tag:mouth');
    await inactive('name:pill');
    await active('path:Canvas/gameplay/baby/tray/injection');
    await drag('path:Canvas/gameplay/baby/tray/injection', 'tag:injection1');
    await inactive('path:Canvas/gameplay/baby/tray/injection');
    await active('path:Canvas/gameplay/baby/tray/thermoHolder');
    await drag('name:thermometer', 'tag:thermometer');
    await active('path:Canvas/levelEnd');
    await frames(20);
    await shot('level-end.png');
    const stored = await page.evaluate(() => Module.savesStored);
    await tap('name:continue');
    await scene('SELECTION');
    await until('the level paid and level 2 reached', async () => {
      const p = (await state()).prefs;
      return (p.Coins > coinsBefore && p.levelReached === 2) || p;
    });
    const earned = (await state()).prefs;
    await until('the save stored in the browser', async () => (await page.evaluate(() => Module.savesStored)) > stored);

    // A reload reads the save back from the browser's storage.
    await start();
    const prefs = (await state()).prefs;
    if (prefs.Coins !== earned.Coins || prefs.levelReached !== 2) fail(`after the reload the save holds ${JSON.stringify(prefs)}, not ${JSON.stringify(earned)}`);
    await tap('name:play');
    await scene('SELECTION');
    await until(`the coin label at ${earned.Coins}`, async () => {
      const p = await probe('path:Canvas/coinDisplay/coinLabel');
      return (p && p.text === String(earned.Coins)) || p;
    });
    await shot('selection-after-reload.png');

    // Two fingers are two touches, and a finger is one touch: the browser's mouse copies of a
    // touch are not counted again.
    const one = await page.touchscreen.touchStart(30, 620);
    await frames(3);
    const oneDown = (await state()).touches;
    const two = await page.touchscreen.touchStart(930, 620);
    await frames(3);
    const twoDown = (await state()).touches;
    await one.end();
    await two.end();
    await frames(3);
    const noneDown = (await state()).touches;
    if (oneDown !== 1 || twoDown !== 2 || noneDown !== 0) fail(`fingers down seen as ${oneDown}, ${twoDown}, ${noneDown} touches, not 1, 2, 0`);

    // A mini-game bought with the coins; the browser's back gesture leaves it.
    const minigames = (await state()).prefs;
    if (minigames.Coins >= 50) {
      await tap('name:Play');
      await active('path:Canvas/Games');
      await tap('path:Canvas/Games/Balloon/CoinTag');
      await active('path:Canvas/popup Balloon/Buy');
      await tap('path:Canvas/popup Balloon/Buy');
      await until('the balloon game bought', async () => { const p = (await state()).prefs; return p.Balloon === 1 || p; });
      await tap('path:Canvas/Games/Balloon');
      await until('the balloon game running', async () => { const p = await probe('path:MiniGameObject/BalloonGame(Clone)'); return !!p || p; });
      await frames(30);
      await shot('minigame.png');
      await page.goBack();
      await until('the balloon game left by the back gesture', async () => { const p = await probe('path:MiniGameObject/BalloonGame(Clone)'); return p === null || p; });
      console.log('a bought mini-game is left with the browser\'s back gesture');
      await tap('name:CrossGames');
      await inactive('path:Canvas/Games');
    } else {
      fail(`${minigames.Coins} coins after the level: not enough for the 50-coin balloon game`);
    }
    await tap('path:Canvas/level2');
    await until('the second level open', async () => { const s = await state(); return s.scene !== 'SELECTION' || s; });
    console.log(`the unlocked second level opened: ${(await state()).scene}`);

    // Offline after the first visit: the service worker's copy starts the game.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: patience });
    const online = (await state()).prefs;
    await page.setOfflineMode(true);
    await start();
    const offline = (await state()).prefs;
    if (JSON.stringify(offline) !== JSON.stringify(online)) fail(`offline the save holds ${JSON.stringify(offline)}, not ${JSON.stringify(online)}`);
    console.log('offline: the game starts from its own copy, with the save');
    await page.setOfflineMode(false);

    // A damaged save is reported, kept aside, and the game starts from what it could read.
    await page.evaluate(() => {
      FS.writeFile('/save/settings.json', '{"Coins": 12, "levelReached": ');
      Module.syncSaves();
    });
    await until('the damaged file stored', async () => page.evaluate(() => Module.savesStored > 0 && !Module.syncBusy()));
    await start();
    const damaged = await page.evaluate(() => FS.analyzePath('/save/settings.json.damaged').exists &&
      FS.readFile('/save/settings.json.damaged', { encoding: 'utf8' }));
    if (damaged !== '{"Coins": 12, "levelReached": ') fail(`the damaged save was not kept aside (${JSON.stringify(damaged)})`);
    if (!logs.some((l) => l.includes('settings.json') && l.includes('not valid JSON'))) fail('the damaged save was not reported');
    console.log('a damaged save is reported and kept aside; the game starts');

    const soundErrors = logs.filter((l) => l.includes('cannot load sound'));
    if (soundErrors.length) fail(`sounds that did not load: ${soundErrors[0]}`);

    if (foreign.length) fail(`requests outside the game's own files: ${foreign.join(', ')}`);
    const cookies = await page.cookies();
    if (cookies.length) fail(`cookies set: ${cookies.map((c) => c.name).join(', ')}`);
    console.log(`browser test passed: medicine level played to its end with touches; ${earned.Coins - coinsBefore} coins earned; coins and unlocked level survive a reload`);
  } catch (e) {
    console.error('browser test failed: ' + e.message);
    console.error(logs.slice(-30).join('\n'));
    process.exitCode = 1;
  } finally {
    fs.writeFileSync(path.join(outDir, 'console.log'), logs.join('\n') + '\n');
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main();
