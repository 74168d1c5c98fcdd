// The game open in two tabs of one browser: the first has the store, the second says the game
// is open elsewhere, opens nothing and writes nothing, and takes over once the first is closed.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert');
const w = require('./page.js');

let server;
before(async () => { server = await w.serve(); });
after(() => server.stop());

const progress = '/data/autoplay/progress.json';

// A tab that notes every IndexedDB database it opens (the store is the one named "/data"), in
// a browser with or without the Web Locks API.
async function tab(browser, errors, withLocks) {
  const page = await browser.newPage();
  await page.setViewport({width: 540, height: 960});
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.evaluateOnNewDocument((withLocks) => {
    if (!withLocks) Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined});
    window.databasesOpened = [];
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function (name, ...rest) {
      window.databasesOpened.push(name);
      return open.call(this, name, ...rest);
    };
  }, withLocks);
  return page;
}

function ints(page) {
  return w.readFile(page, progress).then((text) => (text === null ? null : JSON.parse(text).ints));
}

const cases = [
  {what: 'with the Web Locks API', withLocks: true},
  {what: 'without the Web Locks API', withLocks: false},
];
for (const [i, c] of cases.entries()) {
  test(`a second tab waits for the first one and then plays on its progress (${c.what})`, async (t) => {
    const browser = await w.launch('tabs-' + i);
    t.after(() => browser.close());
    const errors = [];
    // The first tab: the autoplayer wins the first level there, and it is stored.
    const first = await tab(browser, errors, c.withLocks);
    await first.goto(server.url + '?autoplay');
    await w.waitForGame(first);
    await first.waitForFunction((f) => {
      try {
        return JSON.parse(new TextDecoder().decode(Module.FS.readFile(f))).ints.current_level >= 1;
      } catch (e) {
        return false;
      }
    }, {timeout: w.kLongWait, polling: 200}, progress);
    await w.waitForStorage(first);
    const won = await ints(first);
    assert.ok(won['best.coins.1'] > 0, `the first tab's progress: ${JSON.stringify(won)}`);

    // The second tab says so in the page's own look, and neither starts the game nor opens the store.
    const second = await tab(browser, errors, c.withLocks);
    await second.bringToFront();
    await second.goto(server.url);
    await second.waitForSelector('#elsewhere:not([hidden])', {timeout: w.kLongWait});
    const shown = () => second.evaluate(() => ({
      note: !document.getElementById('elsewhere').hidden,
      text: document.getElementById('elsewhere').innerText,
      game: !!(window.Module && Module.game),
      store: databasesOpened.includes('/data'),
      // Without the Web Locks API the tab holds a database of its own instead.
      versionHold: databasesOpened.includes('towerrider-store'),
    }));
    let seen = await shown();
    assert.match(seen.text, /ALREADY OPEN/);
    assert.match(seen.text, /already open in another tab/);
    assert.match(seen.text, /TRY AGAIN/);
    assert.deepStrictEqual([seen.game, seen.store], [false, false], 'no game and no store in the second tab');
    assert.strictEqual(seen.versionHold, !c.withLocks, 'the hold the browser offers');
    const look = await w.look(second, 'tabs-elsewhere-' + i, {
      button: await second.$eval('#again', (b) => { const r = b.getBoundingClientRect(); return {x: r.x, y: r.y, w: r.width, h: r.height}; }),
      page: {x: 0, y: 0, w: 540, h: 120},
    });
    assert.ok(look.button.blue > look.button.red + 80 && look.button.bright > 0.05, `the blue button with white letters: ${JSON.stringify(look.button)}`);
    assert.ok(look.page.dark > 0.95, `the game's dark backdrop: ${JSON.stringify(look.page)}`);

    // Trying again while the first tab is open changes nothing.
    await second.click('#again');
    await second.waitForFunction(() => !document.getElementById('again').disabled, {timeout: w.kLongWait});
    seen = await shown();
    assert.deepStrictEqual([seen.note, seen.game, seen.store], [true, false, false], 'still waiting for the first tab');
    assert.deepStrictEqual(await ints(first), won, 'the first tab\'s progress is untouched');

    // Once the first tab is closed, trying again starts the game on the first one's progress.
    // (The first tab's hold goes with its page, a moment after it closed: the player tries until it has.)
    await first.close();
    await second.waitForFunction(() => {
      if (window.Module && Module.game) return true;
      const again = document.getElementById('again');
      if (!again.disabled) again.click();
      return false;
    }, {timeout: w.kLongWait, polling: 200});
    seen = await shown();
    assert.deepStrictEqual([seen.note, seen.store], [false, true], 'the second tab has the store');
    await w.waitForText(second, /^CLICK TO PLAY$/);
    assert.deepStrictEqual(await ints(second), won);
    assert.deepStrictEqual(errors, []);
  });
}
