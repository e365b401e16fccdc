// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition's figures beside the native ones: the DC-biased toroid
// design run in headless chromium and in kestrova_bench, side by side; the
// cold load of the page to its first interactive panel; and the size the page,
// script, WebAssembly and faces take to transfer, plain and gzip-compressed.
// Usage: node bench/web_bench.mjs [build-dir] (a build with -DKESTROVA_BUILD_WEB=ON)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { openBrowser, openPage, serve } from '../tests/web/browser.mjs';

const sourceDir = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');
const build = path.resolve(process.argv[2] || path.join(sourceDir, 'build'));
const site = path.join(build, 'web-build', 'site');
const runs = 400;

function nativeMicroseconds() {
  const report = JSON.parse(execFileSync(path.join(build, 'bench', 'kestrova_bench'),
    ['--benchmark_filter=^BM_DesignRun/0/0$', '--benchmark_format=json',
      '--benchmark_repetitions=5', '--benchmark_report_aggregates_only=true'], { encoding: 'utf8' })
    .replace(/\bNaN\b/g, 'null'));
  return report.benchmarks.find((b) => b.aggregate_name === 'median').real_time;
}

function siteSizes() {
  let plain = 0;
  let compressed = 0;
  const walk = (folder) => {
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
      const file = path.join(folder, entry.name);
      if (entry.isDirectory()) { walk(file); continue; }
      const bytes = fs.readFileSync(file);
      plain += bytes.length;
      compressed += zlib.gzipSync(bytes, { level: 9 }).length;
    }
  };
  walk(site);
  return { plain, compressed };
}

const server = await serve(site);
const browser = await openBrowser(sourceDir);
try {
  // Cold: a fresh browser context has no cache; best of five loads.
  const loads = [];
  for (let k = 0; k < 5; ++k) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 1024 });
    await page.goto(server.url);
    await page.waitForSelector('body[data-ready="true"]');
    loads.push(await page.evaluate(() => window.kestrova.ready));
    await context.close();
  }

  const page = await openPage(browser, server.url);
  const browserMicroseconds = await page.evaluate((runs) => {
    const fields = ['100', '0', '5', '0', '0', '12', '5', '100', '55', '1', '1'];
    return window.kestrova.module.timeDesignRuns(JSON.stringify(fields), runs);
  }, runs);
  const native = nativeMicroseconds();
  const sizes = siteSizes();

  console.log('DC-biased toroid design run (median):');
  console.log(`  native      ${native.toFixed(0).padStart(8)} us`);
  console.log(`  browser     ${browserMicroseconds.toFixed(0).padStart(8)} us  (${(browserMicroseconds / native).toFixed(2)} x native)`);
  console.log(`Cold load to the first interactive page: best ${Math.min(...loads).toFixed(0)} ms, ` +
    `worst ${Math.max(...loads).toFixed(0)} ms of ${loads.length}`);
  console.log(`Transferred size: ${(sizes.plain / 1e6).toFixed(2)} MB plain, ` +
    `${(sizes.compressed / 1e6).toFixed(2)} MB gzip-compressed`);
} finally {
  await browser.close();
  server.stop();
}
