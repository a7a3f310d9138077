// Serves the page's site on this machine alone, for playing it and for its tests:
//   node web/serve.js [FOLDER [PORT]]    FOLDER defaults to build/web/site, PORT to 8080 (0: any)
// A module page must come over http, not from file://; this needs nothing but node. It serves as
// a static host does: text and the wasm gzipped for a browser that takes it, and every answer
// with a validator, so that a browser asks again with it and is told "not modified" for a file it
// has.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');

const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
    '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};
// The kinds gzip makes smaller; a PNG is compressed already.
const compressible = new Set(['.html', '.js', '.css', '.wasm', '.webmanifest']);

// Serves the files under `root` on 127.0.0.1:`port` (0 for one the system chooses). Resolves to
// { url, close() }, with `url` ending in "/". `sent(pathname, status, bytes)`, if given, is told
// of every answer once it has gone, with the bytes of its body as sent; `headers` are added to
// every answer of a file.
async function serve(root, port = 0, { sent = () => {}, headers: extra = {} } = {}) {
    const folder = path.resolve(root);
    const gzipped = new Map(); // file -> { tag, body }: each file compressed once while unchanged
    const server = http.createServer((request, response) => {
        // A request that names no file of the site (a malformed escape, a NUL byte, a name too
        // long for the system, a path out of the folder) gets an error answer; the server goes on.
        let bytes = 0;
        const answer = (status) => { if (!response.headersSent) response.writeHead(status); response.end(); };
        response.on('finish', () => sent(request.url, response.statusCode, bytes));
        let file;
        try {
            const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
            if (name.includes('\0')) throw new URIError('NUL in the path');
            file = path.join(folder, name.endsWith('/') ? `${name}index.html` : name);
        } catch {
            answer(400);
            return;
        }
        fs.stat(file, (error, stat) => {
            if (error || !stat.isFile() || !file.startsWith(folder + path.sep)) {
                answer(404);
                return;
            }
            const extension = path.extname(file);
            const tag = `W/"${stat.size.toString(16)}-${stat.mtimeMs.toString(16)}"`;
            const headers = {
                ...extra,
                'Content-Type': types[extension] ?? 'application/octet-stream',
                'Cache-Control': 'no-cache', // kept, but asked for again with the validator each time
                ETag: tag,
                'Last-Modified': stat.mtime.toUTCString(),
            };
            if (compressible.has(extension)) headers.Vary = 'Accept-Encoding';
            const known = (request.headers['if-none-match'] ?? '').split(',').map((word) => word.trim());
            if (known.includes(tag) || known.includes('*')) {
                response.writeHead(304, headers);
                response.end();
                return;
            }
            const send = (body) => {
                bytes = request.method === 'HEAD' ? 0 : body.length;
                response.writeHead(200, { ...headers, 'Content-Length': body.length });
                response.end(body);
            };
            if (compressible.has(extension) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
                headers['Content-Encoding'] = 'gzip';
                const kept = gzipped.get(file);
                if (kept?.tag === tag) {
                    send(kept.body);
                    return;
                }
                // The file gzipped ahead beside it (FILE.gz, as the site's build writes it), if
                // that is not older than the file; else gzipped here, at gzip's best.
                const ahead = `${file}.gz`;
                fs.stat(ahead, (aheadError, aheadStat) => {
                    const fresh = !aheadError && aheadStat.isFile() && aheadStat.mtimeMs >= stat.mtimeMs;
                    fs.readFile(fresh ? ahead : file, (readError, contents) => {
                        if (readError) {
                            response.destroy();
                            return;
                        }
                        const body = fresh ? contents : zlib.gzipSync(contents, { level: 9 });
                        gzipped.set(file, { tag, body });
                        send(body);
                    });
                });
                return;
            }
            response.writeHead(200, headers);
            // A file that goes, or cannot be read, midway ends the answer short.
            fs.createReadStream(file).on('error', () => response.destroy())
                .on('data', (chunk) => { bytes += chunk.length; }).pipe(response);
        });
    });
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', resolve);
    });
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
    };
}

if (require.main === module) {
    const [root = 'build/web/site', port = '8080'] = process.argv.slice(2);
    serve(root, Number(port)).then(({ url }) => console.log(`Plinkets: ${url} (Ctrl+C ends)`),
        (error) => { console.error(`plinkets serve: ${error.message}`); process.exit(1); });
}

module.exports = { serve };
