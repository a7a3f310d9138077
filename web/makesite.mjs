// Assembles the page's static site: the page's files, the pictures that the list of pictures
// (res/pictures.txt) gives to the site (the tiles as PNG and the icons, as the picture generator
// drew them), the web app manifest, and the service worker with the list of every file and a
// version made from their contents, so that a new build replaces what browsers keep for offline
// play.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { parseArgs } from 'node:util';

const { values: args } = parseArgs({
    options: {
        source: { type: 'string' }, res: { type: 'string' }, pictures: { type: 'string' },
        facts: { type: 'string' }, version: { type: 'string' }, description: { type: 'string' },
        site: { type: 'string' },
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

// The pictures for the site: [file in res/, path in the site] for each line of the list that
// carries site=PATH.
const pictures = readFileSync(args.pictures, 'utf8').split('\n')
    .map((line) => line.trim().split(/\s+/))
    .filter(([file]) => file && !file.startsWith('#'))
    .flatMap(([file, ...carriers]) => carriers.filter((word) => word.startsWith('site='))
        .map((word) => [file, word.slice('site='.length)]));

const site = args.site;
const source = (name) => readFileSync(join(args.source, name), 'utf8');
const values = { CAPTION: facts.CAPTION, VERSION: args.version, DESCRIPTION: args.description };
// The folders of pictures are this script's alone: made afresh, so that none is left over.
for (const folder of new Set(pictures.map(([, to]) => dirname(to)).filter((folder) => folder !== '.'))) {
    rmSync(join(site, folder), { recursive: true, force: true });
    mkdirSync(join(site, folder), { recursive: true });
}

writeFileSync(join(site, 'index.html'), fill(source('index.html'), values));
writeFileSync(join(site, 'plinkets.webmanifest'), fill(source('plinkets.webmanifest'), values));
for (const name of ['page.js', 'menubar.js']) copyFileSync(join(args.source, name), join(site, name));
// The numbers that cross between the game's module and the page, as a module that page.js
// imports; the style sheet takes the menu bar's height from the same facts.
const bridge = Object.fromEntries(Object.entries(facts).filter(([name]) => name !== 'CAPTION')
    .map(([name, value]) => [name, Number(value)]));
writeFileSync(join(site, 'bridge.js'), `export const bridge = Object.freeze(${JSON.stringify(bridge)});\n`);
writeFileSync(join(site, 'page.css'),
    `:root { --menu-bar-height: ${bridge.MENU_BAR_HEIGHT}px; }\n${source('page.css')}`);
// The tiles as the page draws them, and the icons: 16 and 32 for the browser's tab, 192 and 512
// for the installed app.
for (const [from, to] of pictures) copyFileSync(join(args.res, from), join(site, to));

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
