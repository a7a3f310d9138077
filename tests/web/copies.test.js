// Two copies of the game on one site, a stable one and a test one under their own paths: each
// keeps its own offline cache, and an update of one copy is installed whole, leaves the other
// alone and never gives a page of it the files of two builds.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { site, serve, launch, count, board, clickCell } = require('./support.js');
const { neighbours } = require('./solver.js');

// A new build of the copy in `folder`, as the build makes it: each file of `changes` changed by
// its function, and the worker's list of digests and its version made anew. Returns the new
// files by name, the worker among them, for the test to put in place in its own order.
function newBuild(folder, changes) {
    const files = {};
    let worker = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8');
    for (const [name, change] of Object.entries(changes)) {
        const old = fs.readFileSync(path.join(folder, name));
        files[name] = Buffer.from(change(old.toString('utf8')));
        const digest = (bytes) => `sha256-${crypto.createHash('sha256').update(bytes).digest('base64')}`;
        worker = worker.split(digest(old)).join(digest(files[name]));
    }
    worker = worker.replace(/const version ?= ?(['"])([0-9a-f]+)\1/, (_, quote, version) => `const version=${quote}${version}-next${quote}`);
    files['sw.js'] = worker;
    return files;
}

// What the workers do happens on this machine in well under a second: a wait for it that takes
// longer than this has failed.
function within(promise, what, seconds = 10) {
    let timer;
    const late = new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`${what}: not within ${seconds} s`)), seconds * 1000);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

const put = (folder, files, names) => {
    for (const name of names) fs.writeFileSync(path.join(folder, name), files[name]);
};

// In the page: until its service worker controls it.
const controlled = async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
        await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
    }
};

// In the page: its copy looks for a new build and installs it; the new worker's state once that
// has ended ("installed", waiting for the old build's pages to go, or "redundant", failed), or
// "none" when the build is the same.
const update = async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = registration.installing ?? registration.waiting;
    if (!worker) return 'none';
    while (worker.state === 'installing') {
        await new Promise((resolve) => worker.addEventListener('statechange', resolve, { once: true }));
    }
    return worker.state;
};

test('two copies on one site keep their own caches; an update of one is whole and its own', async () => {
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'plinkets-copies-'));
    for (const copy of ['stable', 'test']) fs.cpSync(site, path.join(root, copy), { recursive: true });
    const server = await serve(root);
    const browser = await launch();
    try {
        const context = await browser.newContext({ viewport: { width: 400, height: 420 } });
        const open = async (copy) => {
            const page = await context.newPage();
            await page.goto(`${server.url}${copy}/`);
            await page.waitForFunction(() => document.documentElement.dataset.playable === 'true');
            await within(page.evaluate(controlled), `the worker of ${copy} taking the page`);
            return page;
        };
        // Caches as builds before named them, one name for every copy of a build: one holds a
        // file of the test copy and one of another copy, one the test copy's alone.
        const stable = await open('stable');
        await stable.evaluate(async (url) => {
            const shared = await caches.open('plinkets-0123456789abcdef');
            await shared.put(`${url}test/page.js`, new Response('old'));
            await shared.put(`${url}other/page.js`, new Response('old'));
            await (await caches.open('plinkets-fedcba9876543210')).put(`${url}test/page.js`, new Response('old'));
        }, server.url);
        let testPage = await open('test');
        const cachesNow = () => stable.evaluate(() => caches.keys());
        const unscoped = await stable.evaluate(async () => Promise.all((await caches.keys()).filter((name) => name.startsWith('plinkets-'))
            .map(async (name) => [name, (await (await caches.open(name)).keys()).map((request) => new URL(request.url).pathname)])));
        assert.deepEqual(unscoped, [['plinkets-0123456789abcdef', ['/other/page.js']]], 'the test copy took its files from the old caches, and no other');
        const started = (await cachesNow()).filter((name) => !name.startsWith('plinkets-'));
        assert.equal(started.length, 2, `one cache for each copy: ${started}`);
        for (const copy of ['stable', 'test']) {
            assert.equal(started.filter((name) => name.includes(`${server.url}${copy}/`)).length, 1, `${copy}'s cache is named by its place`);
        }

        // The test copy half-way through an update on the server: the new index and worker, the
        // old page.js. The install fails and the copy keeps its build.
        const folder = path.join(root, 'test');
        const next = newBuild(folder, {
            'index.html': (text) => text.replace('</head>', '<meta name="build" content="next">\n</head>'),
            'page.js': (text) => `${text}// next build\n`,
        });
        put(folder, next, ['index.html', 'sw.js']);
        assert.equal(await within(testPage.evaluate(update), 'the failed install'), 'redundant', 'a build with a file not its own is not installed');
        assert.deepEqual((await cachesNow()).filter((name) => !name.startsWith('plinkets-')).sort(), [...started].sort());

        // The update complete: installed, it waits while a page of the old build is open, and
        // that page goes on getting the old build's files.
        put(folder, next, ['page.js']);
        assert.equal(await within(testPage.evaluate(update), 'the install'), 'installed');
        assert.ok(!(await testPage.evaluate(() => fetch('page.js').then((answer) => answer.text()))).includes('next build'),
            'the open page is given its own build\'s page.js');
        assert.equal(await testPage.evaluate(async () => (await navigator.serviceWorker.getRegistration()).waiting?.state), 'installed',
            'the new build waits, after the page has asked for a file of its own');
        // Once the old build's last page has gone, the new one takes over.
        const activated = stable.evaluate(async (scope) => {
            const registration = await navigator.serviceWorker.getRegistration(scope);
            const worker = registration.waiting ?? registration.active;
            while (worker.state !== 'activated') {
                await new Promise((resolve) => worker.addEventListener('statechange', resolve, { once: true }));
            }
        }, `${server.url}test/`);
        await testPage.close();
        await within(activated, 'the new build taking over');
        testPage = await open('test');
        assert.equal(await testPage.locator('meta[name="build"]').count(), 1, 'the new index');
        assert.ok((await testPage.evaluate(() => fetch('page.js').then((answer) => answer.text()))).includes('next build'), 'the new page.js');
        const updated = (await cachesNow()).filter((name) => !name.startsWith('plinkets-'));
        assert.equal(updated.length, 2, `the test copy's old cache is gone: ${updated}`);
        assert.ok(updated.includes(started.find((name) => name.includes('/stable/'))), 'the stable copy\'s cache is left as it was');

        // Both copies play offline.
        await server.close();
        await context.setOffline(true);
        for (const page of [stable, testPage]) {
            await page.reload();
            await page.waitForFunction(() => document.documentElement.dataset.playable === 'true');
            await clickCell(page, neighbours((await board(page)).indexOf(0))[0]);
            assert.equal(await count(page), '1');
        }
        await context.close();
    } finally {
        await browser.close();
        await server.close();
        fs.rmSync(root, { recursive: true, force: true });
    }
});
