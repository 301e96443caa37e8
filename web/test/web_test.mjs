// Drives the built page in Debian's chromium and checks it against
// korvel-cli. Prints one line per failed check and ends with
// "web: N passed, M failed"; measurements are printed, never asserted.
//
// Usage: node web_test.mjs SITE EQUATIONS EXPECTED KORVEL_CLI
//   SITE       the built site (dist/tamsio-web)
//   EQUATIONS  the equations, one a line (web/test/cases.cpp)
//   EXPECTED   korvel-cli --stats over EQUATIONS, line for line
//   KORVEL_CLI the native korvel-cli, asked about the medium, 讲解, the
//              pictures and the copy forms
//        node web_test.mjs --screenshot SITE PNG [EXPLAINED_PNG [CHECKED_PNG]]
//   takes the pictures of the page at phone size for the README.
//        node web_test.mjs --measure SITE EQUATIONS
//   times the first answer of a link and each balance and 讲解 after it.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { callEngine, loadEngine, pageTexts } from '../tools/engine.mjs';
import { siteSize } from '../tools/sitesize.mjs';

const SERVE = new URL('../tools/serve.mjs', import.meta.url).pathname;

const CHROMIUM = process.env.KORVEL_CHROMIUM ?? '/usr/bin/chromium';
// The machine has no network: chromium must not try to reach one.
const CHROMIUM_ARGS = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic', '--disable-gpu'];
const PHONE = { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// What a phone downloads is the gzipped size; the raw size only guards
// against a build that stopped optimising. Both grew with the check, the
// cells, the several balances and the names table (which may take up to
// about 60 KB gzipped): 490 KB raw and 211 KB gzipped on 2027-01-04, 539 KB
// and 230 KB with 讲解's 离子方程式, 比例 and 计算, 558 KB and 239 KB with one
// substance explained, the marks and the 基本反应类型, the names' share
// (about 23 KB gzipped) still well within its 60 KB.
const MAX_SITE_BYTES = 600_000;
const MAX_SITE_GZIP_BYTES = 256_000;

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
// `button` is '#balance' or '#explain'; without it, Enter.
async function typeAndBalance(page, line, { button = null } = {}) {
  await page.click('#reset');
  await page.focus('#input');
  if (/^[\x20-\x7e]{0,200}$/.test(line)) await page.keyboard.type(line);
  else await page.keyboard.sendCharacter(line);
  if (button) await page.click(button);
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

// A korvel-cli --stats line: what the page shows for it, and where a refusal
// points; an answer that is one of several balances (balances=N) has the
// second line that says so.
function expectation(line) {
  const [answer, stats = ''] = line.split('\t');
  const refusal = /^error \d+: (.*)$/.exec(answer);
  const at = /\bat=(\d+)/.exec(stats);
  const several = /\bbalances=\d+/.test(stats) ? '有多组配平，见讲解' : '';
  return { shown: refusal ? refusal[1] : answer + several, refused: Boolean(refusal), at: at ? Number(at[1]) : 0 };
}

// What korvel-cli writes for `equations` with `options`; it exits 1 when
// any is refused.
function korvelCli(cli, options, ...equations) {
  const run = spawnSync(cli, [...options, '--', ...equations], { encoding: 'utf8' });
  if (run.status === null || run.status > 1) throw new Error(`${cli} ${options.join(' ')} failed: ${run.stderr}`);
  return run.stdout;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function runTests(site, equationsFile, expectedFile, cli) {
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

  // The module's records, as the page reads them, byte for byte against
  // korvel-cli --json, with and without a medium.
  await check('the engine module answers as korvel-cli --json, and 配平 as its record', async () => {
    const engine = await loadEngine(site);
    const call = (name, ...strings) => callEngine(engine, name, ...strings);
    const problems = [];
    const skeletons = ['MnO4^-+Fe^2+=Mn^2++Fe^3+', 'Cr(OH)4^-+H2O2=CrO4^2-', 'NO3^-=NO', 'H2+O2=H2O', 'Fe^3+=Cu^2+', 'H2+O2=H2O→H2O'];
    for (const medium of ['', 'acidic', 'basic', 'neutral']) {
      const want = korvelCli(cli, ['--json', ...(medium ? [`--medium=${medium}`] : [])], ...skeletons).split('\n');
      for (const [i, equation] of skeletons.entries()) {
        const got = call('_korvel_balance_in', equation, medium);
        if (got !== want[i]) problems.push(`${medium || 'no medium'} ${equation}: ${got.slice(0, 200)}`);
        if (medium === '' && call('_korvel_balance', equation) !== want[i]) problems.push(`korvel_balance ${equation} differs`);
      }
    }
    // 配平's answer alone carries the record's result, error and several, quotes and
    // control characters of the input included.
    for (const medium of ['', 'acidic', 'basic', 'neutral']) {
      for (const equation of [...skeletons, 'H2+"O2=H2O', 'H2\t+O2=H2O', 'Zn+H2SO4=ZnSO4+H2↑', 'H2+O2=H2O+H2O2', 'Cl2+NaOH=NaCl+NaClO+NaClO3+H2O']) {
        const record = JSON.parse(call('_korvel_balance_in', equation, medium));
        let answer = null;
        try {
          answer = JSON.parse(call('_korvel_answer', equation, medium));
        } catch (error) {
          problems.push(`korvel_answer ${JSON.stringify(equation)}: ${error.message}`);
          continue;
        }
        if (JSON.stringify(answer) !== JSON.stringify({ result: record.result, error: record.error, several: record.several }))
          problems.push(`korvel_answer ${JSON.stringify(equation)} ${medium}: ${JSON.stringify(answer)}`);
      }
    }
    // A ratio's record as korvel-cli --json --ratio; one it cannot read is null.
    const several = 'Cl2+NaOH=NaCl+NaClO+NaClO3+H2O';
    for (const ratio of ['NaClO:NaClO3=1:3', 'NaClO：NaClO3=1：3', 'NaCl:NaClO=1:3', 'X:NaCl=1:3']) {
      const got = call('_korvel_ratio_record', several, ratio);
      if (got !== korvelCli(cli, ['--json', `--ratio=${ratio}`], several).trimEnd()) problems.push(`korvel_ratio_record ${ratio}: ${got.slice(0, 200)}`);
    }
    if (call('_korvel_ratio_record', several, 'NaClO-NaClO3') !== 'null') problems.push('an unreadable ratio is not null');
    // A refused ratio leaves the last answer for 计算.
    call('_korvel_ratio_record', several, 'NaClO:NaClO3=1:3');
    call('_korvel_ratio_record', several, 'NaCl:NaClO=1:3');
    if (JSON.parse(call('_korvel_amounts', 'NaCl', '5.85g', '', '')).steps[1] !== '写：10Cl2+20NaOH=16NaCl+NaClO+3NaClO3+10H2O')
      problems.push('计算 after a refused ratio is not that of the last answer');
    const formulas = ['NaCl', 'H2CO3', 'NaHSO4(熔融)', 'NH3·H2O', 'C2H5OH', 'SO4^2-', 'abc'];
    const ionized = korvelCli(cli, ['--ionize', '--json'], ...formulas).split('\n');
    for (const [i, formula] of formulas.entries()) {
      const got = call('_korvel_ionize', formula);
      if (got !== ionized[i]) problems.push(`korvel_ionize ${formula}: ${got}`);
    }
    return problems;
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
      want('explain button', text('#explain'), texts.explain);
      want('check button', text('#check'), texts.check);
      want('check button', text('#check'), '检查');
      // The result box's menu items in the dialog.
      want('copy button', text('#copy-formatted'), '复制为上下标格式');
      want('copy button', text('#copy-formatted'), texts.copyFormatted);
      want('copy button', text('#copy-latex'), texts.copyLatex);
      want('media', [...document.querySelectorAll('#media label')].map((label) => label.textContent).join(' '), '不补项 酸性 碱性 中性');
      want('双线桥', text('#double-bridge'), texts.bridge.double);
      want('单线桥', text('#single-bridge'), texts.bridge.single);
      want('cell label', document.getElementById('cell-choice').firstChild.textContent.trim(), texts.cellChoice);
      want('cells', [...document.querySelectorAll('#cell option')].map((option) => option.textContent).join(' '), '不是电池 原电池 电解池');
      want('离子方程式', text('#ionic-choice').trim(), texts.ionic);
      want('比例', text('#ratio-choice label').trim(), texts.ratio.label);
      want('计算', text('#amounts legend'), texts.amounts.legend);
      want('已知', [...document.querySelectorAll('.given label')].map((label) => label.textContent.trim()).join(' '), '已知 已知');
      return problems;
    }, texts));

    // Every answer typed into the input box and read back: the balanced
    // equation, or the message alone where korvel-cli writes "error N: ...".
    await check('answers over the table of equations', async () => {
      const problems = [];
      for (const [i, line] of equations.entries()) {
        // Every seventh line is balanced with the button instead of Enter.
        const got = await typeAndBalance(page, line, { button: i % 7 === 3 ? '#balance' : null });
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
        ['h2+o2=h2o', 'h'], ['H2＋O 2=H2O', ' '], ['H2+O2=H2O→H2O', '→'], ['((H2)=H2', '('],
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

    // 检查: the dialog's two lines, the first wrong element selected, a link
    // that opens with the check, and 讲解 of typed coefficients.
    await check('检查 as the dialog shows it', async () => {
      const problems = [];
      const lines = () => page.$$eval('#result div', (shown) => shown.map((line) => line.textContent));
      const rows = [
        ['2H2+O2=2H2O', ['正确：2H2+O2=2H2O'], ''],
        ['3Cl2+2KI+3H2O===6HCl+KIO3', ['K 原子数不等：左边 2，右边 1；I 原子数不等：左边 2，右边 1', '正确答案：3Cl2+KI+3H2O===6HCl+KIO3'], 'K'],
        ['2H2+1O2=2H2O', ['O2 的系数 1 不写', '正确答案：2H2+O2=2H2O'], '1'],
        ['2H2+O2=2H2', ['O 原子数不等：左边 2，右边 0', '无法配平：方程式一边出现了另一边没有的元素'], 'O'],
      ];
      for (const [line, want, selected] of rows) {
        const got = await typeAndBalance(page, line, { button: '#check' });
        const shown = await lines();
        if (JSON.stringify(shown) !== JSON.stringify(want)) problems.push(`${line}: ${JSON.stringify(shown)}`);
        if (got.selected !== selected) problems.push(`${line}: selects ${JSON.stringify(got.selected)}`);
      }
      // The first line is korvel-cli --check's, before its tab.
      const cliLine = korvelCli(cli, ['--check'], rows[1][0]).split('\t')[0];
      if (cliLine !== rows[1][1][0]) problems.push(`korvel-cli --check says ${JSON.stringify(cliLine)}`);
      await openWithLink(page, linkFor(origin, rows[2][0], '&check=1'));
      if (JSON.stringify(await lines()) !== JSON.stringify(rows[2][1])) problems.push(`&check=1 shows ${JSON.stringify(await lines())}`);
      await typeAndBalance(page, 'H2+O2=2H2O', { button: '#explain' });
      await page.waitForSelector('#bridge svg');
      const steps = await page.$$eval('#explanation div', (shown) => shown.map((line) => line.textContent));
      if (steps[0] !== '检查：H 原子数不等：左边 2，右边 4；失去 2e⁻，得到 4e⁻，得失不相等' || steps[1] !== '正确答案：2H2+O2=2H2O')
        problems.push(`讲解 of coefficients starts ${JSON.stringify(steps.slice(0, 2))}`);
      return problems;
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

    // Each medium chosen as a person chooses it, against korvel-cli --medium:
    // the skeletons it completes, one that balances as it stands, and refusals.
    await check('配平 in a medium, as korvel-cli --medium', async () => {
      const problems = [];
      const cases = [
        ['acidic', 'MnO4^-+Fe^2+=Mn^2++Fe^3+', 'MnO4^-+5Fe^2++8H^+=Mn^2++5Fe^3++4H2O'],
        ['basic', 'Cr(OH)4^-+H2O2=CrO4^2-', '2Cr(OH)4^-+3H2O2+2OH^-=2CrO4^2-+8H2O'],
        ['acidic', 'NO3^-=NO'],
        ['basic', 'MnO4^-+SO3^2-=MnO4^2-+SO4^2-'],
        ['neutral', 'MnO4^-+SO3^2-=MnO2+SO4^2-'],
        ['acidic', 'H2+O2=H2O'],
        ['basic', 'Fe^3+=Cu^2+'],
        ['neutral', 'H2+O2'],
      ];
      for (const [medium, equation, literal] of cases) {
        await page.click(`#media input[value="${medium}"]`);
        const got = await typeAndBalance(page, equation);
        const want = expectation(korvelCli(cli, [`--medium=${medium}`], equation).trimEnd());
        if (got.shown !== want.shown) problems.push(`${medium} ${equation}: ${JSON.stringify(got.shown)}, not ${JSON.stringify(want.shown)}`);
        if (literal && got.shown !== literal) problems.push(`${medium} ${equation}: ${JSON.stringify(got.shown)}`);
      }
      // 不补项 again: the skeleton is refused as it stands.
      await page.click('#media input[value=""]');
      const plain = await typeAndBalance(page, 'MnO4^-+Fe^2+=Mn^2++Fe^3+');
      const want = expectation(korvelCli(cli, [], 'MnO4^-+Fe^2+=Mn^2++Fe^3+').trimEnd());
      if (plain.shown !== want.shown) problems.push(`不补项: ${JSON.stringify(plain.shown)}, not ${JSON.stringify(want.shown)}`);
      return problems;
    });

    // 讲解 shows korvel-cli --explain's lines after its answer line, the
    // picture or why there is none, and for a refusal what 配平 shows.
    await check('讲解 shows what korvel-cli --explain writes', async () => {
      const problems = [];
      const cases = [
        ['', 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O', 'drawn', 'drawn'],
        ['', 'Ca(OH)2+HCl=CaCl2+H2O', texts.noBridge.noTransfer, null],
        ['', 'Cl2+NaOH=NaCl+NaClO3+H2O', 'drawn', 'drawn'],
        ['acidic', 'NO3^-=NO', 'drawn', texts.noBridge.oneSided],
        ['basic', 'Cr(OH)4^-+H2O2=CrO4^2-', 'drawn', 'drawn'],
      ];
      const bridgeShown = () => page.evaluate(() => {
        const box = document.getElementById('bridge');
        return box.querySelector('svg') ? 'drawn' : box.textContent;
      });
      for (const [medium, equation, double, single] of cases) {
        await page.click(`#media input[value="${medium}"]`);
        const got = await typeAndBalance(page, equation, { button: '#explain' });
        const [answer, ...lines] = korvelCli(cli, ['--explain', ...(medium ? [`--medium=${medium}`] : [])], equation).split('\n');
        const explained = lines.join('\n').replace(/\n+$/, '');
        const shown = await page.evaluate(() => [document.getElementById('explanation-box').hidden,
          [...document.querySelectorAll('#explanation div')].map((line) => line.textContent).join('\n'),
          document.getElementById('bridge-kinds').hidden]);
        if (got.shown !== answer) problems.push(`${equation}: answered ${JSON.stringify(got.shown)}, not ${JSON.stringify(answer)}`);
        if (shown[0]) problems.push(`${equation}: 讲解 shows nothing`);
        if (shown[1] !== explained) problems.push(`${equation}: explains ${JSON.stringify(shown[1].slice(0, 200))}, not ${JSON.stringify(explained.slice(0, 200))}`);
        if (await bridgeShown() !== double) problems.push(`${equation}: 双线桥 ${JSON.stringify(await bridgeShown())}`);
        if (shown[2] !== (single === null)) problems.push(`${equation}: the switch is ${shown[2] ? 'hidden' : 'shown'}`);
        if (single !== null) {
          await page.click('#single-bridge');
          if (await bridgeShown() !== single) problems.push(`${equation}: 单线桥 ${JSON.stringify(await bridgeShown())}`);
          await page.click('#double-bridge');
          if (await bridgeShown() !== double) problems.push(`${equation}: back to 双线桥: ${JSON.stringify(await bridgeShown())}`);
        }
      }
      await page.click('#media input[value=""]');
      // A refusal selects the wrong place and explains nothing.
      const refused = await typeAndBalance(page, 'H2+O2=H2O→H2O', { button: '#explain' });
      const want = expectation(korvelCli(cli, [], 'H2+O2=H2O→H2O').trimEnd());
      if (refused.shown !== want.shown || refused.selected !== '→') problems.push(`a refusal: ${JSON.stringify(refused)}`);
      if (!await page.$eval('#explanation-box', (box) => box.hidden)) problems.push('a refusal leaves 讲解 open');
      // One substance alone: 配平's refusal, korvel-cli --explain's lines, no picture; a mixture's name refused.
      const alone = await typeAndBalance(page, '胆矾', { button: '#explain' });
      const [aloneAnswer, ...aloneLines] = korvelCli(cli, ['--explain'], '胆矾').split('\n');
      const aloneShown = await page.evaluate(() => [document.getElementById('explanation-box').hidden,
        [...document.querySelectorAll('#explanation div')].map((line) => line.textContent).join('\n'),
        document.getElementById('bridge').hidden, document.getElementById('bridge-kinds').hidden]);
      if (alone.shown !== expectation(aloneAnswer).shown) problems.push(`胆矾: answered ${JSON.stringify(alone.shown)}`);
      if (JSON.stringify(aloneShown) !== JSON.stringify([false, aloneLines.join('\n').replace(/\n+$/, ''), true, true]))
        problems.push(`胆矾 alone: ${JSON.stringify(aloneShown).slice(0, 300)}`);
      const mixture = await typeAndBalance(page, '铁锈', { button: '#explain' });
      if (mixture.shown !== '该名称表示混合物，不是纯净物' || mixture.selected !== '铁锈') problems.push(`铁锈: ${JSON.stringify(mixture)}`);
      if (!await page.$eval('#explanation-box', (box) => box.hidden)) problems.push('a mixture leaves 讲解 open');
      await typeAndBalance(page, 'H2+O2=H2O', { button: '#explain' });
      if (await page.$eval('#bridge', (box) => box.hidden)) problems.push('the picture stays hidden after a substance alone');
      // 配平 and 重置 close it: it belongs to the answer it was opened for.
      for (const close of ['#balance', '#reset']) {
        await typeAndBalance(page, 'H2+O2=H2O', { button: '#explain' });
        await page.click(close);
        if (!await page.$eval('#explanation-box', (box) => box.hidden)) problems.push(`${close} leaves 讲解 open`);
      }
      return problems;
    });

    // A cell chosen in 讲解: its electrodes and overall equation, or its
    // refusal, before what korvel-cli --explain writes; 不是电池 takes them away.
    await check('讲解 with a cell chosen writes its electrodes first', async () => {
      const problems = [];
      const cases = [
        ['basic', 'CH4+O2=CO3^2-+H2O', '1',
          ['负极：CH4-8e⁻+10OH⁻=CO3²⁻+7H2O', '正极：2O2+8e⁻+4H2O=8OH⁻', '总反应：CH4+2O2+2OH⁻=CO3²⁻+3H2O']],
        ['', 'NaCl+H2O=NaOH+H2+Cl2', '2',
          ['阳极：2Cl⁻-2e⁻=Cl2↑', '阴极：2H2O+2e⁻=H2↑+2OH⁻', '总反应：2NaCl+2H2O=通电=2NaOH+H2↑+Cl2↑']],
        ['', 'NaCl+CuSO4=Na2SO4+CuCl2', '2', ['放电顺序无法确定电极产物，请只写一种电解质（可加 H2O），熔融的写 (l)']],
      ];
      const shownLines = () => page.evaluate(() => [...document.querySelectorAll('#explanation div')].map((line) => line.textContent));
      for (const [medium, equation, cell, opening] of cases) {
        await page.click(`#media input[value="${medium}"]`);
        await typeAndBalance(page, equation, { button: '#explain' });
        const rest = korvelCli(cli, ['--explain', ...(medium ? [`--medium=${medium}`] : [])], equation)
          .replace(/\n+$/, '').split('\n').slice(1);
        await page.select('#cell', cell);
        const shown = await shownLines();
        if (JSON.stringify(shown) !== JSON.stringify([...opening, ...rest]))
          problems.push(`${equation}: explains ${JSON.stringify(shown.slice(0, 4))}, not ${JSON.stringify(opening)} then the rest`);
        await page.select('#cell', '0');
        if (JSON.stringify(await shownLines()) !== JSON.stringify(rest)) problems.push(`${equation}: 不是电池 leaves other lines`);
      }
      await page.click('#media input[value=""]');
      return problems;
    });

    // 讲解's fields: 计算 with one or two known quantities, 比例 for several
    // balances, 离子方程式 and a formula's 电离方程式, each against korvel-cli.
    const linesOf = (selector) => page.$$eval(`${selector} div`, (shown) => shown.map((line) => line.textContent));
    // Each field answers in the page's own handlers, after the engine's promise.
    const settle = () => page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
    const typeInto = async (selector, text) => {
      await page.$eval(selector, (field) => { field.value = ''; });
      await page.type(selector, text);
      await page.keyboard.press('Enter');
      await settle();
    };
    // The lines korvel-cli --explain writes with --given options after
    // those it writes without them.
    const afterExplanation = (options, equation) => {
      const explain = (chosen) => korvelCli(cli, ['--explain', ...chosen], equation).replace(/\n+$/, '').split('\n');
      const plain = explain(options.filter((option) => !option.startsWith('--given=')));
      const lines = explain(options);
      return lines.slice(lines.lastIndexOf(plain.at(-1)) + 1);
    };

    await check('计算 in 讲解 writes korvel-cli --given\'s steps, or its refusal', async () => {
      const problems = [];
      // [equation, the known pairs, a line the steps hold, or the refusal's code]
      const cases = [
        ['KMnO4=K2MnO4+MnO2+O2', [['KMnO4', '6.3g']], '求：z = 32×6.3 g/316 ≈ 0.638 g'],
        ['CaCO3=CaO+CO2', [['CaCO3', '100t×80%']], '求：x = 56×80 t/100 = 44.8 t'],
        ['C+O2=CO2', [['C', '3g'], ['O2', '10g']], '判断：3 g C 完全反应需要 O2 8 g，少于已知的 10 g，O2 过量 2 g，按 C 计算'],
        ['Zn+HCl=ZnCl2+H2', [['H2', '2.24L']], '列：n(H2) = V/Vm = 2.24 L ÷ 22.4 L/mol = 0.1 mol'],
        ['HCl+NaOH=NaCl+H2O', [['HCl', '73g×10%']], null],
        ['KMnO4=K2MnO4+MnO2+O2', [['KMnO4', '2.24L']], 34],
        ['KMnO4=K2MnO4+MnO2+O2', [['KMnO4', '6.3kgg']], 35],
        ['KMnO4=K2MnO4+MnO2+O2', [['KMnO4', '0g']], 36],
        ['KMnO4=K2MnO4+MnO2+O2', [['K2MnO4', '1g'], ['O2', '1g']], 38],
        ['C+O2=CO2', [['C', '1g'], ['C', '2g']], 39],
      ];
      for (const [equation, known, want] of cases) {
        await typeAndBalance(page, equation, { button: '#explain' });
        const explanation = await linesOf('#explanation');
        for (const [n, [formula, quantity]] of known.entries()) {
          await page.select(`#given-term-${n + 1}`, formula);
          await typeInto(`#given-quantity-${n + 1}`, quantity);
        }
        const options = known.map(([formula, quantity]) => `--given=${formula}=${quantity}`);
        const shown = await linesOf('#amount-steps');
        const refused = await page.$eval('#amount-steps', (box) => box.classList.contains('refused'));
        if (typeof want === 'number') {
          const refusal = korvelCli(cli, options, equation).split('\n')[1];
          if (!refusal.startsWith(`error ${want}: `) || JSON.stringify(shown) !== JSON.stringify([refusal.replace(/^error \d+: /, '')]) || !refused)
            problems.push(`${equation} ${options}: shows ${JSON.stringify(shown)}, not ${refusal}`);
          continue;
        }
        const steps = afterExplanation(options, equation);
        if (JSON.stringify(shown) !== JSON.stringify(steps) || refused) problems.push(`${equation} ${options}: shows ${JSON.stringify(shown.slice(0, 3))}`);
        if (want !== null && !shown.includes(want)) problems.push(`${equation} ${options}: no line ${want}`);
        // Enter in a field computes; it does not balance again or close 讲解.
        if (JSON.stringify(await linesOf('#explanation')) !== JSON.stringify(explanation) || await page.$eval('#explanation-box', (box) => box.hidden))
          problems.push(`${equation}: the explanation changed with 计算`);
      }
      // An emptied quantity takes its steps away; another equation starts with empty fields.
      await typeInto('#given-quantity-1', '');
      await typeInto('#given-quantity-2', '');
      if ((await linesOf('#amount-steps')).length !== 0) problems.push('empty fields leave steps');
      await typeInto('#given-quantity-1', '3g');
      await page.$eval('#input', (box) => { box.value = 'H2+O2=H2O'; });
      await page.click('#explain');
      await settle();
      const fields = await page.evaluate(() => [document.getElementById('given-quantity-1').value,
        [...document.getElementById('given-term-1').options].map((option) => option.value).join(' '),
        document.getElementById('amount-steps').textContent]);
      if (JSON.stringify(fields) !== JSON.stringify(['', 'H2 O2 H2O', ''])) problems.push(`another equation: ${JSON.stringify(fields)}`);
      return problems;
    });

    await check('比例 in 讲解 balances at the ratio, as korvel-cli --ratio', async () => {
      const problems = [];
      const equation = 'Cl2+NaOH=NaCl+NaClO+NaClO3+H2O';
      const first = await typeAndBalance(page, equation, { button: '#explain' });
      const shownRatio = () => page.$eval('#ratio-choice', (choice) => !choice.hidden && choice.offsetParent !== null);
      if (!await shownRatio()) problems.push('no 比例 field for several balances');
      const ratio = 'NaClO:NaClO3=1:3';
      await typeInto('#ratio', ratio);
      const [answer, ...lines] = korvelCli(cli, ['--explain', `--ratio=${ratio}`], equation).replace(/\n+$/, '').split('\n');
      if (await resultText(page) !== answer || answer !== '10Cl2+20NaOH=16NaCl+NaClO+3NaClO3+10H2O') problems.push(`at ${ratio}: ${await resultText(page)}`);
      if (JSON.stringify(await linesOf('#explanation')) !== JSON.stringify(lines)) problems.push(`at ${ratio} 讲解 is not korvel-cli's`);
      // 计算 goes with the answer at the ratio.
      await typeInto('#given-quantity-1', '7.1g');
      if (!(await linesOf('#amount-steps')).includes('写：10Cl2+20NaOH=16NaCl+NaClO+3NaClO3+10H2O')) problems.push('计算 is not at the ratio');
      // Refused ratios say why under the field; the answer is then the one without a ratio.
      for (const [typed, note] of [['NaCl:NaClO=1:3', '按所给的比例无法配平'], ['X:NaCl=1:3', '比例中的物质须是方程式中不同的两项'],
        ['NaClO-NaClO3', texts.ratio.form]]) {
        await typeInto('#ratio', typed);
        const shown = await page.$eval('#ratio-note', (shown) => shown.textContent);
        if (shown !== note) problems.push(`${typed}: says ${JSON.stringify(shown)}`);
        if (await resultText(page) !== first.shown) problems.push(`${typed}: answers ${await resultText(page)}`);
      }
      await typeInto('#ratio', '');
      if (await page.$eval('#ratio-note', (shown) => shown.textContent) !== '') problems.push('an empty ratio keeps a note');
      // One balance: no field.
      await typeAndBalance(page, 'H2+O2=H2O', { button: '#explain' });
      if (await shownRatio()) problems.push('a 比例 field for one balance');
      return problems;
    });

    await check('离子方程式 in 讲解 and a formula\'s 电离方程式, as korvel-cli --ionic and --ionize', async () => {
      const problems = [];
      for (const equation of ['CaCO3+HCl=CaCl2+H2O+CO2', 'H2SO4+Ba(OH)2=BaSO4+H2O', 'H2+Cl2=点燃=HCl']) {
        await typeAndBalance(page, equation, { button: '#explain' });
        const explanation = await linesOf('#explanation');
        await page.click('#ionic');
        await settle();
        const [ionic, ...steps] = korvelCli(cli, ['--ionic', '--explain'], equation).replace(/\n+$/, '').split('\n');
        const refusal = /^error 30: (.*)\t(.*)$/.exec(ionic);
        const want = refusal ? [`${refusal[1]}：${refusal[2]}`] : [`离子方程式：${ionic}`, ...steps];
        const shown = await linesOf('#explanation');
        if (JSON.stringify(shown) !== JSON.stringify([...explanation, ...want])) problems.push(`${equation}: ${JSON.stringify(shown.slice(explanation.length))}`);
        await page.click('#ionic');
        await settle();
        if (JSON.stringify(await linesOf('#explanation')) !== JSON.stringify(explanation)) problems.push(`${equation}: unticked, the lines stay`);
      }
      // 讲解 of one formula: the substance explained, its 电离方程式 a step a
      // line where it is an electrolyte, as korvel-cli --explain; no picture or fields.
      for (const formula of ['H2CO3', 'NaHSO4', 'C2H5OH']) {
        await typeAndBalance(page, formula, { button: '#explain' });
        const electrolyte = !/^error 31: /.test(korvelCli(cli, ['--ionize'], formula));
        const shown = await linesOf('#explanation');
        const want = korvelCli(cli, ['--explain'], formula).replace(/\n+$/, '').split('\n').slice(1);
        if (JSON.stringify(shown) !== JSON.stringify(want) || shown.includes('电离方程式：') !== electrolyte)
          problems.push(`${formula}: ${JSON.stringify(shown)}, not ${JSON.stringify(want)}`);
        const visible = await page.evaluate(() => ['#bridge-kinds', '#cell-choice', '#amounts', '#ionic-choice']
          .filter((selector) => document.querySelector(selector).offsetParent !== null));
        if (visible.length > 0) problems.push(`${formula}: shows ${visible}`);
      }
      // Not one formula: refused as 配平 refuses it.
      await typeAndBalance(page, 'H2+O2', { button: '#explain' });
      if (!await page.$eval('#explanation-box', (box) => box.hidden)) problems.push('H2+O2 opens 讲解');
      return problems;
    });

    await check('links keep 讲解\'s fields, and 复制链接 writes them', async () => {
      await page.browserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
      const problems = [];
      const equation = 'Cl2+NaOH=NaCl+NaClO+NaClO3+H2O';
      const fields = '&ionic=1&ratio=NaClO%3ANaClO3%3D1%3A3&given=NaOH%3D8g&given2=Cl2%3D71g';
      await openWithLink(page, linkFor(origin, equation, fields));
      await page.waitForFunction(() => document.getElementById('amount-steps').textContent !== '');
      const shown = await page.evaluate(() => [document.getElementById('result').textContent, document.getElementById('ionic').checked,
        document.getElementById('ratio').value, document.getElementById('given-term-2').value, document.getElementById('explanation').textContent]);
      if (shown[0] !== '10Cl2+20NaOH=16NaCl+NaClO+3NaClO3+10H2O' || !shown[1] || shown[2] !== 'NaClO:NaClO3=1:3' || shown[3] !== 'Cl2'
        || !shown[4].includes('离子方程式：')) problems.push(`the link shows ${JSON.stringify(shown.slice(0, 4))}`);
      const steps = await linesOf('#amount-steps');
      const want = afterExplanation(['--ratio=NaClO:NaClO3=1:3', '--given=NaOH=8g', '--given=Cl2=71g'], equation);
      if (JSON.stringify(steps) !== JSON.stringify(want)) problems.push(`the link computes ${JSON.stringify(steps.slice(0, 2))}`);
      await page.click('#copy-link');
      await page.waitForFunction(() => document.getElementById('copy-status').textContent !== '');
      const link = await page.evaluate(() => navigator.clipboard.readText());
      if (link !== linkFor(origin, equation, fields)) problems.push(`copied ${link}`);
      // A formula the equation does not hold is refused, not replaced.
      await openWithLink(page, linkFor(origin, 'C+O2=CO2', '&given=CO%3D1g'));
      await page.waitForFunction(() => document.getElementById('amount-steps').textContent !== '');
      const refusal = korvelCli(cli, ['--given=CO=1g'], 'C+O2=CO2').split('\n')[1].replace(/^error 33: /, '');
      if (await page.$eval('#amount-steps', (box) => box.textContent) !== refusal) problems.push('a link to a formula not in the equation is not refused');
      return problems;
    });

    await check('the pictures are those korvel-cli --bridge and --single-bridge write', async () => {
      const equation = 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O';
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tamsio-bridge-'));
      const files = { double: path.join(folder, 'double.svg'), single: path.join(folder, 'single.svg') };
      korvelCli(cli, [`--bridge=${files.double}`, `--single-bridge=${files.single}`], equation);
      const problems = [];
      await typeAndBalance(page, equation, { button: '#explain' });
      for (const kind of ['single', 'double']) {
        const file = fs.readFileSync(files[kind], 'utf8');
        await page.click(`#${kind}-bridge`);
        // The page's inline SVG against the file, both read as XML; the page
        // adds only a style that keeps the picture legible on a phone, and
        // its accessible name.
        const [shown, wanted] = await page.evaluate((file) => {
          const svg = document.querySelector('#bridge svg').cloneNode(true);
          for (const added of ['style', 'role', 'aria-label']) svg.removeAttribute(added);
          const parsed = new DOMParser().parseFromString(file, 'image/svg+xml').documentElement;
          return [new XMLSerializer().serializeToString(svg), new XMLSerializer().serializeToString(parsed)];
        }, file);
        if (shown !== wanted) problems.push(`${kind}: the page shows ${JSON.stringify(shown.slice(0, 300))}`);
      }
      fs.rmSync(folder, { recursive: true });
      return problems;
    });

    // Each button puts korvel-cli --format's text on the clipboard, with the
    // HTML form beside the Unicode one; after a refusal there is nothing to copy.
    await check('复制为上下标格式 and 复制为 LaTeX', async () => {
      await page.browserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
      const problems = [];
      const clipboard = () => page.evaluate(async () => {
        const [item] = await navigator.clipboard.read();
        const text = async (type) => (item.types.includes(type) ? (await item.getType(type)).text() : null);
        return { plain: await text('text/plain'), html: await text('text/html') };
      });
      const copied = async (button) => {
        await page.evaluate(() => navigator.clipboard.writeText(''));
        await page.click(button);
        await page.waitForFunction(() => document.getElementById('copy-status').textContent !== '');
        await page.evaluate(() => { document.getElementById('copy-status').textContent = ''; });
        return clipboard();
      };
      for (const equation of ['KMnO4+HCl=KCl+MnCl2+Cl2+H2O', 'Fe^3++e^-=Fe^2+', 'CuSO4·5H2O=CuSO4+H2O']) {
        await typeAndBalance(page, equation);
        const want = (format) => korvelCli(cli, [`--format=${format}`], equation).trimEnd();
        const formatted = await copied('#copy-formatted');
        if (formatted.plain !== want('unicode')) problems.push(`${equation}: copied ${JSON.stringify(formatted.plain)}`);
        // The browser hands HTML back wrapped in a fragment of its own.
        if (!formatted.html?.includes(want('html'))) problems.push(`${equation}: copied the HTML ${JSON.stringify(formatted.html)}`);
        const latex = await copied('#copy-latex');
        if (latex.plain !== want('latex')) problems.push(`${equation}: copied ${JSON.stringify(latex.plain)}`);
      }
      // Where the clipboard interface refuses, the copy command puts both forms there.
      await page.evaluate(() => { navigator.clipboard.write = () => Promise.reject(new DOMException('refused', 'NotAllowedError')); });
      const fallback = await copied('#copy-formatted');
      await page.evaluate(() => { delete navigator.clipboard.write; });
      if (fallback.plain !== 'CuSO₄·5H₂O=CuSO₄+5H₂O' || !fallback.html?.includes('CuSO<sub>4</sub>·5H<sub>2</sub>O'))
        problems.push(`without the clipboard interface: ${JSON.stringify(fallback)}`);
      await typeAndBalance(page, 'H2+O2');
      const disabled = await page.evaluate(() => ['copy-formatted', 'copy-latex'].map((id) => document.getElementById(id).disabled));
      if (!disabled.every(Boolean)) problems.push(`after a refusal the copy buttons are ${JSON.stringify(disabled)} disabled`);
      return problems;
    });

    await check('?eq= links balance on load', async () => {
      const problems = [];
      const skeleton = 'MnO4^-+Fe^2+=Mn^2++Fe^3+';
      const asItStands = expectation(korvelCli(cli, [], skeleton).trimEnd()).shown;
      // [link, the input box, the answer, the medium chosen]
      const links = [
        [linkFor(origin, 'Ca(OH)2+HCl=CaCl2+H2O'), 'Ca(OH)2+HCl=CaCl2+H2O', 'Ca(OH)2+2HCl=CaCl2+2H2O', ''],
        [linkFor(origin, 'Ｈ２＋Ｏ２→Ｈ２Ｏ'), 'Ｈ２＋Ｏ２→Ｈ２Ｏ', '2H2+O2→2H2O', ''],
        [linkFor(origin, 'MnO4^-+H^++e^-=Mn^2++H2O', '&medium=acidic'), 'MnO4^-+H^++e^-=Mn^2++H2O', 'MnO4^-+8H^++5e^-=Mn^2++4H2O', 'acidic'],
        [linkFor(origin, skeleton, '&medium=acidic'), skeleton, 'MnO4^-+5Fe^2++8H^+=Mn^2++5Fe^3++4H2O', 'acidic'],
        [linkFor(origin, 'Cr(OH)4^-+H2O2=CrO4^2-', '&medium=basic'), 'Cr(OH)4^-+H2O2=CrO4^2-', '2Cr(OH)4^-+3H2O2+2OH^-=2CrO4^2-+8H2O', 'basic'],
        [`${origin}/?medium=acidic&eq=NO3%5E-%3DNO`, 'NO3^-=NO', 'NO3^-+3e^-+4H^+=NO+2H2O', 'acidic'],
        // A medium the page does not know is no medium.
        [linkFor(origin, skeleton, '&medium=sour'), skeleton, asItStands, ''],
        // Typed by hand into a link: "+" is a plus, not a blank.
        [`${origin}/?eq=H2+O2=H2O`, 'H2+O2=H2O', '2H2+O2=2H2O', ''],
        [`${origin}/index.html?eq=CuSO4%C2%B75H2O%3DCuSO4%2BH2O`, 'CuSO4·5H2O=CuSO4+H2O', 'CuSO4·5H2O=CuSO4+5H2O', ''],
        [`${origin}/?eq=H2%2BO2`, 'H2+O2', '该式不是化学方程式', ''],
      ];
      const firstAnswers = [];
      for (const [link, equation, want, medium] of links) {
        await page.goto(link);
        await waitForAnswer(page);
        const shown = await page.evaluate(() => [document.getElementById('input').value, document.getElementById('result').textContent,
          document.querySelector('input[name=medium]:checked').value]);
        if (shown[0] !== equation || shown[1] !== want || shown[2] !== medium) problems.push(`${link}: ${JSON.stringify(shown)}`);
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
      const problems = [];
      const cases = [
        ['', 'Fe2(SO4)3+NaOH=Fe(OH)3+Na2SO4', 'Fe2(SO4)3+6NaOH=2Fe(OH)3+3Na2SO4'],
        ['basic', 'Cr(OH)4^-+H2O2=CrO4^2-', '2Cr(OH)4^-+3H2O2+2OH^-=2CrO4^2-+8H2O'],
      ];
      for (const [medium, equation, want] of cases) {
        await page.click(`#media input[value="${medium}"]`);
        await typeAndBalance(page, equation);
        await page.evaluate(() => { document.getElementById('copy-status').textContent = ''; });
        await page.click('#copy-link');
        await page.waitForFunction(() => document.getElementById('copy-status').textContent !== '');
        const link = await page.evaluate(() => navigator.clipboard.readText());
        if (link !== linkFor(origin, equation, medium ? `&medium=${medium}` : '')) {
          problems.push(`copied ${JSON.stringify(link)}`);
          continue;
        }
        await openWithLink(page, link);
        const shown = await resultText(page);
        if (shown !== want) problems.push(`${link} shows ${JSON.stringify(shown)}`);
      }
      return problems;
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
      // 讲解 open, with pictures wider than the screen.
      for (const equation of ['KMnO4+HCl=KCl+MnCl2+Cl2+H2O', 'K4Fe(CN)6+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O']) {
        await openWithLink(phone, linkFor(origin, equation));
        await phone.click('#explain');
        await phone.waitForSelector('#bridge svg');
        await overflow(`讲解 of ${equation}`);
        await phone.click('#single-bridge');
        await overflow(`单线桥 of ${equation}`);
      }
      const small = await phone.evaluate(() => [...document.querySelectorAll('button, #media span')]
        .filter((button) => button.offsetParent !== null)
        .map((button) => [button.textContent, button.getBoundingClientRect()])
        .filter(([, box]) => box.width < 44 || box.height < 44)
        .map(([text, box]) => `${text} is ${box.width.toFixed(0)} x ${box.height.toFixed(0)} px`));
      problems.push(...small);
      // 讲解 with its fields filled and their lines.
      await openWithLink(phone, linkFor(origin, 'Cl2+NaOH=NaCl+NaClO+NaClO3+H2O', '&ionic=1&ratio=NaClO%3ANaClO3%3D1%3A3&given=NaOH%3D8g'));
      await phone.waitForFunction(() => document.getElementById('amount-steps').textContent !== '');
      await overflow('讲解 with its fields');
      await phone.click('#advice');
      await overflow('the advice box');
      await phone.close();
      return problems;
    });

    // What a hand test at phone size found: formulas broken inside, places
    // and answers out of view, pictures too small, a stale answer.
    await check('a phone: lines break between terms, places and answers in view', async () => {
      const phone = await browser.newPage();
      await phone.setViewport(PHONE);
      const problems = [];
      const long = 'K4Fe(CN)6+KMnO4+H2SO4=K2SO4+MnSO4+Fe2(SO4)3+HNO3+CO2+H2O';
      for (const equation of [long, '2MnO4^-+H2O2+H^+=Mn^2++O2+H2O', 'KClO3=MnO2,△=KCl+O2↑', 'Zn-e^-=Zn^2+']) {
        await openWithLink(phone, linkFor(origin, equation));
        // Every piece on one line, each starting with a sign between terms (or the first term).
        const pieces = await phone.$$eval('#result span', (spans) => spans.map((span) => [span.textContent, span.getClientRects().length]));
        const lines = await phone.$eval('#result', (result) => Math.round(result.getBoundingClientRect().height));
        for (const [piece, boxes] of pieces) {
          if (boxes !== 1) problems.push(`${equation}: ${piece} is broken across lines`);
        }
        if (pieces.slice(1).some(([piece]) => !/^[+\-=→⇌⇋<]/.test(piece)))
          problems.push(`${equation}: pieces ${JSON.stringify(pieces.map(([piece]) => piece))}`);
        if (equation === long && lines < 60) problems.push(`the long answer is ${lines} px high, on one line`);
      }
      // A refusal's place at the end of a long input is scrolled into the input box.
      await openWithLink(phone, linkFor(origin, 'K4Fe(CN)6+KMnO4+H2SO4=K2SO4+MnSO4+Fe2(SO4)3+HNO3+CO2+h2O'));
      const scrolled = await phone.$eval('#input', (box) => [box.scrollLeft, document.activeElement === box]);
      if (!(scrolled[0] > 0 && scrolled[1])) problems.push(`the refused place is not in view: scrollLeft ${scrolled[0]}`);
      // With the keyboard up (a short visual viewport), 配平 brings the answer into view.
      const short = await browser.newPage();
      await short.setViewport({ ...PHONE, height: 300 });
      await short.goto(origin + '/');
      await short.focus('#input');
      await short.keyboard.type('H2+O2=H2O');
      await short.click('#balance');
      await waitForAnswer(short);
      const bottom = await short.evaluate(() => [document.getElementById('result').getBoundingClientRect().bottom, innerHeight]);
      if (bottom[0] > bottom[1]) problems.push(`the answer ends at ${bottom[0]} px, below a ${bottom[1]} px screen`);
      await short.close();
      // 讲解's picture: no text under 12 px, scrolling sideways instead; 单线桥 from its start.
      await openWithLink(phone, linkFor(origin, long));
      await phone.click('#explain');
      await phone.waitForSelector('#bridge svg');
      const smallest = () => phone.$eval('#bridge svg', (svg) => {
        const scale = svg.getBoundingClientRect().width / svg.width.baseVal.value;
        return Math.min(...[...svg.querySelectorAll('text')].map((text) => Number(text.getAttribute('font-size')) * scale));
      });
      if (await smallest() < 11.9) problems.push(`双线桥 text at ${(await smallest()).toFixed(1)} px`);
      await phone.$eval('#bridge', (box) => { box.scrollLeft = 200; });
      await phone.click('#single-bridge');
      if (await phone.$eval('#bridge', (box) => box.scrollLeft) !== 0) problems.push('单线桥 keeps the 双线桥\'s sideways scroll');
      if (await smallest() < 11.9) problems.push(`单线桥 text at ${(await smallest()).toFixed(1)} px`);
      await phone.close();
      return problems;
    });

    await check('介质 answers again; the picture has a name; keys are a toolbar; focus and borders show', async () => {
      const problems = [];
      await openWithLink(page, linkFor(origin, 'MnO4^-+Fe^2+=Mn^2++Fe^3+'));
      const before = await resultText(page);
      await page.click('#media label:nth-child(2)');
      await page.waitForFunction((before) => document.getElementById('result').textContent !== before, { timeout: 10_000 }, before)
        .catch(() => problems.push('choosing 酸性 leaves the answer of 不补项'));
      const acidic = korvelCli(cli, ['--medium=acidic'], 'MnO4^-+Fe^2+=Mn^2++Fe^3+').trim();
      if (await resultText(page) !== acidic) problems.push(`酸性 shows ${await resultText(page)}, not ${acidic}`);
      await page.click('#media label:nth-child(1)');
      await waitForAnswer(page);

      await openWithLink(page, linkFor(origin, 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O'));
      await page.click('#explain');
      await page.waitForSelector('#bridge svg');
      const name = await page.$eval('#bridge svg', (svg) => [svg.getAttribute('role'), svg.getAttribute('aria-label')]);
      const wanted = '双线桥：Mn 从 KMnO4 中的 +7 价降到 MnCl2 中的 +2 价，得到 10 个电子；'
        + 'Cl 从 HCl 中的 -1 价升到 Cl2 中的 0 价，失去 10 个电子；共转移 10 个电子';
      if (name[0] !== 'img' || name[1] !== wanted) problems.push(`the picture's name: ${JSON.stringify(name)}`);
      // A desktop window wider than the column: the picture is not held to 640 px.
      const desktop = await browser.newPage();
      await desktop.setViewport({ width: 1400, height: 900 });
      await openWithLink(desktop, linkFor(origin, 'K4Fe(CN)6+KMnO4+H2SO4=K2SO4+MnSO4+Fe2(SO4)3+HNO3+CO2+H2O'));
      await desktop.click('#explain');
      await desktop.waitForSelector('#bridge svg');
      const [box, scrolls, overflow] = await desktop.evaluate(() => {
        const bridge = document.getElementById('bridge');
        return [bridge.clientWidth, bridge.scrollWidth > bridge.clientWidth, document.documentElement.scrollWidth - innerWidth];
      });
      if (box <= 660 || scrolls || overflow > 0)
        problems.push(`on a desktop the picture's box is ${box} px wide${scrolls ? ' and scrolls' : ''}, the page ${overflow} px too wide`);
      await desktop.close();

      // The keys: one Tab stop, the arrows move along them.
      await page.focus('#input');
      await page.keyboard.press('Tab');
      const first = await page.evaluate(() => document.activeElement.textContent);
      await page.keyboard.press('ArrowRight');
      const second = await page.evaluate(() => document.activeElement.textContent);
      await page.keyboard.press('Tab');
      const after = await page.evaluate(() => document.activeElement.closest('#keys') === null);
      if (first !== '^' || second !== '+' || !after) problems.push(`keys: Tab to ${first}, → to ${second}, Tab out ${after}`);

      // Contrast: the focus ring of the checked 介质 and the borders of the boxes and buttons.
      const contrasts = await page.evaluate(() => {
        const rgb = (colour) => colour.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
        const luminance = (colour) => {
          const [r, g, b] = rgb(colour).map((c) => { const v = c / 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; });
          return 0.2126 * r + 0.7152 * g + 0.0722 * b;
        };
        const ratio = (a, b) => { const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p); return (x + 0.05) / (y + 0.05); };
        const page = getComputedStyle(document.body).backgroundColor === 'rgba(0, 0, 0, 0)'
          ? getComputedStyle(document.documentElement).backgroundColor : getComputedStyle(document.body).backgroundColor;
        // Tab from the keys came to the checked 介质, from the keyboard: its ring shows.
        const checked = document.querySelector('#media input:checked');
        const segment = getComputedStyle(checked.nextElementSibling);
        const ringShown = document.activeElement === checked && segment.outlineStyle !== 'none';
        return {
          ring: ringShown ? ratio(segment.outlineColor, segment.backgroundColor) : 0,
          input: ratio(getComputedStyle(document.getElementById('input')).borderTopColor, page),
          button: ratio(getComputedStyle(document.getElementById('reset')).borderTopColor, page),
        };
      });
      for (const [what, value] of Object.entries(contrasts)) {
        if (!(value >= 3)) problems.push(`${what}: contrast ${value.toFixed(2)}:1`);
      }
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
      const typed = await typeAndBalance(visitor, 'C3H8+O2=CO2+H2O', { button: '#explain' });
      if (typed.shown !== 'C3H8+5O2=3CO2+4H2O') problems.push(`typed: ${JSON.stringify(typed.shown)}`);
      if (!await visitor.$('#bridge svg')) problems.push('讲解 draws no picture');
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

// The page at phone size with an answer and, where `explainedFile` is given,
// with 讲解 open for KMnO4+HCl, scrolled to the result; where `checkedFile`
// is, with 检查 of a misprinted equation.
async function screenshot(site, file, explainedFile, checkedFile) {
  const server = await startServer(site);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    await openWithLink(page, linkFor(server.origin, 'Fe2(SO4)3+NaOH=Fe(OH)3+Na2SO4'));
    await page.screenshot({ path: file });
    if (explainedFile) {
      await openWithLink(page, linkFor(server.origin, 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O'));
      await page.click('#explain');
      await page.waitForSelector('#bridge svg');
      await page.$eval('fieldset', (result) => result.scrollIntoView());
      await page.screenshot({ path: explainedFile });
    }
    if (checkedFile) {
      await openWithLink(page, linkFor(server.origin, '3Cl2+2KI+3H2O===6HCl+KIO3', '&check=1'));
      await page.screenshot({ path: checkedFile });
    }
  } finally {
    await browser.close();
    await server.stop();
  }
}

// Times the page: from navigation to the first answer of a link, on a first
// visit (a fresh profile) and on a later one (from the service worker), and
// each balance and each 讲解 after that in the page's own timing.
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

    // 讲解 over the same table: the balance, the explanation and the 双线桥 shown.
    const explained = await page.evaluate(async (equations) => {
      const input = document.getElementById('input');
      const button = document.getElementById('explain');
      performance.clearMeasures();
      for (const equation of equations) {
        input.value = equation;
        button.click();
        await engine;
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
      return performance.getEntriesByName('explain').map((entry) => entry.duration);
    }, equations);
    console.log(`each 讲解: ${median(explained).toFixed(1)} ms median, ${Math.max(...explained).toFixed(1)} ms at most ` +
      `(${explained.length} balanced equations)`);
  } finally {
    await browser.close();
    await server.stop();
  }
}

const args = process.argv.slice(2);
if (args[0] === '--screenshot' && args.length >= 3 && args.length <= 5) {
  await screenshot(args[1], args[2], args[3], args[4]);
} else if (args[0] === '--measure' && args.length === 3) {
  await measure(args[1], args[2]);
} else if (args.length === 4) {
  process.exitCode = (await runTests(...args)) ? 0 : 1;
} else {
  console.error('usage: node web_test.mjs SITE EQUATIONS EXPECTED KORVEL_CLI | --screenshot SITE PNG [EXPLAINED_PNG] | --measure SITE EQUATIONS');
  process.exitCode = 2;
}
