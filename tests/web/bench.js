// The browser build's figures (scripts/web.sh --bench): the page's size, raw and compressed, the
// time from the page's start to its first frame, and the frame time of the busiest level (the
// largest level file) while the autoplayer plays it, in headless chromium with software WebGL.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const w = require('./page.js');

const webDir = process.env.TR_WEB_DIR || path.resolve(__dirname, '../../build/web');
const levels = path.resolve(__dirname, '../../content/levels');

function busiestLevel() {
  const files = fs.readdirSync(levels).filter((f) => /^\d+\.json$/.test(f));
  files.sort((a, b) => fs.statSync(path.join(levels, b)).size - fs.statSync(path.join(levels, a)).size);
  return Number.parseInt(files[0], 10);
}

(async () => {
  let raw = 0, packed = 0;
  for (const f of ['index.html', 'towerrider.js', 'towerrider.wasm', 'towerrider.data', 'towerrider.worker.js']) {
    const body = fs.readFileSync(path.join(webDir, f));
    const z = zlib.gzipSync(body, {level: 9}).length;
    raw += body.length, packed += z;
    console.log(`${f}: ${body.length} bytes, ${z} gzip`);
  }
  console.log(`whole page: ${raw} bytes, ${packed} gzip (goal: under 3 MB compressed)`);

  const server = await w.serve();
  const browser = await w.launch('bench');
  try {
    const {page} = await w.openGame(browser, server.url);
    await page.waitForFunction(() => Module.firstFrameAt !== undefined);
    console.log(`page start to first frame: ${(await page.evaluate(() => Module.firstFrameAt)).toFixed(0)} ms ` +
                '(goal: under 1 s)');
    const level = busiestLevel();
    // The autoplayer's own store, set to begin at that level.
    await page.evaluate((n) => new Promise((resolve, reject) => {
      Module.FS.mkdirTree('/data/autoplay');
      Module.FS.writeFile('/data/autoplay/progress.json', JSON.stringify(
        {format: 'towerrider-store', ints: {current_level: n - 1}, strings: {}, version: 1}));
      Module.FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
    }), level);
    await page.goto(server.url + '?autoplay');
    await w.waitForGame(page);
    await page.waitForFunction(() => Module._tr_run_state() === 0, {timeout: w.kLongWait});
    const kept = JSON.parse(await w.readFile(page, '/data/autoplay/progress.json')).ints.current_level;
    if (kept !== level - 1) throw new Error(`the autoplayer's store says level ${kept + 1}, not ${level}`);
    const times = await page.evaluate(() => new Promise((resolve) => {
      const out = [];
      let last = 0;
      const step = (t) => {
        if (last) out.push(t - last);
        last = t;
        if (out.length < 300 && Module._tr_run_state() === 0) requestAnimationFrame(step); else resolve(out);
      };
      requestAnimationFrame(step);
    }));
    times.sort((a, b) => a - b);
    const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))].toFixed(1);
    console.log(`level ${level}, ${times.length} frames of a run: median ${at(0.5)} ms, 90th percentile ${at(0.9)} ms`);
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
