// What the player sees of the page, in each engine (PLINKETS_ENGINE): the window at its design
// places, the caption and the texts, and the tile pictures on the screen pixel for pixel, at
// several device pixel ratios (WebKitGTK at whole ratios only).
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const {
    siteInEngine, count, status, board, boxOf, clickCell, panelColour, tilePicture, decodePng,
} = require('./support.js');

const site = siteInEngine();
// Whether the engine shows the page at this device pixel ratio, for a test's `skip`.
const ratioSkip = (ratio) => (site.engine === 'webkit' && !Number.isInteger(ratio) ? 'WebKitGTK shows at whole ratios only' : false);

// The screen's pixels of the whole page, the board's canvas on it in device pixels, and the
// panel's colour that a blank shows.
async function lookAtBoard(ratio) {
    const page = await site.game({ width: 400, height: 420, ratio });
    const canvas = await boxOf(page, '#board');
    const blank = await panelColour(page);
    const shot = await page.screenshot();
    const tiles = await board(page);
    await page.close();
    return { canvas, shot, tiles, errors: page.errors, blank };
}

const hex = (colour) => `#${colour.toString(16).padStart(6, '0')}`;

test('the page loads with no error, titled with the caption, the window at its design places', async () => {
    const page = await site.game();
    assert.equal(await page.evaluate(() => document.title), 'Plinkets v.1.0.13');
    const client = await boxOf(page, '#client');
    const at = async (selector) => {
        const box = await boxOf(page, selector);
        return [box.x - client.x, box.y - client.y, box.width, box.height];
    };
    assert.deepEqual([client.width, client.height], [222, 260]);
    assert.deepEqual((await at('#Label3')).slice(0, 2), [8, 0]);
    assert.deepEqual(await at('#Text1'), [8, 16, 57, 27]);
    assert.deepEqual((await at('#Label1')).slice(0, 2), [112, 16]);
    assert.deepEqual(await at('#Picture1'), [8, 48, 205, 205]);
    // The cells inside the panel's 2-pixel frame, one pixel in, 50 by 50, edge to edge.
    for (const index of [0, 5, 15]) {
        assert.deepEqual(await at(`#Image1 > :nth-child(${Math.floor(index / 4) + 1}) > :nth-child(${(index % 4) + 1})`),
            [8 + 2 + 1 + 50 * (index % 4), 48 + 2 + 1 + 50 * Math.floor(index / 4), 50, 50]);
    }
    assert.equal(await count(page), '0');
    assert.equal(await status(page), 'Good Job!');
    const tiles = await board(page);
    assert.deepEqual([...tiles].sort((a, b) => a - b), [...Array(16).keys()], 'each of 0 to 15 once');
    assert.deepEqual(page.errors, []);
    await page.close();
});

// At a whole ratio each picture pixel is a square of ratio by ratio device pixels, the
// picture's own colour; a blank cell is the panel's colour throughout.
for (const ratio of [1, 2, 3]) {
    test(`at a device pixel ratio of ${ratio} the board is the tile pictures, enlarged exactly`, { skip: ratioSkip(ratio) }, async () => {
        const { canvas, shot, tiles, errors, blank } = await lookAtBoard(ratio);
        const left = canvas.x * ratio;
        const top = canvas.y * ratio;
        assert.ok(Number.isInteger(left) && Number.isInteger(top), `the board starts on a device pixel: ${left}, ${top}`);
        assert.equal(canvas.width * ratio, 200 * ratio);
        for (let index = 0; index < 16; ++index) {
            const picture = tiles[index] ? tilePicture(tiles[index]) : null;
            const cellLeft = left + 50 * ratio * (index % 4);
            const cellTop = top + 50 * ratio * Math.floor(index / 4);
            for (let y = 0; y < 50 * ratio; ++y) {
                for (let x = 0; x < 50 * ratio; ++x) {
                    const want = picture ? picture.at(Math.floor(x / ratio), Math.floor(y / ratio)) : blank;
                    const seen = shot.at(cellLeft + x, cellTop + y);
                    if (seen !== want) {
                        assert.fail(`cell ${index} (tile ${tiles[index]}) at ${x}, ${y}: ${hex(seen)}, not ${hex(want)}`);
                    }
                }
            }
        }
        assert.deepEqual(errors, []);
    });
}

// Between whole ratios the pictures cannot be whole squares; they stay crisp, only their own two
// colours, and the tiles join without a seam of the panel's colour between them.
for (const ratio of [1.25, 1.5, 2.75]) {
    test(`at a device pixel ratio of ${ratio} the board is crisp and has no seams`, { skip: ratioSkip(ratio) }, async () => {
        const { canvas, shot, tiles, blank } = await lookAtBoard(ratio);
        const left = Math.round(canvas.x * ratio);
        const top = Math.round(canvas.y * ratio);
        assert.ok(Math.abs(canvas.x * ratio - left) < 0.01 && Math.abs(canvas.y * ratio - top) < 0.01,
            'the board starts on a device pixel');
        const colours = new Set([tilePicture(1).at(0, 0), tilePicture(1).at(25, 25)]);
        const edge = (n) => Math.round(50 * n * ratio);
        for (let index = 0; index < 16; ++index) {
            const column = index % 4;
            const row = Math.floor(index / 4);
            for (let y = edge(row); y < edge(row + 1); ++y) {
                for (let x = edge(column); x < edge(column + 1); ++x) {
                    const seen = shot.at(left + x, top + y);
                    const allowed = tiles[index] ? colours.has(seen) : seen === blank;
                    if (!allowed) assert.fail(`cell ${index} at ${x}, ${y}: ${hex(seen)}`);
                }
            }
        }
    });
}

// The count's digits in the field: pixels far from the field's background, counted, and the
// picture of the field as a whole, to compare.
async function countInk(page) {
    const background = await page.evaluate(() => getComputedStyle(document.getElementById('Text1')).backgroundColor);
    const [r, g, b] = background.match(/\d+/g).map(Number);
    const field = await boxOf(page, '#Text1');
    const shot = await page.screenshot();
    const png = [];
    let ink = 0;
    for (let y = field.y + 4; y < field.y + field.height - 4; ++y) {
        for (let x = field.x + 4; x < field.x + field.width - 4; ++x) {
            const colour = shot.at(x, y);
            png.push(colour);
            const distance = Math.abs((colour >> 16) - r) + Math.abs(((colour >> 8) & 0xff) - g) + Math.abs((colour & 0xff) - b);
            if (distance > 150) ++ink;
        }
    }
    return { ink, png };
}

test('the count field shows the count in legible digits, also after a move', async () => {
    const page = await site.game();
    const start = await countInk(page);
    assert.ok(start.ink > 20, `"0" shows: ${start.ink} pixels of ink`);
    const tiles = await board(page);
    const blank = tiles.indexOf(0);
    const tile = [blank - 4, blank + 4, blank % 4 ? blank - 1 : -1, blank % 4 < 3 ? blank + 1 : -1].find((cell) => cell >= 0 && cell < 16);
    await clickCell(page, tile);
    assert.equal(await count(page), '1');
    const moved = await countInk(page);
    assert.ok(moved.ink > 20, `"1" shows: ${moved.ink} pixels of ink`);
    assert.notDeepEqual(moved.png, start.png);
    await page.close();
});

// Where the ink of a text is across its box on the screen, in CSS pixels at a ratio of 1: the
// first and the last column with a pixel far from the background, the box's frame left out.
async function inkColumns(page, selector, backgroundOf) {
    const box = await boxOf(page, selector);
    const background = await page.evaluate((chosen) => getComputedStyle(document.querySelector(chosen)).backgroundColor, backgroundOf);
    const [r, g, b] = background.match(/\d+/g).map(Number);
    const shot = await page.screenshot();
    let first = Infinity;
    let last = -Infinity;
    for (let y = Math.ceil(box.y) + 3; y < box.y + box.height - 3; ++y) {
        for (let x = Math.ceil(box.x) + 3; x < box.x + box.width - 3; ++x) {
            const colour = shot.at(x, y);
            if (Math.abs((colour >> 16) - r) + Math.abs(((colour >> 8) & 0xff) - g) + Math.abs((colour & 0xff) - b) > 150) {
                first = Math.min(first, x);
                last = Math.max(last, x);
            }
        }
    }
    return { box, first, last, centre: (first + last + 1) / 2 };
}

test('the count is centred in its field, with one digit and with two', async () => {
    const page = await site.game();
    const tiles = await board(page);
    const blank = tiles.indexOf(0);
    const tile = [blank - 4, blank + 4, blank % 4 ? blank - 1 : -1, blank % 4 < 3 ? blank + 1 : -1].find((cell) => cell >= 0 && cell < 16);
    for (const shown of ['0', '10']) {
        for (let n = 0; n < 5 && (await count(page)) !== shown; ++n) {
            await clickCell(page, tile);
            await clickCell(page, blank);
        }
        assert.equal(await count(page), shown);
        const { box, first, last, centre } = await inkColumns(page, '#Text1', '#Text1');
        assert.ok(first < last, `"${shown}" shows`);
        assert.ok(Math.abs(centre - (box.x + box.width / 2)) <= 1.5,
            `"${shown}", ${first} to ${last}, is centred in ${box.x} to ${box.x + box.width}`);
    }
    await page.close();
});

test('the refusal wraps in the strip beside the count, above the board and whole', async () => {
    const page = await site.game();
    const tiles = await board(page);
    await clickCell(page, tiles.indexOf(0)); // the blank: refused
    assert.equal(await status(page), 'Try to move another number!');
    const client = await boxOf(page, '#client');
    const text1 = await boxOf(page, '#Text1');
    const picture1 = await boxOf(page, '#Picture1');
    const lines = await page.evaluate(() => {
        const range = document.createRange();
        range.selectNodeContents(document.querySelector('[role="status"]'));
        return [...range.getClientRects()].map((line) => line.toJSON());
    });
    assert.ok(lines.length >= 2, 'wrapped');
    const label1 = await boxOf(page, '#Label1');
    for (const line of lines) {
        assert.ok(line.left >= text1.x + text1.width && line.right <= picture1.x + picture1.width, 'beside the count, within the board\'s width');
        assert.ok(line.top >= client.y + 16 && line.bottom <= picture1.y, 'above the board');
        assert.ok(Math.abs((line.left + line.right) / 2 - (label1.x + label1.width / 2)) <= 1,
            `each line centred in the strip: ${line.left} to ${line.right} in ${label1.x} to ${label1.x + label1.width}`);
    }
    await page.close();
});

// Whether all of the window the page shows is inside the viewport, the board's last row too
// (`whole`), or where it is (`where`).
const inView = (whole) => {
    const box = document.getElementById('place').getBoundingClientRect();
    const cell = document.querySelectorAll('#Image1 [role="gridcell"]')[15].getBoundingClientRect();
    const width = document.documentElement.clientWidth;
    const isWhole = box.left >= 0 && box.right <= width + 0.5 && cell.bottom <= innerHeight + 0.5;
    return whole ? isWhole : `the window ${JSON.stringify(box.toJSON())} in ${width} by ${innerHeight}`;
};
// Waits (for seconds, not more) until the whole window shows; fails saying where it is.
async function wholeInView(page) {
    await page.waitFor(inView, true).catch(async () => assert.fail(`not whole: ${await page.evaluate(inView, false)}`));
}

test('a window made narrower than the game shows the game whole again', {
    skip: site.engine === 'webkit' && 'MiniBrowser\'s window is wider than the game at its narrowest',
}, async () => {
    const page = await site.game();
    assert.equal(await page.evaluate(inView, true), true);
    await page.resize(180, 420);
    await wholeInView(page);
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('the page is installable: a manifest that names the game, icons as large as it says', {
    skip: site.engine !== 'chromium' && 'only Chromium says what keeps a page from being installed',
}, async () => {
    const tab = await site.game();
    const { context, page } = tab;
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await context.newCDPSession(page);
    // Chromium's own list of what keeps a page from being installed; the test's browser context
    // is a private one, which no page can help.
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.map((error) => error.errorId).filter((id) => id !== 'in-incognito'), []);
    const manifest = await (await page.request.get(`${site.url}plinkets.webmanifest`)).json();
    assert.equal(manifest.name, 'Plinkets');
    assert.deepEqual(manifest.icons.map((icon) => icon.sizes).sort(), ['192x192', '512x512']);
    for (const icon of manifest.icons) {
        const png = decodePng(await (await page.request.get(site.url + icon.src)).body());
        assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
    }
    await tab.close();
});
