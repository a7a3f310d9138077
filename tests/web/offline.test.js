// Offline, in each engine (PLINKETS_ENGINE): once the page has loaded, its service worker keeps
// the site, having asked the server for each file once on that first visit, and the game loads
// and plays again with the server gone.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { site, count, board, clickCell, cellsNotAsDesigned } = require('./support.js');
const { serve } = require('../../web/serve.js');
const { startBrowser } = require('./browsers.js');
const { neighbours } = require('./solver.js');

test('the page reloads and plays with its server stopped', async () => {
    const sent = [];
    const server = await serve(site, 0, { sent: (url, status) => sent.push(`${status} ${url}`) });
    const engine = process.env.PLINKETS_ENGINE || 'chromium';
    const browser = await startBrowser(engine);
    try {
        const page = await browser.open(server.url);
        // The service worker has the site once it controls the page.
        await page.waitFor(() => Boolean(navigator.serviceWorker?.controller));
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        await server.close(); // and every connection to it
        // The worker took what the page had loaded from the browser's cache, and the module the
        // wasm that the head asked for: no file came twice. Not so in WebKitGTK as WebDriver runs
        // it (a session that keeps nothing: its worker has no cache of the page's to take from,
        // and its fetch() does not take a preload).
        const files = sent.filter((answer) => answer.startsWith('200 '));
        assert.ok(files.includes('200 /plinkets.wasm'), sent.join(', '));
        if (engine !== 'webkit') assert.deepEqual(files.filter((answer, at) => files.indexOf(answer) !== at), [], sent.join(', '));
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
