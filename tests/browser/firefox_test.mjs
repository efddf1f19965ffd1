// The HTML report in Firefox: Debian's Firefox ESR, headless, driven by
// puppeteer-core over WebDriver BiDi (the standard protocol Firefox speaks;
// playwright needs its own patched Firefox). The same cases as the Chromium
// test, with what a reader sees checked again: no script error, no request
// leaving the disk, no script from a name; every complex in the table and
// drawn; the table's figures; sorting and filtering. The case "tune" opens
// the page of `tune --report` and checks its heat maps.
//
//   node firefox_test.mjs --case NAME --binary PROGRAM --source REPO
//        --work DIR --shots DIR --modules DIR [--firefox PATH]
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

import {
  CASES, HOSTILE_PPI_NAME, HOSTILE_PROTEINS, HOSTILE_TERM, NUMERIC_COLUMNS, parseFigure, readTsv, runProgram,
  sameFigure, noticeProblems, policyProblems, readNotice, sortingAndFilteringProblems, splitMembers, watchPage,
  columnProblems, downloadProblems, emptyPageProblems, prepareEmpty, readColumns, readHeatMaps, runTune,
  tunePageProblems,
} from "./report_cases.mjs";

const options = {};
for (let k = 2; k < process.argv.length; k += 2) options[process.argv[k].replace(/^--/, "")] = process.argv[k + 1];
for (const needed of ["case", "binary", "source", "work", "shots", "modules"]) {
  if (!options[needed]) {
    console.error(`firefox_test: --${needed} is missing`);
    process.exit(2);
  }
}
const require = createRequire(path.join(path.resolve(options.modules), "node_modules", "index.js"));
const puppeteer = require("puppeteer-core");

const failures = [];
function check(condition, what) {
  if (!condition) failures.push(what);
  return condition;
}

async function checkCase(browser, name, spec) {
  const dir = path.join(options.work, `firefox-${name}`);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  runProgram(options.binary, dir, spec.prepare(options.source, dir), spec.references);
  const table = readTsv(path.join(dir, "complexes.tsv"));

  const page = await browser.newPage();
  await page.setViewport({ width: 1300, height: 900 });
  const problems = watchPage(page);
  const started = Date.now();
  await page.goto("file://" + path.resolve(dir, "report.html"), { waitUntil: "load" });
  console.log(`firefox ${name}: ${table.length} complexes, loaded in ${Date.now() - started} ms`);

  const seen = await page.evaluate(() => ({
    headers: Array.from(document.querySelectorAll("#complex-table thead th")).map((th) => th.textContent),
    rows: Array.from(document.querySelectorAll("#complex-table tbody tr")).map((row) => ({
      id: row.id,
      cells: Array.from(row.cells).map((cell) => cell.dataset.v),
    })),
    drawn: Array.from(document.querySelectorAll("article.complex")).map((article) => ({
      id: article.id,
      nodes: article.querySelectorAll("svg.drawing circle.node").length,
    })),
    charts: document.querySelectorAll("svg.chart").length,
    scripts: document.scripts.length,
    text: document.body.textContent,
  }));
  check(seen.rows.length === table.length, `${name}: ${seen.rows.length} table rows for ${table.length} complexes`);
  check(seen.drawn.length === table.length, `${name}: ${seen.drawn.length} drawings for ${table.length} complexes`);
  check(seen.charts >= 3, `${name}: ${seen.charts} charts`);
  const column = Object.fromEntries(seen.headers.map((header, k) => [header, k]));
  for (const complex of table) {
    const row = seen.rows.find((r) => r.id === `row-${complex.complex}`);
    const drawn = seen.drawn.find((d) => d.id === `c-${complex.complex}`);
    if (!check(row && drawn, `${name}: complex ${complex.complex} has no row or no drawing`)) continue;
    check(drawn.nodes === splitMembers(complex.members).length, `${name}: complex ${complex.complex} drawn with ${drawn.nodes} nodes`);
    for (const [header, key] of NUMERIC_COLUMNS) {
      if (complex[key] === undefined) continue;
      check(sameFigure(parseFigure(row.cells[column[header]]), parseFigure(complex[key])),
        `${name}: complex ${complex.complex} ${key}: page ${row.cells[column[header]]}, table ${complex[key]}`);
    }
  }
  if (spec.hostile) {
    for (const text of [...HOSTILE_PROTEINS, HOSTILE_TERM, HOSTILE_PPI_NAME]) {
      check(seen.text.includes(text), `${name}: ${JSON.stringify(text)} is not shown as text`);
    }
    check(seen.scripts === 2, `${name}: ${seen.scripts} script elements (the data and the page's own)`);
  }

  failures.push(...noticeProblems(name, table, await page.evaluate(readNotice)));
  failures.push(...await sortingAndFilteringProblems(page, name, table, (selector, text) => page.type(selector, text)));
  failures.push(...columnProblems(name, await page.evaluate(readColumns)));
  failures.push(...await downloadProblems(name, dir, (selector) => download(page, selector)));
  fs.mkdirSync(options.shots, { recursive: true });
  await page.screenshot({ path: path.join(options.shots, `firefox-${name}.png`) });
  check(problems.length === 0, `${name}: ${problems.join("; ")}`);
  // Last: the probe makes the policy report its refusals on the console.
  failures.push(...await policyProblems(page, name));
  await page.close();
}

// Firefox saves every download into this folder without asking (the
// preferences at launch); a link followed, the file that appears there.
const downloads = path.resolve(options.work, "firefox-downloads");
async function download(page, selector) {
  const name = await page.$eval(selector, (link) => link.getAttribute("download"));
  fs.rmSync(downloads, { recursive: true, force: true });
  fs.mkdirSync(downloads, { recursive: true });
  await page.click(selector);
  const file = path.join(downloads, name);
  for (let k = 0; k < 200; k++) {
    const names = fs.readdirSync(downloads);
    if (names.includes(name) && !names.some((entry) => entry.endsWith(".part"))) return fs.readFileSync(file);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
  throw new Error(`no ${name} in ${downloads} after 5 s (${fs.readdirSync(downloads)})`);
}

// The page of an empty run: words instead of figures of nothing, and its
// downloads.
async function checkEmptyRun(browser, name) {
  const dir = path.join(options.work, `firefox-${name}-empty`);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  runProgram(options.binary, dir, prepareEmpty(dir), false);
  const page = await browser.newPage();
  const problems = watchPage(page);
  await page.goto("file://" + path.resolve(dir, "report.html"), { waitUntil: "load" });
  // The note on sorting names nan as a word; every other "nan" would be a figure.
  const seen = await page.evaluate(() => ({
    text: document.body.innerText.replace(document.getElementById("sort-note").innerText, ""),
    rows: document.querySelectorAll("#complex-table tbody tr").length,
  }));
  failures.push(...emptyPageProblems(`${name} (empty run)`, seen));
  failures.push(...columnProblems(`${name} (empty run)`, await page.evaluate(readColumns)));
  failures.push(...await downloadProblems(`${name} (empty run)`, dir, (selector) => download(page, selector)));
  check(problems.length === 0, `${name} (empty run): ${problems.join("; ")}`);
  await page.close();
}

// The page of `tune --report`: its heat maps against the table, and no
// request leaving the disk.
async function checkTune(browser) {
  const dir = path.join(options.work, "firefox-tune");
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  const rows = runTune(options.binary, options.source, dir);
  const page = await browser.newPage();
  await page.setViewport({ width: 1300, height: 900 });
  const problems = watchPage(page);
  await page.goto("file://" + path.resolve(dir, "tune.html"), { waitUntil: "load" });
  failures.push(...tunePageProblems("firefox tune", rows, await page.evaluate(readHeatMaps)));
  fs.mkdirSync(options.shots, { recursive: true });
  await page.screenshot({ path: path.join(options.shots, "firefox-tune.png") });
  check(problems.length === 0, `tune: ${problems.join("; ")}`);
  failures.push(...await policyProblems(page, "firefox tune"));
  await page.close();
}

const spec = options.case === "tune" ? {} : CASES[options.case];
if (!spec) {
  console.error(`firefox_test: unknown case ${options.case}; cases: ${Object.keys(CASES).join(", ")}`);
  process.exit(2);
}
const browser = await puppeteer.launch({
  browser: "firefox", executablePath: options.firefox || "/usr/bin/firefox-esr", headless: true,
  // No updates, telemetry or remote settings: the page is the only thing loaded.
  extraPrefsFirefox: { "app.update.enabled": false, "datareporting.policy.dataSubmissionEnabled": false,
    "toolkit.telemetry.enabled": false, "services.settings.server": "data:,", "network.captive-portal-service.enabled": false,
    "browser.download.folderList": 2, "browser.download.dir": downloads, "browser.download.useDownloadDir": true,
    "browser.download.always_ask_before_handling_new_types": false, "browser.download.start_downloads_in_tmp_dir": false,
    "browser.helperApps.neverAsk.saveToDisk": "text/tab-separated-values,application/json",
    "browser.download.alwaysOpenPanel": false },
});
try {
  if (options.case === "tune") {
    await checkTune(browser);
  } else {
    await checkCase(browser, options.case, spec);
    if (spec.empty) await checkEmptyRun(browser, options.case);
  }
} catch (error) {
  failures.push(String(error && error.stack || error));
} finally {
  await browser.close();
}
for (const failure of failures) console.error("FAILED " + failure);
if (failures.length) process.exitCode = 1;
