// Assembles the page's static site: the page's files, the pictures that the list of pictures
// (res/pictures.txt) gives to the site (the tiles inside index.html as data URLs, so that they
// come with the page itself, and the icons as files, named in the page's head and the web app
// manifest), the web app manifest, and the service worker with the list of every file and a
// version made from their contents, so that a new build replaces what browsers keep for offline
// play. Every script of the site is minified (Debian's terser), the game's module too, and the
// style sheet (clean-css), which goes inside index.html; each text file and the wasm is also kept
// gzipped beside itself.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, relative } from 'node:path';
import { parseArgs } from 'node:util';

// The minifiers, Debian's node-terser and node-clean-css, found on NODE_PATH (/usr/share/nodejs,
// where they find what they use) as require finds them.
const require = createRequire(import.meta.url);
const { minify } = require('terser');
const CleanCSS = require('clean-css');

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

// The pictures for the site: { file in res/, path in the site, roles } for each line of the list
// that carries site=PATH:ROLE.
const pictures = readFileSync(args.pictures, 'utf8').split('\n')
    .map((line) => line.trim().split(/\s+/))
    .filter(([file]) => file && !file.startsWith('#'))
    .flatMap(([file, ...carriers]) => carriers.filter((word) => word.startsWith('site='))
        .map((word) => {
            const [to, roles = ''] = word.slice('site='.length).split(':');
            return { file, to, roles: roles.split(',').filter(Boolean) };
        }));
// The tiles' pictures, which go inside the page; the others are files of the site.
const inPage = pictures.filter(({ to }) => to === 'index.html');
const files = pictures.filter(({ to }) => to !== 'index.html');

// A PNG's size, from its header.
const pngSize = (bytes) => `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
const named = (role) => files.filter(({ roles }) => roles.includes(role))
    .map(({ file, to }) => ({ href: to, sizes: pngSize(readFileSync(join(args.res, file))) }));
const attribute = (text) => text.replace(/&/g, '&amp;').replace(/"/g, '&quot;');

const site = args.site;
const source = (name) => readFileSync(join(args.source, name), 'utf8');
const values = {
    CAPTION: facts.CAPTION, VERSION: args.version, DESCRIPTION: args.description,
    // The head: the tab's icons and a phone's.
    PICTURE_LINKS: [
        ...named('tab').map(({ href, sizes }) => `<link rel="icon" href="${attribute(href)}" sizes="${sizes}" type="image/png">`),
        ...named('touch').map(({ href }) => `<link rel="apple-touch-icon" href="${attribute(href)}">`),
    ].join('\n'),
    // The body: the tiles' pictures as data URLs, each named by its role (its tile), in a part of
    // the page that shows nothing, under the id by which page.js finds them. The browser has them
    // as the page is parsed, while the scripts are still on their way.
    TILE_PICTURES: `<div id="tile-pictures" hidden>${inPage.map(({ file, roles }) =>
        `<img data-tile="${attribute(roles.join(','))}" alt="" src="data:image/png;base64,${readFileSync(join(args.res, file)).toString('base64')}">`).join('')}</div>`,
    APP_ICONS: JSON.stringify(named('app').map(({ href, sizes }) => ({ src: href, sizes, type: 'image/png' }))),
};
// The site is written afresh: everything in it but the game's module, which the build has just
// put there, goes first, so that no file of an older build is left for a server to send and the
// worker to keep.
const fromTheBuild = new Set(['plinkets.js', 'plinkets.wasm']);
for (const name of readdirSync(site)) {
    if (!fromTheBuild.has(name)) rmSync(join(site, name), { recursive: true, force: true });
}
for (const folder of new Set(files.map(({ to }) => dirname(to)).filter((folder) => folder !== '.'))) {
    mkdirSync(join(site, folder), { recursive: true });
}

// The numbers that cross between the game's module and the page, which page.js imports (below);
// the style sheet takes the menu bar's height from the same facts.
const bridge = Object.fromEntries(Object.entries(facts).filter(([name]) => name !== 'CAPTION')
    .map(([name, value]) => [name, Number(value)]));
// The style sheet goes inside the page, minified: the page is laid out as soon as it is parsed,
// while the scripts are still on their way, with no answer of its own to wait for.
const css = new CleanCSS({ level: 1 }).minify(
    `:root { --menu-bar-height: ${bridge.MENU_BAR_HEIGHT}px; }\n${source('page.css')}`);
if (css.errors.length || css.warnings.length) throw new Error(`page.css: ${[...css.errors, ...css.warnings].join('; ')}`);
if (/<\/style/i.test(css.styles)) throw new Error('page.css: it cannot go inside a style element');
values.STYLE = `<style>${css.styles}</style>`;

// The page's comments are for its source: the browser is not sent them, and its own scripts go
// minified.
const page = fill(source('index.html'), values).replace(/<!--.*?-->\n?/gs, '');
const scripts = [...page.matchAll(/<script>(.*?)<\/script>/gs)];
const minifiedScripts = await Promise.all(scripts.map(([, text]) => minify(text, { ecma: 2020, compress: { passes: 2 } })));
writeFileSync(join(site, 'index.html'), scripts.reduceRight((text, script, at) =>
    text.slice(0, script.index) + `<script>${minifiedScripts[at].code}</script>` + text.slice(script.index + script[0].length), page));
writeFileSync(join(site, 'plinkets.webmanifest'), fill(source('plinkets.webmanifest'), values));
for (const { file, to } of files) copyFileSync(join(args.res, file), join(site, to));

// page.js with the modules it imports (the menu bar, and the bridge's numbers made here) put
// inside it, so that the start waits for no further answer: each imported module becomes a
// function's scope that returns what the module exports. The game's module, which the head
// preloads, stays a file of its own that page.js imports as it stands.
const imported = {
    './menubar.js': source('menubar.js'),
    './bridge.js': `export const bridge = Object.freeze(${JSON.stringify(bridge)});\n`,
};
function bundled(text) {
    return text.replace(/^import \{([^}]*)\} from '([^']+)';$/gm, (line, names, from) => {
        if (!(from in imported)) throw new Error(`page.js imports ${from}, which the site does not make`);
        const exported = [];
        const body = imported[from].replace(/^export (class|function|const|let) (\w+)/gm, (_, kind, name) => {
            exported.push(name);
            return `${kind} ${name}`;
        });
        if (/^(export|import) /m.test(body)) throw new Error(`${from}: only named exports of its own can go into page.js`);
        return `const {${names}} = (() => {\n${body}\nreturn { ${exported.join(', ')} };\n})();`;
    });
}

// Every script minified, without source maps: the page's module (the game's module as the build
// made it, in place) and, last, the worker, a classic script.
const minified = async (text, module) => {
    const { code } = await minify(text, { module, ecma: 2020, compress: { passes: 2 }, sourceMap: false });
    return code;
};
// The two scripts that the start runs nearly whole open with V8's compile hint, so that Chromium
// compiles every function in them as it streams them in, off the page's thread, instead of each
// at its first call on the way to a playable board. Other engines read a comment.
const calledOnLoad = (code) => `//# allFunctionsCalledOnLoad\n${code}`;
writeFileSync(join(site, 'page.js'), calledOnLoad(await minified(bundled(source('page.js')), true)));
writeFileSync(join(site, 'plinkets.js'), calledOnLoad(await minified(readFileSync(join(site, 'plinkets.js'), 'utf8'), true)));

// Every file of the site but the worker itself, the page's own address first (the index's
// contents), each with its digest for the worker's check.
function filesUnder(folder) {
    return readdirSync(folder).sort().flatMap((name) => {
        const path = join(folder, name);
        return statSync(path).isDirectory() ? filesUnder(path) : [path];
    });
}
// The icons only an installed app or a phone's home screen shows are not kept: the browser asks
// for them itself when the player installs the game, and a visit that never does is not sent
// them.
const installedOnly = new Set(files.filter(({ roles }) => roles.length && roles.every((role) => role === 'app' || role === 'touch'))
    .map(({ to }) => to));
const built = filesUnder(site).filter((path) => relative(site, path) !== 'sw.js' && !path.endsWith('.gz'));
const kept = built.filter((path) => !installedOnly.has(relative(site, path)));
const hash = createHash('sha256');
for (const path of built) hash.update(relative(site, path)).update(readFileSync(path));
const integrity = (path) => `sha256-${createHash('sha256').update(readFileSync(path)).digest('base64')}`;
const list = [['./', integrity(join(site, 'index.html'))],
    ...kept.map((path) => [relative(site, path), integrity(path)])];
writeFileSync(join(site, 'sw.js'), await minified(fill(source('sw.js'), {
    CACHE_VERSION: hash.digest('hex').slice(0, 16),
    FILES: list.map((entry) => JSON.stringify(entry)).join(',\n    '),
}), false));

// Each file that a server sends gzipped, compressed ahead by Debian's zopfli into FILE.gz beside
// it (a few per cent smaller than gzip's best), for a server that sends such a file as it stands
// (web/serve.js, nginx's gzip_static); made afresh for every file, after the worker.
const compressed = /\.(html|css|js|wasm|webmanifest)$/;
for (const path of filesUnder(site).filter((path) => path.endsWith('.gz'))) rmSync(path);
for (const path of filesUnder(site).filter((path) => compressed.test(path))) {
    writeFileSync(`${path}.gz`, execFileSync('zopfli', ['--gzip', '-c', path], { maxBuffer: 64 << 20 }));
}
