// Forced colours (a high-contrast theme, as Windows has, in Chromium's emulation of it, light and
// dark): every text of the page reads on the screen against what is behind it, the menus'
// highlight and the win box's title included, and the board's pictures stay as they are drawn.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const {
    siteInChromium, board, clickCell, menuItem, tilePicture, decodePng,
} = require('./support.js');
const { solve } = require('./solver.js');

const { game } = siteInChromium();
const ratio = 2;

// WCAG's contrast ratio of two 0xRRGGBB colours.
function contrast(a, b) {
    const luminance = (rgb) => {
        const [r, g, b] = [16, 8, 0].map((shift) => {
            const c = ((rgb >> shift) & 0xff) / 255;
            return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (light + 0.05) / (dark + 0.05);
}

// Where the text of `selector` is drawn, in CSS pixels: its lines' boxes, or for the count field
// its box inside the frame.
function textBoxes(page, selector) {
    return page.locator(selector).evaluate((element) => {
        if (element.tagName === 'INPUT') {
            const box = element.getBoundingClientRect();
            const style = getComputedStyle(element);
            const inset = parseFloat(style.borderLeftWidth);
            return [{ left: box.left + inset, top: box.top + inset, right: box.right - inset, bottom: box.bottom - inset }];
        }
        const range = document.createRange();
        range.selectNodeContents(element);
        return [...range.getClientRects()].map((line) => line.toJSON());
    });
}

// How the text reads on the screen: within the text's own boxes, the colour most pixels have is
// what is behind it, and the pixels that stand out from that by 4.5:1 (WCAG's AA) are its ink.
function ink(shot, boxes) {
    const counts = new Map();
    const pixels = [];
    for (const box of boxes) {
        for (let y = Math.ceil(box.top * ratio); y < Math.floor(box.bottom * ratio); ++y) {
            for (let x = Math.ceil(box.left * ratio); x < Math.floor(box.right * ratio); ++x) {
                const colour = shot.at(x, y);
                pixels.push(colour);
                counts.set(colour, (counts.get(colour) ?? 0) + 1);
            }
        }
    }
    const behind = [...counts].sort((a, b) => b[1] - a[1])[0][0];
    return { behind, ink: pixels.filter((colour) => contrast(colour, behind) >= 4.5).length };
}

async function assertReadable(page, texts) {
    const shot = decodePng(await page.screenshot({ scale: 'device' }));
    for (const [name, selector] of texts) {
        const boxes = await textBoxes(page, selector);
        assert.ok(boxes.length, `${name} is shown`);
        const seen = ink(shot, boxes);
        assert.ok(seen.ink >= 20, `${name}: ${seen.ink} pixels stand out from #${seen.behind.toString(16).padStart(6, '0')}`);
    }
}

for (const scheme of ['light', 'dark']) {
    const options = { viewport: { width: 320, height: 320 }, deviceScaleFactor: ratio, forcedColors: 'active', colorScheme: scheme };

    test(`in forced colours, ${scheme}: the menus, their highlight, the status line and the count read`, async () => {
        const { context, page } = await game(options);
        assert.equal(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
        await assertReadable(page, [['Game', '#mnuGame span'], ['Options', '#mnuoptions span'],
            ['the status line', '#Label1'], ['the count', '#Text1'], ['Moves:', '#Label3']]);
        // Options open (its title highlighted), the keyboard on Blanks, then on 1 in Blanks.
        await page.keyboard.press('Alt+o');
        await assertReadable(page, [['the open Options', '#mnuoptions span'], ['the focused Blanks', '#mnublanks span']]);
        await page.keyboard.press('b');
        await assertReadable(page, [['Blanks, open', '#mnublanks span'], ['the focused 1', '#blanks1 span'], ['2', '#blanks2 span']]);
        // The mouse on Game's New Game.
        await page.keyboard.press('Escape');
        await page.keyboard.press('Escape');
        await menuItem(page, 'Game').click();
        await menuItem(page, 'New Game').hover();
        await assertReadable(page, [['the hovered New Game', '#mnunewgame span'], ['Exit', '#mnuExit span']]);
        await context.close();
    });

    test(`in forced colours, ${scheme}: the board's pictures are as drawn, and the win box reads`, async () => {
        const { context, page } = await game(options);
        const canvas = await page.locator('#board').boundingBox();
        const tiles = await board(page);
        const shot = decodePng(await page.screenshot({ scale: 'device' }));
        for (const [index, tile] of tiles.entries()) {
            if (!tile) continue;
            const picture = tilePicture(tile);
            for (let y = 0; y < 50 * ratio; ++y) {
                for (let x = 0; x < 50 * ratio; ++x) {
                    const seen = shot.at(canvas.x * ratio + 50 * ratio * (index % 4) + x, canvas.y * ratio + 50 * ratio * Math.floor(index / 4) + y);
                    if (seen !== picture.at(Math.floor(x / ratio), Math.floor(y / ratio))) assert.fail(`cell ${index} (tile ${tile}) at ${x}, ${y}`);
                }
            }
        }
        for (const cell of solve(tiles)) await clickCell(page, cell);
        await page.getByRole('alertdialog').waitFor();
        await assertReadable(page, [['the win box\'s title', '#message-title'], ['its text', '#message-text'], ['OK', '#message-ok']]);
        await context.close();
    });
}
