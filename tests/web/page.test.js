// The browser build in headless chromium: the start screen, a run steered by a drag and by the
// keys, the ad banner over the game, a level won by the autoplayer, progress across reloads, a
// damaged store set aside, sound.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert');
const w = require('./page.js');

let server;
before(async () => { server = await w.serve(); });
after(() => server.stop());

// Opens the game on a fresh profile; the browser ends with the test.
async function fresh(t, name, query = '', prepare = undefined) {
  const browser = await w.launch(name);
  t.after(() => browser.close());
  const game = await w.openGame(browser, server.url + query, prepare);
  return {browser, ...game};
}

test('the page loads and draws the start screen without console errors', async (t) => {
  const {page, errors} = await fresh(t, 'start');
  await w.waitForText(page, /^CLICK TO PLAY$/);
  const texts = await w.screenTexts(page);
  const byText = Object.fromEntries(texts.map((e) => [e.text, e]));
  for (const name of ['SHOP', 'SKINS', 'LEVEL 1']) assert.ok(byText[name], `the start screen shows ${name}: ${JSON.stringify(texts)}`);
  assert.ok(texts.some((e) => /^DAILY: /.test(e.text)), `the start screen shows the day's standing: ${JSON.stringify(texts)}`);
  // The row of icon buttons along the top of the page's 540 x 960 canvas.
  const boxes = {play: byText['CLICK TO PLAY'], track: {x: 200, y: 905, w: 140, h: 45}, sea: {x: 0, y: 420, w: 24, h: 80},
    icons: {x: 16, y: 34, w: 508, h: 56}};
  for (const name of ['SHOP', 'SKINS', 'LEVEL 1']) boxes[name] = byText[name];
  const seen = await w.look(page, 'start', boxes);
  // The shop buttons: white labels on blue; the level number: white letters outlined in dark.
  for (const name of ['SHOP', 'SKINS']) {
    assert.ok(seen[name].bright > 0.04 && seen[name].blue > seen[name].red + 60, `${name} is drawn: ${JSON.stringify(seen[name])}`);
  }
  assert.ok(seen['LEVEL 1'].bright > 0.1 && seen['LEVEL 1'].dark > 0.05, `the level number is drawn: ${JSON.stringify(seen['LEVEL 1'])}`);
  // The icon row: dark discs with white symbols.
  assert.ok(seen.icons.bright > 0.04 && seen.icons.dark > 0.15, `the icon row is drawn: ${JSON.stringify(seen.icons)}`);
  // The prompt: white letters with a dark outline, over the scene.
  assert.ok(seen.play.bright > 0.1 && seen.play.dark > 0.05, `the prompt is drawn: ${JSON.stringify(seen.play)}`);
  // The world: the white track ahead of the runner, the sea beside it.
  assert.ok(seen.track.bright > 0.8, `the track is drawn: ${JSON.stringify(seen.track)}`);
  assert.ok(seen.sea.blue > seen.sea.red + 30, `the sea is drawn: ${JSON.stringify(seen.sea)}`);
  assert.deepStrictEqual(errors, []);
});

test('a tap starts a run, and a drag and the arrow keys steer it', async (t) => {
  const {page, errors} = await fresh(t, 'run');
  const play = await w.waitForText(page, /^CLICK TO PLAY$/);
  await page.mouse.click(play.x + play.w / 2, play.y + play.h / 2);
  await page.waitForFunction(() => Module._tr_run_state() === 0, {timeout: w.kLongWait});
  const pause = await w.waitForText(page, /^II$/);
  const texts = (await w.screenTexts(page)).map((e) => e.text);
  for (const name of ['SHOP', 'SKINS', 'CLICK TO PLAY']) assert.ok(!texts.includes(name), `${name} has gone in the run: ${texts}`);
  const seen = await w.look(page, 'run', {pause, track: {x: 200, y: 880, w: 140, h: 60}});
  assert.ok(seen.pause.bright > 0.04 && seen.pause.blue > seen.pause.red + 40, `the pause button: ${JSON.stringify(seen.pause)}`);
  assert.ok(seen.track.bright > 0.6, `the track: ${JSON.stringify(seen.track)}`);

  const x = () => page.evaluate(() => Module._tr_runner_x());
  const waitX = (test) => page.waitForFunction(test, {timeout: w.kLongWait, polling: 'raf'});
  // A drag to the right moves the runner right, one back to the left moves it left.
  const start = await x();
  await page.mouse.move(270, 700);
  await page.mouse.down();
  for (let dx = 10; dx <= 120; dx += 10) await page.mouse.move(270 + dx, 700);
  await waitX(`Module._tr_runner_x() > ${start + 0.3}`);
  for (let dx = 110; dx >= -120; dx -= 10) await page.mouse.move(270 + dx, 700);
  await waitX(`Module._tr_runner_x() < ${start - 0.3}`);
  await page.mouse.up();
  // The arrow keys steer the same way.
  const before = await x();
  await page.keyboard.down('ArrowRight');
  await waitX(`Module._tr_runner_x() > ${before + 0.3}`);
  await page.keyboard.up('ArrowRight');
  assert.strictEqual(await page.evaluate(() => Module._tr_run_state()), 0, 'still running');
  assert.deepStrictEqual(errors, []);
});

test('after playing on the keys, the first click presses its button: the pause button, the pause panel\'s OPTIONS', async (t) => {
  const {page, errors} = await fresh(t, 'keys-click');
  await w.waitForText(page, /^CLICK TO PLAY$/);
  const press = async (key) => {
    await page.keyboard.down(key);
    await w.frames(page, 3);
    await page.keyboard.up(key);
    await w.frames(page, 3);
  };
  const gone = (text) => page.waitForFunction((text) => {
    const p = Module._tr_screen_texts(Module.game);
    const texts = JSON.parse(Module.UTF8ToString(p));
    Module._free(p);
    return !texts.some((e) => e.text === text);
  }, {timeout: w.kLongWait, polling: 100}, text);
  const clickOn = (box) => page.mouse.click(box.x + box.w / 2, box.y + box.h / 2);
  // The run starts from Space and is steered on the keys: their drag is down.
  await press('Space');
  await page.waitForFunction(() => Module._tr_run_state() === 0, {timeout: w.kLongWait});
  await press('ArrowRight');
  // One click on the pause button pauses (a click that only lifted the keys' drag never would).
  await clickOn(await w.waitForText(page, /^II$/));
  await w.waitForText(page, /^RESUME$/);
  // Resumed and paused again from the keys, one click on OPTIONS opens the options.
  await press('KeyP');
  await gone('RESUME');
  await press('ArrowLeft');
  await press('KeyP');
  const options = await w.waitForText(page, /^OPTIONS$/);
  await w.frames(page, 30);  // the pause panel has scaled in
  await clickOn(options);
  await w.waitForText(page, /^COLOURS/);
  assert.deepStrictEqual(errors, []);
});

test('a loaded ad banner is drawn over the game as on the desktop, and a tap on it reaches nothing else', async (t) => {
  // Every banner request filled, or none: the tap is on the banner's spot either way, where the
  // start screen without a banner starts the run.
  const cases = [
    {what: 'a banner', fill: '1', tapStarts: false},
    {what: 'no banner', fill: '0', tapStarts: true},
  ];
  for (const c of cases) {
    const {page, errors} = await fresh(t, 'banner-' + c.fill, '', (p) => w.withSettings(p, {adFillRate: c.fill}));
    const play = await w.waitForText(page, /^CLICK TO PLAY$/);
    // 320 x 50 points on the 360-point-wide portrait screen: 480 x 75 on its bottom edge.
    const spot = {x: 30, y: 885, w: 480, h: 75};
    if (c.fill === '1') {
      assert.deepStrictEqual(await w.waitForBanner(page), spot);
    } else {
      assert.strictEqual(await w.screenBanner(page), null);
    }
    await page.mouse.click(spot.x + spot.w * 0.75, spot.y + spot.h / 2);
    await w.frames(page, 10);
    assert.strictEqual(await page.evaluate(() => Module._tr_run_state()) === 0, c.tapStarts, `${c.what}: the tap started the run`);
    if (c.fill === '1') {
      await page.mouse.click(play.x + play.w / 2, play.y + play.h / 2);
      await page.waitForFunction(() => Module._tr_run_state() === 0, {timeout: w.kLongWait});
      await w.frames(page, 30);
      // In the run: a gold frame, the gold "TEST AD" tag on its left, white letters on a dark face.
      const seen = await w.look(page, 'run-banner', {
        frame: {x: spot.x, y: spot.y + 10, w: 2, h: 55}, tag: {x: spot.x + 14, y: spot.y + 22, w: 16, h: 30},
        face: {x: spot.x + 150, y: spot.y + 6, w: 320, h: 63}, above: {x: spot.x + 150, y: spot.y - 40, w: 320, h: 30}});
      for (const part of ['frame', 'tag']) {
        assert.ok(seen[part].red > 200 && seen[part].green > 150 && seen[part].blue < 90, `the gold ${part}: ${JSON.stringify(seen[part])}`);
      }
      assert.ok(seen.face.dark > 0.6 && seen.face.bright > 0.03, `white letters on the dark face: ${JSON.stringify(seen.face)}`);
      assert.ok(seen.above.bright > 0.5, `the track above it: ${JSON.stringify(seen.above)}`);
    }
    assert.deepStrictEqual(errors, []);
  }
});

test('the DAILY button makes the day\'s level, and a tap plays it', async (t) => {
  const {page, errors} = await fresh(t, 'daily');
  await w.waitForText(page, /^CLICK TO PLAY$/);
  // The calendar, sixth of the seven icons along the top.
  await page.mouse.click(417, 62);
  await w.waitForText(page, /^DAILY \d{4}-\d\d-\d\d$/);
  const play = await w.waitForText(page, /^CLICK TO PLAY$/);
  const texts = (await w.screenTexts(page)).map((e) => e.text);
  assert.ok(texts.includes('NOT PLAYED  STREAK 0'), `the day's standing: ${texts}`);
  await page.mouse.click(play.x + play.w / 2, play.y + play.h / 2);
  await page.waitForFunction(() => Module._tr_run_state() === 0, {timeout: w.kLongWait});
  // The engine that checked the level ends its SDK workers by joining them, which the page warns of.
  assert.deepStrictEqual(errors.filter((e) => !e.startsWith('Blocking on the main thread')), []);
});

// The store's value of `key` in `file`, or null.
async function stored(page, file, key) {
  const text = await w.readFile(page, file);
  return text === null ? null : (JSON.parse(text).ints[key] ?? null);
}

test('the autoplayer wins the first level, and the progress and its replay survive a reload', async (t) => {
  const {page, errors} = await fresh(t, 'win', '?autoplay');
  const store = '/data/autoplay/progress.json', replay = '/data/autoplay/replays/level-1.replay';
  // Won, and left for the next level (which is when the run's replay is written).
  await page.waitForFunction((f, r) => {
    try {
      return JSON.parse(new TextDecoder().decode(Module.FS.readFile(f))).ints.current_level >= 1 &&
             Module.FS.analyzePath(r).exists;
    } catch (e) {
      return false;
    }
  }, {timeout: w.kLongWait, polling: 200}, store, replay);
  await w.waitForStorage(page);
  const level = await stored(page, store, 'current_level'), coins = await stored(page, store, 'best.coins.1');
  const recorded = await w.readFile(page, replay);
  assert.ok(recorded && recorded.startsWith('towerrider-replay '), 'the run was kept as a replay');
  // Its numbers written as the desktop writes them (the shortest form, as std::to_chars gives).
  assert.match(recorded, /^screen 540 960$/m);
  assert.match(recorded, /^frame-time 0\.016666668$/m);
  assert.ok(coins > 0, 'its best result was kept');

  await page.reload();
  await w.waitForGame(page);
  assert.strictEqual(await stored(page, store, 'best.coins.1'), coins);
  assert.ok((await stored(page, store, 'current_level')) >= level);
  assert.strictEqual(await w.readFile(page, replay), recorded);
  assert.deepStrictEqual(errors, []);
});

test('a damaged progress file is set aside on load, as on the desktop, and the game starts afresh', async (t) => {
  const {page, errors} = await fresh(t, 'damaged');
  await w.waitForText(page, /^CLICK TO PLAY$/);
  await page.evaluate(() => new Promise((resolve, reject) => {
    Module.FS.writeFile('/data/towerrider/progress.json', '{"format": "towerrider-store", "ints": {"Tot');
    Module.FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
  }));
  await page.reload();
  await w.waitForText(page, /^CLICK TO PLAY$/);
  await w.waitForStorage(page);
  const files = () => page.evaluate(() => Module.FS.readdir('/data/towerrider'));
  const aside = (await files()).filter((f) => /^progress\.json\.corrupt-\d+$/.test(f));
  assert.strictEqual(aside.length, 1, `set aside once: ${await files()}`);
  assert.ok(errors.some((e) => e.includes('progress store') && e.includes(aside[0])), `said so: ${errors}`);
  // What was set aside is kept as it was, in IndexedDB too.
  await page.reload();
  await w.waitForGame(page);
  assert.ok((await files()).includes(aside[0]));
  assert.ok((await w.readFile(page, '/data/towerrider/' + aside[0])).endsWith('"Tot'));
});

test('the game plays its sound through Web Audio', async (t) => {
  const browser = await w.launch('sound');
  t.after(() => browser.close());
  const page = await browser.newPage();
  // Every buffer the page starts playing, with its loudest sample.
  await page.evaluateOnNewDocument(() => {
    window.soundHeard = [];
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
      let peak = 0;
      for (let c = 0; this.buffer && c < this.buffer.numberOfChannels; ++c)
        for (const s of this.buffer.getChannelData(c)) peak = Math.max(peak, Math.abs(s));
      window.soundHeard.push({peak, state: this.context.state});
      return start.apply(this, args);
    };
  });
  await page.setViewport({width: 540, height: 960});
  await page.goto(server.url);
  await w.waitForGame(page);
  const play = await w.waitForText(page, /^CLICK TO PLAY$/);
  await page.mouse.click(play.x + play.w / 2, play.y + play.h / 2);
  // Buffers keep coming, and some of them are not silent.
  await page.waitForFunction(() => soundHeard.length >= 20 && soundHeard.some((s) => s.peak > 0.01),
                             {timeout: w.kLongWait, polling: 100});
  const heard = await page.evaluate(() => soundHeard);
  assert.ok(heard.some((s) => s.state === 'running' && s.peak > 0.01), 'the audio context runs and plays');
});
