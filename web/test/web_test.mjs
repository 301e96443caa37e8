// Drives the built page in Debian's chromium and checks it against
// korvel-cli. Prints one line per failed check and ends with
// "web: N passed, M failed"; measurements are printed, never asserted.
//
// Usage: node web_test.mjs SITE EQUATIONS EXPECTED
//   SITE       the built site (dist/tamsio-web)
//   EQUATIONS  the equations, one a line (web/test/cases.cpp)
//   EXPECTED   korvel-cli --stats over EQUATIONS, line for line
//        node web_test.mjs --screenshot SITE PNG
//   takes the picture of the page at phone size for the README.
//        node web_test.mjs --measure SITE EQUATIONS
//   times the first answer of a link and each balance after it.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { loadEngine, pageTexts } from '../tools/engine.mjs';
import { siteSize } from '../tools/sitesize.mjs';

const SERVE = new URL('../tools/serve.mjs', import.meta.url).pathname;

const CHROMIUM = process.env.KORVEL_CHROMIUM ?? '/usr/bin/chromium';
// The machine has no network: chromium must not try to reach one.
const CHROMIUM_ARGS = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic', '--disable-gpu'];
const PHONE = { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const MAX_SITE_BYTES = 400_000;
const MAX_SITE_GZIP_BYTES = 200_000;

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tamsio-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: [...CHROMIUM_ARGS, ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
    userDataDir: profile,
  });
  // Removed at exit, once chromium, closed by then, has stopped writing to it.
  process.once('exit', () => fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 }));
  return browser;
}

// The server runs in a process of its own, as a real one would, so that the
// driver's work does not slow it down; the offline check stops it.
async function startServer(site) {
  const server = spawn(process.execPath, [SERVE, site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const exited = new Promise((resolve) => server.once('exit', resolve));
  process.once('exit', () => server.kill());   // also when the driver fails
  const origin = await new Promise((resolve, reject) => {
    server.stdout.setEncoding('utf8').on('data', (text) => {
      const address = /http:\/\/127\.0\.0\.1:\d+/.exec(text);
      if (address) resolve(address[0]);
    });
    exited.then(() => reject(new Error('the server did not start')));
  });
  return { origin, stop: () => { server.kill(); return exited; } };
}

const linkFor = (origin, equation, extra = '') => `${origin}/?eq=${encodeURIComponent(equation)}${extra}`;
const resultText = (page) => page.$eval('#result', (result) => result.textContent);
const firstAnswerMs = (page) => page.evaluate(() => performance.getEntriesByName('first-answer')[0]?.startTime);

async function waitForAnswer(page) {
  await page.waitForFunction(() => document.getElementById('result').textContent !== '', { timeout: 30_000 });
}

async function openWithLink(page, link) {
  await page.goto(link);
  await waitForAnswer(page);
}

// Types a line into the emptied input box as a person would (an input method
// for what a keyboard has no key for), then balances with Enter or the button.
async function typeAndBalance(page, line, { click = false } = {}) {
  await page.click('#reset');
  await page.focus('#input');
  if (/^[\x20-\x7e]{0,200}$/.test(line)) await page.keyboard.type(line);
  else await page.keyboard.sendCharacter(line);
  if (click) await page.click('#balance');
  else await page.keyboard.press('Enter');
  await waitForAnswer(page);
  return page.evaluate(() => {
    const input = document.getElementById('input');
    return {
      shown: document.getElementById('result').textContent,
      typed: input.value,
      selected: input.value.slice(input.selectionStart, input.selectionEnd),
      // The selection's start in characters (code points), from 1, as korvel-cli counts.
      at: [...input.value.slice(0, input.selectionStart)].length + 1,
    };
  });
}

// A korvel-cli --stats line: what the page shows for it, and where a refusal points.
function expectation(line) {
  const [answer, stats = ''] = line.split('\t');
  const refusal = /^error \d+: (.*)$/.exec(answer);
  const at = /\bat=(\d+)/.exec(stats);
  return { shown: refusal ? refusal[1] : answer, refused: Boolean(refusal), at: at ? Number(at[1]) : 0 };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function runTests(site, equationsFile, expectedFile) {
  let passed = 0;
  let failed = 0;
  const check = async (name, body) => {
    try {
      const problems = (await body()) ?? [];
      if (problems.length === 0) {
        passed++;
        return;
      }
      failed++;
      console.log(`web: FAIL ${name}`);
      for (const problem of problems.slice(0, 20)) console.log(`  ${problem}`);
      if (problems.length > 20) console.log(`  ... and ${problems.length - 20} more`);
    } catch (error) {
      failed++;
      console.log(`web: FAIL ${name}: ${error.stack ?? error}`);
    }
  };

  const equations = fs.readFileSync(equationsFile, 'utf8').split('\n').slice(0, -1);
  const expected = fs.readFileSync(expectedFile, 'utf8').split('\n').slice(0, -1).map(expectation);
  if (equations.length !== expected.length || equations.length === 0)
    throw new Error(`${equations.length} equations but ${expected.length} answers from korvel-cli`);
  const texts = pageTexts(await loadEngine(site));

  await check('site size', () => {
    const { raw, gzipped } = siteSize(site);
    console.log(`web: site ${raw} bytes, ${gzipped} bytes gzipped`);
    return [
      ...(raw <= MAX_SITE_BYTES ? [] : [`${raw} bytes, over ${MAX_SITE_BYTES}`]),
      ...(gzipped <= MAX_SITE_GZIP_BYTES ? [] : [`${gzipped} bytes gzipped, over ${MAX_SITE_GZIP_BYTES}`]),
    ];
  });

  const server = await startServer(site);
  const { origin } = server;
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const foreign = [];
    page.on('request', (request) => {
      if (!request.url().startsWith(origin + '/') && !request.url().startsWith('data:')) foreign.push(request.url());
    });
    const pageErrors = [];
    page.on('pageerror', (error) => pageErrors.push(error.message));

    await page.goto(origin + '/');
    await check('texts of the dialogs', () => page.evaluate((texts) => {
      const text = (selector) => document.querySelector(selector).textContent;
      const problems = [];
      const want = (what, got, wanted) => { if (got !== wanted) problems.push(`${what}: ${JSON.stringify(got)}, not ${JSON.stringify(wanted)}`); };
      want('label', text('label[for=input]'), texts.inputLabel);
      want('result group', text('fieldset legend'), texts.resultGroup);
      want('balance button', text('#balance'), texts.balance);
      want('reset button', text('#reset'), texts.reset);
      // "&&" in the template is one "&" on the button.
      want('advice button', text('#advice'), '问题&建议');
      want('advice button', text('#advice'), texts.advice);
      return problems;
    }, texts));

    // Every answer typed into the input box and read back: the balanced
    // equation, or the message alone where korvel-cli writes "error N: ...".
    await check('answers over the table of equations', async () => {
      const problems = [];
      for (const [i, line] of equations.entries()) {
        // Every seventh line is balanced with the button instead of Enter.
        const got = await typeAndBalance(page, line, { click: i % 7 === 3 });
        const want = expected[i];
        if (got.shown !== want.shown) problems.push(`${JSON.stringify(line)}: ${JSON.stringify(got.shown)}, not ${JSON.stringify(want.shown)}`);
        if (got.typed !== line) problems.push(`${JSON.stringify(line)}: the input box holds ${JSON.stringify(got.typed)}`);
      }
      const times = await page.evaluate(() => performance.getEntriesByName('balance').map((entry) => entry.duration));
      const slowest = times.indexOf(Math.max(...times));
      console.log(`web: each balance ${median(times).toFixed(1)} ms (median of ${times.length}), at most ` +
        `${times[slowest].toFixed(1)} ms (${JSON.stringify(equations[slowest]).slice(0, 40)}), in the page's own timing`);
      return problems;
    });

    await check('a refusal selects the place it points at', async () => {
      const problems = [];
      for (const [i, line] of equations.entries()) {
        if (!expected[i].refused) continue;
        const got = await typeAndBalance(page, line);
        const want = expected[i].at;
        if (want === 0 && got.selected !== '') problems.push(`${JSON.stringify(line)}: selects ${JSON.stringify(got.selected)}`);
        if (want > 0 && (got.at !== want || got.selected === ''))
          problems.push(`${JSON.stringify(line)}: selects ${JSON.stringify(got.selected)} at ${got.at}, not at ${want}`);
      }
      // The places themselves, including characters that take two UTF-16 units.
      const places = [
        ['h2+o2=h2o', 'h'], ['H2＋O2 =H2O', ' '], ['H2+O2=H2O→H2O', '→'], ['((H2)=H2', '('],
        ['H99999=H', '99999'], ['H2+O2=H2O😀', '😀'], ['😀😀+H2=h2', '😀'], ['Fe^3=Fe', '^3'],
      ];
      for (const [line, want] of places) {
        const got = await typeAndBalance(page, line);
        if (got.selected !== want) problems.push(`${JSON.stringify(line)}: selects ${JSON.stringify(got.selected)}, not ${JSON.stringify(want)}`);
      }
      return problems;
    });

    await check('keys type at the cursor', async () => {
      await page.click('#reset');
      await page.focus('#input');
      await page.keyboard.type('Cu+Ag=Cu+Ag');
      // Cursor after the first "Ag": add its charge with the keys, then the other one.
      const key = (text) => page.evaluateHandle((text) => [...document.querySelectorAll('#keys button')]
        .find((button) => button.textContent === text), text);
      const tap = async (...keys) => { for (const text of keys) await (await key(text)).click(); };
      await page.evaluate(() => document.getElementById('input').setSelectionRange(5, 5));
      await tap('^', '+');
      await page.evaluate(() => document.getElementById('input').setSelectionRange(10, 10));
      await tap('^', '2', '+');
      const focused = await page.evaluate(() => document.activeElement.id);
      await page.keyboard.press('Enter');
      await waitForAnswer(page);
      const got = await resultText(page);
      return [
        ...(got === 'Cu+2Ag^+=Cu^2++2Ag' ? [] : [`balanced ${JSON.stringify(got)}`]),
        ...(focused === 'input' ? [] : [`the focus went to ${JSON.stringify(focused)}`]),
      ];
    });

    await check('重置 empties both boxes', async () => {
      await typeAndBalance(page, 'H2+O2=H2O');
      await page.click('#reset');
      const boxes = await page.evaluate(() => [document.getElementById('input').value, document.getElementById('result').textContent]);
      return boxes.every((text) => text === '') ? [] : [`left ${JSON.stringify(boxes)}`];
    });

    await check('问题&建议 and the about box', async () => {
      const problems = [];
      for (const [button, box, want] of [['#advice', '#advice-box', texts.adviceDialog], ['#about', '#about-box', texts.aboutDialog]]) {
        await page.click(button);
        const shown = await page.$eval(box, (dialog) => ({
          open: dialog.open,
          caption: dialog.querySelector('h2').textContent,
          texts: [...dialog.querySelectorAll('.texts p')].map((p) => p.textContent),
          close: dialog.querySelector('button').textContent,
        }));
        if (!shown.open) problems.push(`${button} opens nothing`);
        const wanted = { open: true, caption: want.caption, texts: want.texts, close: want.close };
        if (JSON.stringify(shown) !== JSON.stringify(wanted)) problems.push(`${box} shows ${JSON.stringify(shown)}`);
        await page.click(`${box} button`);
        if (await page.$eval(box, (dialog) => dialog.open)) problems.push(`${box} stays open after ${want.close}`);
        await page.click(button);
        await page.keyboard.press('Escape');
        if (await page.$eval(box, (dialog) => dialog.open)) problems.push(`${box} stays open after Esc`);
      }
      if (!texts.adviceDialog.texts.some((text) => text.startsWith('   欢迎使用')))
        problems.push('the welcome text lost its leading blanks');
      return problems;
    });

    await check('?eq= links balance on load', async () => {
      const problems = [];
      const links = [
        [linkFor(origin, 'Ca(OH)2+HCl=CaCl2+H2O'), 'Ca(OH)2+HCl=CaCl2+H2O', 'Ca(OH)2+2HCl=CaCl2+2H2O'],
        [linkFor(origin, 'Ｈ２＋Ｏ２→Ｈ２Ｏ'), 'Ｈ２＋Ｏ２→Ｈ２Ｏ', '2H2+O2→2H2O'],
        [linkFor(origin, 'MnO4^-+H^++e^-=Mn^2++H2O', '&medium=acidic'), 'MnO4^-+H^++e^-=Mn^2++H2O', 'MnO4^-+8H^++5e^-=Mn^2++4H2O'],
        // Typed by hand into a link: "+" is a plus, not a blank.
        [`${origin}/?eq=H2+O2=H2O`, 'H2+O2=H2O', '2H2+O2=2H2O'],
        [`${origin}/index.html?eq=CuSO4%C2%B75H2O%3DCuSO4%2BH2O`, 'CuSO4·5H2O=CuSO4+H2O', 'CuSO4·5H2O=CuSO4+5H2O'],
        [`${origin}/?eq=H2%2BO2`, 'H2+O2', '该式不是化学方程式'],
      ];
      const firstAnswers = [];
      for (const [link, equation, want] of links) {
        await page.goto(link);
        await waitForAnswer(page);
        const shown = await page.evaluate(() => [document.getElementById('input').value, document.getElementById('result').textContent]);
        if (shown[0] !== equation || shown[1] !== want) problems.push(`${link}: ${JSON.stringify(shown)}`);
        firstAnswers.push(await firstAnswerMs(page));
      }
      await page.goto(`${origin}/`);
      if (await resultText(page) !== '' || await page.$eval('#input', (input) => input.value) !== '')
        problems.push('a page without ?eq= is not empty');
      console.log(`web: first answer ${median(firstAnswers).toFixed(0)} ms after navigation (median of ${firstAnswers.length} links)`);
      return problems;
    });

    await check('复制链接 copies a link that gives the same answer', async () => {
      await page.browserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
      const equation = 'Fe2(SO4)3+NaOH=Fe(OH)3+Na2SO4';
      await typeAndBalance(page, equation);
      await page.click('#copy-link');
      await page.waitForFunction(() => document.getElementById('copy-status').textContent !== '');
      const link = await page.evaluate(() => navigator.clipboard.readText());
      if (link !== linkFor(origin, equation)) return [`copied ${JSON.stringify(link)}`];
      await openWithLink(page, link);
      const shown = await resultText(page);
      return shown === 'Fe2(SO4)3+6NaOH=2Fe(OH)3+3Na2SO4' ? [] : [`the link shows ${JSON.stringify(shown)}`];
    });

    await check('a phone-sized screen: no horizontal scrolling, touch targets of 44 px', async () => {
      const phone = await browser.newPage();
      await phone.setViewport(PHONE);
      const problems = [];
      const overflow = async (what) => {
        const widths = await phone.evaluate(() => [document.documentElement.scrollWidth, innerWidth]);
        if (widths[0] > widths[1]) problems.push(`${what}: the page is ${widths[0]} px wide on a ${widths[1]} px screen`);
      };
      // Long answers and messages wrap instead of widening the page.
      await openWithLink(phone, linkFor(origin, 'ABC=A9973+B9967+C9949'));
      await overflow('a long answer');
      await openWithLink(phone, linkFor(origin, '该式是一个错误的化学方程式，故不可能配平，请检查化学方程式'));
      await overflow('a refusal');
      const small = await phone.evaluate(() => [...document.querySelectorAll('button')]
        .filter((button) => button.offsetParent !== null)
        .map((button) => [button.textContent, button.getBoundingClientRect()])
        .filter(([, box]) => box.width < 44 || box.height < 44)
        .map(([text, box]) => `${text} is ${box.width.toFixed(0)} x ${box.height.toFixed(0)} px`));
      problems.push(...small);
      await phone.click('#advice');
      await overflow('the advice box');
      await phone.close();
      return problems;
    });

    await check('installable: manifest, icons and service worker', async () => {
      await page.goto(origin + '/');
      await page.evaluate(() => navigator.serviceWorker.ready);
      const session = await page.createCDPSession();
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      const problems = installabilityErrors.map((error) => `not installable: ${error.errorId}`);
      const icons = await page.evaluate(async () => {
        const manifest = await (await fetch('manifest.webmanifest')).json();
        return Promise.all(manifest.icons.map((icon) => new Promise((resolve) => {
          const image = new Image();
          image.onload = () => resolve([icon.src, icon.sizes, `${image.naturalWidth}x${image.naturalHeight}`]);
          image.onerror = () => resolve([icon.src, icon.sizes, 'missing']);
          image.src = icon.src;
        })));
      });
      for (const [src, sizes, actual] of icons) if (sizes !== actual) problems.push(`${src} is ${actual}, not ${sizes}`);
      return problems;
    });

    // Last, since it stops the server: a page visited once works without it.
    await check('offline after the first visit', async () => {
      const offline = await browser.createBrowserContext();
      const visitor = await offline.newPage();
      await visitor.goto(origin + '/');
      await visitor.evaluate(() => navigator.serviceWorker.ready);
      await visitor.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await server.stop();
      const problems = [];
      const stopped = await visitor.evaluate(() => fetch('engine.js', { cache: 'no-store' }).then(() => false, () => true));
      if (stopped) problems.push('the server still answers');
      await openWithLink(visitor, linkFor(origin, 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O'));
      const shown = await resultText(visitor);
      if (shown !== '2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O') problems.push(`after a reload: ${JSON.stringify(shown)}`);
      const typed = await typeAndBalance(visitor, 'C3H8+O2=CO2+H2O');
      if (typed.shown !== 'C3H8+5O2=3CO2+4H2O') problems.push(`typed: ${JSON.stringify(typed.shown)}`);
      await offline.close();
      return problems;
    });

    await check('nothing fetched from another host, no script errors', () => [
      ...foreign.map((url) => `fetched ${url}`),
      ...pageErrors.map((message) => `script error: ${message}`),
    ]);
  } finally {
    await browser.close();
    await server.stop();
  }
  console.log(`web: ${passed} passed, ${failed} failed`);
  return failed === 0;
}

async function screenshot(site, file) {
  const server = await startServer(site);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    await openWithLink(page, linkFor(server.origin, 'Fe2(SO4)3+NaOH=Fe(OH)3+Na2SO4'));
    await page.screenshot({ path: file });
  } finally {
    await browser.close();
    await server.stop();
  }
}

// Times the page: from navigation to the first answer of a link, on a first
// visit (a fresh profile) and on a later one (from the service worker), and
// each balance after that in the page's own timing.
async function measure(site, equationsFile, rounds = 10) {
  const equations = fs.readFileSync(equationsFile, 'utf8').split('\n').slice(0, -1);
  const server = await startServer(site);
  const browser = await launch();
  const link = linkFor(server.origin, 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O');
  try {
    const first = [];
    const later = [];
    for (let round = 0; round < rounds; round++) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await openWithLink(page, link);
      first.push(await firstAnswerMs(page));
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await openWithLink(page, link);
      later.push(await firstAnswerMs(page));
      await context.close();
    }
    console.log(`first answer after navigation: ${median(first).toFixed(0)} ms on a first visit, ` +
      `${median(later).toFixed(0)} ms on a later one (medians of ${rounds}; ` +
      `${Math.max(...first).toFixed(0)} and ${Math.max(...later).toFixed(0)} ms at most)`);

    // Each equation of the table balanced through the form, as Enter does, ten times over.
    const page = await browser.newPage();
    await openWithLink(page, link);
    const times = await page.evaluate(async (equations) => {
      const input = document.getElementById('input');
      const form = document.getElementById('form');
      performance.clearMeasures();
      for (let round = 0; round < 10; round++) {
        for (const equation of equations) {
          input.value = equation;
          form.requestSubmit();
          await engine;
        }
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
      return performance.getEntriesByName('balance').map((entry) => entry.duration);
    }, equations);
    const sorted = [...times].sort((a, b) => a - b);
    const mean = times.reduce((sum, time) => sum + time, 0) / times.length;
    console.log(`each balance: ${mean.toFixed(3)} ms on average, ${median(times).toFixed(1)} ms median, ` +
      `${sorted[Math.floor(sorted.length * 0.99)].toFixed(1)} ms at the 99th percentile, ` +
      `${sorted.at(-1).toFixed(1)} ms at most (${times.length} balances)`);
  } finally {
    await browser.close();
    await server.stop();
  }
}

const args = process.argv.slice(2);
if (args[0] === '--screenshot' && args.length === 3) {
  await screenshot(args[1], args[2]);
} else if (args[0] === '--measure' && args.length === 3) {
  await measure(args[1], args[2]);
} else if (args.length === 3) {
  process.exitCode = (await runTests(...args)) ? 0 : 1;
} else {
  console.error('usage: node web_test.mjs SITE EQUATIONS EXPECTED | --screenshot SITE PNG | --measure SITE EQUATIONS');
  process.exitCode = 2;
}
