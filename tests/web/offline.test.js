// Offline, in each engine (PLINKETS_ENGINE): once the page has loaded, its service worker keeps
// the site, and the game loads and plays again with the server gone.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { serve, count, board, clickCell, cellsNotAsDesigned } = require('./support.js');
const { startBrowser } = require('./browsers.js');
const { neighbours } = require('./solver.js');

test('the page reloads and plays with its server stopped', async () => {
    const server = await serve();
    const browser = await startBrowser(process.env.PLINKETS_ENGINE || 'chromium');
    try {
        const page = await browser.open(server.url);
        // The service worker has the site once it controls the page.
        await page.waitFor(() => Boolean(navigator.serviceWorker?.controller));
        await server.close(); // and every connection to it
        await page.evaluate(() => {
            window.loadedBefore = true;
            location.reload();
        });
        await page.waitFor(() => !window.loadedBefore && document.documentElement.dataset.playable === 'true');
        assert.equal(await page.evaluate(() => document.title), 'Plinkets v.1.0.13');
        const before = await board(page);
        await clickCell(page, neighbours(before.indexOf(0))[0]);
        assert.equal(await count(page), '1');
        // The pictures came from the cache too: every tile is drawn, the moved one in its place.
        assert.deepEqual(await cellsNotAsDesigned(page), []);
        assert.deepEqual(page.errors, []);
        await page.close();
    } finally {
        await browser.stop();
        await server.close();
    }
});
