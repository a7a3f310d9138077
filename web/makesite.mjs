// Assembles the page's static site: the page's files, the tile pictures converted to PNG, the
// icons, the web app manifest, and the service worker with the list of every file and a version
// made from their contents, so that a new build replaces what browsers keep for offline play.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { deflateSync } from 'node:zlib';
import { parseArgs } from 'node:util';

const { values: args } = parseArgs({
    options: {
        source: { type: 'string' }, res: { type: 'string' }, facts: { type: 'string' },
        version: { type: 'string' }, description: { type: 'string' }, site: { type: 'string' },
    },
});

// NAME=VALUE lines from the design, printed by the build's facts program.
const facts = Object.fromEntries(
    execFileSync(process.execPath, [args.facts], { encoding: 'utf8' })
        .trim().split('\n').map((line) => line.split(/=(.*)/s).slice(0, 2)));

// Fills @NAME@ in a template; a name that is not known stops the build.
function fill(text, values) {
    return text.replace(/@([A-Z_]+)@/g, (_, name) => {
        if (!(name in values)) throw new Error(`no value for @${name}@`);
        return values[name];
    });
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
});
function crc32(bytes) {
    let c = 0xffffffff;
    for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, crc]);
}

// A tile picture as res/ keeps it (a 50 by 50 bitmap of 8-bit palette indexes, bottom row first,
// after a 40-byte info header and 256 palette entries, without the file header) as a PNG of the
// same pixels, with a palette of only the colours it uses. Anything else stops the build.
function dibToPng(dib) {
    const width = dib.readInt32LE(4);
    const height = dib.readInt32LE(8);
    if (dib.readUInt32LE(0) !== 40 || width <= 0 || height <= 0 || dib.readUInt16LE(12) !== 1 ||
        dib.readUInt16LE(14) !== 8 || dib.readUInt32LE(16) !== 0) {
        throw new Error('not an uncompressed 8-bit bottom-up bitmap');
    }
    const stride = (width + 3) & ~3;
    const pixels = 40 + 256 * 4;
    if (dib.length < pixels + stride * height) throw new Error('bitmap too short');
    const used = new Map(); // palette index -> index in the PNG's palette
    const rows = [];
    for (let y = 0; y < height; ++y) {
        const row = dib.subarray(pixels + (height - 1 - y) * stride, pixels + (height - y) * stride);
        rows.push(Array.from(row.subarray(0, width), (index) => {
            if (!used.has(index)) used.set(index, used.size);
            return used.get(index);
        }));
    }
    const depth = used.size <= 2 ? 1 : used.size <= 4 ? 2 : used.size <= 16 ? 4 : 8;
    const rowBytes = Math.ceil((width * depth) / 8);
    const raw = Buffer.alloc((1 + rowBytes) * height);
    rows.forEach((row, y) => {
        const at = y * (1 + rowBytes) + 1; // filter byte 0: none
        row.forEach((value, x) => {
            const bit = x * depth;
            raw[at + (bit >> 3)] |= value << (8 - depth - (bit & 7));
        });
    });
    const palette = Buffer.alloc(used.size * 3);
    for (const [index, entry] of used) {
        const at = 40 + index * 4; // blue, green, red, zero
        palette[entry * 3] = dib[at + 2];
        palette[entry * 3 + 1] = dib[at + 1];
        palette[entry * 3 + 2] = dib[at];
    }
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header[8] = depth;
    header[9] = 3; // palette colours
    return Buffer.concat([
        Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
        chunk('IHDR', header), chunk('PLTE', palette),
        chunk('IDAT', deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0)),
    ]);
}

const site = args.site;
const source = (name) => readFileSync(join(args.source, name), 'utf8');
const values = { CAPTION: facts.CAPTION, VERSION: args.version, DESCRIPTION: args.description };
// The folders of pictures are this script's alone: made afresh, so that none is left over.
for (const folder of ['tiles', 'icons']) {
    rmSync(join(site, folder), { recursive: true, force: true });
    mkdirSync(join(site, folder), { recursive: true });
}

writeFileSync(join(site, 'index.html'), fill(source('index.html'), values));
writeFileSync(join(site, 'plinkets.webmanifest'), fill(source('plinkets.webmanifest'), values));
for (const name of ['page.css', 'page.js']) copyFileSync(join(args.source, name), join(site, name));
for (let tile = 1; tile <= 15; ++tile) {
    const dib = readFileSync(join(args.res, 'tiles', `tile${tile}.dib`));
    writeFileSync(join(site, 'tiles', `tile${tile}.png`), dibToPng(dib));
}
// The icons the picture generator drew for each size: 16 and 32 for the browser's tab, 192 and
// 512 for the installed app.
for (const [from, to] of [['plinkets-16.png', 'plinkets-16.png'], ['plinkets.png', 'plinkets-32.png'],
    ['plinkets-192.png', 'plinkets-192.png'], ['plinkets-512.png', 'plinkets-512.png']]) {
    copyFileSync(join(args.res, from), join(site, 'icons', to));
}

// Every file of the site but the worker itself, the page's own address first (the index's
// contents), each with its digest for the worker's check.
function filesUnder(folder) {
    return readdirSync(folder).sort().flatMap((name) => {
        const path = join(folder, name);
        return statSync(path).isDirectory() ? filesUnder(path) : [path];
    });
}
const files = filesUnder(site).filter((path) => relative(site, path) !== 'sw.js');
const hash = createHash('sha256');
for (const path of files) hash.update(relative(site, path)).update(readFileSync(path));
const integrity = (path) => `sha256-${createHash('sha256').update(readFileSync(path)).digest('base64')}`;
const list = [['./', integrity(join(site, 'index.html'))],
    ...files.map((path) => [relative(site, path), integrity(path)])];
writeFileSync(join(site, 'sw.js'), fill(source('sw.js'), {
    CACHE_VERSION: hash.digest('hex').slice(0, 16),
    FILES: list.map((entry) => JSON.stringify(entry)).join(',\n    '),
}));
