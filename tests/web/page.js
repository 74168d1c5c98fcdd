// What the browser tests share: the build's own server on a free port, headless chromium
// (Debian's, through puppeteer-core) on a scratch profile, the page's console, the game's probes
// and a look at the pixels of a screenshot.
'use strict';
const {spawn} = require('node:child_process');
const path = require('node:path');
const fs = require('node:fs');
const puppeteer = require('puppeteer-core');

const webDir = process.env.TR_WEB_DIR || path.resolve(__dirname, '../../build/web');
const scratch = process.env.TR_WEB_SCRATCH || '/tmp/web-tests';
const chromium = process.env.TR_CHROMIUM || '/usr/bin/chromium';
// Only an upper bound for what the tests wait for: they go on as soon as the page shows it.
const kLongWait = 300000;

// Starts the page's server; resolves to {url, stop}.
function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.resolve(__dirname, '../../src/app/web/serve.js'), webDir, '0'],
                         {stdio: ['ignore', 'pipe', 'inherit']});
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error('the page server ended with ' + code)));
    server.stdout.once('data', (line) => resolve({url: String(line).trim(), stop: () => server.kill()}));
  });
}

// A browser on a profile of its own (the profile keeps IndexedDB from one page load to the next).
async function launch(name) {
  const profile = path.join(scratch, 'profile-' + name);
  fs.rmSync(profile, {recursive: true, force: true});
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    // Software WebGL 2 (no GPU here).
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
}

// Opens `url` in a new tab of `browser` in a portrait window and waits for the game's first
// frames; `prepare(page)` runs before the page loads. The tab's console errors and page errors
// are collected in `errors`.
async function openGame(browser, url, prepare = async () => {}) {
  const page = await browser.newPage();
  await page.setViewport({width: 540, height: 960});
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('requestfailed', (r) => errors.push('failed: ' + r.url()));
  await prepare(page);
  await page.goto(url);
  await waitForGame(page);
  return {page, errors};
}

async function waitForGame(page) {
  await page.waitForFunction(() => window.Module && Module.game, {timeout: kLongWait});
}

// Runs in the page: the value of one of the game's probes that answer a JSON text (freed here).
function readProbe(name) {
  const p = Module[name](Module.game);
  const json = Module.UTF8ToString(p);
  Module._free(p);
  return JSON.parse(json);
}

// The texts on the screen: [{text, x, y, w, h}] in the page's pixels.
function screenTexts(page) {
  return page.evaluate(readProbe, '_tr_screen_texts');
}

// The ad banner over the game, {x, y, w, h} in the page's pixels, or null.
function screenBanner(page) {
  return page.evaluate(readProbe, '_tr_screen_banner');
}

// Waits until an ad banner shows; resolves to its box.
async function waitForBanner(page) {
  const handle = await page.waitForFunction(readProbe, {timeout: kLongWait, polling: 100}, '_tr_screen_banner');
  return handle.jsonValue();
}

// Sets the game's settings (content/settings.json) in the tab's next page loads: they are
// written into the page's file system once it is in, before the game starts.
function withSettings(page, values) {
  return page.evaluateOnNewDocument((values) => {
    let module;
    Object.defineProperty(window, 'Module', {configurable: true, get: () => module, set: (m) => {
      if (m === module) return;  // the game's script takes up the page's Module
      module = m;
      const started = m.onRuntimeInitialized;
      m.onRuntimeInitialized = function (...args) {
        const file = '/content/settings.json';
        const settings = JSON.parse(new TextDecoder().decode(m.FS.readFile(file)));
        m.FS.writeFile(file, JSON.stringify(Object.assign(settings, values)));
        if (started) started.apply(this, args);
      };
    }});
  }, values);
}

// Resolves once the page has drawn `n` more frames.
function frames(page, n) {
  return page.evaluate((n) => new Promise((resolve) => {
    const next = () => (n-- > 0 ? requestAnimationFrame(next) : resolve());
    next();
  }), n);
}

// Waits until one of the screen's texts matches `pattern`; resolves to that text's entry.
async function waitForText(page, pattern) {
  const handle = await page.waitForFunction((source) => {
    const p = Module._tr_screen_texts(Module.game);
    const texts = JSON.parse(Module.UTF8ToString(p));
    Module._free(p);
    return texts.find((t) => new RegExp(source).test(t.text)) || false;
  }, {timeout: kLongWait, polling: 100}, pattern.source);
  return handle.jsonValue();
}

// Saves a screenshot as NAME.png in the scratch folder and measures the boxes in `boxes`
// ({name: {x, y, w, h}} in page pixels): per box the mean colour and the shares of bright and
// of dark pixels.
async function look(page, name, boxes) {
  const png = await page.screenshot({path: path.join(scratch, name + '.png')});
  return page.evaluate(async (b64, boxes) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + b64;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const out = {};
    for (const [key, r] of Object.entries(boxes)) {
      const d = g.getImageData(Math.round(r.x), Math.round(r.y), Math.max(1, Math.round(r.w)),
                               Math.max(1, Math.round(r.h))).data;
      let red = 0, green = 0, blue = 0, bright = 0, dark = 0;
      const n = d.length / 4;
      for (let i = 0; i < d.length; i += 4) {
        red += d[i], green += d[i + 1], blue += d[i + 2];
        const l = (d[i] + d[i + 1] + d[i + 2]) / 3;
        if (l > 215) bright++;
        if (l < 100) dark++;
      }
      out[key] = {red: red / n, green: green / n, blue: blue / n, bright: bright / n, dark: dark / n};
    }
    return out;
  }, Buffer.from(png).toString('base64'), boxes);
}

// A file of the page's file system as text, or null.
function readFile(page, file) {
  return page.evaluate((f) => {
    try {
      return new TextDecoder().decode(Module.FS.readFile(f));
    } catch (e) {
      return null;
    }
  }, file);
}

// Waits until everything the game saved is in IndexedDB.
function waitForStorage(page) {
  return page.waitForFunction(() => !Module.storagePending(), {timeout: kLongWait, polling: 50});
}

module.exports = {serve, launch, openGame, waitForGame, screenTexts, screenBanner, waitForBanner, withSettings, frames, waitForText,
                  look, readFile, waitForStorage, kLongWait};
