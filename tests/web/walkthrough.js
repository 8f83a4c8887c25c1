// The browser build played in headless Chromium (WebGL 2 on swiftshader), by touches only:
// a fresh browser profile loads the page, sees the splash, taps PLAY, level 1 and SELECT,
// skips the intro and taps OK, checks a frame of the game (not blank, the overlay buttons
// where they belong), wins level 1 with the on-screen stick and buttons (two fingers at
// once on the way), reloads the page and finds the reward in the menu's money.
//
// usage: node tests/web/walkthrough.js PAGE_DIR [--chromium PATH] [--shots DIR]
// (puppeteer-core through NODE_PATH; scripts/web.sh --test and ctest set it up).
// Prints the measured times (page load to the main menu, a gameplay frame) and exits 0
// only when every check held.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const args = process.argv.slice(2);
const pageDir = args[0] && path.resolve(args[0]);
const opt = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const chromium = opt('--chromium', '/usr/bin/chromium');
const shots = opt('--shots', fs.mkdtempSync(path.join(os.tmpdir(), 'ghostline-web-')));
fs.mkdirSync(shots, { recursive: true });
if (!pageDir || !fs.existsSync(path.join(pageDir, 'ghostline.html'))) {
  console.error(`walkthrough: no ghostline.html in '${pageDir}'`);
  process.exit(2);
}

// The page is 1280 x 720 CSS pixels: the game's reference canvas, so positions below are
// the desktop window's, origin top left.
const W = 1280, H = 720;
const at = {
  play: [340, 320],          // main menu
  level1: [110, 280],        // level selection
  select: [970, 530],
  skip: [1150, 643],         // SKIP during the intro flight
  ok: [640, 560],            // OK on the objective card
  stick: [170, 550],         // the on-screen stick's centre (its pad spans 60..280 x 440..660)
  kick: [780, 445, 890, 535], // the red KICK button (x0, y0, x1, y1)
  action: [1000, 465],       // the yellow HACK DOOR / terminal button, where the agent stands at one
  money: [1090, 25, 1250, 72], // the main menu's money readout, top right (x0, y0, x1, y1)
};

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
}

const mime = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream' };
function serve(dir) {
  const server = http.createServer((req, res) => {
    const file = path.join(dir, path.normalize(decodeURIComponent(req.url.split('?')[0])).replace(/^[/\\.]+/, ''));
    if (!file.startsWith(path.resolve(dir)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404); res.end(); return;
    }
    res.writeHead(200, { 'Content-Type': mime[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Pixels of a PNG screenshot, through the browser itself (no image library needed).
async function pixels(page, png) {
  const data = await page.evaluate(async (b64, w, h) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = w; c.height = h;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return Array.from(g.getImageData(0, 0, w, h).data);
  }, png.toString('base64'), W, H);
  return { data, mean(x0, y0, x1, y1) {
    let r = 0, g = 0, b = 0, n = 0;
    for (let y = y0; y < y1; y++) for (let x = x0; x < x1; x++) {
      const i = (y * W + x) * 4; r += data[i]; g += data[i + 1]; b += data[i + 2]; n++;
    }
    return { r: r / n, g: g / n, b: b / n };
  }, distinctColours(x0, y0, x1, y1) {
    const seen = new Set();
    for (let y = y0; y < y1; y += 2) for (let x = x0; x < x1; x += 2) {
      const i = (y * W + x) * 4; seen.add((data[i] >> 4) << 8 | (data[i + 1] >> 4) << 4 | (data[i + 2] >> 4));
    }
    return seen.size;
  } };
}

async function shot(page, name) {
  const png = await page.screenshot({ type: 'png' });
  fs.writeFileSync(path.join(shots, name + '.png'), png);
  return pixels(page, png);
}

async function main() {
  const server = await serve(pageDir);
  const url = `http://127.0.0.1:${server.address().port}/ghostline.html?arg=--log`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ghostline-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromium, userDataDir: profile, headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
    defaultViewport: { width: W, height: H, hasTouch: true, isMobile: false },
  });
  let log = [];
  const page = await browser.newPage();
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + (e.stack || e.message)));
  const cdp = await page.target().createCDPSession();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  // A finger held for a few frames, as a person taps (swiftshader draws a gameplay frame
  // in a tenth of a second or more, and a press needs a frame that sees the finger down).
  const tap = async ([x, y]) => { await touch('touchStart', [[x, y]]); await sleep(350); await touch('touchEnd', []); };
  const seen = (text) => log.some((l) => l.includes(text));
  async function waitLog(text, seconds) {
    const until = Date.now() + seconds * 1000;
    while (!seen(text)) {
      if (Date.now() > until) throw new Error(`no log line '${text}' within ${seconds} s; last lines:\n` + log.slice(-15).join('\n'));
      await sleep(50);
    }
  }

  try {
    // ---- load, splash, main menu ----------------------------------------------------
    const t0 = Date.now();
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => document.getElementById('status').style.display === 'none', { timeout: 60000 });
    const splash = await shot(page, '1-splash');
    check(splash.distinctColours(0, 0, W, H) > 8, 'the splash shows something (not one flat colour)');
    await waitLog('ads: banner top', 60);
    const loadMs = Date.now() - t0;
    console.log(`measure: page load to main menu ${loadMs} ms`);
    await sleep(1500); // the menu's own fade-in
    const menuBefore = await shot(page, '2-menu');

    // ---- level selection, level 1, the objective -------------------------------------
    await tap(at.play);
    await waitLog('current Level Number', 30);
    await sleep(800);
    await tap(at.level1);
    await waitLog('Pressed Button Number: 1', 10);
    await tap(at.select);
    await waitLog('Selected Level No: 1', 10);
    await waitLog('GamePlayMusic', 60);
    // SKIP comes 3 s into the intro flight, OK with the objective card after it; a player
    // taps again when nothing happened, and so does this (at most ten times each).
    const slate = (c) => c.b > c.r + 8 && c.r + c.g + c.b < 260;
    const red = (c) => c.r > c.g + 40 && c.r > c.b + 40;
    async function tapUntil(point, done, name) {
      for (let i = 0; i < 10; i++) {
        await sleep(1000);
        await tap(point);
        await sleep(700);
        if (done(await shot(page, name))) return;
      }
      throw new Error(`tapping ${name} at ${point} changed nothing`);
    }
    await sleep(3000);
    await tapUntil(at.skip, (p) => !slate(p.mean(1080, 620, 1220, 665)), '3-skip');
    await tapUntil(at.ok, (p) => red(p.mean(...at.kick)), '3-ok');

    // ---- a frame of the game -----------------------------------------------------------
    const frames = await page.evaluate(() => new Promise((resolve) => {
      const times = [];
      const step = (t) => { times.push(t); if (times.length < 61) requestAnimationFrame(step); else resolve(times); };
      requestAnimationFrame(step);
    }));
    const frameMs = (frames[frames.length - 1] - frames[0]) / (frames.length - 1);
    console.log(`measure: level 1 gameplay frame ${frameMs.toFixed(1)} ms (${(1000 / frameMs).toFixed(1)} fps, swiftshader)`);
    const game = await shot(page, '4-level1');
    check(game.distinctColours(0, 0, W, H) > 40, 'level 1 is drawn (many colours, not blank)');
    check(red(game.mean(...at.kick)), 'the red KICK button sits bottom right of centre');
    const pause = game.mean(1180, 30, 1250, 100);
    check(pause.b > pause.r && pause.r + pause.g + pause.b < 300, 'the dark pause button sits top right');

    // ---- win level 1 by touches ---------------------------------------------------------
    // The stick pushed fully up in short strides until `arrived` holds (the agent stops
    // between strides, so a slow frame rate cannot carry him past the spot); with
    // `secondFinger`, another finger taps there during the second stride while the first
    // keeps walking.
    const yellow = (c) => c.r > 150 && c.g > 110 && c.b < 90;
    const actionShows = (p) => yellow(p.mean(at.action[0] - 60, at.action[1] - 30, at.action[0] + 60, at.action[1] + 30));
    async function walkUntil(arrived, name, secondFinger) {
      const [x, y] = at.stick;
      const up = [x, y - 100];
      for (let stride = 0; stride < 40; stride++) {
        await touch('touchStart', [[x, y]]);
        await touch('touchMove', [up]);
        if (secondFinger && stride === 1) {
          await touch('touchStart', [up, secondFinger]);
          await sleep(350);
          await touch('touchEnd', [up]);
        } else {
          await sleep(600);
        }
        await touch('touchEnd', []);
        await sleep(300);
        if (arrived(await shot(page, name))) return;
      }
      throw new Error(`walking: ${name} never came`);
    }
    await walkUntil(actionShows, '5-door');
    await tapUntil(at.action, (p) => !actionShows(p), '5-hack-door');
    // The hack runs by itself; then on through the opened door to the terminal, with a
    // second finger landing on open ground on the way.
    await waitLog('agent_final_number', 30);
    await sleep(6000);
    await walkUntil(actionShows, '6-terminal', [640, 150]);
    await tapUntil(at.action, (p) => !actionShows(p), '6-hack-terminal');
    await waitLog('Mission Completed', 60);
    check(true, 'level 1 won ("Mission Completed")');
    await page.waitForFunction(() => Module.ghostlineSaves > 0, { timeout: 10000 });
    await sleep(1000);

    // ---- reload: the reward is still there ----------------------------------------------
    log = [];
    await page.reload({ waitUntil: 'load' });
    await waitLog('ads: banner top', 60);
    await sleep(1500);
    const menuAfter = await shot(page, '7-menu-after-reload');
    const [x0, y0, x1, y1] = at.money;
    const before = menuBefore.mean(x0, y0, x1, y1), after = menuAfter.mean(x0, y0, x1, y1);
    check(Math.abs(before.r - after.r) + Math.abs(before.g - after.g) + Math.abs(before.b - after.b) > 0.5,
          'the money readout changed after the win and a reload');
    const money = await page.evaluate(() => {
      const db = FS.readFile('/profile/settings.db');
      return db.length;
    });
    check(money > 0, 'the settings database survived the reload');

    let raw = 0, packed = 0;
    for (const f of ['ghostline.wasm', 'ghostline.data', 'ghostline.js', 'ghostline.html']) {
      const bytes = fs.readFileSync(path.join(pageDir, f));
      raw += bytes.length; packed += zlib.gzipSync(bytes, { level: 9 }).length;
    }
    console.log(`measure: page files ${(raw / 1048576).toFixed(2)} MB, ${(packed / 1048576).toFixed(2)} MB gzip-compressed`);
  } catch (e) {
    check(false, e.message);
    console.log('the page said (last lines):\n  ' + log.slice(-25).join('\n  '));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`walkthrough: screenshots in ${shots}; ${failures ? failures + ' check(s) failed' : 'all checks held'}`);
  process.exit(failures ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
