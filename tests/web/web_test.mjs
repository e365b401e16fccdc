// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition in headless chromium, checked against the command line
// built from the same engine: typed runs, drawn pages, design files, refusals.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { openBrowser, openPage, serve } from './browser.mjs';

const site = process.env.KESTROVA_WEB_SITE;
const cli = process.env.KESTROVA_CLI;
const sourceDir = process.env.KESTROVA_SOURCE_DIR;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kestrova-web-'));

let server;
let browser;
before(async () => {
  server = await serve(site);
  browser = await openBrowser(sourceDir);
});
after(async () => {
  await browser?.close();
  server?.stop();
  fs.rmSync(work, { recursive: true, force: true });
});

function runCli(args) {
  return execFileSync(cli, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}

// One case of each application, by requirement row (0 inductance at maximum
// current, 2 current, 3 and 4 the minimum-current pair, 5 and 6 voltages, 7
// frequency) with the command line's options for the same entries.
const rowOptions = { 0: '--inductance', 2: '--current', 3: '--inductance-min', 4: '--current-min',
  5: '--peak-voltage', 6: '--output-voltage', 7: '--frequency' };
const cases = [
  { app: 'dc-biased', index: 0, rows: { 0: '100', 2: '5', 5: '12', 6: '5', 7: '100' } },
  { app: 'controlled-swing', index: 1, rows: { 0: '200', 2: '5', 3: '400', 4: '1', 5: '12', 6: '5', 7: '100' } },
  { app: 'wide-swing', index: 2, rows: { 0: '20', 2: '10', 3: '60', 4: '2', 5: '12', 6: '5', 7: '50' } },
  { app: 'pfc-boost', index: 3, rows: { 0: '500', 2: '2', 5: '170', 6: '400', 7: '100' } },
  { app: 'powerline', index: 4, rows: { 0: '5000', 2: '2', 3: '10000', 4: '0.5', 7: '60' } },
  { app: 'resonant', index: 5, rows: { 0: '50', 2: '3', 5: '100' } },
];
const dcBiased = cases[0];

function cliOptions(c) {
  return ['--app', c.app, ...Object.entries(c.rows).flatMap(([row, value]) => [rowOptions[row], value])];
}

// Types a case into the requirements as a user does: the application caption
// stepped with Enter, each visible field typed and left with Enter (an
// untouched one with Down), then Enter twice: OK and the run.
async function typeCase(page, c) {
  for (let k = 0; k < c.index; ++k) {
    await page.focus('#application');
    await page.keyboard.press('Enter');
  }
  await page.focus('#req0');
  const visible = await page.$$eval('#requirement-rows input',
    (inputs) => inputs.map((i) => !i.classList.contains('hidden-row')));
  const lastRow = Math.max(...Object.keys(c.rows).map(Number));
  for (let row = 0; row <= lastRow; ++row) {
    if (!visible[row]) continue;
    if (c.rows[row] === undefined) {
      await page.keyboard.press('ArrowDown');
    } else {
      await page.keyboard.type(c.rows[row]);
      await page.keyboard.press('Enter');
    }
  }
  await page.keyboard.press('Enter');
}

async function dismissMessages(page) {
  const seen = [];
  while (await page.$eval('#message', (d) => d.open)) {
    seen.push(await page.$eval('#message', (d) => `${d.querySelector('h3').textContent}: ${d.querySelector('p').textContent}`));
    await page.keyboard.press('Enter');
  }
  return seen;
}

test('a typed run of each application lists the rows of the command line', async () => {
  for (const c of cases) {
    const page = await openPage(browser, server.url);
    await typeCase(page, c);
    await dismissMessages(page);
    assert.equal(await page.$eval('#table', (s) => s.hidden), false, `${c.app}: the table is shown`);
    const shown = JSON.parse(await page.evaluate(() => window.kestrova.module.runDocument()));
    const expected = JSON.parse(runCli(['design', ...cliOptions(c), '--format', 'json']));
    assert.ok(expected.DesignCount > 0, c.app);
    assert.deepEqual(shown, expected, c.app);
    // The table's text beside the drawing: part number and turns of each row.
    const cells = await page.$$eval('#table-text tr', (rows) => rows.map((r) => [...r.cells].map((td) => td.textContent)));
    const designs = expected.Designs.filter((d) => d.ResultWire);
    designs.forEach((d, k) => {
      assert.equal(cells[k][0], d.DesignResult.PartNumber, `${c.app} row ${k}`);
      assert.equal(Number(cells[k][3]), d.DesignResult.Turns, `${c.app} row ${k}`);
    });
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

test('Up, Down, Page Down and a click select the rows of the table', async () => {
  const page = await openPage(browser, server.url);
  await typeCase(page, dcBiased);
  await dismissMessages(page);
  await page.focus('#table-canvas');
  const selected = () => page.$$eval('#table-text tr', (rows) => rows.findIndex((r) => r.getAttribute('aria-selected')));
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  assert.equal(await selected(), 2);
  await page.keyboard.press('PageDown');
  assert.equal(await selected(), 12);
  await page.keyboard.press('ArrowUp');
  assert.equal(await selected(), 11);
  await page.keyboard.press('PageUp');
  await page.keyboard.press('PageUp');
  assert.equal(await selected(), 0);
  // The third of the ten rows shown.
  const layout = await page.evaluate(() => window.kestrova.ui.tableLayout);
  const box = await (await page.$('#table-canvas')).boundingBox();
  await page.mouse.click(box.x + 100, box.y + layout.rowsTop + 2.5 * layout.rowHeight);
  assert.equal(await selected(), layout.firstPosition + 2);
  await page.close();
});

// The share of pixels whose colour differs by more than antialiasing does.
async function differingShare(page, pngFile, width, height, draw) {
  const png = fs.readFileSync(pngFile).toString('base64');
  return page.evaluate(async (png, width, height, draw) => {
    const k = window.kestrova;
    const drawn = document.createElement('canvas');
    const ctx = k.useCanvas(drawn, width, height, 1);
    ctx.fillStyle = '#fff';
    ctx.fillRect(0, 0, width, height);
    if (draw === 'table') k.module.drawTable(width, height, true, 0);
    else k.module.drawGraphSheet(width, height);
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const reference = document.createElement('canvas');
    reference.width = width;
    reference.height = height;
    reference.getContext('2d').drawImage(image, 0, 0);
    const a = ctx.getImageData(0, 0, width, height).data;
    const b = reference.getContext('2d').getImageData(0, 0, width, height).data;
    let differing = 0;
    for (let i = 0; i < a.length; i += 4) {
      const d = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
      if (d > 96) ++differing;
    }
    return differing / (width * height);
  }, png, width, height, draw);
}

test('the printed table and graph kind 2 of -31 draw as the command line PNGs do', async (t) => {
  const [width, height] = [1100, 850];
  const tablePng = path.join(work, 'table.png');
  const graphPng = path.join(work, 'graph.png');
  runCli(['design', ...cliOptions(dcBiased), '--png', tablePng, '--size', `${width}x${height}`]);
  runCli(['graph', '--kind', '2', '--material', '-31', '--png', graphPng, '--size', `${width}x${height}`]);

  const page = await openPage(browser, server.url);
  await typeCase(page, dcBiased);
  await dismissMessages(page);
  const table = await differingShare(page, tablePng, width, height, 'table');
  t.diagnostic(`table: ${(100 * table).toFixed(3)}% of the pixels differ`);
  assert.ok(table < 0.004, `table: ${(100 * table).toFixed(3)}% of the pixels differ`);

  const opened = JSON.parse(await page.evaluate(() => {
    const k = window.kestrova.module;
    const verdict = k.openGraph(2, 0);
    k.setGraphMaterial('-31');
    return verdict;
  }));
  assert.ok(opened.accepted);
  const graph = await differingShare(page, graphPng, width, height, 'graph');
  t.diagnostic(`graph: ${(100 * graph).toFixed(3)}% of the pixels differ`);
  assert.ok(graph < 0.004, `graph: ${(100 * graph).toFixed(3)}% of the pixels differ`);
  await page.close();
});

test('a design file of the command line opens, and the saved one reads back identically', async () => {
  const saved = path.join(work, 'from-cli.kid');
  runCli(['design', ...cliOptions(dcBiased), '--row', '3', '--save', saved]);
  const page = await openPage(browser, server.url);
  const downloads = path.join(work, 'downloads');
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });

  const input = await page.$('#file-input');
  await input.uploadFile(saved);
  await page.waitForFunction(() => !document.getElementById('table').hidden);
  assert.deepEqual(JSON.parse(await page.evaluate(() => window.kestrova.module.runDocument())),
    JSON.parse(runCli(['open', saved, '--format', 'json'])));
  assert.equal(await page.evaluate(() => window.kestrova.module.selectedDesign()), 3);

  await page.click('#save-file');
  const written = path.join(downloads, 'from-cli.kid');
  const finished = () => fs.existsSync(written) && fs.statSync(written).size > 0 &&
    !fs.readdirSync(downloads).some((name) => name.endsWith('.crdownload'));
  for (let wait = 0; wait < 200 && !finished(); ++wait) await new Promise((r) => setTimeout(r, 50));
  for (const format of ['json', 'text'])
    assert.equal(runCli(['open', written, '--format', format]), runCli(['open', saved, '--format', format]));

  // A damaged file is refused with the reader's line, and the run stays.
  const damaged = path.join(work, 'damaged.kid');
  fs.writeFileSync(damaged, fs.readFileSync(saved, 'utf8').slice(0, 200));
  await input.uploadFile(damaged);
  await page.waitForFunction(() => document.getElementById('message').open);
  const refusal = await dismissMessages(page);
  assert.match(refusal[0], /^DESIGN FILE ERROR: /);
  assert.deepEqual(JSON.parse(await page.evaluate(() => window.kestrova.module.runDocument())),
    JSON.parse(runCli(['open', saved, '--format', 'json'])));
  await page.close();
});

test('a refused entry shows the message of the desktop, and a letter never enters a field', async () => {
  const page = await openPage(browser, server.url);
  await page.focus('#req0');
  await page.keyboard.type('0.0x9');
  assert.equal(await page.$eval('#req0', (i) => i.value), '0.09');
  await page.keyboard.press('Enter');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.type('5');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Enter');
  const shown = await dismissMessages(page);
  const refused = spawnSync(cli, ['design', '--app', 'dc-biased', '--inductance', '0.09', '--current', '5'],
    { encoding: 'utf8' });
  assert.equal(refused.status, 2);
  assert.deepEqual(shown, [refused.stderr.replace(/\n$/, '')]);
  assert.equal(await page.$eval('#requirements', (s) => s.hidden), false);
  await page.close();
});

test('a change of gauge standard converts the copper field as the desktop window does', async () => {
  const page = await openPage(browser, server.url);
  await page.evaluate(() => window.kestrova.showPanel('parameters'));
  const shown = () => page.evaluate(() => [document.getElementById('par-caption1').textContent,
    document.getElementById('par1').value.trim()]);
  assert.deepEqual(await shown(), ['MINIMUM COPPER AREA', '150.00']);
  await page.select('#gauge', '0');
  assert.deepEqual(await shown(), ['MAXIMUM CURRENT DENSITY', '1316.00']);
  await page.select('#gauge', '2');
  assert.deepEqual(await shown(), ['MINIMUM COPPER AREA', '150.00']);
  // Accepted in the metric standard, the density reads back as the same copper area.
  await page.select('#gauge', '0');
  await page.click('#parameters-ok');
  await page.evaluate(() => window.kestrova.showPanel('parameters'));
  assert.deepEqual(await shown(), ['MAXIMUM CURRENT DENSITY', '1316.00']);
  await page.close();
});
