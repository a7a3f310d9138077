// When the game cannot start, the page says why in the window's place, in Chromium and Firefox:
// with scripts turned off, in a browser without WebAssembly, and with a file of the game missing
// on the server (plinkets.wasm, answered with 404; in Chromium plinkets.js too).
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { site, serve, launch } = require('./support.js');

const why = {
    scripts: /^Plinkets cannot start: JavaScript is turned off in this browser\b.*Turn JavaScript on for this page, then load the page again\.$/s,
    webassembly: /^Plinkets cannot start: this browser does not run WebAssembly\b.*load the page again\.$/s,
    wasm: /^Plinkets cannot start: a part of the game did not arrive from the server \(plinkets\.wasm\)\. Check the connection, then load the page again\.$/s,
    module: /^Plinkets cannot start: a part of the game did not arrive from the server \(plinkets\.js\)\. Check the connection, then load the page again\.$/s,
};

// The site, and copies of it without plinkets.wasm and without the game's module that page.js
// imports (plinkets.js), each served.
let whole;
let broken;
let withoutModule;
const brokenFolders = [];
function copyWithout(file) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'plinkets-broken-'));
    brokenFolders.push(folder);
    fs.cpSync(site, folder, { recursive: true });
    fs.rmSync(path.join(folder, file));
    return serve(folder);
}
before(async () => {
    whole = await serve();
    broken = await copyWithout('plinkets.wasm');
    withoutModule = await copyWithout('plinkets.js');
});
after(async () => {
    await whole?.close();
    await broken?.close();
    await withoutModule?.close();
    for (const folder of brokenFolders) fs.rmSync(folder, { recursive: true, force: true });
});

// What the page shows in the game's stead, read from the page: the text the player sees (the
// rendered text of what is shown), where it is, and whether any of the window shows.
function shown() {
    const box = [...document.querySelectorAll('.cannot-start')].find((element) => element.getClientRects().length);
    const form = document.getElementById('Form1').getBoundingClientRect();
    return {
        text: box ? box.innerText.trim().replace(/\s+/g, ' ') : '',
        at: box ? box.getBoundingClientRect().toJSON() : null,
        middle: document.documentElement.clientWidth / 2,
        window: form.width > 0 && form.height > 0 && getComputedStyle(document.getElementById('Form1')).visibility === 'visible',
    };
}

// Whether the game has started or the page has said why not; a page waits for that a few
// seconds at most, since what it waits for is on this machine.
const settled = () => document.documentElement.dataset.playable === 'true' ||
    document.getElementById('cannot-start')?.hidden === false;
const seconds = { timeout: 10000 };

function assertSays(seen, expected) {
    assert.match(seen.text, expected);
    // Where the window would be: at the top, across the middle.
    assert.ok(seen.at.top < 40 && Math.abs(seen.at.left + seen.at.width / 2 - seen.middle) < 1 && seen.at.width > 150,
        `in the window's place: ${JSON.stringify(seen.at)}`);
    assert.equal(seen.window, false, 'no window');
}

// The page at `url` in a Chromium started with `flags`, once it has settled, says `expected`.
async function saysWhyIn(url, expected, flags = []) {
    const browser = await launch(flags);
    try {
        const page = await browser.newPage();
        await page.goto(url);
        await page.waitForFunction(settled, null, seconds);
        assertSays(await page.evaluate(shown), expected);
    } finally {
        await browser.close();
    }
}

test('in Chromium the page says why the game cannot start', async (t) => {
    await t.test('plinkets.wasm missing', () => saysWhyIn(broken.url, why.wasm));
    await t.test('plinkets.js missing', () => saysWhyIn(withoutModule.url, why.module));
    // V8 without its compilers has no WebAssembly, as in a browser whose hardened mode turns
    // them off (Edge's enhanced security, for one).
    await t.test('no WebAssembly', () => saysWhyIn(whole.url, why.webassembly, ['--js-flags=--jitless']));
    await t.test('scripts off', async () => {
        const browser = await launch();
        try {
            const context = await browser.newContext({ javaScriptEnabled: false });
            const page = await context.newPage();
            await page.goto(whole.url);
            // The noscript's text, which only a page without scripts shows, there once it has loaded.
            const box = page.locator('.cannot-start:visible');
            assert.equal(await box.count(), 1, 'a text in the window\'s place');
            assert.match((await box.innerText()).trim().replace(/\s+/g, ' '), why.scripts);
            const at = await box.boundingBox();
            const middle = (await page.viewportSize()).width / 2;
            assert.ok(at.y < 40 && Math.abs(at.x + at.width / 2 - middle) < 1, 'in the window\'s place');
        } finally {
            await browser.close();
        }
    });
});

test('in Firefox the page says why the game cannot start', async (t) => {
    const withFirefox = async (prefs, url, look) => {
        const browser = await puppeteer.launch({
            browser: 'firefox', executablePath: process.env.PLINKETS_FIREFOX, headless: true, extraPrefsFirefox: prefs,
        });
        try {
            const page = await browser.newPage();
            await page.goto(url);
            await look(page);
        } finally {
            await browser.close();
        }
    };
    await t.test('plinkets.wasm missing', () => withFirefox({}, broken.url, async (page) => {
        await page.waitForFunction(settled, seconds);
        assertSays(await page.evaluate(shown), why.wasm);
    }));
    await t.test('no WebAssembly', () => withFirefox({ 'javascript.options.wasm': false }, whole.url, async (page) => {
        await page.waitForFunction(settled, seconds);
        assertSays(await page.evaluate(shown), why.webassembly);
    }));
    await t.test('scripts off', () => withFirefox({ 'javascript.enabled': false }, whole.url, async (page) => {
        // The driver's own scripts still run, in their own world, while the page's do not.
        assertSays(await page.evaluate(shown), why.scripts);
    }));
});
