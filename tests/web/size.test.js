// The page's size: what a browser downloads of its code (HTML, CSS, JS, wasm), gzipped as a
// server sends it, stays under 60 KiB. Prints the figures.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { site } = require('./support.js');

const budget = 60 * 1024;

test('the gzipped page code stays under 60 KiB', () => {
    const code = fs.readdirSync(site).filter((name) => /\.(html|css|js|wasm)$/.test(name)).sort();
    assert.ok(code.includes('plinkets.wasm') && code.includes('index.html'));
    let total = 0;
    const rows = code.map((name) => {
        const bytes = fs.readFileSync(path.join(site, name));
        const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
        total += gzipped;
        return `${name.padEnd(16)} ${String(bytes.length).padStart(7)} ${String(gzipped).padStart(7)}`;
    });
    console.log(`${'file'.padEnd(16)} ${'bytes'.padStart(7)} ${'gzipped'.padStart(7)}\n${rows.join('\n')}`);
    console.log(`${'total'.padEnd(16)} ${''.padStart(7)} ${String(total).padStart(7)} of ${budget}`);
    assert.ok(total < budget, `${total} bytes gzipped`);
});
