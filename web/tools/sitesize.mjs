// The size of a built site: every file's bytes, and each file gzipped at the
// strongest level, as a web server would send it compressed.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

export function siteSize(folder) {
  let raw = 0;
  let gzipped = 0;
  for (const name of fs.readdirSync(folder)) {
    const data = fs.readFileSync(path.join(folder, name));
    raw += data.length;
    gzipped += zlib.gzipSync(data, { level: 9 }).length;
  }
  return { raw, gzipped };
}
