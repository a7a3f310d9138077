// Screenshots of the real page in headless Chromium, to look at and for the README:
//   node web/screenshot.js FOLDER [README-PICTURE]
// with NODE_PATH naming the page tests' packages (tests/web/node_modules) and
// PLINKETS_SITE the built site; writes into FOLDER: the page after one move at device pixel
// ratios 1, 1.5 and 2, on a phone, the keyboard's focus on a tile and on the blank, the menus
// open, the win message over the finished board, the menus in forced colours (light and dark),
// and the window in a window too narrow for it (200 pixels at ratio 2) and on a phone in
// landscape; and to README-PICTURE, if named, the window after one move at ratio 1
// (docs/screenshot-web.png).
'use strict';
const path = require('node:path');
const { devices } = require('playwright-core');
const { serve, launch, openGame, board, clickCell } = require('../tests/web/support.js');
const { solve, neighbours } = require('../tests/web/solver.js');

async function oneMove(page) {
    await clickCell(page, neighbours((await board(page)).indexOf(0))[0]);
}

async function main(folder, readme) {
    const server = await serve();
    const browser = await launch();
    const desktop = { viewport: { width: 238, height: 296 } };
    const shot = async (name, options, act) => {
        const { context, page } = await openGame(browser, server.url, options);
        await act(page);
        await page.screenshot({ path: path.join(folder, `${name}.png`), scale: 'device' });
        await context.close();
    };
    try {
        if (readme) {
            const { context, page } = await openGame(browser, server.url, desktop);
            await oneMove(page);
            const box = await page.locator('#place').boundingBox();
            await page.screenshot({ path: readme, clip: { x: box.x - 1, y: box.y - 1, width: box.width + 2, height: box.height + 2 } });
            await context.close();
        }
        for (const ratio of [1, 1.5, 2]) {
            await shot(`web-ratio-${ratio}`, { ...desktop, deviceScaleFactor: ratio }, oneMove);
        }
        await shot('web-phone', devices['Pixel 5'], oneMove);
        await shot('web-focus-tile', desktop, async (page) => {
            await page.keyboard.press('Tab');
            await page.keyboard.press('Tab');
            if ((await board(page))[0] === 0) await page.keyboard.press('ArrowRight');
        });
        await shot('web-focus-blank', desktop, async (page) => {
            await page.keyboard.press('Tab');
            await page.keyboard.press('Tab');
            const blank = (await board(page)).indexOf(0);
            for (let n = 0; n < blank % 4; ++n) await page.keyboard.press('ArrowRight');
            for (let n = 0; n < Math.floor(blank / 4); ++n) await page.keyboard.press('ArrowDown');
        });
        await shot('web-menus', desktop, async (page) => {
            await page.keyboard.press('Alt+o');
            await page.keyboard.press('b');
        });
        await shot('web-win', { viewport: { width: 320, height: 296 } }, async (page) => {
            for (const cell of solve(await board(page))) await clickCell(page, cell);
            await page.getByRole('alertdialog').waitFor();
        });
        for (const scheme of ['light', 'dark']) {
            await shot(`web-forced-${scheme}`, { ...desktop, forcedColors: 'active', colorScheme: scheme }, async (page) => {
                await page.keyboard.press('Alt+o');
                await page.keyboard.press('b');
            });
        }
        await shot('web-narrow', { viewport: { width: 200, height: 296 }, deviceScaleFactor: 2 }, oneMove);
        await shot('web-landscape', { viewport: { width: 802, height: 293 }, deviceScaleFactor: 2.75, isMobile: true, hasTouch: true }, oneMove);
    } finally {
        await browser.close();
        await server.close();
    }
}

main(process.argv[2] ?? '.', process.argv[3]).catch((error) => { console.error(error); process.exit(1); });
