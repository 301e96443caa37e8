// A static file server for a local look at the site, and for its tests.
// Usage: node serve.mjs FOLDER [PORT]   (127.0.0.1 only; PORT 0 picks a free one)
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.json': 'application/json',
};

const [folder, port = '8080'] = process.argv.slice(2);
if (!folder) {
  console.error('usage: node serve.mjs FOLDER [PORT]');
  process.exit(2);
}
const root = path.resolve(folder);
// The file a request names, or null when it names none inside the folder.
function fileFor(url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;   // a malformed escape
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(root, name);
  return file.startsWith(root + path.sep) && fs.existsSync(file) && fs.statSync(file).isFile() ? file : null;
}

const server = http.createServer((request, response) => {
  const file = fileFor(request.url);
  if (!file) {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  response.writeHead(200, {
    'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
    'Cache-Control': 'no-cache',
  });
  fs.createReadStream(file).pipe(response);
});
server.listen(Number(port), '127.0.0.1', () =>
  console.log(`Serving ${folder} at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`));

