// Assembles the static site: the page with the dialogs' texts filled in and
// its script and style inside it, the engine, the icons and the service
// worker with the list of files it keeps for offline use.
// Usage: node assemble.mjs ENGINE_DIR SITE_SOURCE_DIR ICON_PNG OUT_DIR
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { loadEngine, pageTexts } from './engine.mjs';
import { placeScaled, readPng, writePng } from './png.mjs';
import { siteSize } from './sitesize.mjs';

const [engineDir, sourceDir, iconFile, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: node assemble.mjs ENGINE_DIR SITE_SOURCE_DIR ICON_PNG OUT_DIR');
  process.exit(2);
}

// The texts come from the dialog templates compiled into the engine module.
const texts = pageTexts(await loadEngine(engineDir));

const escapeHtml = (text) => text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);

// {{name}} and {{box.name}} stand for a text; a list of texts becomes one
// paragraph each.
function fillTexts(template) {
  return template.replace(/\{\{([\w.]+)\}\}/g, (_, name) => {
    const value = name.split('.').reduce((object, key) => object?.[key], texts);
    if (value === undefined) throw new Error(`the page asks for an unknown text: ${name}`);
    return Array.isArray(value) ? value.map((text) => `<p>${escapeHtml(text)}</p>`).join('') : escapeHtml(value);
  });
}

fs.rmSync(outDir, { recursive: true, force: true });
fs.mkdirSync(outDir, { recursive: true });
const write = (name, data) => fs.writeFileSync(path.join(outDir, name), data);

// Comments are for those who read the sources: the site goes without them
// (whole-line comments of the script, the style's, the page's), which keeps
// it within its size.
const withoutComments = {
  script: (text) => text.replace(/^[ \t]*\/\/.*\n/gm, ''),
  style: (text) => text.replace(/\/\*[\s\S]*?\*\/\n?/g, ''),
};

// The style and the page's script go into the page itself: every file less
// to fetch brings the first answer sooner.
function inline(html, tag, name, element) {
  const text = withoutComments[element](fs.readFileSync(path.join(sourceDir, name), 'utf8'));
  if (text.includes(`</${element}`)) throw new Error(`${name} cannot be inlined: it holds </${element}`);
  if (!html.includes(tag)) throw new Error(`index.html has no ${tag}`);
  return html.replace(tag, () => `<${element}>\n${text}</${element}>`);
}
let page = fillTexts(fs.readFileSync(path.join(sourceDir, 'index.html'), 'utf8').replace(/[ \t]*<!--[\s\S]*?-->\n?/g, ''));
page = inline(page, '<link rel="stylesheet" href="style.css">', 'style.css', 'style');
page = inline(page, '<script src="app.js"></script>', 'app.js', 'script');
write('index.html', page);
fs.copyFileSync(path.join(sourceDir, 'manifest.webmanifest'), path.join(outDir, 'manifest.webmanifest'));
for (const name of ['engine.js', 'engine.wasm'])
  fs.copyFileSync(path.join(engineDir, name), path.join(outDir, name));

// The program's own 32 x 32 icon, with its pixels enlarged, not smoothed. A
// maskable icon keeps to the middle 80% that every mask shows, and one for
// home screens that fill transparency with black has a white ground.
const icon = readPng(fs.readFileSync(iconFile));
const white = [255, 255, 255, 255];
fs.copyFileSync(iconFile, path.join(outDir, 'icon-32.png'));
write('icon-192.png', writePng(placeScaled(icon, 6, 192)));
write('icon-512.png', writePng(placeScaled(icon, 16, 512)));
write('icon-maskable-512.png', writePng(placeScaled(icon, 12, 512, white)));
write('apple-touch-icon.png', writePng(placeScaled(icon, 5, 180, white)));

// The service worker keeps every file of the site; its version changes with
// any of them, so that a new build replaces the old copies.
const files = fs.readdirSync(outDir).sort();
const hash = crypto.createHash('sha256');
for (const name of files) hash.update(name).update(fs.readFileSync(path.join(outDir, name)));
const worker = fs.readFileSync(path.join(sourceDir, 'sw.js'), 'utf8')
  .replace('@VERSION@', hash.digest('hex').slice(0, 16))
  .replace('[/* @FILES@ */]', JSON.stringify(['./', ...files]));
write('sw.js', worker);

const { raw, gzipped } = siteSize(outDir);
console.log(`site: ${files.length + 1} files, ${raw} bytes, ${gzipped} bytes gzipped`);
