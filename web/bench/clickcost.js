// What one moving click costs the page, beside its floor measured in the same page and run: one
// `drawImage` of a cell. A click is the mouse's own (the DevTools protocol's input, as a player's
// click comes), on a tile beside the blank; its cost is the time the page's handlers take,
// measured from a listener that runs before them to one that runs after them, for each event of
// the click (pointerdown, mousedown, pointerup, mouseup, click), added up. The floor copies one
// cell of the board's canvas onto a canvas of its own. The page is served cross-origin isolated,
// so that the browser's clock counts in microseconds. Prints medians:
//   cmake --build --preset web --target plinkets_web_clickcost   (PLINKETS_BENCH_CLICKS, default 300)
'use strict';
const { serve: serveFolder } = require('../serve.js');
const { site, launch, openGame, board, cellCentre, count } = require('../../tests/web/support.js');
const { neighbours } = require('../../tests/web/solver.js');

const clicks = Number(process.env.PLINKETS_BENCH_CLICKS ?? 300);

// In the page: the timers around the handlers of each event of a click.
const installTimers = () => {
    window.benchSpent = 0;
    let started = 0;
    for (const type of ['pointerdown', 'mousedown', 'pointerup', 'mouseup', 'click']) {
        window.addEventListener(type, () => { started = performance.now(); }, { capture: true });
        window.addEventListener(type, () => { window.benchSpent += performance.now() - started; });
    }
    return crossOriginIsolated;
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

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function main() {
    const server = await serveFolder(site, 0, {
        headers: { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' },
    });
    const browser = await launch();
    const click = [];
    const floor = [];
    try {
        const { page, errors } = await openGame(browser, server.url, { viewport: { width: 400, height: 420 } });
        if (!(await page.evaluate(installTimers))) throw new Error('the page is not cross-origin isolated: its clock is coarse');
        let moves = Number(await count(page));
        for (let at = 0; at < clicks; ++at) {
            const tiles = await board(page);
            const choices = neighbours(tiles.indexOf(0));
            const { x, y } = await cellCentre(page, choices[at % choices.length]);
            await page.evaluate(() => { window.benchSpent = 0; });
            await page.mouse.click(x, y);
            const [spent, now] = await page.evaluate(() => [window.benchSpent, document.getElementById('Text1').value]);
            if (Number(now) !== moves + 1) throw new Error(`click ${at} did not move a tile (${errors.join('; ')})`);
            moves += 1;
            click.push(spent);
            floor.push(await page.evaluate(drawOneCell));
        }
    } finally {
        await browser.close();
        await server.close();
    }
    const us = (ms) => `${(ms * 1000).toFixed(1)} us`.padStart(10);
    console.log(`One moving click in the page against one drawImage of a cell, medians of ${clicks} (Chromium)`);
    console.log(`${'moving click, handlers'.padEnd(30)} ${us(median(click))}`);
    console.log(`${'floor: one drawImage of a cell'.padEnd(30)} ${us(median(floor))}`);
    console.log(`${'ratio'.padEnd(30)} ${`${(median(click) / median(floor)).toFixed(1)}x`.padStart(10)}`);
}

main().catch((error) => { console.error(error); process.exit(1); });
