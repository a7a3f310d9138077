// The three engines the page is played in, behind one small interface for the tests: Chromium
// (Debian's chromium, over the DevTools protocol by playwright-core), Firefox (Debian's
// firefox-esr, over WebDriver BiDi by puppeteer-core) and WebKit (WebKitGTK's MiniBrowser, over
// plain W3C WebDriver from webkit2gtk-driver, spoken here over node's fetch).
//
// A tab of the game (`Tab`) offers what a player does and sees, the same in every engine:
//   evaluate(fn, ...args)  runs fn in the page (args as JSON) and gives its result, awaited
//   waitFor(fn, ...args)   polls fn in the page until it gives something true; fails in seconds
//   screenshot()           the window's pixels, device pixels, decoded ({ width, height, at })
//   mouse                  click(x, y), dblclick(x, y), move(x, y, steps), down(), up()
//   keyboard               press('Shift+Tab'), down(key), up(key): playwright's key names
//   resize(width, height)  the viewport, in CSS pixels
//   close()
// and `errors`: what the page reported as errors (the console's and uncaught exceptions; in
// WebKit, whose WebDriver reports none, the uncaught ones once the page has loaded).
'use strict';
const fs = require('node:fs');
const net = require('node:net');
const path = require('node:path');
const { spawn } = require('node:child_process');

// How long a wait in the page may take before the test fails: a page that does not get there in
// this time has a fault, and the test says which wait it was.
const patience = 10000;

function onPath(...names) {
    for (const folder of (process.env.PATH ?? '').split(path.delimiter)) {
        for (const name of names) {
            const file = path.join(folder, name);
            if (fs.existsSync(file)) return file;
        }
    }
    return undefined;
}

// An expression that calls `fn` with `args`, for every engine's evaluate.
const callOf = (fn, args) => `(${fn})(...${JSON.stringify(args)})`;

// Polls `check()` until it gives something true, for `patience` ms at most.
async function poll(what, check) {
    const deadline = Date.now() + patience;
    for (;;) {
        const found = await check();
        if (found) return found;
        if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
}

// `promise`, or a failure once `ms` have gone by without it: a browser that hangs (in a call into
// the page, or while it closes) fails the test in seconds rather than at its time limit.
function bounded(promise, what, ms = 2 * patience) {
    let timer;
    const timeout = new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`timed out: ${what}`)), ms);
    });
    return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

// "Shift+Tab" as its keys: the modifiers, then the key ("+" itself stays a key).
const keysOf = (combo) => (combo.length > 1 ? combo.split(/\+(?!$)/) : [combo]);

// What every engine's tab shares, over the engine's own few calls.
class Tab {
    constructor(engine, ratio) {
        this.engine = engine;
        this.ratio = ratio;
        this.errors = [];
    }

    evaluate(fn, ...args) {
        return this.evaluateExpression(callOf(fn, args));
    }

    // A page that is loading again has no document to ask for a moment: that is a "not yet".
    waitFor(fn, ...args) {
        let failed = '';
        return poll(`${fn}`.replace(/\s+/g, ' ').slice(0, 120), () => this.evaluate(fn, ...args)
            .catch((error) => { failed = error.message; return false; }))
            .catch((error) => { throw failed ? new Error(`${error.message} (${failed})`) : error; });
    }

    // Waits until the page says that its game is playable.
    async started() {
        await this.waitFor(() => document.documentElement.dataset.playable === 'true')
            .catch((error) => { throw new Error(`the game did not start (${this.errors.join('; ')})`, { cause: error }); });
    }

    // Another window takes the keyboard from the browser's window of the page, and gives it back:
    // each engine brings a window of its own to the front and then the page's again, and the
    // page has lost, then got back, the focus once these return.
    async leaveWindow() {
        await this.bringOtherToFront();
        await this.waitFor(() => !document.hasFocus());
    }

    async comeBack() {
        await this.bringPageBack();
        await this.waitFor(() => document.hasFocus());
    }

    get keyboard() {
        return {
            press: async (combo) => {
                const keys = keysOf(combo);
                for (const key of keys) await this.keyDown(key);
                for (const key of keys.reverse()) await this.keyUp(key);
            },
            down: (key) => this.keyDown(key),
            up: (key) => this.keyUp(key),
        };
    }
}

// ---- Chromium, by playwright-core ---------------------------------------------------------

class ChromiumTab extends Tab {
    constructor(context, page, ratio) {
        super('chromium', ratio);
        this.context = context;
        this.page = page;
        page.on('console', (message) => { if (message.type() === 'error') this.errors.push(message.text()); });
        page.on('pageerror', (error) => this.errors.push(error.stack ?? String(error)));
        const mouse = page.mouse;
        this.mouse = {
            click: (x, y) => mouse.click(x, y),
            dblclick: (x, y) => mouse.dblclick(x, y),
            move: (x, y, steps = 1) => mouse.move(x, y, { steps }),
            down: () => mouse.down(),
            up: () => mouse.up(),
        };
    }

    evaluateExpression(expression) { return bounded(this.page.evaluate(expression), `the page to answer ${expression.slice(0, 80)}`); }
    keyDown(key) { return this.page.keyboard.down(key); }
    keyUp(key) { return this.page.keyboard.up(key); }
    resize(width, height) { return this.page.setViewportSize({ width, height }); }
    async screenshot() { return require('./support.js').decodePng(await this.page.screenshot({ scale: 'device' })); }
    close() { return bounded(this.context.close(), 'closing the tab'); }

    // A tab of its own in front; playwright tells every tab it has the focus unless asked not to.
    async bringOtherToFront() {
        const session = await this.context.newCDPSession(this.page);
        await session.send('Emulation.setFocusEmulationEnabled', { enabled: false });
        this.other = await this.context.newPage();
        await this.other.bringToFront();
    }

    async bringPageBack() {
        await this.page.bringToFront();
        await this.other.close();
    }
}

// ---- Firefox, by puppeteer-core over WebDriver BiDi --------------------------------------

// Playwright's key names that puppeteer's BiDi keyboard spells otherwise.
const puppeteerKey = (key) => (key === 'Space' ? ' ' : key);

class FirefoxTab extends Tab {
    constructor(context, page, ratio) {
        super('firefox', ratio);
        this.context = context;
        this.page = page;
        page.on('console', (message) => { if (message.type() === 'error') this.errors.push(message.text()); });
        page.on('pageerror', (error) => this.errors.push(String(error)));
        const mouse = page.mouse;
        this.mouse = {
            click: (x, y) => mouse.click(x, y),
            dblclick: (x, y) => mouse.click(x, y, { count: 2 }),
            move: (x, y, steps = 1) => mouse.move(x, y, { steps }),
            down: () => mouse.down(),
            up: () => mouse.up(),
        };
    }

    evaluateExpression(expression) { return bounded(this.page.evaluate(expression), `the page to answer ${expression.slice(0, 80)}`); }
    keyDown(key) { return this.page.keyboard.down(puppeteerKey(key)); }
    keyUp(key) { return this.page.keyboard.up(puppeteerKey(key)); }
    resize(width, height) { return this.page.setViewport({ width, height, deviceScaleFactor: this.ratio }); }
    async screenshot() { return require('./support.js').decodePng(Buffer.from(await this.page.screenshot({ type: 'png' }))); }
    close() { return bounded(this.context.close(), 'closing the tab'); }

    async bringOtherToFront() {
        this.other = await this.context.newPage();
        await this.other.bringToFront();
    }

    async bringPageBack() {
        await this.page.bringToFront();
        await this.other.close();
    }
}

// ---- WebKit, by W3C WebDriver --------------------------------------------------------------

// Playwright's key names as WebDriver's key code points.
const webDriverKeys = {
    Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
    Escape: '\uE00C', Space: ' ', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014',
    ArrowDown: '\uE015', F10: '\uE03A',
};

class WebDriver {
    constructor(base, driver) {
        this.base = base;
        this.driver = driver;
    }

    // One command; one that gets no answer in seconds fails (a browser that hangs is a fault).
    async send(method, route, body) {
        const response = await fetch(this.base + route, {
            method,
            headers: { 'content-type': 'application/json; charset=utf-8' },
            body: body === undefined ? undefined : JSON.stringify(body),
            signal: AbortSignal.timeout(2 * patience),
        }).catch((error) => { throw new Error(`WebDriver ${method} ${route} ${body ? JSON.stringify(body).slice(0, 200) : ''}: ${error.message}`); });
        const reply = await response.json();
        if (reply.value?.error) throw new Error(`WebDriver ${route}: ${reply.value.error}: ${reply.value.message}`);
        return reply.value;
    }
}

const freePort = () => new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
        const { port } = probe.address();
        probe.close(() => resolve(port));
    });
});

class WebKitTab extends Tab {
    constructor(driver, session, ratio) {
        super('webkit', ratio);
        this.driver = driver;
        this.session = `/session/${session}`;
        const pointer = (...actions) => this.perform({ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions });
        const at = (x, y) => ({ type: 'pointerMove', origin: 'viewport', x: Math.round(x), y: Math.round(y), duration: 0 });
        const press = [{ type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }];
        this.at = { x: 0, y: 0 };
        this.mouse = {
            click: (x, y) => { this.at = { x, y }; return pointer(at(x, y), ...press); },
            dblclick: (x, y) => { this.at = { x, y }; return pointer(at(x, y), ...press, ...press); },
            move: (x, y, steps = 1) => {
                const from = this.at;
                this.at = { x, y };
                return pointer(...Array.from({ length: steps }, (_, n) =>
                    at(from.x + ((x - from.x) * (n + 1)) / steps, from.y + ((y - from.y) * (n + 1)) / steps)));
            },
            down: () => pointer({ type: 'pointerDown', button: 0 }),
            up: () => pointer({ type: 'pointerUp', button: 0 }),
        };
    }

    perform(source) {
        return this.driver.send('POST', `${this.session}/actions`, { actions: [source] });
    }

    // WebDriver reports nothing of the page's console: each call also sets the page's own
    // listeners for uncaught errors up, once a page, and brings back what they heard.
    async evaluateExpression(expression) {
        const result = await this.driver.send('POST', `${this.session}/execute/async`, {
            script: `const done = arguments[0];
                if (!window.plinketsTestErrors) {
                    const heard = window.plinketsTestErrors = [];
                    addEventListener('error', (event) => heard.push(String(event.error?.stack ?? event.message)));
                    addEventListener('unhandledrejection', (event) => heard.push(String(event.reason?.stack ?? event.reason)));
                }
                const errors = () => window.plinketsTestErrors.splice(0);
                Promise.resolve().then(() => ${expression})
                    .then((value) => done({ value, errors: errors() }),
                          (error) => done({ error: String(error && error.stack || error), errors: errors() }));`,
            args: [],
        });
        this.errors.push(...(result?.errors ?? []));
        if (result && 'error' in result) throw new Error(result.error);
        return result?.value;
    }

    keyDown(key) {
        return this.perform({ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value: webDriverKeys[key] ?? key }] });
    }

    keyUp(key) {
        return this.perform({ type: 'key', id: 'keyboard', actions: [{ type: 'keyUp', value: webDriverKeys[key] ?? key }] });
    }

    // The window, sized so that its viewport is `width` by `height` (MiniBrowser's frame around
    // it is measured, and the window has a least width of its own).
    async resize(width, height) {
        const rect = await this.driver.send('GET', `${this.session}/window/rect`);
        const inner = await this.evaluate(() => [innerWidth, innerHeight]);
        await this.driver.send('POST', `${this.session}/window/rect`,
            { width: width + rect.width - inner[0], height: height + rect.height - inner[1] });
        await poll('the window\'s new size', async () => (await this.evaluate(() => innerHeight)) === height);
        // The page hears of it (its resize event) as it next draws: once two frames are drawn.
        await this.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    }

    // WebKit's screenshot is of the last frame it drew: the page's changes are drawn first, two
    // animation frames on (the one that lays them out and paints, and the next).
    async screenshot() {
        await this.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        const png = Buffer.from(await this.driver.send('GET', `${this.session}/screenshot`), 'base64');
        return require('./support.js').decodePng(png);
    }

    async close() {
        await this.driver.send('DELETE', this.session);
    }

    // A new MiniBrowser window takes the focus; the commands go on to the page's window, which
    // stays behind. Closing the new window brings the page's back to the front.
    async bringOtherToFront() {
        this.window = await this.driver.send('GET', `${this.session}/window`);
        this.other = (await this.driver.send('POST', `${this.session}/window/new`, { type: 'window' })).handle;
        await this.driver.send('POST', `${this.session}/window`, { handle: this.window });
    }

    async bringPageBack() {
        await this.driver.send('POST', `${this.session}/window`, { handle: this.other });
        await this.driver.send('DELETE', `${this.session}/window`);
        await this.driver.send('POST', `${this.session}/window`, { handle: this.window });
    }
}

// ---- Starting them -------------------------------------------------------------------------

// A browser of `engine` ('chromium', 'firefox' or 'webkit'), started for a file of tests.
// `open(url, options)` gives a Tab of the page at `url`, loaded, in a new context (options: width
// and height of the viewport in CSS pixels, ratio the device pixel ratio); `stop()` ends the
// browser. `shown` starts it with a window on $DISPLAY and its accessibility on, for a screen
// reader.
async function startBrowser(engine, { shown = false } = {}) {
    if (engine === 'chromium') {
        const { chromium } = require('playwright-core');
        const executablePath = process.env.PLINKETS_CHROMIUM || onPath('chromium', 'chromium-browser');
        const browser = await chromium.launch({
            executablePath,
            headless: !shown,
            timeout: 3 * patience,
            args: [...(shown ? ['--force-renderer-accessibility'] : ['--headless', '--disable-gpu']),
                '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'],
        });
        return {
            open: async (url, { width = 400, height = 420, ratio = 1 } = {}) => {
                const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio });
                context.setDefaultTimeout(patience);
                const tab = new ChromiumTab(context, await context.newPage(), ratio);
                await tab.page.goto(url);
                await tab.started();
                return tab;
            },
            stop: () => bounded(browser.close(), 'closing Chromium'),
        };
    }
    if (engine === 'firefox') {
        const puppeteer = require('puppeteer-core');
        const browser = await puppeteer.launch({
            browser: 'firefox',
            executablePath: process.env.PLINKETS_FIREFOX || onPath('firefox-esr', 'firefox'),
            headless: !shown,
            timeout: 3 * patience,
            dumpio: Boolean(process.env.PLINKETS_BROWSER_OUTPUT),
            extraPrefsFirefox: shown ? { 'accessibility.force_disabled': -1 } : {},
        });
        return {
            open: async (url, { width = 400, height = 420, ratio = 1 } = {}) => {
                const context = await browser.createBrowserContext();
                const page = await context.newPage();
                page.setDefaultTimeout(patience);
                const tab = new FirefoxTab(context, page, ratio);
                await page.setViewport({ width, height, deviceScaleFactor: ratio });
                await page.goto(url);
                await tab.started();
                return tab;
            },
            stop: () => bounded(browser.close(), 'closing Firefox'),
        };
    }
    if (engine === 'webkit') {
        // WebKitWebDriver runs one MiniBrowser per session: a session for each tab, so each has
        // a browser of its own, as the other engines' contexts are. GTK draws at a whole scale
        // that it takes from its environment (GDK_SCALE): a driver for each ratio asked for.
        if (!process.env.DISPLAY) throw new Error('WebKitGTK needs a display: run the test on a private X server (tests/ui/on-desktop.sh)');
        const driverPath = process.env.PLINKETS_WEBKIT_DRIVER || onPath('WebKitWebDriver');
        const browserBinary = process.env.PLINKETS_MINIBROWSER ||
            ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0'].map((folder) =>
                path.join('/usr/lib', `${process.arch === 'x64' ? 'x86_64' : process.arch}-linux-gnu`, folder, 'MiniBrowser'))
                .find((file) => fs.existsSync(file));
        const drivers = new Map(); // ratio -> { driver, child, exited }
        const driverFor = async (ratio) => {
            if (drivers.has(ratio)) return drivers.get(ratio).driver;
            const port = await freePort();
            // In a process group of its own, with the MiniBrowsers it starts and their helpers, so
            // that none outlives the tests (holding the test's output open, it would keep ctest
            // waiting); what they print goes through this process.
            const child = spawn(driverPath, [`--port=${port}`], {
                stdio: ['ignore', 'ignore', 'pipe'], detached: true,
                env: { ...process.env, GDK_SCALE: String(ratio) },
            });
            child.stderr.pipe(process.stderr);
            const exited = new Promise((resolve) => child.once('exit', resolve));
            const driver = new WebDriver(`http://127.0.0.1:${port}`, child);
            drivers.set(ratio, { driver, child, exited });
            await poll('WebKitWebDriver to listen', () => driver.send('GET', '/status').then((status) => status.ready, () => false));
            return driver;
        };
        await driverFor(1);
        let tab = null;
        return {
            open: async (url, { width = 400, height = 420, ratio = 1 } = {}) => {
                if (!Number.isInteger(ratio)) throw new Error('WebKitGTK shows at whole device pixel ratios only');
                await tab?.close().catch(() => {}); // the last test's, if it failed before closing it
                const driver = await driverFor(ratio);
                const { sessionId } = await driver.send('POST', '/session', {
                    capabilities: {
                        alwaysMatch: {
                            browserName: 'MiniBrowser',
                            'webkitgtk:browserOptions': { binary: browserBinary, args: ['--automation'] },
                        },
                    },
                });
                tab = new WebKitTab(driver, sessionId, ratio);
                const close = tab.close.bind(tab);
                tab.close = () => { tab = null; return close(); };
                // The window at its size first, so that the page loads into it.
                await tab.resize(width, height);
                await driver.send('POST', `${tab.session}/url`, { url });
                await tab.started();
                return tab;
            },
            stop: async () => {
                await tab?.close().catch(() => {});
                for (const { child, exited } of drivers.values()) {
                    const group = -child.pid;
                    process.kill(group, 'SIGTERM');
                    await bounded(exited, 'WebKitWebDriver to end', patience).catch(() => {});
                    try {
                        process.kill(group, 'SIGKILL'); // whatever of the group is left
                    } catch {
                        // none was
                    }
                }
            },
        };
    }
    throw new Error(`no engine ${engine}`);
}

module.exports = { startBrowser, patience, poll };
