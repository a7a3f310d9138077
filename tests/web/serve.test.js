// web/serve.js, the server the README gives for the page, as a careless or hostile client meets
// it: every bad request gets an error answer and the server goes on serving the site; and as a
// browser meets it: gzipped, with validators.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');

const serveJs = path.join(__dirname, '..', '..', 'web', 'serve.js');
let folder;
let server;
let port;
let exited = null;

// The server as a player starts it, in a process of its own, on a port the system picks.
before(async () => {
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'plinkets-serve-'));
    fs.writeFileSync(path.join(folder, 'index.html'), '<!doctype html><title>Plinkets</title>');
    server = spawn(process.execPath, [serveJs, folder, '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
    let said = '';
    server.stderr.on('data', (chunk) => { said += chunk; });
    server.on('exit', (code, signal) => { exited = `ended (${code ?? signal}): ${said}`; });
    const url = await new Promise((resolve, reject) => {
        server.stdout.once('data', (chunk) => resolve(String(chunk).match(/http:\S+/)?.[0]));
        server.once('exit', () => reject(new Error(exited)));
    });
    port = Number(new URL(url).port);
});

after(() => {
    server?.kill();
    fs.rmSync(folder, { recursive: true, force: true });
});

// Sends `target` as the request's target, byte for byte, and resolves to the answer's status line,
// or to "reset" where the server ends the connection before one reaches us.
function request(target) {
    return new Promise((resolve, reject) => {
        const socket = net.connect(port, '127.0.0.1', () => {
            socket.write(`GET ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`);
        });
        let answer = '';
        socket.on('data', (chunk) => { answer += chunk; });
        socket.on('end', () => resolve(answer.split('\r\n')[0]));
        socket.on('error', (error) => (error.code === 'ECONNRESET' ? resolve(answer.split('\r\n')[0] || 'reset') : reject(error)));
    });
}

async function assertServing() {
    assert.equal(exited, null, 'the server is still running');
    assert.equal(await request('/'), 'HTTP/1.1 200 OK');
}

test('bad requests get an error answer, and the site is still served after each', async () => {
    await assertServing();
    for (const [target, status] of [
        ['/%E0%A4%A', 400], // an escape cut short
        ['/%ZZ', 400], // no escape at all
        ['/%00', 400], // a NUL byte
        ['/index.html%00.png', 400],
        [`/${'a'.repeat(4096)}`, 404], // a name too long for the system
        [`/${'a/'.repeat(2000)}`, 404], // a path too long for it
        ['/../../../../etc/passwd', 404], // out of the folder
        ['/%2e%2e/%2e%2e/etc/passwd', 404],
        ['/..%2f..%2fetc%2fpasswd', 404],
    ]) {
        assert.equal(await request(target), `HTTP/1.1 ${status} ${status === 400 ? 'Bad Request' : 'Not Found'}`, target.slice(0, 40));
        await assertServing();
    }
    // A request line too long for any server: node's own answer, which may end the connection
    // while the request is still on its way.
    assert.match(await request(`/${'a'.repeat(100 * 1024)}`), /^HTTP\/1\.1 4\d\d |^reset$/);
    await assertServing();
});

test('many connections at once, some never finishing their request, all the others served', async () => {
    const idle = Array.from({ length: 500 }, () => {
        const socket = net.connect(port, '127.0.0.1');
        socket.on('error', () => {});
        socket.write('GET / HTTP/1.1\r\n');
        return socket;
    });
    const answers = await Promise.all(Array.from({ length: 200 }, () => request('/')));
    assert.deepEqual(new Set(answers), new Set(['HTTP/1.1 200 OK']));
    idle.forEach((socket) => socket.destroy());
    await assertServing();
});

// The answer to a GET of `target` with `headers`: { status, headers, body } with the body's bytes
// as sent.
function get(target, headers = {}) {
    return new Promise((resolve, reject) => {
        http.get({ host: '127.0.0.1', port, path: target, headers }, (answer) => {
            const chunks = [];
            answer.on('data', (chunk) => chunks.push(chunk));
            answer.on('end', () => resolve({ status: answer.statusCode, headers: answer.headers, body: Buffer.concat(chunks) }));
        }).on('error', reject);
    });
}

test('the site comes gzipped to a browser that takes it, and a file it has is not sent again', async () => {
    const page = fs.readFileSync(path.join(folder, 'index.html'));
    const packed = await get('/', { 'Accept-Encoding': 'gzip, deflate' });
    assert.equal(packed.headers['content-encoding'], 'gzip');
    assert.deepEqual(zlib.gunzipSync(packed.body), page);
    const plain = await get('/');
    assert.equal(plain.headers['content-encoding'], undefined);
    assert.deepEqual(plain.body, page);
    assert.equal(plain.headers.etag, packed.headers.etag);
    assert.equal((await get('/', { 'If-None-Match': plain.headers.etag })).status, 304);
    // Changed, the file has another validator, and the old one gets the new file.
    fs.writeFileSync(path.join(folder, 'index.html'), '<!doctype html><title>Plinkets, changed</title>');
    const changed = await get('/', { 'If-None-Match': plain.headers.etag });
    assert.equal(changed.status, 200);
    assert.match(String(changed.body), /changed/);
    assert.notEqual(changed.headers.etag, plain.headers.etag);
});

test('a file gzipped ahead beside its file is sent as it stands, unless the file is newer', async () => {
    const page = path.join(folder, 'page.js');
    fs.writeFileSync(page, 'export default 1;\n');
    fs.writeFileSync(`${page}.gz`, zlib.gzipSync('export default "ahead";\n'));
    const ahead = await get('/page.js', { 'Accept-Encoding': 'gzip' });
    assert.equal(String(zlib.gunzipSync(ahead.body)), 'export default "ahead";\n');
    // The file written again after it: the old .gz is not the file any more.
    const later = new Date(Date.now() + 5000);
    fs.writeFileSync(page, 'export default 2;\n');
    fs.utimesSync(page, later, later);
    const fresh = await get('/page.js', { 'Accept-Encoding': 'gzip' });
    assert.equal(String(zlib.gunzipSync(fresh.body)), 'export default 2;\n');
});
