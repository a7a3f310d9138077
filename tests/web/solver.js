// Finds a way to put a board in order, for the test that plays a game to its win: a weighted
// best-first search on the sum of the tiles' distances from home. Not the shortest way, but
// found in well under a second for the boards a new game lays out.
'use strict';

const neighbours = (cell) => [cell - 4, cell + 4, cell % 4 ? cell - 1 : -1, cell % 4 < 3 ? cell + 1 : -1]
    .filter((n) => n >= 0 && n < 16);

function distance(tiles) {
    let sum = 0;
    tiles.forEach((tile, cell) => {
        if (tile) sum += Math.abs(((tile - 1) % 4) - (cell % 4)) + Math.abs(Math.floor((tile - 1) / 4) - Math.floor(cell / 4));
    });
    return sum;
}

// The cells to click, in order, that bring `tiles` (sixteen values, one blank) to 1 to 15 with
// the blank last.
function solve(tiles) {
    const weight = 3;
    const start = tiles.join(',');
    const seen = new Map([[start, null]]); // board -> [previous board, cell clicked]
    const heap = [[weight * distance(tiles), 0, tiles]];
    const push = (item) => {
        heap.push(item);
        for (let i = heap.length - 1; i > 0;) {
            const parent = (i - 1) >> 1;
            if (heap[parent][0] <= heap[i][0]) break;
            [heap[parent], heap[i]] = [heap[i], heap[parent]];
            i = parent;
        }
    };
    const pop = () => {
        const top = heap[0];
        const last = heap.pop();
        if (heap.length) {
            heap[0] = last;
            for (let i = 0; ;) {
                const [l, r] = [2 * i + 1, 2 * i + 2];
                let least = i;
                if (l < heap.length && heap[l][0] < heap[least][0]) least = l;
                if (r < heap.length && heap[r][0] < heap[least][0]) least = r;
                if (least === i) break;
                [heap[least], heap[i]] = [heap[i], heap[least]];
                i = least;
            }
        }
        return top;
    };
    for (let expanded = 0; heap.length && expanded < 2_000_000; ++expanded) {
        const [, steps, board] = pop();
        const key = board.join(',');
        if (distance(board) === 0) {
            const clicks = [];
            for (let at = key; seen.get(at); at = seen.get(at)[0]) clicks.unshift(seen.get(at)[1]);
            return clicks;
        }
        const blank = board.indexOf(0);
        for (const cell of neighbours(blank)) {
            const next = [...board];
            [next[blank], next[cell]] = [next[cell], 0];
            const nextKey = next.join(',');
            if (seen.has(nextKey)) continue;
            seen.set(nextKey, [key, cell]);
            push([steps + 1 + weight * distance(next), steps + 1, next]);
        }
    }
    throw new Error('no way found');
}

module.exports = { solve, neighbours };
