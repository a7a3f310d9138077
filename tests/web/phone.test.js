// The page on a phone (Chromium's emulation of one, with touch): the window scaled by whole
// device pixels to fit the width, no sideways scrolling, a tap is a click, no double-tap zoom.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { devices } = require('playwright-core');
const {
    siteInChromium, count, status, menuItem, board, cellCentre, decodePng, tilePicture,
} = require('./support.js');
const { solve, neighbours } = require('./solver.js');

const { game } = siteInChromium();

for (const name of ['Pixel 5', 'iPhone SE', 'Galaxy S9+']) {
    test(`on a ${name} the window fills the width by whole device pixels, the pictures exact`, async () => {
        const { context, page, errors } = await game(devices[name]);
        const { ratio, width, scrollWidth } = await page.evaluate(() => ({
            ratio: devicePixelRatio, width: document.documentElement.clientWidth,
            scrollWidth: document.documentElement.scrollWidth,
        }));
        assert.ok(scrollWidth <= width, `no sideways scrolling: ${scrollWidth} in ${width}`);
        const form = await page.locator('#place').boundingBox();
        const canvas = await page.locator('#board').boundingBox();
        // Device pixels per picture pixel: whole, and the largest whose window fits.
        const scale = Math.round((canvas.width * ratio) / 200);
        assert.ok(Math.abs((canvas.width * ratio) / 200 - scale) < 1e-3 && scale >= 1, `scale ${canvas.width * ratio / 200}`);
        assert.ok(form.x >= 0 && form.x + form.width <= width);
        assert.ok((form.width / scale) * (scale + 1) > width, 'the next larger scale would not fit');
        assert.ok(Math.abs(form.x + form.width / 2 - width / 2) < 1, 'centred');

        const shot = decodePng(await page.screenshot({ scale: 'device' }));
        const left = Math.round(canvas.x * ratio);
        const top = Math.round(canvas.y * ratio);
        const tiles = await board(page);
        for (const index of tiles.map((tile, cell) => (tile ? cell : -1)).filter((cell) => cell >= 0)) {
            const picture = tilePicture(tiles[index]);
            for (let y = 0; y < 50 * scale; ++y) {
                for (let x = 0; x < 50 * scale; ++x) {
                    const seen = shot.at(left + 50 * scale * (index % 4) + x, top + 50 * scale * Math.floor(index / 4) + y);
                    if (seen !== picture.at(Math.floor(x / scale), Math.floor(y / scale))) assert.fail(`cell ${index} at ${x}, ${y}`);
                }
            }
        }
        assert.deepEqual(errors, []);
        await context.close();
    });
}

test('a tap slides a tile; a quick second tap is a click of its own, and the page does not zoom', async () => {
    const { context, page } = await game(devices['Pixel 5']);
    const before = await board(page);
    const blank = before.indexOf(0);
    const tile = neighbours(blank)[0];
    const at = await cellCentre(page, tile);
    await page.touchscreen.tap(at.x, at.y);
    assert.equal((await board(page))[blank], before[tile]);
    assert.equal(await count(page), '1');
    // The same cell at once, now the blank: refused, not taken for a zoom.
    await page.touchscreen.tap(at.x, at.y);
    assert.equal(await status(page), 'Try to move another number!');
    assert.equal(await page.evaluate(() => visualViewport.scale), 1);
    // Chromium zooms no page laid out for the device's width; other browsers zoom on a double
    // tap unless the page says that it takes taps itself.
    assert.equal(await page.locator('#Form1').evaluate((form) => getComputedStyle(form).touchAction), 'manipulation');
    // The menus by touch.
    await menuItem(page, 'Game').tap();
    await menuItem(page, 'New Game').tap();
    assert.equal(await count(page), '0');
    await context.close();
});

test('a phone turned to landscape shows the whole window again, the last row too', async () => {
    const { context, page } = await game(devices['Pixel 5']);
    const { width, height } = page.viewportSize();
    await page.setViewportSize({ width: height, height: width });
    const whole = () => {
        const box = document.getElementById('place').getBoundingClientRect();
        const cell = document.querySelectorAll('#Image1 [role="gridcell"]')[15].getBoundingClientRect();
        return box.left >= 0 && box.right <= document.documentElement.clientWidth && cell.bottom <= innerHeight;
    };
    await page.waitForFunction(whole, null, { timeout: 5000 }).catch(async () => {
        const box = await page.locator('#place').boundingBox();
        assert.fail(`the window ${JSON.stringify(box)} does not fit ${height} by ${width}`);
    });
    await context.close();
});

test('on a narrow phone the menus open within the screen', async () => {
    // 320 CSS pixels at a ratio of 4.5: the window at 6 device pixels a pixel, and the Blanks
    // menu would end past the right edge if it opened to the right.
    const { context, page } = await game(devices['Galaxy S9+']);
    await menuItem(page, 'Options').tap();
    await menuItem(page, 'Blanks').tap();
    const width = await page.evaluate(() => document.documentElement.clientWidth);
    for (const name of ['1', '2']) {
        const box = await menuItem(page, name).boundingBox();
        assert.ok(box.x >= 0 && box.x + box.width <= width, `${name} is on the screen`);
    }
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth));
    await menuItem(page, '2').tap();
    assert.equal((await board(page)).filter((tile) => tile === 0).length, 2);
    await context.close();
});

test('a whole game played by taps, to the win box and a new game', async () => {
    const { context, page, errors } = await game(devices['Pixel 5']);
    const clicks = solve(await board(page));
    for (const cell of clicks) {
        const { x, y } = await cellCentre(page, cell);
        await page.touchscreen.tap(x, y);
    }
    const dialog = page.getByRole('alertdialog', { name: 'Plinkets' });
    await dialog.waitFor();
    assert.equal(await dialog.getByText(/You Won!/).textContent(), `You Won! Your score was ${clicks.length}`);
    await dialog.getByRole('button', { name: 'OK' }).tap();
    await page.waitForFunction(() => document.getElementById('Text1').value === '0');
    assert.deepEqual(errors, []);
    await context.close();
});
