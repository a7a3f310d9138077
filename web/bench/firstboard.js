// How long the page takes from the request to a playable board on localhost: the site served
// from 127.0.0.1, headless Chromium, each load timed by the page's own mark "plinkets-playable"
// (the module compiled and started, the first game drawn, the input wired) and by the first
// frame painted after it. Cold loads come in a fresh browser context each (no cache, no service
// worker); warm ones reload a page whose service worker already keeps the site. Prints figures:
//   cmake --build --preset web --target plinkets_web_bench
'use strict';
const { serve, launch } = require('../../tests/web/support.js');

const runs = Number(process.env.PLINKETS_BENCH_RUNS ?? 20);

// Milliseconds from the start of the navigation to the mark, and to the frame after it.
async function measure(page) {
    await page.waitForFunction(() => document.documentElement.dataset.playable === 'true');
    return page.evaluate(() => new Promise((resolve) => {
        const playable = performance.getEntriesByName('plinkets-playable')[0].startTime;
        requestAnimationFrame(() => setTimeout(() => resolve([playable, performance.now()])));
    }));
}

function summary(name, values) {
    const sorted = [...values].sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
    return `${name.padEnd(34)} ${at(0).toFixed(1).padStart(7)} ${at(0.5).toFixed(1).padStart(7)} ${sorted[sorted.length - 1].toFixed(1).padStart(7)}`;
}

async function main() {
    const server = await serve();
    const browser = await launch();
    const cold = [[], []];
    const warm = [[], []];
    try {
        for (let run = 0; run < runs; ++run) {
            const context = await browser.newContext();
            const page = await context.newPage();
            await page.goto(server.url);
            const [playable, painted] = await measure(page);
            cold[0].push(playable);
            cold[1].push(painted);
            await page.evaluate(() => navigator.serviceWorker.ready);
            await page.reload();
            const [warmPlayable, warmPainted] = await measure(page);
            warm[0].push(warmPlayable);
            warm[1].push(warmPainted);
            await context.close();
        }
    } finally {
        await browser.close();
        await server.close();
    }
    console.log(`Time to a playable board, ms from the navigation's start, ${runs} loads each`);
    console.log(`${''.padEnd(34)} ${'min'.padStart(7)} ${'median'.padStart(7)} ${'max'.padStart(7)}`);
    console.log(summary('cold: playable', cold[0]));
    console.log(summary('cold: first frame after it', cold[1]));
    console.log(summary('warm (service worker): playable', warm[0]));
    console.log(summary('warm: first frame after it', warm[1]));
}

main().catch((error) => { console.error(error); process.exit(1); });
