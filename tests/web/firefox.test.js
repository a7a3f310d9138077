// A smoke test in a second engine: the page in headless Firefox (Debian's firefox-esr), driven
// over WebDriver BiDi by puppeteer-core. It loads without errors, draws the pictures exactly,
// and plays by mouse and by keyboard.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const puppeteer = require('puppeteer-core');
const { serve, decodePng, tilePicture } = require('./support.js');
const { neighbours } = require('./solver.js');

let server;
let browser;
before(async () => {
    server = await serve();
    browser = await puppeteer.launch({ browser: 'firefox', executablePath: process.env.PLINKETS_FIREFOX, headless: true });
});
after(async () => { await browser?.close(); await server?.close(); });

test('in Firefox the page loads, draws its pictures exactly and plays', async () => {
    const page = await browser.newPage();
    const errors = [];
    page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.setViewport({ width: 400, height: 420, deviceScaleFactor: 1 });
    await page.goto(server.url);
    await page.waitForFunction(() => document.documentElement.dataset.playable === 'true');
    assert.equal(await page.title(), 'Plinkets v.1.0.13');
    const read = () => page.evaluate(() => ({
        tiles: [...document.querySelectorAll('#Image1 [role="button"]')]
            .map((cell) => (cell.getAttribute('aria-label') === 'Blank' ? 0 : Number(cell.getAttribute('aria-label')))),
        count: document.getElementById('Text1').value,
        status: document.querySelector('[role="status"]').textContent,
        canvas: document.getElementById('board').getBoundingClientRect().toJSON(),
    }));
    const start = await read();

    const shot = decodePng(Buffer.from(await page.screenshot({ type: 'png' })));
    for (const [index, tile] of start.tiles.entries()) {
        if (!tile) continue;
        const picture = tilePicture(tile);
        for (let y = 0; y < 50; ++y) {
            for (let x = 0; x < 50; ++x) {
                const seen = shot.at(start.canvas.x + 50 * (index % 4) + x, start.canvas.y + 50 * Math.floor(index / 4) + y);
                if (seen !== picture.at(x, y)) assert.fail(`cell ${index} (tile ${tile}) at ${x}, ${y}`);
            }
        }
    }

    const blank = start.tiles.indexOf(0);
    const tile = neighbours(blank)[0];
    await page.mouse.click(start.canvas.x + 50 * (tile % 4) + 25, start.canvas.y + 50 * Math.floor(tile / 4) + 25);
    let now = await read();
    assert.equal(now.tiles[blank], start.tiles[tile]);
    assert.equal(now.count, '1');
    assert.equal(now.status, 'Good Job!');

    await page.keyboard.down('Alt');
    await page.keyboard.press('g');
    await page.keyboard.up('Alt');
    await page.keyboard.press('n');
    now = await read();
    assert.equal(now.count, '0');
    assert.deepEqual(errors, []);
    await page.close();
});
