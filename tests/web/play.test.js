// Playing the page with the mouse, in each engine (PLINKETS_ENGINE): the click rule and its
// texts, the double-click, a press taken off its cell, two blanks, and a game played to its win
// and the message box.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const {
    siteInEngine, count, status, marks, board, cellCentre, clickCell, clickMenu, messageShown,
    messageText, clickOk, boxOf,
} = require('./support.js');
const { solve, neighbours } = require('./solver.js');

const { game } = siteInEngine();
const chooseByMouse = clickMenu;
// A cell that is neither the blank nor beside it.
const farFrom = (blank) => [...Array(16).keys()].find((cell) => cell !== blank && !neighbours(blank).includes(cell));

test('a tile beside the blank slides and counts; any other click is refused and changes nothing', async () => {
    const page = await game();
    const before = await board(page);
    const blank = before.indexOf(0);
    const tile = neighbours(blank)[0];
    await clickCell(page, tile);
    const after = await board(page);
    const expected = [...before];
    [expected[blank], expected[tile]] = [before[tile], 0];
    assert.deepEqual(after, expected);
    assert.equal(await count(page), '1');
    assert.equal(await status(page), 'Good Job!');

    for (const refused of [farFrom(tile), tile]) { // a far tile, then the blank itself
        await clickCell(page, refused);
        assert.deepEqual(await board(page), after);
        assert.equal(await count(page), '1');
        assert.equal(await status(page), 'Try to move another number!');
    }
    // The next slide sets the status line back.
    await clickCell(page, blank);
    assert.equal(await status(page), 'Good Job!');
    assert.equal(await count(page), '2');
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('a double-click slides a tile once; quick clicks on two cells are two clicks', async () => {
    const page = await game();
    const before = await board(page);
    const blank = before.indexOf(0);
    const tile = neighbours(blank)[0];
    const { x, y } = await cellCentre(page, tile);
    await page.mouse.dblclick(x, y);
    assert.equal((await board(page))[blank], before[tile], 'the tile stays where the first click slid it');
    assert.equal(await count(page), '1');
    // The second press clicked nothing: no click on the blank it left, so no refusal either.
    assert.equal(await status(page), 'Good Job!');

    // The tile's old cell, then at once the cell it went to: it slides there and back.
    await clickCell(page, blank);
    assert.deepEqual(await board(page), before);
    assert.equal(await count(page), '2');
    await page.close();
});

test('a press that is released off its cell clicks nothing', async () => {
    const page = await game();
    const before = await board(page);
    const blank = before.indexOf(0);
    const tile = neighbours(blank)[0];
    const from = await cellCentre(page, tile);
    const to = await cellCentre(page, blank);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, 4);
    await page.mouse.up();
    assert.deepEqual(await board(page), before);
    assert.equal(await count(page), '0');
    // The press that came to nothing leaves no trace: a screen reader's activation next, a click
    // with no pointer before it, slides the tile, once.
    await page.evaluate((cell) => document.querySelectorAll('#Image1 [role="gridcell"]')[cell].click(), tile);
    assert.equal((await board(page))[blank], before[tile]);
    assert.equal(await count(page), '1');
    await page.close();
});

test('a press taken off the board ends there, on the menu bar too; back on its cell it clicks', async () => {
    const page = await game();
    const before = await board(page);
    const tile = neighbours(before.indexOf(0))[0];
    const from = await cellCentre(page, tile);
    const bar = await boxOf(page, '#menubar');
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(bar.x + 10, bar.y + bar.height / 2, 4);
    await page.mouse.up();
    assert.deepEqual(await board(page), before);
    assert.equal(await count(page), '0');
    assert.equal(await page.evaluate(() => document.querySelector('[role="menu"].open')), null, 'no menu opened');
    // That press is over: a press off the board released on the tile clicks nothing either.
    await page.mouse.move(395, 415);
    await page.mouse.down();
    await page.mouse.move(from.x, from.y, 4);
    await page.mouse.up();
    assert.equal(await count(page), '0');
    // Far off the board, to the page's corner, and back to the cell it was pressed on: a click.
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(395, 415, 4);
    await page.mouse.move(from.x, from.y, 4);
    await page.mouse.up();
    assert.equal((await board(page))[before.indexOf(0)], before[tile]);
    assert.equal(await count(page), '1');
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('an activation with no pointer (a screen reader\'s) clicks its cell under the mouse\'s rule', async () => {
    const page = await game();
    const before = await board(page);
    const blank = before.indexOf(0);
    const tile = neighbours(blank)[0];
    const activate = (cell) => page.evaluate((at) => document.querySelectorAll('#Image1 [role="gridcell"]')[at].click(), cell);
    await activate(farFrom(blank));
    assert.equal(await status(page), 'Try to move another number!');
    assert.deepEqual(await board(page), before);
    await activate(tile);
    assert.equal((await board(page))[blank], before[tile]);
    assert.equal(await count(page), '1');
    assert.equal(await status(page), 'Good Job!');
    // A mouse click after it still counts once.
    await clickCell(page, blank);
    assert.deepEqual(await board(page), before);
    assert.equal(await count(page), '2');
    await page.close();
});

test('two blanks: Blanks > 2 starts a game with two, Blanks > 1 keeps it, New Game has one', async () => {
    const page = await game();
    const blanks = async () => (await board(page)).filter((tile) => tile === 0).length;
    assert.deepEqual(await marks(page), ['true', 'false']);
    await clickCell(page, neighbours((await board(page)).indexOf(0))[0]);

    await chooseByMouse(page, 'Options', 'Blanks', '2');
    assert.deepEqual(await marks(page), ['false', 'true']);
    assert.equal(await count(page), '0');
    assert.equal(await blanks(), 2);
    assert.deepEqual((await board(page)).filter((tile) => tile).sort((a, b) => a - b), [...Array(14).keys()].map((n) => n + 1));

    // A tile beside either blank slides.
    const tiles = await board(page);
    const tile = [...Array(16).keys()].find((cell) => tiles[cell] && neighbours(cell).some((n) => tiles[n] === 0));
    await clickCell(page, tile);
    assert.equal(await count(page), '1');
    const inPlay = await board(page);

    await chooseByMouse(page, 'Options', 'Blanks', '1');
    assert.deepEqual(await marks(page), ['true', 'false']);
    assert.deepEqual(await board(page), inPlay, 'the game goes on');
    assert.equal(await count(page), '1');

    await chooseByMouse(page, 'Game', 'New Game');
    assert.equal(await blanks(), 1);
    assert.equal(await count(page), '0');
    await page.close();
});

test('the move that completes the board shows the win box over it; OK starts a new game', async () => {
    const page = await game();
    const clicks = solve(await board(page));
    for (const [n, cell] of clicks.entries()) {
        if (n === clicks.length - 1) assert.equal(await messageShown(page), false);
        await clickCell(page, cell);
    }
    await page.waitFor(() => document.getElementById('message').open);
    assert.equal(await messageText(page), `You Won! Your score was ${clicks.length}`);
    // A modal box, in the window's middle: it leaves the menu bar in view, and nothing behind it
    // takes a click until it closes.
    const box = await boxOf(page, '#message');
    const bar = await boxOf(page, '#menubar');
    const window = await boxOf(page, '#place');
    assert.ok(box.y >= bar.y + bar.height, `the box (top ${box.y}) is below the menu bar (bottom ${bar.y + bar.height})`);
    assert.ok(Math.abs(box.x + box.width / 2 - (window.x + window.width / 2)) < 2, 'centred across the window');
    assert.equal(await page.evaluate(() => document.getElementById('message').matches(':modal')), true);
    if (page.engine === 'chromium') { // the engine whose accessible tree the tests can ask directly
        assert.equal(await page.page.getByRole('alertdialog', { name: 'Plinkets' }).isVisible(), true, 'the box is named by its title');
    }
    // The finished board and its count stay in view until OK.
    assert.deepEqual(await board(page), [...Array(15).keys()].map((n) => n + 1).concat(0));
    assert.equal(await count(page), String(clicks.length));

    await clickOk(page);
    await page.waitFor(() => !document.getElementById('message').open && document.getElementById('Text1').value === '0');
    const next = await board(page);
    assert.notDeepEqual(next, [...Array(15).keys()].map((n) => n + 1).concat(0));
    assert.equal(await status(page), 'Good Job!');
    // And the new game plays.
    await clickCell(page, neighbours(next.indexOf(0))[0]);
    assert.equal(await count(page), '1');
    assert.deepEqual(page.errors, []);
    await page.close();
});
