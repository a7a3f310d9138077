// What the page's tests and its benchmark share: the built site served on 127.0.0.1, Chromium
// driven by playwright-core, a page of the game opened and waited for until it is playable, and
// what a player reads and does on it.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { chromium } = require('playwright-core');
const { serve: serveFolder } = require('../../web/serve.js');
const { patience } = require('./browsers.js');

// The site that the build assembled (build/<preset>/site), and the browser to drive: the
// build's settings, or Debian's chromium on PATH.
const site = process.env.PLINKETS_SITE;
const executablePath = process.env.PLINKETS_CHROMIUM ||
    (process.env.PATH ?? '').split(path.delimiter).map((folder) => path.join(folder, 'chromium'))
        .find((file) => fs.existsSync(file));
// A closed network: nothing of Chromium's own that would reach out.
const chromiumArgs = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// The site on 127.0.0.1, at a port of the system's choice.
const serve = (root = site) => serveFolder(root, 0);

// Chromium in a fresh profile of its own (playwright makes one for every launch), with `args`
// added to its command line.
function launch(args = []) {
    return chromium.launch({ executablePath, args: [...chromiumArgs, ...args] });
}

// Runs `use(context)` in Chromium as a player has set it up: a profile whose Preferences file
// holds `preferences` (what the browser's settings write there), opened as a persistent context
// with `options` as for browser.newContext; then closes it and removes the profile.
async function withPreferences(preferences, options, use) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'plinkets-profile-'));
    try {
        fs.mkdirSync(path.join(profile, 'Default'));
        fs.writeFileSync(path.join(profile, 'Default', 'Preferences'), JSON.stringify(preferences));
        const context = await chromium.launchPersistentContext(profile, { executablePath, args: chromiumArgs, ...options });
        try {
            await use(context);
        } finally {
            await context.close();
        }
    } finally {
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

// A page of the game in a new context (`options` as for browser.newContext: a viewport, a
// device pixel ratio, a phone's touch), loaded and playable. `errors` collects what the
// console reports as errors and every uncaught exception.
async function openGame(browser, url, options = {}) {
    const context = await browser.newContext(options);
    context.setDefaultTimeout(patience); // a wait that is not over in seconds is a fault
    const page = await context.newPage();
    const errors = [];
    page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    page.on('pageerror', (error) => errors.push(error.stack ?? String(error)));
    await page.goto(url);
    await page.waitForFunction(() => document.documentElement.dataset.playable === 'true')
        .catch((error) => { throw new Error(`the game did not start (${errors.join('; ')})`, { cause: error }); });
    return { context, page, errors };
}

// The desktop's window the tests open the page in, in CSS pixels.
const desktop = { viewport: { width: 400, height: 420 } };

// For a file of tests: the site served and Chromium started before its first test, both stopped
// after its last. `game(options)` opens a page of the game as openGame does, in the desktop's
// window unless `options` say otherwise; `url` is the site's address.
function siteInChromium() {
    const { before, after } = require('node:test');
    let server;
    let browser;
    before(async () => { server = await serve(); browser = await launch(); });
    after(async () => { await browser?.close(); await server?.close(); });
    return {
        game: (options = desktop) => openGame(browser, server.url, options),
        get url() { return server.url; },
    };
}

// For a file of tests in one engine (PLINKETS_ENGINE, chromium unless it says otherwise; see
// browsers.js): the site served and the browser started before its first test, both stopped
// after its last. `game(options)` opens a tab of the game, playable (options: width, height,
// ratio); `engine` names the engine.
function siteInEngine(engine = process.env.PLINKETS_ENGINE || 'chromium', browserOptions = {}) {
    const { before, after } = require('node:test');
    const { startBrowser } = require('./browsers.js');
    let server;
    let browser;
    before(async () => { server = await serve(); browser = await startBrowser(engine, browserOptions); });
    after(async () => { await browser?.stop(); await server?.close(); });
    return {
        engine,
        game: (options) => browser.open(server.url, options),
        get url() { return server.url; },
        get browser() { return browser; },
    };
}

// What the player reads and does, on a tab of any engine (and on a playwright page too: each
// evaluates in the page with at most one argument and clicks with the mouse).

// The count, as the field labelled "Moves:" shows it, and the status line's text.
const count = (page) => page.evaluate(() => document.getElementById('Text1').value);
const status = (page) => page.evaluate(() => document.querySelector('[role="status"]').textContent);

// The board as the cells' accessible names say ("7, row 2, column 3"): sixteen tile values, 0 for
// "Blank".
const board = (page) => page.evaluate(() => [...document.querySelectorAll('#Image1 [role="gridcell"]')]
    .map((cell) => cell.getAttribute('aria-label').split(',')[0]).map((name) => (name === 'Blank' ? 0 : Number(name))));

// Where cell `index` (0 to 15) is on the screen, in CSS pixels: its centre.
const cellCentre = (page, index) => page.evaluate((at) => {
    const box = document.querySelectorAll('#Image1 [role="gridcell"]')[at].getBoundingClientRect();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}, index);

// A click of the mouse on the centre of cell `index`.
async function clickCell(page, index) {
    const { x, y } = await cellCentre(page, index);
    await page.mouse.click(x, y);
}

// A box of the page on the screen by its selector, in CSS pixels ({ x, y, width, height }), or
// null where nothing shows.
const boxOf = (page, selector) => page.evaluate((chosen) => {
    const found = document.querySelector(chosen);
    const box = found?.getBoundingClientRect();
    return box && box.width ? { x: box.x, y: box.y, width: box.width, height: box.height } : null;
}, selector);

// A menu or menu item by its name ("Game", "New Game", ..., and the Blanks choices "1" and "2"):
// its box on the screen, null when it does not show.
const menuBox = (page, name) => page.evaluate((wanted) => {
    const item = [...document.querySelectorAll('#menubar [role^="menuitem"]')]
        .find((entry) => entry.textContent === wanted && entry.getClientRects().length);
    const box = item?.getBoundingClientRect();
    return box ? { x: box.x, y: box.y, width: box.width, height: box.height } : null;
}, name);
async function clickMenu(page, ...names) {
    for (const name of names) {
        const box = await menuBox(page, name);
        if (!box) throw new Error(`the menu item "${name}" does not show`);
        await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    }
}
async function hoverMenu(page, name) {
    const box = await menuBox(page, name);
    if (!box) throw new Error(`the menu item "${name}" does not show`);
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
}
// The open menus' items, in order, as their texts.
const openMenuItems = (page) => page.evaluate(() => [...document.querySelectorAll('#menubar [role="menu"] [role^="menuitem"]')]
    .filter((item) => item.getClientRects().length).map((item) => item.textContent));

// For a playwright page: the locator of a menu or menu item by its name, as a screen reader has it.
const menuItem = (page, name) => page.getByRole(/^\d$/.test(name) ? 'menuitemradio' : 'menuitem', { name, exact: true });

// Whether Blanks > 1 and Blanks > 2 are checked, as 'true' or 'false', with the menus closed too.
const marks = (page) => page.evaluate(() => ['1', '2'].map((name) =>
    [...document.querySelectorAll('[role="menuitemradio"]')].find((item) => item.textContent === name).getAttribute('aria-checked')));

// The text of what has the keyboard's focus.
const focused = (page) => page.evaluate(() => document.activeElement.textContent);

// The win box: whether it is open, its text, and a click on its OK.
const messageShown = (page) => page.evaluate(() => document.getElementById('message').open);
const messageText = (page) => page.evaluate(() => document.getElementById('message-text').textContent);
async function clickOk(page) {
    const box = await boxOf(page, '#message-ok');
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

// The colour the board panel shows where a cell holds no tile, as 0xRRGGBB.
async function panelColour(page) {
    const css = await page.evaluate(() => getComputedStyle(document.getElementById('Picture1')).backgroundColor);
    const [r, g, b] = css.match(/\d+/g).map(Number);
    return (r << 16) | (g << 8) | b;
}

// On a tab at a device pixel ratio of 1: the cells whose pixels on the screen are not their
// picture (or, for a blank, the panel's colour).
async function cellsNotAsDesigned(page) {
    const canvas = await boxOf(page, '#board');
    const panel = await panelColour(page);
    const shot = await page.screenshot();
    const tiles = await board(page);
    return tiles.map((tile, index) => {
        const picture = tile ? tilePicture(tile) : null;
        for (let y = 0; y < 50; ++y) {
            for (let x = 0; x < 50; ++x) {
                const want = picture ? picture.at(x, y) : panel;
                if (shot.at(canvas.x + 50 * (index % 4) + x, canvas.y + 50 * Math.floor(index / 4) + y) !== want) return index;
            }
        }
        return -1;
    }).filter((index) => index >= 0);
}

// The pixels of a PNG that Chromium wrote (a screenshot: 8-bit RGB or RGBA, not interlaced), as
// { width, height, at(x, y) } with at() giving 0xRRGGBB.
function decodePng(png) {
    const chunks = [];
    let header;
    for (let at = 8; at < png.length;) {
        const length = png.readUInt32BE(at);
        const type = png.toString('latin1', at + 4, at + 8);
        const data = png.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') header = data;
        if (type === 'IDAT') chunks.push(data);
        at += 12 + length;
    }
    const width = header.readUInt32BE(0);
    const height = header.readUInt32BE(4);
    const channels = { 2: 3, 6: 4 }[header[9]];
    if (header[8] !== 8 || !channels || header[12] !== 0) throw new Error('unexpected PNG');
    const raw = zlib.inflateSync(Buffer.concat(chunks));
    const stride = width * channels;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; ++x) {
            const left = x >= channels ? pixels[y * stride + x - channels] : 0;
            const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
            const corner = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
            const paeth = () => {
                const guess = left + up - corner;
                const [a, b, c] = [left, up, corner].map((value) => Math.abs(guess - value));
                return a <= b && a <= c ? left : b <= c ? up : corner;
            };
            const predictor = [0, left, up, (left + up) >> 1, filter === 4 ? paeth() : 0][filter];
            pixels[y * stride + x] = (line[x] + predictor) & 0xff;
        }
    }
    return {
        width, height,
        at: (x, y) => {
            const i = y * stride + x * channels;
            return (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
        },
    };
}

// A tile picture as res/tiles keeps it (a bitmap without its file header: 40-byte header, 256
// palette entries blue-green-red-zero, 8-bit rows bottom first, each padded to 4 bytes), read
// here on its own terms: { width, height, at(x, y) } with at() giving 0xRRGGBB.
function tilePicture(tile) {
    const dib = fs.readFileSync(path.join(process.env.PLINKETS_RES, 'tiles', `tile${tile}.dib`));
    const width = dib.readInt32LE(4);
    const height = dib.readInt32LE(8);
    const stride = (width + 3) & ~3;
    return {
        width, height,
        at: (x, y) => {
            const index = dib[40 + 1024 + (height - 1 - y) * stride + x];
            const entry = 40 + index * 4;
            return (dib[entry + 2] << 16) | (dib[entry + 1] << 8) | dib[entry];
        },
    };
}

module.exports = {
    site, serve, launch, withPreferences, openGame, siteInChromium, siteInEngine, count, status, menuItem, marks, board,
    cellCentre, clickCell, boxOf, menuBox, clickMenu, hoverMenu, openMenuItems, focused, messageShown, messageText,
    clickOk, panelColour, cellsNotAsDesigned, decodePng, tilePicture,
};
