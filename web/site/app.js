// The page: the main dialog's handlers over the engine compiled to WebAssembly.
'use strict';

const input = document.getElementById('input');
const result = document.getElementById('result');
const explanationBox = document.getElementById('explanation-box');
const bridgeBox = document.getElementById('bridge');
const copyStatus = document.getElementById('copy-status');
const ionicChoice = document.getElementById('ionic');
const ratioInput = document.getElementById('ratio');
const ratioNote = document.getElementById('ratio-note');
const givenPairs = [1, 2].map((n) => [document.getElementById(`given-term-${n}`), document.getElementById(`given-quantity-${n}`)]);

// The engine answers once its module has loaded; until then a balance waits.
const engine = createKorvel().then((module) => {
  // Calls `call` with the strings copied into the module's memory.
  const withStrings = (strings, call) => {
    const pointers = strings.map((text) => {
      const size = module.lengthBytesUTF8(text) + 1;
      const at = module._malloc(size);
      module.stringToUTF8(text, at, size);
      return at;
    });
    try {
      return module.UTF8ToString(call(...pointers));
    } finally {
      pointers.forEach((at) => module._free(at));
    }
  };
  return {
    // One equation as typed, completed in `medium` ('' for none): the
    // answer alone ({result, error}), or the engine's whole JSON record with
    // the explanation. The first answer of a link comes sooner for reaching
    // less of the engine's code, which compiles as it first runs.
    answerFor(text, medium) {
      return JSON.parse(withStrings([text, medium], module._korvel_answer));
    },
    recordFor(text, medium) {
      return JSON.parse(withStrings([text, medium], module._korvel_balance_in));
    },
    // 检查: {correct, answered, first, second, at, length}, the result's two lines;
    // and for 讲解 of typed coefficients the record whose steps start with it.
    checkFor(text) {
      return JSON.parse(withStrings([text], module._korvel_check));
    },
    checkRecordFor(text) {
      return JSON.parse(withStrings([text], module._korvel_check_record));
    },
    // The record at a ratio (NaClO:NaClO3=1:3), null where the ratio cannot be read;
    // a refusal leaves the last answer as it was.
    ratioRecordFor(text, ratio) {
      return JSON.parse(withStrings([text, ratio], module._korvel_ratio_record));
    },
    // 计算 from the last answer: {error, steps}; a pair with an empty quantity is left out.
    amountsFor(firstFormula, firstQuantity, secondFormula, secondQuantity) {
      return JSON.parse(withStrings([firstFormula, firstQuantity, secondFormula, secondQuantity], module._korvel_amounts));
    },
    // The last answer's ionic equation: {equation, steps, refusal}.
    ionic() {
      return JSON.parse(module.UTF8ToString(module._korvel_ionic()));
    },
    // One formula's 电离方程式, as korvel-cli --ionize --json writes it.
    ionize(text) {
      return JSON.parse(withStrings([text], module._korvel_ionize));
    },
    // 讲解 of one substance typed alone: the record with its substance, or null.
    substanceFor(text) {
      return JSON.parse(withStrings([text], module._korvel_substance));
    },
    // 讲解's opening lines for a cell (1 原电池, 2 电解池) from the equation as typed.
    cellLines(text, cell, medium) {
      return JSON.parse(withStrings([text, medium], (at, medium) => module._korvel_cell(at, cell, medium))).lines;
    },
    // The picture of the last answer: {status, svg}.
    bridge(single) {
      return JSON.parse(module.UTF8ToString(module._korvel_bridge(single ? 1 : 0)));
    },
    // The last answer as 'unicode', 'html' or 'latex'.
    answerAs(format) {
      return withStrings([format], module._korvel_answer_as);
    },
  };
});

const MEDIA = ['acidic', 'basic', 'neutral'];
const chosenMedium = () => document.querySelector('input[name=medium]:checked').value;
function chooseMedium(medium) {
  for (const choice of document.querySelectorAll('input[name=medium]')) choice.checked = choice.value === medium;
}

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

// The answer in pieces that a line may break between: before a "+" or "-"
// between terms and before the reaction sign with its condition, never
// inside a term (a charge's sign, "^3+" or "{3+}", is part of its term).
function answerPieces(text) {
  const pieces = [];
  let start = 0;
  let charge = false;
  let braces = false;
  let inSign = false;   // from the reaction sign to the first term after it
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (c === '{') braces = true;
    else if (c === '}') braces = false;
    if (c === '^') { charge = true; continue; }
    if (charge && /\d/.test(c)) continue;
    const ended = charge;
    charge = false;
    if (braces || ended) continue;
    const sign = '=→⇌⇋<'.includes(c) || text.startsWith('->', i);
    const between = (c === '+' || c === '-') && !text.startsWith('->', i);
    if (between) inSign = false;
    if ((between || (sign && !inSign)) && i > start) {
      pieces.push(text.slice(start, i));
      start = i;
    }
    if (sign) inSign = true;
  }
  pieces.push(text.slice(start));
  return pieces;
}

function showResult(text, refused) {
  result.classList.toggle('refused', refused);
  if (refused) {
    result.textContent = text;
    return;
  }
  result.replaceChildren(...answerPieces(text).map((piece) => {
    const shown = document.createElement('span');
    shown.textContent = piece;
    return shown;
  }));
}

// Not every browser scrolls a text box to a selection made by script (a
// phone's does not): the selection's start is brought into the box here.
let measure = null;
function scrollToSelection(box) {
  measure ??= document.createElement('canvas').getContext('2d');
  const style = getComputedStyle(box);
  measure.font = style.font;
  const before = measure.measureText(box.value.slice(0, box.selectionStart)).width;
  const room = box.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  if (before < box.scrollLeft || before > box.scrollLeft + room) box.scrollLeft = Math.max(0, before - room / 2);
}

// On a phone, after an answer: the result above the keyboard, which only
// the visual viewport leaves out.
function bringIntoView(element) {
  if (matchMedia('(pointer: fine)').matches) return;
  const viewport = window.visualViewport;
  const bottom = viewport ? viewport.height : innerHeight;
  const box = element.getBoundingClientRect();
  if (box.bottom > bottom) scrollBy(0, box.bottom - bottom + 8);
  else if (box.top < 0) scrollBy(0, box.top - 8);
}

// The pictures of the answer shown, made when first asked for.
let bridges = null;

const COEFFICIENT_TYPED = 5;
const NOT_AN_EQUATION = 4;
const UNKNOWN_NAME = 32;

// `text` explained again from one of 讲解's fields (`quiet`) keeps them and the view.
async function balance({ explain = false, keepFocus = false, text = input.value, quiet = false } = {}) {
  const refocus = !keepFocus && focusWanted();
  const korvel = await engine;
  const start = performance.now();
  // The ratio and the known quantities belong to the equation they were typed for.
  if (explain && text !== explained.text) clearFields();
  let answer = explain ? explainedRecord(korvel, text) : korvel.answerFor(text, chosenMedium());
  // 讲解 of typed coefficients: the check, then the right answer explained.
  if (explain && answer.error !== null && answer.error.code === COEFFICIENT_TYPED) {
    showCheck(korvel.checkFor(text), text);
    answer = korvel.checkRecordFor(text);
    const refused = answer.error !== null;
    setAnswered(!refused);
    bridges = refused ? null : {};
    if (refused) explanationBox.hidden = true;
    else showExplanation(korvel, answer, text);
    // No ratio applies to an equation checked as typed.
    document.getElementById('ratio-choice').hidden = true;
    return answer;
  }
  // 讲解 of one substance typed alone, which 配平 refuses as no equation.
  let substance = null;
  if (explain && answer.error !== null && chosenMedium() === ''
      && [NOT_AN_EQUATION, UNKNOWN_NAME].includes(answer.error.code)) {
    substance = korvel.substanceFor(text);
    if (substance !== null) answer = substance;
  }
  const refusal = answer.error;
  showResult(refusal === null ? answer.result : refusal.message, refusal !== null);
  // An answer that is one of several balances says so on a second line.
  if (refusal === null && answer.several) {
    const note = document.createElement('div');
    note.textContent = result.dataset.several;
    result.append(note);
  }
  performance.measure('balance', { start });
  setAnswered(refusal === null);
  bridges = refusal === null ? {} : null;
  if (explain && (refusal === null || answer.substance)) {
    showExplanation(korvel, answer, text);
    performance.measure('explain', { start });
  } else if (explain && refusal.code === NOT_AN_EQUATION && oneFormula(text)) {
    showIonization(korvel, text);
  } else {
    explanationBox.hidden = true;
  }
  if (quiet) return answer;
  // Where the engine names the place that is wrong, that place is selected;
  // selected first, so that focusing scrolls the input box to it.
  if (refusal !== null && refusal.at > 0) {
    input.setSelectionRange(unitOffset(text, refusal.at - 1), unitOffset(text, refusal.at - 1 + refusal.length));
    input.focus();
    scrollToSelection(input);
  } else {
    if (refocus) input.focus();
    bringIntoView(explain && (refusal === null || answer.substance) ? explanationBox : result);
  }
  return answer;
}

// The result box's lines: the answer or the message, or the check's two.
function showLines(lines) {
  result.replaceChildren(...lines.filter((line) => line !== '').map((line) => {
    const shown = document.createElement('div');
    shown.textContent = line;
    return shown;
  }));
}

// Shows a check and selects the first wrong place; gives whether the equation was correct.
function showCheck(checked, text) {
  showLines([checked.first, checked.second]);
  result.classList.toggle('refused', !checked.correct);
  if (checked.at > 0) {
    input.setSelectionRange(unitOffset(text, checked.at - 1), unitOffset(text, checked.at - 1 + checked.length));
    input.focus();
    scrollToSelection(input);
  }
  return checked.correct;
}

async function check() {
  const text = input.value;
  const refocus = focusWanted();
  const korvel = await engine;
  const checked = korvel.checkFor(text);
  showCheck(checked, text);
  bridges = null;
  explanationBox.hidden = true;
  setAnswered(checked.answered);
  if (checked.at === 0 && refocus) input.focus();
  return checked;
}

function setAnswered(answered) {
  for (const id of ['copy-formatted', 'copy-latex']) document.getElementById(id).disabled = !answered;
}

// Lines of text into `box`, one element each.
function showLinesIn(box, lines) {
  box.replaceChildren(...lines.map((line) => {
    const shown = document.createElement('div');
    shown.textContent = line;
    return shown;
  }));
}

// The steps as korvel-cli --explain writes them, under the picture; with
// a cell chosen, its electrodes (or its refusal) first, as in the dialog;
// with 离子方程式, the ionic equation and its steps (or why there is none) after them.
let explained = { text: '', steps: [], ratio: '' };
function showSteps(korvel) {
  const cell = Number(document.getElementById('cell').value);
  const opening = cell === 0 ? [] : korvel.cellLines(explained.text, cell, chosenMedium());
  const ionic = ionicChoice.checked && !explanationBox.classList.contains('formula');
  showLinesIn(document.getElementById('explanation'), [...opening, ...explained.steps, ...(ionic ? ionicLines(korvel) : [])]);
}

function ionicLines(korvel) {
  const ionic = korvel.ionic();
  if (ionic.equation === null) return ionic.refusal === null ? [] : [ionic.refusal];
  return [`${document.getElementById('explanation').dataset.ionic}：${ionic.equation}`, ...ionic.steps];
}

// The record 讲解 explains: at the ratio typed, where there is one and no
// medium; a ratio refused says why under its field, and the equation is
// explained without it.
function explainedRecord(korvel, text) {
  const ratio = ratioInput.value.trim();
  ratioNote.textContent = '';
  explained.ratio = '';
  if (ratio !== '' && chosenMedium() === '') {
    const answer = korvel.ratioRecordFor(text, ratio);
    if (answer !== null && answer.error === null) {
      explained.ratio = ratio;
      return answer;
    }
    ratioNote.textContent = answer === null ? ratioNote.dataset.form : answer.error.message;
  }
  return korvel.recordFor(text, chosenMedium());
}

function clearFields() {
  ratioInput.value = '';
  ratioNote.textContent = '';
  for (const [select, quantity] of givenPairs) {
    select.replaceChildren();
    quantity.value = '';
  }
}

// 计算's choice of substance: the answer's terms (electrons aside), and the
// one chosen before, even one a link names that is none of them (which
// 计算 then refuses); by default the first term, and the second for the second pair.
function fillTerms(terms) {
  const formulas = terms.map((term) => term.text).filter((text) => !/^e(\^-|\{-\})$/.test(text));
  givenPairs.forEach(([select], n) => {
    const chosen = select.value;
    const shown = chosen === '' || formulas.includes(chosen) ? formulas : [...formulas, chosen];
    select.replaceChildren(...shown.map((formula) => new Option(formula, formula)));
    select.value = chosen !== '' ? chosen : formulas[Math.min(n, formulas.length - 1)] ?? '';
  });
}

// The worked steps of 计算 under its fields, or why the quantities cannot be used.
function showAmounts(korvel) {
  const [[firstTerm, firstQuantity], [secondTerm, secondQuantity]] = givenPairs;
  const worked = korvel.amountsFor(firstTerm.value, firstQuantity.value.trim(), secondTerm.value, secondQuantity.value.trim());
  const box = document.getElementById('amount-steps');
  box.classList.toggle('refused', worked.error !== null);
  showLinesIn(box, worked.error === null ? worked.steps : [worked.error.message]);
}

// 讲解 of one formula: its 电离方程式, a step a line, or why there is none.
function oneFormula(text) {
  return !/[=+→⇌<]/.test(text.replace(/\^\d*[+-]|\{\d*[+-]\}/g, '')) && text.trim() !== '';
}

function showIonization(korvel, text) {
  const record = korvel.ionize(text);
  const box = document.getElementById('explanation');
  explained = { text: '', steps: [], ratio: '' };
  bridges = null;
  bridgeBox.replaceChildren();
  explanationBox.classList.add('formula');
  showLinesIn(box, record.error === null
    ? [`${box.dataset.ionization}：`, ...record.ionization.map((step) => `   ${step}`)]
    : [`${record.error.message}：${record.reason}`]);
  explanationBox.hidden = false;
}

function showExplanation(korvel, answer, text) {
  explained = { text, steps: answer.steps, ratio: explained.ratio };
  // One substance alone: its lines, with no picture, cell or fields.
  explanationBox.classList.toggle('formula', Boolean(answer.substance));
  document.getElementById('ratio-choice').hidden = !(answer.balances > 1 && chosenMedium() === '');
  fillTerms(answer.terms);
  showSteps(korvel);
  showAmounts(korvel);
  transferWords = describeTransfer(answer);
  // One substance alone has no equation to draw.
  bridgeBox.hidden = Boolean(answer.substance);
  const double = answer.substance ? null : showBridge(korvel, false);
  // Without a transfer there is nothing to draw either way.
  document.getElementById('bridge-kinds').hidden = double === null || double.status !== 'drawn';
  explanationBox.hidden = false;
}

// The transfer in words, for those who cannot see the picture: each change
// of state, then the electrons transferred.
let transferWords = '';
function describeTransfer(answer) {
  const redox = answer.redox;
  if (!redox) return '';
  const words = bridgeBox.dataset;
  const fill = (template, values) => template.replace(/\{(\w+)\}/g, (_, name) => values[name]);
  const parts = redox.changes.map((change) => fill(change.kind === 'oxidation' ? words.rise : words.fall, {
    element: change.element, from: change.from, to: change.to, electrons: change.electrons,
    fromTerm: answer.terms[change.from_term].text, toTerm: answer.terms[change.to_term].text,
  }));
  if (redox.electrons !== null) parts.push(fill(words.total, { electrons: redox.electrons }));
  return parts.join('；');
}

// The smallest text the picture may shrink to.
const SMALLEST_TEXT_PX = 12;

// The 双线桥 or the 单线桥 as the engine draws it, or why there is none.
function showBridge(korvel, single) {
  const bridge = bridges[single] ??= korvel.bridge(single);
  if (bridge.svg !== null) {
    bridgeBox.innerHTML = bridge.svg.replace(/^<\?xml[^>]*>\s*/, '');
    // Narrow screens scale it down, but no text below 12 px: beyond that its box scrolls.
    const svg = bridgeBox.firstElementChild;
    const sizes = [...svg.querySelectorAll('text')].map((text) => Number(text.getAttribute('font-size')));
    const smallest = Math.min(...sizes.filter((size) => size > 0));
    const scale = Number.isFinite(smallest) ? Math.min(1, SMALLEST_TEXT_PX / smallest) : 1;
    svg.style.minWidth = `${Math.ceil(svg.width.baseVal.value * scale)}px`;
    svg.setAttribute('role', 'img');
    const kind = document.getElementById(single ? 'single-bridge' : 'double-bridge').textContent;
    svg.setAttribute('aria-label', transferWords === '' ? kind : `${kind}：${transferWords}`);
    bridgeBox.scrollLeft = 0;   // each picture from its start
  } else {
    bridgeBox.textContent = bridgeBox.dataset[bridge.status.replace(/_(\w)/g, (_, c) => c.toUpperCase())];
  }
  document.getElementById('double-bridge').setAttribute('aria-pressed', String(!single));
  document.getElementById('single-bridge').setAttribute('aria-pressed', String(single));
  return bridge;
}

async function switchBridge(single) {
  if (bridges !== null) showBridge(await engine, single);
}

function reset() {
  const refocus = focusWanted();
  input.value = '';
  explained = { text: '', steps: [], ratio: '' };
  clearFields();
  result.replaceChildren();
  result.classList.remove('refused');
  explanationBox.hidden = true;
  bridges = null;
  setAnswered(false);
  if (refocus) input.focus();
}

// Types a key's text over the selection; the input box keeps the focus it had.
function typeKey(text) {
  const start = input.selectionStart ?? input.value.length;
  const end = input.selectionEnd ?? start;
  input.setRangeText(text, start, end, 'end');
}

// A link names the equation as ?eq=EQUATION, the medium as
// &medium=acidic|basic|neutral, and &check=1 opens it with 检查; 讲解's
// fields &ionic=1, &ratio=A:B=p:q, &given=FORMULA=QUANTITY and &given2=...
// open it with 讲解. A "+" in it is taken as a plus, not as a
// blank, since a blank is never part of an equation.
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

function linkTo(equation, medium) {
  const url = new URL(location.href);
  url.search = equation === '' ? '' : '?eq=' + encodeURIComponent(equation) + (medium === '' ? '' : '&medium=' + medium) + fieldsInLink(equation);
  url.hash = '';
  return url.href;
}

// 讲解's fields as a link keeps them, while 讲解 of `equation` is open.
function fieldsInLink(equation) {
  if (explanationBox.hidden || explained.text !== equation) return '';
  let fields = ionicChoice.checked ? '&ionic=1' : '';
  if (explained.ratio !== '') fields += '&ratio=' + encodeURIComponent(explained.ratio);
  givenPairs.forEach(([select, quantity], n) => {
    if (quantity.value.trim() !== '') fields += `&given${n === 0 ? '' : 2}=` + encodeURIComponent(`${select.value}=${quantity.value.trim()}`);
  });
  return fields;
}

// Fills 讲解's fields from a link; gives whether it named any.
function fillFields(link) {
  explained.text = link.eq;
  ionicChoice.checked = link.ionic === '1';
  ratioInput.value = link.ratio ?? '';
  [link.given, link.given2].forEach((given, n) => {
    const equals = given === undefined ? -1 : given.indexOf('=');
    if (equals <= 0) return;
    const [select, quantity] = givenPairs[n];
    select.replaceChildren(new Option(given.slice(0, equals), given.slice(0, equals)));
    quantity.value = given.slice(equals + 1);
  });
  return ionicChoice.checked || ratioInput.value !== '' || givenPairs.some(([, quantity]) => quantity.value !== '');
}

// A ratio typed in 讲解 answers again at that ratio.
async function applyRatio() {
  if (ratioInput.value.trim() === explained.ratio && ratioNote.textContent === '') return;
  await balance({ explain: true, keepFocus: true, text: explained.text, quiet: true });
}

// Puts `text` on the clipboard, with `html` beside it where given, and says so.
async function copy(button, text, html) {
  try {
    if (html === undefined) {
      await navigator.clipboard.writeText(text);
    } else {
      const blob = (data, type) => new Blob([data], { type });
      await navigator.clipboard.write([new ClipboardItem({ 'text/plain': blob(text, 'text/plain'), 'text/html': blob(html, 'text/html') })]);
    }
  } catch {
    // Without the clipboard interface (a page not served over https), the
    // copy command does it, and failing that the text is shown to copy by hand.
    if (!copyByCommand(text, html)) {
      prompt(button.textContent, text);
      return;
    }
  }
  copyStatus.textContent = copyStatus.dataset.copied;
  setTimeout(() => { copyStatus.textContent = ''; }, 2000);
}

function copyByCommand(text, html) {
  const put = (event) => {
    event.clipboardData.setData('text/plain', text);
    if (html !== undefined) event.clipboardData.setData('text/html', html);
    event.preventDefault();
  };
  // A selection to copy, read-only so that a phone shows no keyboard for it.
  const selection = document.createElement('textarea');
  selection.value = text;
  selection.readOnly = true;
  document.body.append(selection);
  selection.select();
  document.addEventListener('copy', put);
  try {
    return document.execCommand('copy');
  } finally {
    document.removeEventListener('copy', put);
    selection.remove();
  }
}

async function copyAnswer(button, format) {
  const korvel = await engine;
  if (format === 'latex') copy(button, korvel.answerAs('latex'));
  else copy(button, korvel.answerAs('unicode'), korvel.answerAs('html'));
}

document.getElementById('form').addEventListener('submit', (event) => {
  event.preventDefault();   // Enter in the input box and the balance button
  balance();
});
document.getElementById('reset').addEventListener('click', reset);
document.getElementById('advice').addEventListener('click', () => document.getElementById('advice-box').showModal());
document.getElementById('about').addEventListener('click', () => document.getElementById('about-box').showModal());
document.getElementById('explain').addEventListener('click', () => balance({ explain: true }));
document.getElementById('cell').addEventListener('change', async () => showSteps(await engine));
ionicChoice.addEventListener('change', async () => showSteps(await engine));
ratioInput.addEventListener('change', applyRatio);
for (const field of givenPairs.flat()) field.addEventListener('change', async () => showAmounts(await engine));
// Enter in a field of 讲解 applies it instead of balancing again.
for (const field of [ratioInput, ...givenPairs.map(([, quantity]) => quantity)]) {
  field.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    field.dispatchEvent(new Event('change'));
  });
}
document.getElementById('check').addEventListener('click', check);
document.getElementById('double-bridge').addEventListener('click', () => switchBridge(false));
document.getElementById('single-bridge').addEventListener('click', () => switchBridge(true));
document.getElementById('copy-formatted').addEventListener('click', (event) => copyAnswer(event.currentTarget, 'unicode'));
document.getElementById('copy-latex').addEventListener('click', (event) => copyAnswer(event.currentTarget, 'latex'));
document.getElementById('copy-link').addEventListener('click', (event) => copy(event.currentTarget, linkTo(input.value, chosenMedium())));
for (const key of document.querySelectorAll('#keys button')) {
  // Pressing a key must not take the focus, or a phone hides its keyboard.
  key.addEventListener('pointerdown', (event) => event.preventDefault());
  key.addEventListener('click', () => typeKey(key.textContent));
}
// The keys are one toolbar: one Tab stop, the arrow keys, Home and End move within it.
const keys = [...document.querySelectorAll('#keys button')];
keys.forEach((key, i) => { key.tabIndex = i === 0 ? 0 : -1; });
document.getElementById('keys').addEventListener('keydown', (event) => {
  const at = keys.indexOf(document.activeElement);
  const moves = { ArrowRight: at + 1, ArrowDown: at + 1, ArrowLeft: at - 1, ArrowUp: at - 1, Home: 0, End: keys.length - 1 };
  if (at < 0 || !(event.key in moves)) return;
  event.preventDefault();
  const next = (moves[event.key] + keys.length) % keys.length;
  keys[at].tabIndex = -1;
  keys[next].tabIndex = 0;
  keys[next].focus();
});
// Another medium answers again what is shown, so no answer stands for a medium no longer chosen.
for (const choice of document.querySelectorAll('input[name=medium]')) {
  choice.addEventListener('change', () => {
    if (result.textContent !== '') balance({ explain: !explanationBox.hidden, keepFocus: true });
  });
}

const link = linkParameters();
if (MEDIA.includes(link.medium)) chooseMedium(link.medium);
if ('eq' in link) {
  input.value = link.eq;
  const explain = fillFields(link);
  (link.check === '1' ? check() : balance({ explain })).then(() => performance.mark('first-answer'));
}

// Kept for offline use once loaded; a page opened from a file, or in a
// browser mode without storage, works on without it.
if ('serviceWorker' in navigator)
  addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
