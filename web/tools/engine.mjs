// The engine module (engine.js and engine.wasm) loaded in node, for the
// build and the tests. Node is given the wasm's bytes: the glue would fetch
// them as a URL.
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

export async function loadEngine(folder) {
  const createKorvel = createRequire(import.meta.url)(path.resolve(folder, 'engine.js'));
  return createKorvel({ wasmBinary: fs.readFileSync(path.join(folder, 'engine.wasm')) });
}

// The dialogs' texts as the page shows them (web/pagetexts.h).
export function pageTexts(engine) {
  return JSON.parse(engine.UTF8ToString(engine._korvel_page_texts()));
}

// Calls the module's function `name` with UTF-8 copies of `strings`; its answer as a string.
export function callEngine(engine, name, ...strings) {
  const pointers = strings.map((text) => {
    const size = engine.lengthBytesUTF8(text) + 1;
    const at = engine._malloc(size);
    engine.stringToUTF8(text, at, size);
    return at;
  });
  try {
    return engine.UTF8ToString(engine[name](...pointers));
  } finally {
    pointers.forEach((at) => engine._free(at));
  }
}
