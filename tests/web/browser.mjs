// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition served from its static folder and opened in headless
// chromium, for the tests and the benchmark.
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(import.meta.url);

// puppeteer-core lives in web/node_modules, beside the page's package files.
function loadPuppeteer(sourceDir) {
  return require(require.resolve('puppeteer-core', { paths: [path.join(sourceDir, 'web')] }));
}

// python3 -m http.server on a free loopback port; resolves to its address.
export function serve(site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '0'],
      { cwd: site, stdio: ['ignore', 'pipe', 'ignore'] });
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const port = /port (\d+)/.exec(seen);
      if (port) resolve({ url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`http.server exited with ${code}`)));
  });
}

export async function openBrowser(sourceDir) {
  const puppeteer = loadPuppeteer(sourceDir);
  return puppeteer.launch({
    executablePath: process.env.KESTROVA_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--font-render-hinting=none'],
  });
}

// A tab on the page, ready for keys: the module loaded and the first field focused.
export async function openPage(browser, url, viewport = { width: 1280, height: 1024 }) {
  const page = await browser.newPage();
  await page.setViewport({ ...viewport, deviceScaleFactor: 1 });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
  return page;
}
