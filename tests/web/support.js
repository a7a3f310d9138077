// What the page's tests and its benchmark share: the built site served on 127.0.0.1, Chromium
// driven by playwright-core, and a page of the game opened and waited for until it is playable.
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

// The site that the build assembled (build/<preset>/site), and the browser to drive: the
// build's settings, or Debian's chromium on PATH.
const site = process.env.PLINKETS_SITE;
const executablePath = process.env.PLINKETS_CHROMIUM || 'chromium';
// A closed network: nothing of Chromium's own that would reach out.
const chromiumArgs = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];

const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
    '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves `root` on 127.0.0.1 at a port of the system's choice; `url` ends in "/".
async function serve(root = site) {
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const file = path.join(root, name.endsWith('/') ? `${name}index.html` : name);
        if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache' });
        fs.createReadStream(file).pipe(response);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
    };
}

// Chromium in a fresh profile of its own (playwright makes one for every launch).
function launch() {
    return chromium.launch({ executablePath, args: chromiumArgs });
}

// A page of the game in a new context (`options` as for browser.newContext: a viewport, a
// device pixel ratio, a phone's touch), loaded and playable. `errors` collects what the
// console reports as errors and every uncaught exception.
async function openGame(browser, url, options = {}) {
    const context = await browser.newContext(options);
    const page = await context.newPage();
    const errors = [];
    page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    page.on('pageerror', (error) => errors.push(error.stack ?? String(error)));
    await page.goto(url);
    await page.waitForFunction(() => document.documentElement.dataset.playable === 'true', null, { timeout: Number(process.env.PLINKETS_WAIT ?? 30000) }).catch((e) => { console.log(errors); throw e; });
    return { context, page, errors };
}

// The board as the cells' accessible names say: sixteen tile values, 0 for "Blank".
async function board(page) {
    const names = await page.locator('#Image1 [role="button"]').evaluateAll(
        (cells) => cells.map((cell) => cell.getAttribute('aria-label')));
    return names.map((name) => (name === 'Blank' ? 0 : Number(name)));
}

// Where cell `index` (0 to 15) is on the screen, in CSS pixels: its centre.
async function cellCentre(page, index) {
    const box = await page.locator('#Image1 [role="button"]').nth(index).boundingBox();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

module.exports = { site, serve, launch, openGame, board, cellCentre };
