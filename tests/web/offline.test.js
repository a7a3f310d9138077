// Offline: once the page has loaded, its service worker keeps the site, and the game loads and
// plays again with the server gone.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { serve, launch, openGame, count, board, clickCell } = require('./support.js');
const { neighbours } = require('./solver.js');

test('the page reloads and plays with its server stopped', async () => {
    const server = await serve();
    const browser = await launch();
    try {
        const { context, page, errors } = await openGame(browser, server.url);
        await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            if (!navigator.serviceWorker.controller) {
                await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
            }
        });
        await server.close();
        await context.setOffline(true);
        await page.reload();
        await page.waitForFunction(() => document.documentElement.dataset.playable === 'true');
        assert.equal(await page.title(), 'Plinkets v.1.0.13');
        const before = await board(page);
        const tile = neighbours(before.indexOf(0))[0];
        await clickCell(page, tile);
        assert.equal(await count(page), '1');
        // The pictures came from the cache too: the moved tile is drawn.
        assert.ok(await page.locator('#board').evaluate((canvas) => canvas.getContext('2d')
            .getImageData(0, 0, canvas.width, canvas.height).data.some((value, i) => i % 4 === 3 && value > 0)));
        assert.deepEqual(errors, []);
        await context.close();
    } finally {
        await browser.close();
        await server.close();
    }
});
