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
// that are markup), no-references (no reference file), biogrid-like sizes
// are left to the benchmarks. Exit status 0 when every check holds.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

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
// A fixed date keeps the pictures (and the page) the same from run to run.
const SOURCE_DATE_EPOCH = "1765584000";

const failures = [];
function check(condition, what) {
  if (!condition) failures.push(what);
  return condition;
}

// ---- inputs of each case --------------------------------------------------

const HOSTILE_PROTEINS = ["<img/src=x/onerror=alert(1)>", "</script><script>alert(1)</script>", "A&amp;B\"'"];
const HOSTILE_TERM = "<svg/onload=alert(1)>";
const HOSTILE_PPI_NAME = "<img src=x onerror=alert(1)>.txt";

function writeHostile(dir) {
  // One clique of eight, three of its members named as markup, and a ring
  // around it so that more than one degree group forms.
  const clique = ["P1", "P2", "P3", "P4", "P5", ...HOSTILE_PROTEINS];
  const pairs = [];
  for (let a = 0; a < clique.length; ++a) {
    for (let b = a + 1; b < clique.length; ++b) pairs.push(`${clique[a]} ${clique[b]}`);
  }
  const ring = Array.from({ length: 12 }, (_, k) => `R${k}`);
  for (let k = 0; k < ring.length; ++k) {
    for (const step of [1, 2]) pairs.push(`${ring[k]} ${ring[(k + step) % ring.length]}`);
  }
  pairs.push(`P1 R0`);
  fs.writeFileSync(path.join(dir, HOSTILE_PPI_NAME), pairs.join("\n") + "\n");
  const go = [];
  for (const protein of [...clique, ...ring]) go.push(`${protein}\tGO:0005634`, `${protein}\t${HOSTILE_TERM}`);
  fs.writeFileSync(path.join(dir, "go.txt"), go.join("\n") + "\n");
  fs.writeFileSync(path.join(dir, "truecomplex.txt"),
    `P1 P2 ${HOSTILE_PROTEINS[0]} ${HOSTILE_PROTEINS[1]}\nR0 R1 R2 R3\tx<b>bold</b>\n`);
  return ["--ppi", HOSTILE_PPI_NAME];
}

function copyExample(dir, withReference) {
  for (const name of ["ppi.txt", "go.txt", "truecomplex.txt"]) {
    if (name === "truecomplex.txt" && !withReference) continue;
    fs.copyFileSync(path.join(options.source, "examples", name), path.join(dir, name));
  }
  return [];
}

const CASES = {
  example: { prepare: (dir) => copyExample(dir, true), references: true },
  "no-references": { prepare: (dir) => copyExample(dir, false), references: false },
  hostile: { prepare: writeHostile, references: true, hostile: true },
};

function runProgram(dir, extra, references) {
  const args = ["-q", "--report", "report.html", "--tsv", "complexes.tsv", ...extra];
  if (references) args.push("--metrics", "metrics.tsv");
  execFileSync(path.resolve(options.binary), args, {
    cwd: dir, stdio: ["ignore", "ignore", "pipe"], env: { ...process.env, SOURCE_DATE_EPOCH },
  });
}

// ---- what the program wrote -------------------------------------------------

function readTsv(file) {
  const lines = fs.readFileSync(file, "utf8").split("\n").filter((line) => line !== "");
  const header = lines[0].split("\t");
  return lines.slice(1).map((line) => {
    const fields = line.split("\t");
    return Object.fromEntries(header.map((name, k) => [name, fields[k]]));
  });
}

// The members column: names joined by commas, a comma or backslash inside a
// name escaped with a backslash (older tables join them bare).
function splitMembers(text) {
  const names = [];
  let name = "";
  for (let k = 0; k < text.length; ++k) {
    if (text[k] === "\\" && k + 1 < text.length) {
      const next = text[++k];
      name += { t: "\t", n: "\n", r: "\r" }[next] ?? next;
    } else if (text[k] === ",") {
      names.push(name);
      name = "";
    } else {
      name += text[k];
    }
  }
  names.push(name);
  return names;
}

function readMetrics(file) {
  return fs.readFileSync(file, "utf8").split("\n").filter(Boolean).map((line) => line.split("\t"));
}

// The table's figures against the page's cells: data-v holds the value to
// nine significant digits, the text shows it rounded for reading.
const NUMERIC_COLUMNS = [
  ["size", "size"], ["objective", "objective"], ["modularity", "modularity"], ["GO overlap", "go_overlap"],
  ["inside", "inside_edges"], ["boundary", "boundary_edges"], ["density", "density"],
  ["cohesiveness", "cohesiveness"], ["p-value", "p_value"], ["NA", "best_reference_na"], ["term q", "top_go_q"],
];

function parseFigure(text) {
  if (text === undefined) return undefined;
  if (text === "NA" || text === "") return null;
  if (text === "inf") return Infinity;
  if (text === "-inf") return -Infinity;
  return Number(text);
}

function sameFigure(page, table) {
  if (page === null || table === null) return page === table;
  if (!Number.isFinite(table)) return page === table;
  return Math.abs(page - table) <= 1e-8 * Math.max(1, Math.abs(table));
}

// Complexes above this many members are drawn on demand (in a closed <details>).
const LARGEST_IN_PLACE = 40;

// ---- the browser side ---------------------------------------------------------

async function openPage(browser, file, javaScript) {
  const context = await browser.newContext({ javaScriptEnabled: javaScript, viewport: { width: 1300, height: 900 } });
  const page = await context.newPage();
  const problems = [];
  page.on("console", (message) => {
    if (message.type() === "error" || message.type() === "warning") problems.push(`console ${message.type()}: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  page.on("dialog", async (dialog) => {
    problems.push(`a script ran: ${dialog.type()} "${dialog.message()}"`);
    await dialog.dismiss();
  });
  page.on("request", (request) => {
    const url = request.url();
    if (!url.startsWith("file:") && !url.startsWith("data:")) problems.push(`request to ${url}`);
  });
  const started = Date.now();
  await page.goto("file://" + path.resolve(file), { waitUntil: "load" });
  const loadMs = Date.now() - started;
  return { context, page, problems, loadMs };
}

async function checkCase(browser, name, spec) {
  const dir = path.join(options.work, name);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  const extra = spec.prepare(dir);
  runProgram(dir, extra, spec.references);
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
      titles: Array.from(article.querySelectorAll("svg.drawing circle.node title")).map((t) => t.textContent),
    }));
    const metrics = Array.from(document.querySelectorAll("#metrics tbody tr")).map((row) =>
      Array.from(row.cells).map((cell) => cell.textContent));
    const data = JSON.parse(document.getElementById("run-data").textContent);
    return { headers, rows, articles, metrics, data, text: document.body.textContent, images: document.images.length };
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
    check(JSON.stringify(article.members) === JSON.stringify(members),
      `${name}: complex ${complex.complex} member list ${JSON.stringify(article.members)} != ${JSON.stringify(members)}`);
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

  if (spec.hostile) {
    for (const text of [...HOSTILE_PROTEINS, HOSTILE_TERM, HOSTILE_PPI_NAME]) {
      check(seen.text.includes(text), `${name}: ${JSON.stringify(text)} is not shown as text`);
    }
    const scripts = await page.evaluate(() => document.scripts.length);
    check(scripts === 2, `${name}: ${scripts} script elements (the data and the page's own)`);
  }

  // The script's additions: sorting by size, filtering by a member.
  if (table.length > 1) {
    await page.click("#complex-table thead th:nth-child(2)");
    const sizes = await page.evaluate(() =>
      Array.from(document.querySelectorAll("#complex-table tbody tr")).filter((row) => !row.hidden)
        .map((row) => Number(row.cells[1].dataset.v)));
    check(sizes.every((size, k) => k === 0 || sizes[k - 1] <= size), `${name}: sorting by size gives ${sizes}`);
    const target = table[table.length - 1];
    await page.fill("#filter", splitMembers(target.members)[0]);
    const shownIds = await page.evaluate(() =>
      Array.from(document.querySelectorAll("#complex-table tbody tr")).filter((row) => !row.hidden).map((row) => row.id));
    check(shownIds.includes(`row-${target.complex}`), `${name}: filtering by a member of complex ${target.complex} shows ${shownIds}`);
    await page.fill("#filter", "");
  }
  fs.mkdirSync(options.shots, { recursive: true });
  await page.screenshot({ path: path.join(options.shots, `${name}.png`), fullPage: false });
  await page.locator(`#c-${table[0]?.complex ?? 0}`).screenshot({ path: path.join(options.shots, `${name}-complex.png`) }).catch(() => {});
  check(problems.length === 0, `${name}: ${problems.join("; ")}`);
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
  await plain.page.screenshot({ path: path.join(options.shots, `${name}-no-script.png`) });
  check(plain.problems.length === 0, `${name} without scripts: ${plain.problems.join("; ")}`);
  await plain.context.close();
}

// The README's picture: the bundled example, the top of the page and one complex.
async function screenshot(browser, out) {
  const dir = path.join(options.work, "screenshot");
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  copyExample(dir, true);
  runProgram(dir, [], true);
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
  } else {
    const spec = CASES[options.case];
    if (!spec) {
      console.error(`report_test: unknown case ${options.case}; cases: ${Object.keys(CASES).join(", ")}`);
      process.exitCode = 2;
    } else {
      await checkCase(browser, options.case, spec);
    }
  }
} catch (error) {
  failures.push(String(error && error.stack || error));
} finally {
  await browser.close();
}
for (const failure of failures) console.error("FAILED " + failure);
if (failures.length) process.exitCode = 1;
