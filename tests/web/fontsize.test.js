// A large least font size, as players with low vision set in the browser (24 pixels), in
// Chromium (its profile's setting) and Firefox (its preference): the menu bar and the menus grow
// with their text, no caption runs out of its item or under its highlight's edge, the bar keeps
// clear of the controls below it, and the board's pictures still lie under their cells.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const puppeteer = require('puppeteer-core');
const { serve, withPreferences } = require('./support.js');

const least = 24;
let server;
before(async () => { server = await serve(); });
after(async () => { await server?.close(); });

// What the page shows wrong, measured in it: a list of the faults, empty when there are none.
// It looks at the menu items that are shown, so it is run with the menus open and closed.
function layoutFaults(least) {
    const faults = [];
    const rect = (element) => element.getBoundingClientRect();
    const textRect = (element) => {
        const range = document.createRange();
        range.selectNodeContents(element);
        return range.getBoundingClientRect();
    };
    const slack = 0.5;
    const inside = (inner, outer) => inner.left >= outer.left - slack && inner.right <= outer.right + slack &&
        inner.top >= outer.top - slack && inner.bottom <= outer.bottom + slack;
    const overlap = (a, b) => a.left < b.right - slack && b.left < a.right - slack &&
        a.top < b.bottom - slack && b.top < a.bottom - slack;
    const bar = document.getElementById('menubar');
    // The text as tall as the setting makes it (Firefox applies it after the style's font size).
    const size = textRect(bar.querySelector('span')).height;
    if (size < least) faults.push(`the menus' text is ${size} pixels tall, less than ${least}`);
    const shown = [...document.querySelectorAll('[role^="menuitem"]')].filter((item) => item.getClientRects().length);
    for (const item of shown) {
        const name = `"${item.textContent}"`;
        const box = rect(item);
        const caption = textRect(item.querySelector('span'));
        if (!inside(caption, box)) faults.push(`${name} runs out of its item`);
        if (!inside(box, rect(item.closest('[role="menu"], [role="menubar"]')))) faults.push(`${name} runs out of its menu`);
        // The radio mark and the submenu arrow, drawn in the item's space: inside it, clear of the caption.
        for (const which of ['::before', '::after']) {
            const mark = getComputedStyle(item, which);
            if (mark.content === 'none' || mark.content === 'normal') continue;
            const holder = rect(item.parentElement);
            const left = mark.left !== 'auto' ? holder.left + parseFloat(mark.left)
                : holder.right - parseFloat(mark.right) - parseFloat(mark.width) - parseFloat(mark.borderLeftWidth);
            const top = holder.top + parseFloat(mark.top);
            const width = parseFloat(mark.width) + parseFloat(mark.borderLeftWidth) + parseFloat(mark.borderRightWidth);
            const height = parseFloat(mark.height) + parseFloat(mark.borderTopWidth) + parseFloat(mark.borderBottomWidth);
            const markBox = { left, top, right: left + width, bottom: top + height };
            if (!inside(markBox, box)) faults.push(`the mark of ${name} is outside its item`);
            if (overlap(markBox, caption)) faults.push(`the mark of ${name} runs into its caption`);
        }
        for (const other of shown) {
            if (other !== item && other.parentElement.parentElement === item.parentElement.parentElement && overlap(box, rect(other))) {
                faults.push(`${name} overlaps "${other.textContent}"`);
            }
        }
    }
    for (const id of ['Label3', 'Text1', 'Label1', 'Picture1']) {
        if (overlap(rect(bar), rect(document.getElementById(id))) || rect(bar).bottom > rect(document.getElementById(id)).top + slack) {
            faults.push(`the menu bar runs into ${id}`);
        }
    }
    const form = document.getElementById('Form1');
    if (!inside(rect(document.getElementById('client')), rect(form))) faults.push('the window is shorter than its controls');
    const cells = [...document.querySelectorAll('#Image1 [role="gridcell"]')].map(rect);
    const canvas = rect(document.getElementById('board'));
    const edges = { left: Math.min(...cells.map((cell) => cell.left)), top: Math.min(...cells.map((cell) => cell.top)) };
    if (Math.abs(canvas.left - edges.left) > 0.01 || Math.abs(canvas.top - edges.top) > 0.01) faults.push('the pictures are not under their cells');
    const ratio = devicePixelRatio;
    if (!Number.isInteger(Math.round(canvas.left * ratio * 1000) / 1000) || !Number.isInteger(Math.round(canvas.top * ratio * 1000) / 1000)) {
        faults.push(`the board starts between device pixels, at ${canvas.left}, ${canvas.top}`);
    }
    return faults;
}

// The page checked closed, with Options > Blanks open and with Game open; `press(keys...)` is
// the driver's way to press keys.
async function checkMenus(evaluate, press) {
    assert.deepEqual(await evaluate(layoutFaults, least), [], 'the menus closed');
    await press('Alt+o', 'b');
    assert.deepEqual(await evaluate(layoutFaults, least), [], 'Options > Blanks open');
    await press('Escape', 'Escape', 'Alt+g');
    assert.deepEqual(await evaluate(layoutFaults, least), [], 'Game open');
}

test(`in Chromium with a least font size of ${least} pixels the menus grow with their text`, async () => {
    await withPreferences({ webkit: { webprefs: { minimum_font_size: least } } },
        { viewport: { width: 500, height: 500 } }, async (context) => {
            const page = context.pages()[0] ?? await context.newPage();
            await page.goto(server.url);
            await page.waitForFunction(() => document.documentElement.dataset.playable === 'true');
            await checkMenus((fn, arg) => page.evaluate(fn, arg), async (...keys) => {
                for (const key of keys) await page.keyboard.press(key);
            });
        });
});

test(`in Firefox with a least font size of ${least} pixels the menus grow with their text`, async () => {
    const browser = await puppeteer.launch({
        browser: 'firefox', executablePath: process.env.PLINKETS_FIREFOX, headless: true,
        extraPrefsFirefox: { 'font.minimum-size.x-western': least },
    });
    try {
        const page = await browser.newPage();
        await page.setViewport({ width: 500, height: 500, deviceScaleFactor: 1 });
        await page.goto(server.url);
        await page.waitForFunction(() => document.documentElement.dataset.playable === 'true');
        await checkMenus((fn, arg) => page.evaluate(fn, arg), async (...keys) => {
            for (const key of keys) {
                const [modifier, letter] = key.startsWith('Alt+') ? ['Alt', key.slice(4)] : [null, key];
                if (modifier) await page.keyboard.down(modifier);
                await page.keyboard.press(letter);
                if (modifier) await page.keyboard.up(modifier);
            }
        });
    } finally {
        await browser.close();
    }
});
