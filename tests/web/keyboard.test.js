// Playing by keyboard, in each engine (PLINKETS_ENGINE): Tab reaches the board, the arrows move a
// focus that shows only for the keyboard, and Space or Enter clicks the focused cell under the
// mouse's rule.
'use strict';
const fs = require('node:fs');
const { test } = require('node:test');
const assert = require('node:assert/strict');
const {
    siteInEngine, count, status, board, clickCell, clickMenu, boxOf, panelColour, tilePicture,
    cellsNotAsDesigned,
} = require('./support.js');
const { solve, neighbours } = require('./solver.js');

const { game } = siteInEngine();
const focusedCell = (page) => page.evaluate(() =>
    [...document.querySelectorAll('#Image1 [role="gridcell"]')].indexOf(document.activeElement));

// Where the focused cell's pixels on the screen are not the focus ring over its picture (or, for
// a blank, the panel): '' when they all are. The ring is the one every window draws
// (midend/focusring.h): one pixel in from the cell's edge, a line two pixels wide in black,
// then one a pixel wide in white.
async function ringDifference(page) {
    const cell = await focusedCell(page);
    const canvas = await boxOf(page, '#board');
    const panel = await panelColour(page);
    const shot = await page.screenshot();
    const tile = (await board(page))[cell];
    const picture = tile ? tilePicture(tile) : null;
    for (let y = 0; y < 50; ++y) {
        for (let x = 0; x < 50; ++x) {
            const depth = Math.min(x, y, 49 - x, 49 - y);
            const under = picture ? picture.at(x, y) : panel;
            const want = depth >= 1 && depth <= 2 ? 0x000000 : depth === 3 ? 0xffffff : under;
            const seen = shot.at(canvas.x + 50 * (cell % 4) + x, canvas.y + 50 * Math.floor(cell / 4) + y);
            if (seen !== want) return `cell ${cell} at ${x}, ${y}: ${seen.toString(16)}, not ${want.toString(16)}`;
        }
    }
    return '';
}

// Moves the keyboard's focus from where it is to `cell` with the arrows; an arrow that does not
// move the focus fails the test at once.
async function arrowTo(page, cell) {
    let at = await focusedCell(page);
    assert.notEqual(at, -1, 'the board has the focus');
    while (at !== cell) {
        const key = at % 4 !== cell % 4 ? (at % 4 < cell % 4 ? 'ArrowRight' : 'ArrowLeft') : at < cell ? 'ArrowDown' : 'ArrowUp';
        await page.keyboard.press(key);
        const now = await focusedCell(page);
        const step = { ArrowRight: 1, ArrowLeft: -1, ArrowDown: 4, ArrowUp: -4 }[key];
        assert.equal(now, at + step, `${key} from cell ${at}`);
        at = now;
    }
}
const focusedName = (page) => page.evaluate(() => document.activeElement.getAttribute('aria-label'));

// A game with the keyboard's focus taken onto the board by Tab: past the menu bar, onto the board.
async function gameOnTheBoard() {
    const page = await game();
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    return page;
}

test('Tab reaches the board; the focus shows on the first cell and the arrows move it to the edges', async () => {
    const page = await game();
    assert.deepEqual(await cellsNotAsDesigned(page), []);
    await page.keyboard.press('Tab'); // the menu bar
    await page.keyboard.press('Tab'); // the board
    assert.equal(await focusedCell(page), 0);
    const tiles = await board(page);
    assert.equal(await focusedName(page), `${tiles[0] ? String(tiles[0]) : 'Blank'}, row 1, column 1`);
    assert.deepEqual(await cellsNotAsDesigned(page), [0], 'the focus is drawn on the focused cell only');
    for (const [key, cell] of [['ArrowLeft', 0], ['ArrowUp', 0], ['ArrowRight', 1], ['ArrowDown', 5],
        ['ArrowRight', 6], ['ArrowRight', 7], ['ArrowRight', 7], ['ArrowDown', 11], ['ArrowDown', 15], ['ArrowDown', 15]]) {
        await page.keyboard.press(key);
        assert.equal(await focusedCell(page), cell, `${key} to ${cell}`);
    }
    assert.deepEqual(await cellsNotAsDesigned(page), [15]);
    assert.match(await focusedName(page), /^(\d+|Blank), row 4, column 4$/);
    // With another key held, an arrow is not the board's.
    for (const key of ['Shift+ArrowLeft', 'Control+ArrowUp', 'Alt+ArrowLeft']) {
        await page.keyboard.press(key);
        assert.equal(await focusedCell(page), 15, `${key} leaves the focus`);
    }
    // Shift+Tab leaves the board, and the focus goes from it.
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focusedCell(page), -1);
    assert.deepEqual(await cellsNotAsDesigned(page), []);
    await page.close();
});

// The one walk of the focus every window plays (tests/support/focuswalk.h, as the build wrote it),
// with this engine's real events: a mouse click on a cell, the arrows, another window brought to
// the front and the page's window back. After each step the focus is where the walk says, in the
// page (document.activeElement) and on the screen: the ring drawn on that cell alone, or none.
const walk = JSON.parse(fs.readFileSync(process.env.PLINKETS_FOCUS_WALK, 'utf8'));
const arrows = { left: 'ArrowLeft', right: 'ArrowRight', up: 'ArrowUp', down: 'ArrowDown' };

test('the focus walk of every window: clicks hide the ring, arrows show it, the window coming back keeps it hidden', async () => {
    const page = await game();
    for (const [n, step] of walk.entries()) {
        const what = `step ${n + 1} (${step.act}${step.cell >= 0 ? ` ${step.cell}` : ''})`;
        if (step.act === 'click') await clickCell(page, step.cell);
        else if (step.act === 'leave') await page.leaveWindow();
        else if (step.act === 'back') await page.comeBack();
        else await page.keyboard.press(arrows[step.act]);
        assert.equal(await focusedCell(page), step.focus, `${what}: the focused cell`);
        if (step.ring) {
            assert.equal(await ringDifference(page), '', `${what}: the ring`);
            assert.deepEqual(await cellsNotAsDesigned(page), [step.focus], `${what}: the ring on that cell alone`);
        } else {
            assert.deepEqual(await cellsNotAsDesigned(page), [], `${what}: no ring`);
        }
    }
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('the focus ring is the desktop windows\' own, on a tile and on the blank', async () => {
    const page = await gameOnTheBoard();
    const blank = (await board(page)).indexOf(0);
    await arrowTo(page, neighbours(blank)[0]);
    assert.equal(await ringDifference(page), '', 'on a tile');
    await arrowTo(page, blank);
    assert.equal(await ringDifference(page), '', 'on the blank');
    await page.close();
});

test('Enter and Space click the focused cell: a tile beside the blank slides, others are refused; a held Space clicks once', async () => {
    const page = await gameOnTheBoard();
    const before = await board(page);
    const blank = before.indexOf(0);
    const tile = neighbours(blank)[0];
    const far = [...Array(16).keys()].find((cell) => cell !== blank && !neighbours(blank).includes(cell));
    await arrowTo(page, far);
    await page.keyboard.press('Space');
    assert.equal(await status(page), 'Try to move another number!');
    assert.equal(await count(page), '0');
    await arrowTo(page, tile);
    await page.keyboard.press('Enter');
    const after = await board(page);
    assert.equal(after[blank], before[tile]);
    assert.equal(after[tile], 0);
    assert.equal(await count(page), '1');
    assert.equal(await status(page), 'Good Job!');
    // The focus stays on the cell, now the blank, and shows there too; the cell says so.
    assert.equal(await focusedCell(page), tile);
    assert.match(await focusedName(page), /^Blank, /);
    assert.deepEqual(await cellsNotAsDesigned(page), [tile]);

    // A held Space clicks once, as a held mouse button does: the repeats the browser sends while
    // it is held slide nothing back.
    await arrowTo(page, blank); // onto the tile that slid
    for (let n = 0; n < 4; ++n) await page.keyboard.down(' '); // a press, then three repeats
    await page.keyboard.up(' ');
    assert.deepEqual(await board(page), before, 'slid back once');
    assert.equal(await count(page), '2');
    assert.equal(await status(page), 'Good Job!', 'not even a click on the blank it left');
    await page.close();
});

// A screen reader moves the browser's focus to a cell by its own review of the board (what Orca
// does in browse mode): the board's focus goes with it, so that the ring shows there, the arrows
// go on from there and Space clicks the cell the player heard.
test('a cell that a screen reader focused is the board\'s focused cell', async () => {
    const page = await gameOnTheBoard();
    const before = await board(page);
    const blank = before.indexOf(0);
    const tile = neighbours(blank)[0];
    const away = [...Array(16).keys()].find((cell) => cell !== tile && !neighbours(tile).includes(cell));
    await page.evaluate((at) => document.querySelectorAll('#Image1 [role="gridcell"]')[at].focus(), away);
    assert.equal(await focusedCell(page), away);
    assert.deepEqual(await cellsNotAsDesigned(page), [away], 'the ring went with the focus');
    await page.evaluate((at) => document.querySelectorAll('#Image1 [role="gridcell"]')[at].focus(), tile);
    await page.keyboard.press('Space');
    assert.equal((await board(page))[blank], before[tile], 'the tile the reader was on slid');
    assert.equal(await count(page), '1');
    await page.close();
});

test('a mouse player never sees the focus: a click focuses the board without drawing it', async () => {
    const page = await game();
    const tile = neighbours((await board(page)).indexOf(0))[0];
    await clickCell(page, tile);
    assert.notEqual(await focusedCell(page), -1, 'the board has the focus');
    assert.deepEqual(await cellsNotAsDesigned(page), []);
    // The keyboard then takes over from the clicked cell and shows it.
    await page.keyboard.press('ArrowLeft');
    assert.equal((await cellsNotAsDesigned(page)).length, 1);
    // A menu used by mouse gives the focus back as it was: still not drawn after a click.
    await clickCell(page, tile);
    assert.deepEqual(await cellsNotAsDesigned(page), []);
    await clickMenu(page, 'Game', 'New Game');
    assert.notEqual(await focusedCell(page), -1);
    assert.deepEqual(await cellsNotAsDesigned(page), []);
    await page.close();
});

test('a game won by keyboard alone: the win box takes the keys, Tab stays in it and Escape closes it', async () => {
    const page = await gameOnTheBoard();
    const clicks = solve(await board(page));
    for (const [n, cell] of clicks.entries()) {
        await arrowTo(page, cell);
        await page.keyboard.press(n % 2 ? 'Enter' : 'Space');
    }
    // The key that won is not taken again by the box's OK: it stays open over the board.
    await page.waitFor(() => document.getElementById('message').open);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'OK');
    assert.equal(await count(page), String(clicks.length));
    // The box is modal: the keyboard cannot walk out of it into the window behind.
    for (let n = 1; n <= 3; ++n) {
        await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.getElementById('Form1').contains(document.activeElement)), false,
            `after ${n} Tab the focus is not in the window behind the box`);
    }
    assert.equal(await page.evaluate(() => document.getElementById('message').open), true);
    // Escape closes it, as OK does, and the new game comes.
    await page.keyboard.press('Escape');
    await page.waitFor(() => !document.getElementById('message').open && document.getElementById('Text1').value === '0');
    assert.deepEqual(page.errors, []);
    await page.close();
});
