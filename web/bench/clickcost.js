// What one moving click costs the page, beside its floor measured in the same page and run: one
// `drawImage` of a cell. A click is the mouse's own (the browser's input from its driver, as a
// player's click comes), on a tile beside the blank; its cost is the time the page's handlers
// take, measured from a listener that runs before them to one that runs after them, for each
// event of the click (pointerdown, mousedown, pointerup, mouseup, click), added up. The floor
// copies one cell of the board's canvas onto a canvas of its own. Beside them, for reference, the
// least that moving the browser's focus costs, which every press on another cell than the
// focused one does (a screen reader follows the focused cell): one `focus()` from one plain
// element to another in a page of its own (focus.html, in a second browser), measured as the
// floor is. Each is taken once after each click. The pages are served cross-origin isolated, so
// that the browser's clock counts in microseconds (Chromium's in steps of 5, Firefox's of 20,
// where the means say more), and must be shown with the focus, as a player's page is.
// Prints medians and means:
//   cmake --build --preset web --target plinkets_web_clickcost
//   (PLINKETS_BENCH_CLICKS, default 300; PLINKETS_ENGINE=firefox for Firefox)
'use strict';
const { serve: serveFolder } = require('../serve.js');
const { site, board, cellCentre, count } = require('../../tests/web/support.js');
const { startBrowser } = require('../../tests/web/browsers.js');
const { neighbours } = require('../../tests/web/solver.js');

const clicks = Number(process.env.PLINKETS_BENCH_CLICKS ?? 300);
const engine = process.env.PLINKETS_ENGINE || 'chromium';

// In the page: the timers around the handlers of each event of a click.
const installTimers = () => {
    window.benchSpent = 0;
    let started = 0;
    for (const type of ['pointerdown', 'mousedown', 'pointerup', 'mouseup', 'click']) {
        window.addEventListener(type, () => { started = performance.now(); }, { capture: true });
        window.addEventListener(type, () => { window.benchSpent += performance.now() - started; });
    }
};

// In the page: one drawImage of a cell of the board's canvas, in ms.
const drawOneCell = () => {
    const board = document.getElementById('board');
    const size = Math.round(board.width / 4);
    window.benchCanvas ??= Object.assign(document.createElement('canvas'), { width: size, height: size });
    const context = window.benchCanvas.getContext('2d');
    const started = performance.now();
    context.drawImage(board, size, size, size, size, 0, 0, size, size);
    return performance.now() - started;
};

// In focus.html: the focus moved from one of its two elements to the other, in ms.
const moveFocus = () => {
    const [one, other] = document.querySelectorAll('[tabindex]');
    const to = document.activeElement === one ? other : one;
    const started = performance.now();
    to.focus({ preventScroll: true });
    return performance.now() - started;
};

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;

async function main() {
    const isolated = { headers: { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' } };
    const server = await serveFolder(site, 0, isolated);
    const references = await serveFolder(__dirname, 0, isolated);
    // The reference in a browser of its own: a second tab would hide the game's in Firefox.
    const browser = await startBrowser(engine);
    const referenceBrowser = await startBrowser(engine);
    const click = [];
    const floor = [];
    const focus = [];
    try {
        const page = await browser.open(server.url);
        const focusPage = await referenceBrowser.open(`${references.url}focus.html`);
        for (const tab of [page, focusPage]) {
            const [isolated, shown] = await tab.evaluate(() => [crossOriginIsolated, document.visibilityState === 'visible' && document.hasFocus()]);
            if (!isolated) throw new Error('the page is not cross-origin isolated: its clock is coarse');
            if (!shown) throw new Error('the page is not shown with the focus, as a player\'s is');
        }
        await page.evaluate(installTimers);
        let moves = Number(await count(page));
        for (let at = 0; at < clicks; ++at) {
            const tiles = await board(page);
            const choices = neighbours(tiles.indexOf(0));
            const { x, y } = await cellCentre(page, choices[at % choices.length]);
            await page.evaluate(() => { window.benchSpent = 0; });
            await page.mouse.click(x, y);
            const [spent, now] = await page.evaluate(() => [window.benchSpent, document.getElementById('Text1').value]);
            if (Number(now) !== moves + 1) throw new Error(`click ${at} did not move a tile (${page.errors.join('; ')})`);
            moves += 1;
            click.push(spent);
            floor.push(await page.evaluate(drawOneCell));
            focus.push(await focusPage.evaluate(moveFocus));
        }
    } finally {
        await browser.stop();
        await referenceBrowser.stop();
        await server.close();
        await references.close();
    }
    const us = (ms) => `${(ms * 1000).toFixed(1)} us`.padStart(10);
    const line = (name, values) => console.log(`${name.padEnd(44)} ${us(median(values))} ${us(mean(values))}`);
    const ratio = (name, of, to) => console.log(`${name.padEnd(44)} ${`${(median(of) / median(to)).toFixed(1)}x`.padStart(10)} ${`${(mean(of) / mean(to)).toFixed(1)}x`.padStart(10)}`);
    console.log(`One moving click in the page against one drawImage of a cell, ${clicks} of each (${engine})`);
    console.log(`${''.padEnd(44)} ${'median'.padStart(10)} ${'mean'.padStart(10)}`);
    line('moving click, handlers', click);
    line('floor: one drawImage of a cell', floor);
    ratio('ratio', click, floor);
    line('reference: one focus() between plain elements', focus);
    ratio('reference / floor', focus, floor);
}

main().catch((error) => { console.error(error); process.exit(1); });
