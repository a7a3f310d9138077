// The menus as a player and a screen reader meet them: a menu bar of named items that opens by
// mouse, by Alt and an access key, and by F10 and the arrows; the Blanks marks; and Exit.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { siteInChromium, count, menuItem, marks, board, clickCell } = require('./support.js');
const { neighbours } = require('./solver.js');

const { game } = siteInChromium();

// One move, so that a new game shows by its count going back to 0.
async function move(page) {
    await clickCell(page, neighbours((await board(page)).indexOf(0))[0]);
    assert.equal(await count(page), '1');
}
const focused = (page) => page.evaluate(() => document.activeElement.textContent);

test('the menu bar and its items, named, with their access keys and the Blanks marks', async () => {
    const { context, page } = await game();
    const bar = page.getByRole('menubar');
    assert.deepEqual(await bar.getByRole('menuitem').allTextContents(), ['Game', 'Options']);
    assert.equal(await menuItem(page, 'Game').getAttribute('aria-keyshortcuts'), 'Alt+G');
    assert.equal(await menuItem(page, 'Options').getAttribute('aria-keyshortcuts'), 'Alt+O');
    // The access keys are shown underlined: G, N, O, B; Exit, 1 and 2 have none.
    const underlined = await page.locator('#menubar u').evaluateAll((keys) => keys.map((key) => key.textContent));
    assert.deepEqual(underlined, ['G', 'N', 'O', 'B']);
    assert.equal(await page.getByRole('menu').count(), 0, 'closed at start');
    await menuItem(page, 'Game').click();
    assert.deepEqual(await page.getByRole('menu').getByRole('menuitem').allTextContents(), ['New Game', 'Exit']);
    await menuItem(page, 'Options').hover();
    await menuItem(page, 'Blanks').hover();
    assert.deepEqual(await page.getByRole('menuitemradio').allTextContents(), ['1', '2']);
    assert.deepEqual(await marks(page), ['true', 'false']);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    assert.equal(await page.getByRole('menu').count(), 0);
    await context.close();
});

test('by mouse: New Game; a press outside closes a menu and does nothing else', async () => {
    const { context, page } = await game();
    await move(page);
    await menuItem(page, 'Game').click();
    await page.mouse.click(300, 400);
    assert.equal(await page.getByRole('menu').count(), 0);
    assert.equal(await count(page), '1');
    await menuItem(page, 'Game').click();
    await menuItem(page, 'New Game').click();
    assert.equal(await count(page), '0');
    assert.equal(await page.getByRole('menu').count(), 0);
    await context.close();
});

test('by mouse: a press on the bar\'s empty part closes a menu and leaves the keyboard working', async () => {
    const { context, page } = await game();
    const bar = await page.getByRole('menubar').boundingBox();
    const emptyPart = () => page.mouse.click(bar.x + bar.width - 4, bar.y + bar.height / 2);
    await menuItem(page, 'Game').click();
    await emptyPart();
    assert.equal(await page.getByRole('menu').count(), 0);
    // On the bar by F10, no menu open: the keys still go through the bar after the press.
    await page.keyboard.press('F10');
    await emptyPart();
    await page.keyboard.press('ArrowRight');
    assert.equal(await focused(page), 'Options');
    await page.keyboard.press('ArrowDown');
    assert.equal(await focused(page), 'Blanks');
    await emptyPart();
    assert.equal(await page.getByRole('menu').count(), 0);
    await page.keyboard.press('Alt+g');
    assert.equal(await focused(page), 'New Game');
    await context.close();
});

test('by keyboard: Alt and an access key, then the item\'s key or the arrows', async () => {
    const { context, page } = await game();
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
    assert.equal(await page.getByRole('menu').count(), 0);
    await context.close();
});

test('by keyboard: F10 reaches the bar, the arrows go through it, Escape leaves it', async () => {
    const { context, page } = await game();
    await page.keyboard.press('F10');
    assert.equal(await focused(page), 'Game');
    assert.equal(await page.getByRole('menu').count(), 0, 'F10 opens no menu');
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
    assert.equal(await page.getByRole('menu').count(), 0);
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
        assert.equal(await page.getByRole('menu').count(), 0);
    }
    await context.close();
});

test('Exit ends the game in the page, and it can be played again', async () => {
    const { context, page, errors } = await game();
    await menuItem(page, 'Game').click();
    await menuItem(page, 'Exit').click();
    assert.equal(await page.locator('#Form1').isVisible(), false);
    assert.equal(await page.getByRole('menubar').count(), 0);
    const again = page.getByRole('button', { name: 'Play again' });
    assert.equal(await again.isVisible(), true);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Play again');
    await again.click();
    await page.waitForFunction(() => document.documentElement.dataset.playable === 'true');
    assert.equal(await count(page), '0');
    assert.deepEqual(errors, []);
    await context.close();
});
