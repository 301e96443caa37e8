// The page: the main dialog's handlers over the engine compiled to WebAssembly.
'use strict';

const input = document.getElementById('input');
const result = document.getElementById('result');

// The engine answers once its module has loaded; until then a balance waits.
const engine = createKorvel().then((module) => ({
  // One equation as typed; the answer is the engine's JSON record.
  answerFor(text) {
    const size = module.lengthBytesUTF8(text) + 1;
    const at = module._malloc(size);
    try {
      module.stringToUTF8(text, at, size);
      return JSON.parse(module.UTF8ToString(module._korvel_balance(at)));
    } finally {
      module._free(at);
    }
  },
}));

// The engine counts characters (code points); the input box counts UTF-16 units.
function unitOffset(text, characters) {
  let offset = 0;
  for (let n = 0; n < characters && offset < text.length; n++)
    offset += text.codePointAt(offset) > 0xffff ? 2 : 1;
  return offset;
}

// On a phone, focus in the input box brings up the keyboard over the result:
// it comes back after a button only where there is a mouse.
function focusWanted() {
  return document.activeElement === input || matchMedia('(pointer: fine)').matches;
}

async function balance() {
  const text = input.value;
  const refocus = focusWanted();
  const korvel = await engine;
  const start = performance.now();
  const answer = korvel.answerFor(text);
  const refusal = answer.error;
  result.textContent = refusal === null ? answer.result : refusal.message;
  result.classList.toggle('refused', refusal !== null);
  performance.measure('balance', { start });
  // Where the engine names the place that is wrong, that place is selected.
  if (refusal !== null && refusal.at > 0) {
    input.focus();
    input.setSelectionRange(unitOffset(text, refusal.at - 1), unitOffset(text, refusal.at - 1 + refusal.length));
  } else if (refocus) {
    input.focus();
  }
  return answer;
}

function reset() {
  const refocus = focusWanted();
  input.value = '';
  result.textContent = '';
  result.classList.remove('refused');
  if (refocus) input.focus();
}

// Types a key's text over the selection; the input box keeps the focus it had.
function typeKey(text) {
  const start = input.selectionStart ?? input.value.length;
  const end = input.selectionEnd ?? start;
  input.setRangeText(text, start, end, 'end');
}

// A link names the equation as ?eq=EQUATION. A "+" in it is taken as a plus,
// not as a blank, since a blank is never part of an equation.
function linkParameters() {
  const parameters = {};
  for (const part of location.search.slice(1).split('&')) {
    const equals = part.indexOf('=');
    const name = equals < 0 ? part : part.slice(0, equals);
    const value = equals < 0 ? '' : part.slice(equals + 1);
    try {
      parameters[name] = decodeURIComponent(value);
    } catch {
      parameters[name] = value;   // a stray "%" stays as it is
    }
  }
  return parameters;
}

function linkTo(equation) {
  const url = new URL(location.href);
  url.search = equation === '' ? '' : '?eq=' + encodeURIComponent(equation);
  url.hash = '';
  return url.href;
}

async function copyLink() {
  const link = linkTo(input.value);
  const status = document.getElementById('copy-status');
  try {
    await navigator.clipboard.writeText(link);
  } catch {
    // Without the clipboard interface (a page not served over https), a
    // selected copy does it, and failing that the link is shown to copy by hand.
    const copy = document.createElement('textarea');
    copy.value = link;
    document.body.append(copy);
    copy.select();
    const copied = document.execCommand('copy');
    copy.remove();
    if (!copied) {
      prompt(document.getElementById('copy-link').textContent, link);
      return;
    }
  }
  status.textContent = '已复制';
  setTimeout(() => { status.textContent = ''; }, 2000);
}

document.getElementById('form').addEventListener('submit', (event) => {
  event.preventDefault();   // Enter in the input box and the balance button
  balance();
});
document.getElementById('reset').addEventListener('click', reset);
document.getElementById('advice').addEventListener('click', () => document.getElementById('advice-box').showModal());
document.getElementById('about').addEventListener('click', () => document.getElementById('about-box').showModal());
document.getElementById('copy-link').addEventListener('click', copyLink);
for (const key of document.querySelectorAll('#keys button')) {
  // Pressing a key must not take the focus, or a phone hides its keyboard.
  key.addEventListener('pointerdown', (event) => event.preventDefault());
  key.addEventListener('click', () => typeKey(key.textContent));
}

const link = linkParameters();
if ('eq' in link) {
  input.value = link.eq;
  balance().then(() => performance.mark('first-answer'));
}

// Kept for offline use once loaded; a page opened from a file, or in a
// browser mode without storage, works on without it.
if ('serviceWorker' in navigator)
  addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
