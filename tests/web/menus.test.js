// The menus as a player and a screen reader meet them, in each engine (PLINKETS_ENGINE): a menu
// bar of named items that opens by mouse, by Alt and an access key, and by F10 and the arrows;
// the Blanks marks; and Exit.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const {
    siteInEngine, count, marks, board, clickCell, clickMenu, hoverMenu, openMenuItems, focused, boxOf,
    cellsNotAsDesigned,
} = require('./support.js');
const { neighbours } = require('./solver.js');

const { game } = siteInEngine();

// One move, so that a new game shows by its count going back to 0.
async function move(page) {
    await clickCell(page, neighbours((await board(page)).indexOf(0))[0]);
    assert.equal(await count(page), '1');
}

test('the menu bar and its items, named, with their access keys and the Blanks marks', async () => {
    const page = await game();
    const bar = await page.evaluate(() => [...document.querySelectorAll('[role="menubar"] > [role="none"] > [role="menuitem"]')]
        .map((item) => [item.textContent, item.getAttribute('aria-keyshortcuts')]));
    assert.deepEqual(bar, [['Game', 'Alt+G'], ['Options', 'Alt+O']]);
    // The access keys are shown underlined: G, N, O, B; Exit, 1 and 2 have none.
    const underlined = await page.evaluate(() => [...document.querySelectorAll('#menubar u')].map((key) => key.textContent));
    assert.deepEqual(underlined, ['G', 'N', 'O', 'B']);
    assert.deepEqual(await openMenuItems(page), [], 'closed at start');
    await clickMenu(page, 'Game');
    assert.deepEqual(await openMenuItems(page), ['New Game', 'Exit']);
    await hoverMenu(page, 'Options');
    await hoverMenu(page, 'Blanks');
    assert.deepEqual(await openMenuItems(page), ['Blanks', '1', '2']);
    assert.deepEqual(await marks(page), ['true', 'false']);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    assert.deepEqual(await openMenuItems(page), []);
    await page.close();
});

test('by mouse: New Game; a press outside closes a menu and does nothing else', async () => {
    const page = await game();
    await move(page);
    await clickMenu(page, 'Game');
    const form = await boxOf(page, '#place');
    await page.mouse.click(form.x + form.width + 10, form.y + form.height - 10);
    assert.deepEqual(await openMenuItems(page), []);
    assert.equal(await count(page), '1');
    await clickMenu(page, 'Game', 'New Game');
    assert.equal(await count(page), '0');
    assert.deepEqual(await openMenuItems(page), []);
    await page.close();
});

test('by mouse: a press on the bar\'s empty part closes a menu and leaves the keyboard working', async () => {
    const page = await game();
    const bar = await boxOf(page, '#menubar');
    const emptyPart = () => page.mouse.click(bar.x + bar.width - 4, bar.y + bar.height / 2);
    await clickMenu(page, 'Game');
    await emptyPart();
    assert.deepEqual(await openMenuItems(page), []);
    // On the bar by F10, no menu open: the keys still go through the bar after the press.
    await page.keyboard.press('F10');
    await emptyPart();
    await page.keyboard.press('ArrowRight');
    assert.equal(await focused(page), 'Options');
    await page.keyboard.press('ArrowDown');
    assert.equal(await focused(page), 'Blanks');
    await emptyPart();
    assert.deepEqual(await openMenuItems(page), []);
    await page.keyboard.press('Alt+g');
    assert.equal(await focused(page), 'New Game');
    await page.close();
});

test('by keyboard: Alt and an access key, then the item\'s key or the arrows', async () => {
    const page = await game();
    await move(page);
    await page.keyboard.press('Alt+g');
    assert.equal(await focused(page), 'New Game');
    await page.keyboard.press('n');
    assert.equal(await count(page), '0');

    await page.keyboard.press('Alt+o');
    await page.keyboard.press('b');
    assert.equal(await focused(page), '1');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    assert.deepEqual(await marks(page), ['false', 'true']);
    assert.deepEqual(await openMenuItems(page), []);
    await page.close();
});

test('by keyboard: F10 reaches the bar, the arrows go through it, Escape leaves it', async () => {
    const page = await game();
    await page.keyboard.press('F10');
    assert.equal(await focused(page), 'Game');
    assert.deepEqual(await openMenuItems(page), [], 'F10 opens no menu');
    await page.keyboard.press('ArrowRight');
    assert.equal(await focused(page), 'Options');
    await page.keyboard.press('ArrowDown');
    assert.equal(await focused(page), 'Blanks');
    await page.keyboard.press('ArrowRight');
    assert.equal(await focused(page), '1');
    await page.keyboard.press('ArrowDown');
    assert.equal(await focused(page), '2');
    await page.keyboard.press('ArrowLeft'); // out of the submenu, back to Blanks
    assert.equal(await focused(page), 'Blanks');
    await page.keyboard.press('Escape'); // Options closes; the bar keeps the keyboard
    assert.equal(await focused(page), 'Options');
    assert.deepEqual(await openMenuItems(page), []);
    await page.keyboard.press('ArrowRight');
    assert.equal(await focused(page), 'Game', 'past the last menu comes the first');
    await page.keyboard.press('Escape');
    assert.notEqual(await focused(page), 'Game', 'Escape leaves the bar');

    // Blanks > 2 and back to 1 by the keyboard alone.
    for (const [keys, expected] of [[['Enter', 'Enter', 'ArrowDown', 'Enter'], ['false', 'true']],
        [['Enter', 'Enter', 'Enter'], ['true', 'false']]]) {
        await page.keyboard.press('F10');
        await page.keyboard.press('ArrowRight');
        for (const key of keys) await page.keyboard.press(key);
        assert.deepEqual(await marks(page), expected);
        assert.deepEqual(await openMenuItems(page), []);
    }
    await page.close();
});

test('by keyboard: F10 from the board reaches the bar, and F10 again gives the board the keyboard back', async () => {
    const page = await game();
    const focusedCell = () => page.evaluate(() =>
        [...document.querySelectorAll('#Image1 [role="gridcell"]')].indexOf(document.activeElement));
    await page.keyboard.press('Tab'); // the menu bar
    await page.keyboard.press('Tab'); // the board
    await page.keyboard.press('ArrowRight');
    assert.equal(await focusedCell(), 1);
    await page.keyboard.press('F10');
    assert.equal(await focused(page), 'Game');
    await page.keyboard.press('F10');
    assert.equal(await focusedCell(), 1, 'back on the cell it left');
    assert.deepEqual(await cellsNotAsDesigned(page), [1], 'the focus ring shows there as it did');
    // And it plays on from there, the focus still shown.
    await page.keyboard.press('ArrowDown');
    assert.equal(await focusedCell(), 5);
    assert.deepEqual(await cellsNotAsDesigned(page), [5], 'the focus ring shows on it');
    await page.close();
});

test('Exit ends the game in the page, and it can be played again', async () => {
    const page = await game();
    await clickMenu(page, 'Game', 'Exit');
    assert.equal(await boxOf(page, '#Form1'), null, 'the window has gone');
    assert.equal(await boxOf(page, '[role="menubar"]'), null);
    const again = await boxOf(page, '#play-again');
    assert.ok(again, 'Play again shows');
    assert.equal(await focused(page), 'Play again');
    await page.mouse.click(again.x + again.width / 2, again.y + again.height / 2);
    // The page loads anew: playable, and the message of the end gone.
    await page.waitFor(() => document.documentElement.dataset.playable === 'true' && document.getElementById('ended').hidden);
    assert.equal(await count(page), '0');
    assert.deepEqual(page.errors, []);
    await page.close();
});
