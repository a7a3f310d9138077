// How long the page takes from the navigation to a playable board on localhost, beside two floors
// measured in the same run: the static floor (static.html: the same tile pictures drawn on a
// canvas by a few lines of plain script) and the emscripten floor (module.html: a module built as
// the game's is that draws one rectangle). Each is served from 127.0.0.1 as web/serve.js serves
// the site (gzipped) and loaded in headless Chromium, cold (a fresh browser context: no cache, no
// service worker) and warm (the same page loaded again: from the page's service worker, from the
// HTTP cache for the floors), the three interleaved run by run.
//
// The time is the page's own mark "plinkets-playable": the board drawn and a press on a tile
// taken from then on (the benchmark presses a movable tile afterwards and checks that it moved).
// Nothing is asked of the page while it loads: the mark and the resource timings are read once
// the load event has come, with an observer for a mark still to come. A first visit's bytes are
// what the server sent, gzipped, until the service worker is in charge. Prints figures:
//   cmake --build --preset web --target plinkets_web_bench     (PLINKETS_BENCH_RUNS, default 30)
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { serve: serveFolder } = require('../serve.js');
const { site, launch, board, clickCell, count } = require('../../tests/web/support.js');
const { neighbours } = require('../../tests/web/solver.js');

const runs = Number(process.env.PLINKETS_BENCH_RUNS ?? 30);

// The static floor's folder: its page and, as tiles/tileT.png, the tile pictures that the list of
// pictures puts inside the site's page (site=index.html:T).
function staticFloor() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'plinkets-floor-'));
    fs.copyFileSync(path.join(__dirname, 'static.html'), path.join(folder, 'index.html'));
    fs.mkdirSync(path.join(folder, 'tiles'));
    const res = process.env.PLINKETS_RES;
    for (const line of fs.readFileSync(path.join(res, 'pictures.txt'), 'utf8').split('\n')) {
        const [file, ...carriers] = line.trim().split(/\s+/);
        const tile = carriers.map((word) => word.match(/^site=index\.html:(\d+)$/)?.[1]).find(Boolean);
        if (file && !file.startsWith('#') && tile) fs.copyFileSync(path.join(res, file), path.join(folder, 'tiles', `tile${tile}.png`));
    }
    return folder;
}

// In the page, after its load event: the mark's time (waited for without polling if it is still
// to come), and when the wasm and the pictures came.
const readLoad = () => new Promise((resolve) => {
    const done = (mark) => {
        const resources = performance.getEntriesByType('resource');
        const ends = (test) => resources.filter((entry) => test(entry.name)).map((entry) => entry.responseEnd);
        const wasm = resources.find((entry) => entry.name.endsWith('.wasm'));
        resolve({
            playable: mark.startTime,
            wasmStart: wasm ? wasm.startTime : NaN,
            // The floor's last picture file; the page's pictures are inside it, in with its HTML.
            picturesIn: document.getElementById('tile-pictures') ? performance.getEntriesByType('navigation')[0].responseEnd
                : ends((name) => /tile/.test(name)).reduce((last, end) => (last > end ? last : end), NaN),
            requests: resources.length + 1,
        });
    };
    const mark = performance.getEntriesByName('plinkets-playable')[0];
    if (mark) {
        done(mark);
        return;
    }
    new PerformanceObserver((list, observer) => {
        const found = list.getEntriesByName('plinkets-playable')[0];
        if (found) {
            observer.disconnect();
            done(found);
        }
    }).observe({ type: 'mark' });
});

// In the page: until its service worker is active and controls it.
const controlled = async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
        await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
    }
};

const median = (values) => {
    const sorted = [...values].filter((value) => !Number.isNaN(value)).sort((a, b) => a - b);
    if (!sorted.length) return NaN;
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function main() {
    const floorFolder = staticFloor();
    const subjects = [
        { name: 'page', folder: site, worker: true },
        { name: 'static floor', folder: floorFolder },
        { name: 'emscripten floor', folder: path.join(site, '..', 'bench', 'module') },
    ];
    for (const subject of subjects) {
        subject.cold = [];
        subject.warm = [];
        subject.bytes = [];
        subject.fetchedTwice = new Set();
        subject.answers = [];
        subject.server = await serveFolder(subject.folder, 0, {
            sent: (url, status, bytes) => subject.answers.push({ url, status, bytes }),
        });
    }
    const browser = await launch();
    try {
        for (let run = 0; run < runs; ++run) {
            for (const subject of subjects) {
                const context = await browser.newContext({ viewport: { width: 400, height: 420 } });
                const page = await context.newPage();
                subject.answers = [];
                await page.goto(subject.server.url, { waitUntil: 'load' });
                subject.cold.push(await page.evaluate(readLoad));
                if (subject.worker) {
                    // Playable: a press on a tile beside the blank moves it.
                    await clickCell(page, neighbours((await board(page)).indexOf(0))[0]);
                    if ((await count(page)) !== '1') throw new Error('the page did not take a press on a movable tile');
                    await page.evaluate(controlled);
                }
                const first = subject.answers.filter((answer) => answer.status === 200);
                subject.bytes.push(first.reduce((sum, answer) => sum + answer.bytes, 0));
                const seen = new Set();
                for (const { url } of first) {
                    if (seen.has(url)) subject.fetchedTwice.add(url);
                    seen.add(url);
                }
                subject.firstRequests = first.length;
                await page.reload({ waitUntil: 'load' });
                subject.warm.push(await page.evaluate(readLoad));
                await context.close();
            }
        }
    } finally {
        await browser.close();
        for (const subject of subjects) await subject.server.close();
        fs.rmSync(floorFolder, { recursive: true, force: true });
    }

    const [page, still, module] = subjects;
    const ms = (value) => (Number.isNaN(value) ? '-' : value.toFixed(1)).padStart(8);
    const ratio = (value, floor) => `${(value / floor).toFixed(2)}x`.padStart(7);
    console.log(`Navigation to a playable board, ms, median of ${runs} interleaved loads each (Chromium, 127.0.0.1)`);
    console.log(`${''.padEnd(26)} ${'page'.padStart(8)} ${'static'.padStart(8)} ${'ratio'.padStart(7)} ${'emscr.'.padStart(8)} ${'ratio'.padStart(7)}`);
    for (const [label, which, key] of [
        ['cold: playable', 'cold', 'playable'], ['warm: playable', 'warm', 'playable'],
        ['cold: wasm fetch starts', 'cold', 'wasmStart'], ['cold: last picture in', 'cold', 'picturesIn'],
    ]) {
        const [a, b, c] = subjects.map((subject) => median(subject[which].map((load) => load[key])));
        console.log(`${label.padEnd(26)} ${ms(a)} ${ms(b)} ${Number.isNaN(b) ? ''.padStart(7) : ratio(a, b)} ${ms(c)} ${Number.isNaN(c) ? ''.padStart(7) : ratio(a, c)}`);
    }
    console.log(`\nA first visit, as served (gzip where the browser takes it), until the page's service worker is in charge`);
    for (const subject of subjects) {
        console.log(`${subject.name.padEnd(26)} ${String(median(subject.bytes)).padStart(8)} bytes in ${subject.firstRequests} answers` +
            (subject.fetchedTwice.size ? `; fetched twice: ${[...subject.fetchedTwice].join(' ')}` : ''));
    }
    console.log(`${'page / static floor'.padEnd(26)} ${ratio(median(page.bytes), median(still.bytes))}` +
        `   page / emscripten floor ${ratio(median(page.bytes), median(module.bytes)).trim()}`);
}

main().catch((error) => { console.error(error); process.exit(1); });
