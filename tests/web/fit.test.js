// The window as large as fits, where the page is narrower or lower than the game: at a ratio of 2
// in a window 200 pixels wide, and on a phone turned to landscape (802 by 293 at 2.75). The whole
// window shows, no larger size would, the pictures stay crisp and seamless, and the win box has
// the window's scale.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { siteInChromium, board, clickCell, panelColour, tilePicture, decodePng } = require('./support.js');
const { solve } = require('./solver.js');

const { game } = siteInChromium();
const hex = (colour) => `#${colour.toString(16).padStart(6, '0')}`;

const cases = [
    // Whole device pixels would give half the size (1 where 1.8 fits): the window takes the
    // largest eighth of a device pixel that fits.
    { name: 'at a ratio of 2 in a window 200 pixels wide', options: { viewport: { width: 200, height: 420 }, deviceScaleFactor: 2 }, step: 1 / 8 },
    // 2 whole device pixels would lose a third; one CSS pixel a pixel (2.75) fits, and shows.
    {
        name: 'on a phone in landscape, 802 by 293 at 2.75',
        options: { viewport: { width: 802, height: 293 }, deviceScaleFactor: 2.75, isMobile: true, hasTouch: true },
        scale: 2.75,
    },
];

for (const { name, options, step, scale: expected } of cases) {
    test(`${name} the window is as large as fits, crisp, and so is the win box`, async () => {
        const { context, page, errors } = await game(options);
        const ratio = options.deviceScaleFactor;
        const { width, height } = options.viewport;
        const place = await page.locator('#place').boundingBox();
        const canvas = await page.locator('#board').boundingBox();
        const design = await page.locator('#Form1').evaluate((form) => ({ width: form.offsetWidth, height: form.offsetHeight }));
        const scale = (place.width / design.width) * ratio; // device pixels per design pixel
        assert.ok(place.x >= 0 && place.y >= 0 && place.x + place.width <= width + 0.01 && place.y + place.height <= height + 0.01,
            `the whole window shows: ${JSON.stringify(place)}`);
        if (expected) assert.ok(Math.abs(scale - expected) < 1e-3, `${scale} device pixels a pixel`);
        if (step) {
            const larger = scale + step;
            assert.ok(design.width * larger > width * ratio || design.height * larger > height * ratio, `${larger} would fit too`);
        }

        // The board on whole device pixels, each cell only its picture's two colours (or the
        // panel's, for the blank), edge to edge.
        const shot = decodePng(await page.screenshot({ scale: 'device' }));
        const left = Math.round(canvas.x * ratio);
        const top = Math.round(canvas.y * ratio);
        assert.ok(Math.abs(canvas.x * ratio - left) < 0.01 && Math.abs(canvas.y * ratio - top) < 0.01, `the board starts on a device pixel: ${canvas.x * ratio}, ${canvas.y * ratio}`);
        assert.ok(Math.abs(canvas.width * ratio - Math.round(200 * scale)) < 0.01, 'the board is 200 pixels at the scale');
        const blank = await panelColour(page);
        const tiles = await board(page);
        const colours = new Set([tilePicture(1).at(0, 0), tilePicture(1).at(25, 25)]);
        const edge = (n) => Math.round(50 * n * scale);
        for (let index = 0; index < 16; ++index) {
            for (let y = edge(Math.floor(index / 4)); y < edge(Math.floor(index / 4) + 1); ++y) {
                for (let x = edge(index % 4); x < edge(index % 4 + 1); ++x) {
                    const seen = shot.at(left + x, top + y);
                    if (!(tiles[index] ? colours.has(seen) : seen === blank)) assert.fail(`cell ${index} at ${x}, ${y}: ${hex(seen)}`);
                }
            }
        }

        for (const cell of solve(tiles)) await clickCell(page, cell);
        const dialog = page.getByRole('alertdialog', { name: 'Plinkets' });
        await dialog.waitFor();
        const box = await dialog.boundingBox();
        const laidOut = await dialog.evaluate((element) => ({ width: element.offsetWidth, height: element.offsetHeight }));
        const zoom = scale / ratio;
        assert.ok(Math.abs(box.width - laidOut.width * zoom) < 0.5 && Math.abs(box.height - laidOut.height * zoom) < 0.5,
            `the win box at the window's scale: ${box.width} by ${box.height} for ${laidOut.width} by ${laidOut.height} at ${zoom}`);
        assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height, 'the win box shows whole');
        assert.deepEqual(errors, []);
        await context.close();
    });
}
