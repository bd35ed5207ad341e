// Debian's firefox-esr driven by puppeteer-core over WebDriver BiDi, for the Python tests
// (tests/web/firefox_driver.py). One JSON request a line on stdin, one JSON answer a line
// on stdout: {id, op, ...} -> {id, value} or {id, error}. Pages are numbered as opened.
import { createInterface } from 'node:readline';
import puppeteer from 'puppeteer-core';

const FIREFOX = process.env.MINDGRID_FIREFOX || '/usr/bin/firefox-esr';
let browser = null;
const pages = [];
const logs = [];

function watch(page) {
  const n = pages.push(page) - 1;
  logs[n] = [];
  page.on('console', (m) => logs[n].push(m.text()));
  page.on('pageerror', (e) => logs[n].push(`page error: ${e.message}`));
  return n;
}

function timed(promise, ms, what) {
  let timer;
  return Promise.race([promise, new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`timeout: ${what} took over ${ms} ms`)), ms);
  })]).finally(() => clearTimeout(timer));
}

const ops = {
  async launch({ profile, width, height }) {
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: FIREFOX,
      headless: true,
      userDataDir: profile,
      defaultViewport: { width, height },
      extraPrefsFirefox: { 'browser.shell.checkDefaultBrowser': false, 'app.update.enabled': false },
    });
    const [first] = await browser.pages();
    return watch(first || await browser.newPage());
  },
  async newPage() { return watch(await browser.newPage()); },
  async goto({ page, url }) { await pages[page].goto(url, { waitUntil: 'load' }); },
  async reload({ page }) { await pages[page].reload({ waitUntil: 'load' }); },
  async url({ page }) { return pages[page].url(); },
  async front({ page }) { await pages[page].bringToFront(); },
  // A script as Selenium runs one: a function body with `arguments`; an async one gets a
  // callback as its last argument and answers through it.
  async script({ page, body, args, async: isAsync, timeout }) {
    const run = pages[page].evaluate((b, a, asy) => {
      const f = new Function(b);
      if (!asy) return f.apply(window, a);
      return new Promise((resolve, reject) => {
        try { f.apply(window, [...a, resolve]); } catch (e) { reject(e); }
      });
    }, body, args, isAsync);
    const value = await timed(run, timeout, 'a script');
    return value === undefined ? null : value;
  },
  async mouse({ page, points, hold, pause }) {
    const m = pages[page].mouse;
    const [first, ...rest] = points;
    await m.move(first[0], first[1]);
    await m.down();
    await new Promise((r) => setTimeout(r, hold * 1000));
    for (const [x, y] of rest) {
      await m.move(x, y);
      await new Promise((r) => setTimeout(r, pause * 1000));
    }
    await m.up();
  },
  async console({ page }) { return logs[page].splice(0); },
  async close() {
    if (browser) await browser.close();
    browser = null;
  },
};

const lines = createInterface({ input: process.stdin });
for await (const line of lines) {
  let request = {};
  try {
    request = JSON.parse(line);
    const value = await ops[request.op](request);
    process.stdout.write(JSON.stringify({ id: request.id, value: value === undefined ? null : value }) + '\n');
  } catch (e) {
    process.stdout.write(JSON.stringify({ id: request.id, error: String(e && e.message ? e.message : e) }) + '\n');
  }
  if (request.op === 'close') break;
}
process.exit(0);
