// The HTML report in a real browser: Debian's Chromium, headless, driven by
// playwright-core. Each case runs the built program on its inputs with
// --report, --tsv and (with references) --metrics, opens the page from disk
// and checks what a reader would see against the table and the metrics.
//
//   node report_test.mjs --case NAME --binary PROGRAM --source REPO
//        --work DIR --shots DIR --modules DIR [--chromium PATH]
//   node report_test.mjs --screenshot OUT.png ... (the README's picture)
//
// Cases: example (the bundled example), hostile (names, terms and a path
// that are markup), no-references (no reference file), tune (the page of
// `tune --report`); biogrid-like sizes are left to the benchmarks. Exit status 0 when every check holds.
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

import {
  CASES, HOSTILE_PPI_NAME, HOSTILE_PROTEINS, HOSTILE_TERM, LARGEST_IN_PLACE, NUMERIC_COLUMNS, parseFigure,
  readMetrics, readTsv, runProgram, sameFigure, noticeProblems, policyProblems, readNotice, sortingAndFilteringProblems, splitMembers, watchPage,
  columnProblems, downloadProblems, emptyPageProblems, prepareEmpty, readColumns, readHeatMaps, runTune,
  tunePageProblems, labelAndLinkProblems, HOSTILE_LABELS,
} from "./report_cases.mjs";

const options = {};
for (let k = 2; k < process.argv.length; k += 2) options[process.argv[k].replace(/^--/, "")] = process.argv[k + 1];
for (const needed of ["binary", "source", "work", "modules"]) {
  if (!options[needed]) {
    console.error(`report_test: --${needed} is missing`);
    process.exit(2);
  }
}
// playwright-core lives in the build directory (npm ci of package-lock.json),
// not beside this file.
const require = createRequire(path.join(path.resolve(options.modules), "node_modules", "index.js"));
const { chromium } = require("playwright-core");
const chromiumPath = options.chromium || "/usr/bin/chromium";
const chromiumArgs = ["--no-sandbox", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync"];
const failures = [];
function check(condition, what) {
  if (!condition) failures.push(what);
  return condition;
}

// ---- the browser side ---------------------------------------------------------

async function openPage(browser, file, javaScript) {
  const context = await browser.newContext({ javaScriptEnabled: javaScript, viewport: { width: 1300, height: 900 } });
  const page = await context.newPage();
  const problems = watchPage(page);
  const started = Date.now();
  await page.goto("file://" + path.resolve(file), { waitUntil: "load" });
  const loadMs = Date.now() - started;
  return { context, page, problems, loadMs };
}

async function checkCase(browser, name, spec) {
  const dir = path.join(options.work, name);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  const extra = spec.prepare(options.source, dir);
  runProgram(options.binary, dir, extra, spec.references);
  const table = readTsv(path.join(dir, "complexes.tsv"));
  const reportFile = path.join(dir, "report.html");

  // With scripts.
  const { context, page, problems, loadMs } = await openPage(browser, reportFile, true);
  console.log(`${name}: ${table.length} complexes, ${fs.statSync(reportFile).size} bytes, loaded in ${loadMs} ms`);
  const seen = await page.evaluate(() => {
    const headers = Array.from(document.querySelectorAll("#complex-table thead th")).map((th) => th.textContent);
    const rows = Array.from(document.querySelectorAll("#complex-table tbody tr")).map((row) => ({
      id: row.id,
      hidden: row.hidden,
      cells: Array.from(row.cells).map((cell) => ({ v: cell.dataset.v, text: cell.textContent })),
    }));
    const articles = Array.from(document.querySelectorAll("article.complex")).map((article) => ({
      id: article.id,
      drawings: article.querySelectorAll("svg.drawing").length,
      nodes: article.querySelectorAll("svg.drawing circle.node").length,
      onDemand: article.querySelectorAll("details.large > svg.drawing").length,
      open: Array.from(article.querySelectorAll("details.large")).some((details) => details.open),
      summary: article.querySelector("details.large > summary")?.textContent ?? null,
      members: Array.from(article.querySelectorAll("ul.members li")).map((li) => li.firstChild.textContent),
      items: Array.from(article.querySelectorAll("ul.members li")).map((li) => {
        const link = li.querySelector("a");
        const named = li.querySelector("[title]");
        return { text: li.textContent, title: named ? named.title : null, href: link ? link.href : null,
          rel: link ? link.rel : null };
      }),
      titles: Array.from(article.querySelectorAll("svg.drawing circle.node title")).map((t) => t.textContent),
    }));
    // The best reference is the thirteenth column.
    const referenceCells = Array.from(document.querySelectorAll("#complex-table tbody tr")).map((row) => {
      const cell = row.cells[12];
      const link = cell.querySelector("a");
      return { row: row.id, text: cell.textContent, href: link ? link.href : null, rel: link ? link.rel : null,
        title: link ? link.title : null };
    });
    const metrics = Array.from(document.querySelectorAll("#metrics tbody tr")).map((row) =>
      Array.from(row.cells).map((cell) => cell.textContent));
    const data = JSON.parse(document.getElementById("run-data").textContent);
    return { headers, rows, articles, referenceCells, metrics, data, text: document.body.textContent,
      images: document.images.length };
  });

  check(seen.rows.length === table.length, `${name}: ${seen.rows.length} table rows for ${table.length} complexes`);
  check(seen.articles.length === table.length, `${name}: ${seen.articles.length} drawings for ${table.length} complexes`);
  check(seen.data.complexes.length === table.length, `${name}: the embedded data hold ${seen.data.complexes.length} complexes`);
  check(seen.images === 0, `${name}: the page holds ${seen.images} <img> elements`);
  const visible = seen.rows.filter((row) => !row.hidden).length;
  check(visible === Math.min(50, table.length), `${name}: ${visible} rows on the first page`);

  const column = Object.fromEntries(seen.headers.map((header, k) => [header, k]));
  table.forEach((complex, k) => {
    const row = seen.rows.find((r) => r.id === `row-${complex.complex}`);
    if (!check(row, `${name}: no row for complex ${complex.complex}`)) return;
    for (const [header, key] of NUMERIC_COLUMNS) {
      if (complex[key] === undefined) continue;  // a column the table does not have
      const cell = row.cells[column[header]];
      const expected = parseFigure(complex[key]);
      check(sameFigure(parseFigure(cell.v), expected),
        `${name}: complex ${complex.complex} ${key}: page ${cell.v}, table ${complex[key]}`);
      if (expected !== null && Number.isFinite(expected)) {
        const shown = Number(cell.text);
        check(Math.abs(shown - expected) <= 5e-3 * Math.abs(expected) + 1e-300,
          `${name}: complex ${complex.complex} ${key} shows ${cell.text} for ${complex[key]}`);
      }
    }
    const article = seen.articles.find((a) => a.id === `c-${complex.complex}`);
    if (!check(article, `${name}: no drawing for complex ${complex.complex}`)) return;
    const members = splitMembers(complex.members);
    check(Number(complex.size) === members.length, `${name}: complex ${complex.complex} members split back to ${members.length}`);
    const labels = splitMembers(complex.labels);
    check(JSON.stringify(article.members) === JSON.stringify(labels),
      `${name}: complex ${complex.complex} member list ${JSON.stringify(article.members)} != ${JSON.stringify(labels)}`);
    check(JSON.stringify(article.titles) === JSON.stringify(members), `${name}: complex ${complex.complex} node names`);
    check(article.drawings === 1 && article.nodes === members.length,
      `${name}: complex ${complex.complex} drawn with ${article.nodes} nodes for ${members.length} members`);
    // Above 40 members the drawing is there but closed, drawn when opened.
    const large = members.length > LARGEST_IN_PLACE;
    check(article.onDemand === (large ? 1 : 0) && !article.open,
      `${name}: complex ${complex.complex} of ${members.length} members: ${article.onDemand} drawings on demand` +
      (article.open ? ", shown open" : ""));
    if (large) {
      const summary = `Drawing: ${members.length} members, ${complex.inside_edges} interactions (open to draw)`;
      check(article.summary === summary, `${name}: complex ${complex.complex} summary ${JSON.stringify(article.summary)}`);
    }
  });

  if (spec.references) {
    const metrics = readMetrics(path.join(dir, "metrics.tsv"));
    check(JSON.stringify(seen.metrics) === JSON.stringify(metrics),
      `${name}: metrics shown ${JSON.stringify(seen.metrics)} != file ${JSON.stringify(metrics)}`);
  } else {
    check(seen.metrics.length === 0, `${name}: metrics shown without references`);
  }

  failures.push(...labelAndLinkProblems(name, spec, table, seen.articles, seen.referenceCells));
  if (spec.labels) {
    // Labels that are markup stay text; the run's data carry them too.
    for (const text of HOSTILE_LABELS) check(seen.text.includes(text), `${name}: ${JSON.stringify(text)} is not shown as text`);
    const labelled = seen.data.complexes.filter((complex) => Array.isArray(complex.labels));
    check(labelled.length === table.length, `${name}: ${labelled.length} complexes carry labels in the data`);
  }

  if (spec.hostile) {
    for (const text of [...HOSTILE_PROTEINS, HOSTILE_TERM, HOSTILE_PPI_NAME]) {
      check(seen.text.includes(text), `${name}: ${JSON.stringify(text)} is not shown as text`);
    }
    const scripts = await page.evaluate(() => document.scripts.length);
    check(scripts === 2, `${name}: ${scripts} script elements (the data and the page's own)`);
  }

  // The script's additions: sorting by size, filtering by a member.
  failures.push(...noticeProblems(name, table, await page.evaluate(readNotice)));
  failures.push(...await sortingAndFilteringProblems(page, name, table, (selector, text) => page.fill(selector, text)));
  if (table.length > 1) await page.fill("#filter", "");
  failures.push(...columnProblems(name, await page.evaluate(readColumns)));
  failures.push(...await downloadProblems(name, dir, (selector) => download(page, selector)));
  fs.mkdirSync(options.shots, { recursive: true });
  await page.screenshot({ path: path.join(options.shots, `${name}.png`), fullPage: false });
  await page.locator(`#c-${table[0]?.complex ?? 0}`).screenshot({ path: path.join(options.shots, `${name}-complex.png`) }).catch(() => {});
  check(problems.length === 0, `${name}: ${problems.join("; ")}`);
  // Last: the probe makes the policy report its refusals on the console.
  failures.push(...await policyProblems(page, name));
  await context.close();

  // Without scripts: every row and every drawing is there and shown.
  const plain = await openPage(browser, reportFile, false);
  const withoutScript = await plain.page.evaluate(() => ({
    rows: Array.from(document.querySelectorAll("#complex-table tbody tr")).filter((row) => row.offsetParent !== null).length,
    drawings: Array.from(document.querySelectorAll("svg.drawing")).length,
    charts: document.querySelectorAll("svg.chart").length,
    shownDrawings: Array.from(document.querySelectorAll("svg.drawing")).filter((svg) => svg.checkVisibility()).length,
  }));
  const large = table.filter((complex) => Number(complex.size) > LARGEST_IN_PLACE);
  check(withoutScript.rows === table.length, `${name}: without scripts ${withoutScript.rows} rows show`);
  check(withoutScript.drawings === table.length, `${name}: without scripts ${withoutScript.drawings} drawings`);
  check(withoutScript.shownDrawings === table.length - large.length,
    `${name}: without scripts ${withoutScript.shownDrawings} drawings shown in place, ${large.length} of ${table.length} on demand`);
  if (large.length > 0) {
    // The summary opens its drawing without any script. (From the keyboard:
    // a mouse click waits for the element to stand still, and the sections
    // around it settle their heights only as they are drawn.)
    const biggest = large.reduce((a, b) => (Number(b.size) > Number(a.size) ? b : a));
    await plain.page.locator(`#c-${biggest.complex} details.large > summary`).focus();
    await plain.page.keyboard.press("Enter");
    const box = await plain.page.locator(`#c-${biggest.complex} svg.drawing`).boundingBox();
    check(box !== null && box.width > 400 && box.height > 400,
      `${name}: without scripts the drawing of complex ${biggest.complex} opens at ${JSON.stringify(box)}`);
    await plain.page.locator(`#c-${biggest.complex}`).screenshot({ path: path.join(options.shots, `${name}-large-open.png`) });
  }
  check(withoutScript.charts >= 3, `${name}: without scripts ${withoutScript.charts} charts`);
  // The table downloads without scripts too (a data: URL); the whole run's
  // JSON, made by the script, is not offered.
  failures.push(...await downloadProblems(`${name} without scripts`, dir, (selector) => download(plain.page, selector),
    [["download-tsv", "complexes.tsv"]]));
  check(!(await plain.page.isVisible("#download-json")), `${name}: without scripts the JSON download is offered`);
  await plain.page.screenshot({ path: path.join(options.shots, `${name}-no-script.png`) });
  check(plain.problems.length === 0, `${name} without scripts: ${plain.problems.join("; ")}`);
  await plain.context.close();
}

// A link followed, the file it downloads.
async function download(page, selector) {
  const [file] = await Promise.all([page.waitForEvent("download"), page.click(selector)]);
  return fs.readFileSync(await file.path());
}

// The page of an empty run: words instead of figures of nothing, and its
// downloads.
async function checkEmptyRun(browser, name) {
  const dir = path.join(options.work, `${name}-empty`);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  runProgram(options.binary, dir, prepareEmpty(dir), false);
  const { context, page, problems } = await openPage(browser, path.join(dir, "report.html"), true);
  // The note on sorting names nan as a word; every other "nan" would be a figure.
  const seen = await page.evaluate(() => ({
    text: document.body.innerText.replace(document.getElementById("sort-note").innerText, ""),
    rows: document.querySelectorAll("#complex-table tbody tr").length,
  }));
  failures.push(...emptyPageProblems(`${name} (empty run)`, seen));
  failures.push(...columnProblems(`${name} (empty run)`, await page.evaluate(readColumns)));
  failures.push(...await downloadProblems(`${name} (empty run)`, dir, (selector) => download(page, selector)));
  check(problems.length === 0, `${name} (empty run): ${problems.join("; ")}`);
  await context.close();
}

// The page of `tune --report`: its heat maps against the table, with scripts
// and without, and no request leaving the disk.
async function checkTune(browser) {
  const dir = path.join(options.work, "tune");
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  const rows = runTune(options.binary, options.source, dir);
  for (const javaScript of [true, false]) {
    const name = javaScript ? "tune" : "tune without scripts";
    const { context, page, problems, loadMs } = await openPage(browser, path.join(dir, "tune.html"), javaScript);
    console.log(`${name}: ${rows.length} settings, loaded in ${loadMs} ms`);
    failures.push(...tunePageProblems(name, rows, await page.evaluate(readHeatMaps)));
    fs.mkdirSync(options.shots, { recursive: true });
    if (javaScript) await page.locator("#grid").screenshot({ path: path.join(options.shots, "tune-grid.png") });
    check(problems.length === 0, `${name}: ${problems.join("; ")}`);
    if (javaScript) failures.push(...await policyProblems(page, name));
    await context.close();
  }
}

// The README's picture: the bundled example, the top of the page and one complex.
async function screenshot(browser, out) {
  const dir = path.join(options.work, "screenshot");
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  CASES.example.prepare(options.source, dir);
  runProgram(options.binary, dir, [], true);
  const { context, page, problems } = await openPage(browser, path.join(dir, "report.html"), true);
  await page.setViewportSize({ width: 1200, height: 1500 });
  await page.screenshot({ path: out });
  check(problems.length === 0, `screenshot: ${problems.join("; ")}`);
  await context.close();
}

const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs, headless: true });
try {
  if (options.screenshot) {
    await screenshot(browser, options.screenshot);
  } else if (options.case === "tune") {
    await checkTune(browser);
  } else {
    const spec = CASES[options.case];
    if (!spec) {
      console.error(`report_test: unknown case ${options.case}; cases: ${Object.keys(CASES).join(", ")}`);
      process.exitCode = 2;
    } else {
      await checkCase(browser, options.case, spec);
      if (spec.empty) await checkEmptyRun(browser, options.case);
    }
  }
} catch (error) {
  failures.push(String(error && error.stack || error));
} finally {
  await browser.close();
}
for (const failure of failures) console.error("FAILED " + failure);
if (failures.length) process.exitCode = 1;
