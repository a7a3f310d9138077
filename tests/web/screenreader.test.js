// The page as a screen reader meets it, in each engine (PLINKETS_ENGINE) on a private desktop
// with its accessibility bus (tests/ui/on-desktop.sh), the browser shown there with its
// accessibility on: the window read over AT-SPI (the cells by name and place, the menus, the
// count by its label, the status line), and a tile beside the blank pressed by its cell's own
// action (what Orca does, and VoiceOver by the same path) slides on the screen and counts one
// move.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { execFile } = require('node:child_process');
const { promisify } = require('node:util');
const { siteInEngine, count, status, board, cellsNotAsDesigned } = require('./support.js');
const { neighbours } = require('./solver.js');

// Firefox and GTK's WebKit turn their accessibility on for a desktop that says it wants it.
process.env.GNOME_ACCESSIBILITY = '1';
delete process.env.NO_AT_BRIDGE;
delete process.env.GTK_A11Y;
const { game } = siteInEngine(undefined, { shown: true });

const screenReader = async (...args) => JSON.parse((await promisify(execFile)(
    path.join(__dirname, 'atspi-cells.py'), args.map(String), { timeout: 40000 })).stdout);

test('a screen reader hears each cell\'s name and place, and its press slides a tile once', async () => {
    const page = await game();
    const before = await board(page);
    assert.deepEqual(await cellsNotAsDesigned(page), []);
    const heard = await screenReader('read');
    // Each by its number, then its place, in one name: no description that a reader would
    // take for the name of a cell whose number is one character.
    const named = (tiles) => tiles.map((tile, index) =>
        `${tile ? String(tile) : 'Blank'}, row ${Math.floor(index / 4) + 1}, column ${(index % 4) + 1}`);
    assert.deepEqual(heard.cells.map((cell) => cell.name), named(before));
    assert.deepEqual(heard.cells.map((cell) => cell.description), before.map(() => ''));
    assert.equal(heard.rows, 4, 'a grid of four rows');
    // The rest of the window: the menus by name, the count by its label, the status line.
    assert.deepEqual(heard.menus, ['Game', 'Options']);
    assert.deepEqual(heard.count, ['0'], 'one field named "Moves:", reading 0');
    assert.deepEqual(heard.status, ['Good Job!']);

    const blank = before.indexOf(0);
    const tile = neighbours(blank)[0];
    const expected = [...before];
    [expected[blank], expected[tile]] = [before[tile], 0];
    const after = await screenReader(tile);
    assert.deepEqual(after.cells, named(expected));
    assert.deepEqual(after.count, ['1']);
    assert.deepEqual(await board(page), expected, 'the tile slid into the blank');
    assert.equal(await count(page), '1', 'once');
    assert.equal(await status(page), 'Good Job!');
    // On the screen too: every cell shows its picture, the tile in its new place.
    assert.deepEqual(await cellsNotAsDesigned(page), []);
    assert.deepEqual(page.errors, []);
    await page.close();
});
