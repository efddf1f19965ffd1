// What the browser tests run the program on, how they read what it wrote
// (the cases' inputs, the table, the members column, the metrics), and what
// they watch a page for. Shared by the Chromium test (report_test.mjs,
// playwright-core) and the Firefox one (firefox_test.mjs, puppeteer-core).
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

// A fixed date keeps the pictures (and the page) the same from run to run.
export const SOURCE_DATE_EPOCH = "1765584000";

// ---- inputs of each case --------------------------------------------------

export const HOSTILE_PROTEINS = ["<img/src=x/onerror=alert(1)>", "</script><script>alert(1)</script>", "A&amp;B\"'"];
export const HOSTILE_TERM = "<svg/onload=alert(1)>";
export const HOSTILE_PPI_NAME = "<img src=x onerror=alert(1)>.txt";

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
  // A clique of twenty whose members carry one pair 150 times each: the
  // product of the repeats overflows the GO overlap, and the objective is
  // infinite (a value the table must sort after every figure).
  const heavy = Array.from({ length: 20 }, (_, k) => `Q${k}`);
  for (let a = 0; a < heavy.length; ++a) {
    for (let b = a + 1; b < heavy.length; ++b) pairs.push(`${heavy[a]} ${heavy[b]}`);
  }
  fs.writeFileSync(path.join(dir, HOSTILE_PPI_NAME), pairs.join("\n") + "\n");
  const go = [];
  for (const protein of [...clique, ...ring]) go.push(`${protein}\tGO:0005634`, `${protein}\t${HOSTILE_TERM}`);
  // The clique's members repeat one pair three times: the clique's GO
  // overlap passes 1, and the page opens with its notice.
  for (const protein of clique) go.push(`${protein}\tGO:0005634`, `${protein}\tGO:0005634`);
  for (const protein of heavy) for (let k = 0; k < 150; ++k) go.push(`${protein}\tGO:0000001`);
  fs.writeFileSync(path.join(dir, "go.txt"), go.join("\n") + "\n");
  fs.writeFileSync(path.join(dir, "truecomplex.txt"),
    `P1 P2 ${HOSTILE_PROTEINS[0]} ${HOSTILE_PROTEINS[1]}\nR0 R1 R2 R3\tx<b>bold</b>\n`);
  return ["--ppi", HOSTILE_PPI_NAME];
}

// A BioGRID TAB 2.0 file named by Entrez ids: the official symbols label
// the proteins (two of them markup, one with a comma; the ring has none),
// and a CORUM file whose best references link to their pages.
export const HOSTILE_LABELS = ["<img src=x onerror=alert(2)>", "A,B&C\"'"];
const BIOGRID_HEADER = ["#BioGRID Interaction ID", "Entrez Gene Interactor A", "Entrez Gene Interactor B",
  "BioGRID ID Interactor A", "BioGRID ID Interactor B", "Systematic Name Interactor A",
  "Systematic Name Interactor B", "Official Symbol Interactor A", "Official Symbol Interactor B",
  "Synonyms Interactor A", "Synonyms Interactor B", "Experimental System", "Experimental System Type", "Author",
  "Pubmed ID", "Organism Interactor A", "Organism Interactor B", "Throughput", "Score", "Modification",
  "Phenotypes", "Qualifications", "Tags", "Source Database"];

function writeLabelled(dir) {
  const clique = Array.from({ length: 8 }, (_, k) => String(7150 + k));
  const symbols = { 7150: "TP53", 7151: HOSTILE_LABELS[0], 7152: HOSTILE_LABELS[1], 7153: "MDM2" };
  const ring = Array.from({ length: 12 }, (_, k) => String(900 + k));
  const pairs = [];
  for (let a = 0; a < clique.length; ++a) for (let b = a + 1; b < clique.length; ++b) pairs.push([clique[a], clique[b]]);
  for (let k = 0; k < ring.length; ++k) for (const step of [1, 2]) pairs.push([ring[k], ring[(k + step) % ring.length]]);
  pairs.push([clique[0], ring[0]]);
  const rows = pairs.map(([a, b], k) => [k + 1, a, b, a, b, "-", "-", symbols[a] ?? "-", symbols[b] ?? "-", "-", "-",
    "Two-hybrid", "physical", "A (2000)", "1", "9606", "9606", "Low Throughput", "-", "-", "-", "-", "-", "BIOGRID"]
    .join("\t"));
  fs.writeFileSync(path.join(dir, "biogrid.txt"), [BIOGRID_HEADER.join("\t"), ...rows].join("\n") + "\n");
  const go = [...clique, ...ring].map((protein) => `${protein}\tGO:0005634`);
  fs.writeFileSync(path.join(dir, "go.txt"), go.join("\n") + "\n");
  fs.writeFileSync(path.join(dir, "corum.txt"), "ComplexID\tComplexName\tOrganism\tsubunits(UniProt IDs)\n" +
    `17\tx<b>p53 complex</b>\tHuman\t${clique.slice(0, 6).join(";")}\n` +
    `42\tring\tHuman\t${ring.slice(0, 4).join(";")}\n`);
  return ["--ppi", "biogrid.txt", "--id", "entrez", "--reference", "corum.txt"];
}

// The database page each case's members link to (null: none), as the
// program tells their kind: yeast systematic names by their shape, Entrez
// ids by the BioGRID column they came from.
function sgdPage(name) {
  return /^Y[A-P][LR][0-9]{3}[WC](-[A-Z])?$/.test(name) ? `https://www.yeastgenome.org/locus/${name}` : null;
}

function copyExample(source, dir, withReference) {
  for (const name of ["ppi.txt", "go.txt", "truecomplex.txt"]) {
    if (name === "truecomplex.txt" && !withReference) continue;
    fs.copyFileSync(path.join(source, "examples", name), path.join(dir, name));
  }
  return [];
}

// prepare(source, dir) writes a case's inputs into dir and gives the
// program's extra arguments.
// An empty run: no interaction, no annotation, no reference file.
export function prepareEmpty(dir) {
  fs.writeFileSync(path.join(dir, "ppi.txt"), "");
  fs.writeFileSync(path.join(dir, "go.txt"), "");
  return [];
}

// A case with `empty` also opens the page of an empty run.
// `page(name)` is the database page a member links to, `referencePage(id)`
// the catalogue page of a best reference (null: plain text).
export const CASES = {
  example: { prepare: (source, dir) => copyExample(source, dir, true), references: true, page: sgdPage },
  "no-references": { prepare: (source, dir) => copyExample(source, dir, false), references: false, empty: true,
    page: sgdPage },
  hostile: { prepare: (source, dir) => writeHostile(dir), references: true, hostile: true },
  labels: { prepare: (source, dir) => writeLabelled(dir), references: true, labels: true,
    page: (name) => `https://www.ncbi.nlm.nih.gov/gene/${name}`, referencePage: (id) => `https://identifiers.org/corum:${id}` },
};

// The members as the page lists them against the table: each shown by its
// label (the labels column), its name on hover when a label is shown, a link
// to its database page when its kind is known, opened with rel="noopener
// noreferrer"; each best reference a link to its catalogue page when the
// catalogue has one. `articles` and `rows` as the page gives them.
export function labelAndLinkProblems(name, spec, table, articles, referenceCells) {
  const problems = [];
  for (const complex of table) {
    const article = articles.find((a) => a.id === `c-${complex.complex}`);
    if (!article) continue;
    const members = splitMembers(complex.members);
    const labels = splitMembers(complex.labels);
    if (labels.length !== members.length) problems.push(`${name}: complex ${complex.complex} has ${labels.length} labels`);
    members.forEach((member, k) => {
      const item = article.items[k];
      if (!item) return problems.push(`${name}: complex ${complex.complex} lists no member ${k}`);
      const label = labels[k];
      if (item.text !== label) problems.push(`${name}: member ${member} shown as ${JSON.stringify(item.text)}, labelled ${JSON.stringify(label)}`);
      const title = label === member ? null : member;
      if (item.title !== title) problems.push(`${name}: member ${member} has title ${JSON.stringify(item.title)}`);
      const href = spec.page ? spec.page(member) : null;
      if (item.href !== href) problems.push(`${name}: member ${member} links to ${item.href}, not ${href}`);
      if (href && item.rel !== "noopener noreferrer") problems.push(`${name}: member ${member} link rel ${item.rel}`);
    });
  }
  for (const cell of referenceCells) {
    const complex = table.find((c) => `row-${c.complex}` === cell.row);
    if (!complex) continue;
    if (spec.referencePage && complex.best_reference !== "NA") {
      if (!cell.href || cell.href !== spec.referencePage(cell.title)) {
        problems.push(`${name}: best reference of complex ${complex.complex} links to ${cell.href} (id ${cell.title})`);
      }
      if (cell.text !== complex.best_reference) problems.push(`${name}: best reference shown as ${JSON.stringify(cell.text)}`);
      if (cell.rel !== "noopener noreferrer") problems.push(`${name}: best reference link rel ${cell.rel}`);
    } else if (cell.href !== null) {
      problems.push(`${name}: complex ${complex.complex}'s best reference links to ${cell.href}`);
    }
  }
  return problems;
}

export function runProgram(binary, dir, extra, references) {
  const args = ["-q", "--report", "report.html", "--tsv", "complexes.tsv", "--json", "run.json", ...extra];
  if (references) args.push("--metrics", "metrics.tsv");
  execFileSync(path.resolve(binary), args, {
    cwd: dir, stdio: ["ignore", "ignore", "pipe"], env: { ...process.env, SOURCE_DATE_EPOCH },
  });
}

// ---- what the program wrote -------------------------------------------------

export function readTsv(file) {
  const lines = fs.readFileSync(file, "utf8").split("\n").filter((line) => line !== "");
  const header = lines[0].split("\t");
  return lines.slice(1).map((line) => {
    const fields = line.split("\t");
    return Object.fromEntries(header.map((name, k) => [name, fields[k]]));
  });
}

// The members column: names joined by commas, a comma or backslash inside a
// name escaped with a backslash (older tables join them bare).
export function splitMembers(text) {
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

export function readMetrics(file) {
  return fs.readFileSync(file, "utf8").split("\n").filter(Boolean).map((line) => line.split("\t"));
}

// The table's figures against the page's cells: data-v holds the value to
// nine significant digits, the text shows it rounded for reading.
export const NUMERIC_COLUMNS = [
  ["size", "size"], ["objective", "objective"], ["modularity", "modularity"], ["GO overlap", "go_overlap"],
  ["inside", "inside_edges"], ["boundary", "boundary_edges"], ["density", "density"],
  ["cohesiveness", "cohesiveness"], ["p-value", "p_value"], ["NA", "best_reference_na"], ["term q", "top_go_q"],
];

export function parseFigure(text) {
  if (text === undefined) return undefined;
  if (text === "NA" || text === "") return null;
  if (text === "inf") return Infinity;
  if (text === "-inf") return -Infinity;
  return Number(text);
}

export function sameFigure(page, table) {
  if (page === null || table === null) return page === table;
  if (!Number.isFinite(table)) return page === table;
  return Math.abs(page - table) <= 1e-8 * Math.max(1, Math.abs(table));
}

// The notice that opens a page whose scores are out of range: there exactly
// when the table holds an objective that is not finite or a GO overlap above
// 1, with those counts, before every section and shown. `notice` is what the
// page gives: { text, visible, beforeSections } or null.
export function noticeProblems(name, table, notice) {
  const infinite = table.filter((c) => !Number.isFinite(parseFigure(c.objective))).length;
  const aboveOne = table.filter((c) => { const v = parseFigure(c.go_overlap); return v !== null && !(v <= 1); }).length;
  if (infinite === 0 && aboveOne === 0) return notice === null ? [] : [`${name}: a notice without scores out of range`];
  if (notice === null) return [`${name}: no notice for ${infinite} infinite objectives and ${aboveOne} overlaps above 1`];
  const problems = [];
  const counts = `${infinite} of ${table.length} complexes have an objective that is not finite, and ${aboveOne} a GO overlap above 1`;
  if (!notice.text.includes(counts)) problems.push(`${name}: the notice says ${JSON.stringify(notice.text)}`);
  if (!notice.text.includes("--unique-annotations")) problems.push(`${name}: the notice does not say how to avoid it`);
  if (!notice.visible || !notice.beforeSections) problems.push(`${name}: the notice is hidden or not first`);
  return problems;
}

// What the page shows of the notice (run in the page).
export function readNotice() {
  const notice = document.getElementById("score-notice");
  if (!notice) return null;
  const first = document.querySelector("main > section");
  return {
    text: notice.textContent,
    visible: notice.getBoundingClientRect().height > 0,
    beforeSections: first !== null && (notice.compareDocumentPosition(first) & Node.DOCUMENT_POSITION_FOLLOWING) !== 0,
  };
}

// Complexes above this many members are drawn on demand (in a closed <details>).
export const LARGEST_IN_PLACE = 40;

// Collects what must not happen on a page: a console error or warning
// ("warning" in playwright, "warn" in puppeteer), an uncaught error, a dialog
// (a script from a name would open one), a request that leaves the disk.
export function watchPage(page) {
  const problems = [];
  page.on("console", (message) => {
    const type = message.type();
    if (type === "error" || type === "warning" || type === "warn") problems.push(`console ${type}: ${message.text()}`);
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
  return problems;
}

// What the page's script adds, checked the same way in both browsers: a click
// on the size column sorts by size, and typing a member's name in the filter
// keeps that member's complex. `type(selector, text)` types into a field
// (playwright's fill, puppeteer's type). Gives the failures found.
export async function sortingAndFilteringProblems(page, name, table, type) {
  const problems = [];
  if (table.length < 2) return problems;
  await page.click("#complex-table thead th:nth-child(2)");
  const sizes = await page.evaluate(() =>
    Array.from(document.querySelectorAll("#complex-table tbody tr")).filter((row) => !row.hidden)
      .map((row) => Number(row.cells[1].dataset.v)));
  if (!sizes.every((size, k) => k === 0 || sizes[k - 1] <= size)) problems.push(`${name}: sorting by size gives ${sizes}`);
  // By objective, both ways: the figures in order, then whatever is no
  // figure (NA, nan, infinite), as the note above the table says.
  for (const direction of ["ascending", "descending"]) {
    await page.click("#complex-table thead th:nth-child(3)");
    const values = await page.evaluate(() =>
      Array.from(document.querySelectorAll("#complex-table tbody tr")).filter((row) => !row.hidden)
        .map((row) => row.cells[2].dataset.v));
    const figures = values.map(parseFigure).map((v) => (v === null ? NaN : v));
    const firstOther = figures.findIndex((v) => !Number.isFinite(v));
    const finite = firstOther < 0 ? figures : figures.slice(0, firstOther);
    const ordered = finite.every((v, k) => k === 0 || (direction === "ascending" ? finite[k - 1] <= v : finite[k - 1] >= v));
    const tailOk = firstOther < 0 || figures.slice(firstOther).every((v) => !Number.isFinite(v));
    if (!ordered || !tailOk) problems.push(`${name}: sorting by objective (${direction}) gives ${values}`);
  }
  const target = table[table.length - 1];
  const word = splitMembers(target.members)[0];
  await type("#filter", word);
  const shown = await page.evaluate(() =>
    Array.from(document.querySelectorAll("#complex-table tbody tr")).filter((row) => !row.hidden).map((row) => row.id));
  if (!shown.includes(`row-${target.complex}`)) {
    problems.push(`${name}: filtering by a member of complex ${target.complex} shows ${shown}`);
  }
  // Every complex kept shows the word somewhere in its table line (members,
  // term, reference), so a filter that keeps everything is caught.
  for (const id of shown) {
    const complex = table.find((row) => `row-${row.complex}` === id);
    const line = complex ? Object.values(complex).join("\t").toLowerCase() : "";
    if (!line.includes(word.toLowerCase())) problems.push(`${name}: filtering by ${word} keeps ${id}`);
  }
  return problems;
}

// What the page's Content-Security-Policy holds back, checked the same way in
// both browsers once the page's own checks are done: an inline script and a
// style sheet put into the page (as markup that slipped past the escaping
// would be) neither run nor apply, and a request made from inside the page
// (fetch, an image from the network) is refused by the policy, each with its
// violation reported. Gives the failures found.
export async function policyProblems(page, name) {
  const seen = await page.evaluate(async () => {
    const violations = new Set();
    document.addEventListener("securitypolicyviolation", (event) => {
      violations.add(String(event.effectiveDirective || event.violatedDirective).replace(/-(elem|attr)$/, ""));
    });
    const script = document.createElement("script");
    script.textContent = "window.policyProbeRan = true;";
    document.body.appendChild(script);
    const style = document.createElement("style");
    style.textContent = "body { outline: 7px solid rgb(255, 0, 0) }";
    document.head.appendChild(style);
    let fetched;
    try {
      await fetch("http://127.0.0.1:9/policy-probe");
      fetched = "answered";
    } catch (error) {
      fetched = "refused";
    }
    const image = new Image();
    image.src = "http://127.0.0.1:9/policy-probe.png";
    document.body.appendChild(image);
    // Violations are reported as tasks of their own.
    for (let k = 0; k < 50 && violations.size < 4; k++) await new Promise((resolve) => setTimeout(resolve, 20));
    image.remove();
    style.remove();
    return {
      ran: window.policyProbeRan === true,
      outline: getComputedStyle(document.body).outlineWidth,
      fetched,
      violations: Array.from(violations).sort(),
    };
  });
  const problems = [];
  if (seen.ran) problems.push(`${name}: an inline script put into the page ran`);
  if (seen.outline === "7px") problems.push(`${name}: a style sheet put into the page applied`);
  if (seen.fetched !== "refused") problems.push(`${name}: a request from the page was ${seen.fetched}`);
  const expected = ["connect-src", "img-src", "script-src", "style-src"];
  if (JSON.stringify(seen.violations) !== JSON.stringify(expected)) {
    problems.push(`${name}: the policy reported ${JSON.stringify(seen.violations)}, not ${JSON.stringify(expected)}`);
  }
  return problems;
}

// The page's download links against the files the program wrote: the same
// bytes. `download(selector)` follows a link and gives the file's bytes
// (playwright's download event, Firefox's download folder).
export const DOWNLOADS = [["download-tsv", "complexes.tsv"], ["download-json", "run.json"]];

export async function downloadProblems(name, dir, download, links = DOWNLOADS) {
  const problems = [];
  for (const [id, file] of links) {
    const expected = fs.readFileSync(path.join(dir, file));
    let got;
    try {
      got = await download(`#${id}`);
    } catch (error) {
      problems.push(`${name}: following #${id} failed: ${error && error.message}`);
      continue;
    }
    if (!expected.equals(got)) {
      problems.push(`${name}: #${id} gives ${got.length} bytes that differ from ${file} (${expected.length} bytes)`);
    }
  }
  return problems;
}

// What an empty run's page must say: words, never a figure of nothing
// (nan, -nan), and an explanation for every column of the table.
export function emptyPageProblems(name, seen) {
  const problems = [];
  const nan = /(^|[^A-Za-z])-?nan([^A-Za-z]|$)/i.exec(seen.text);
  if (nan) problems.push(`${name}: the empty run's page shows ${JSON.stringify(nan[0])}`);
  if (seen.rows !== 0) problems.push(`${name}: the empty run's table has ${seen.rows} rows`);
  return problems;
}

// Every heading of the table explains itself on hover and in the legend.
export function columnProblems(name, seen) {
  const problems = [];
  const untitled = seen.headings.filter((heading) => !heading.title);
  if (untitled.length) problems.push(`${name}: headings without an explanation: ${untitled.map((h) => h.text)}`);
  const legend = seen.legend.join("|");
  if (legend !== seen.headings.map((heading) => heading.text).join("|")) {
    problems.push(`${name}: the legend lists ${legend}`);
  }
  if (seen.untitledFigures !== 0) problems.push(`${name}: ${seen.untitledFigures} figures without an explanation`);
  return problems;
}

// Run in the page: the headings, the legend and the summaries' charts.
export function readColumns() {
  return {
    headings: Array.from(document.querySelectorAll("#complex-table thead th")).map((th) => ({ text: th.textContent, title: th.title })),
    legend: Array.from(document.querySelectorAll("#column-legend dt")).map((dt) => dt.textContent),
    untitledFigures: Array.from(document.querySelectorAll("#network figure, #complexes figure, #evaluation figure"))
      .filter((figure) => !figure.title).length,
  };
}

// ---- the tuning page (tune --report) ----------------------------------------

// 24 settings: least degrees 3 to 5, two exponent pairs, with and without
// unique annotations and pieces, so every panel of the page is drawn.
function tuneGrid() {
  const lines = ["min_degree\texponents\tunique_annotations\tsplit_pieces"];
  for (const split of ["no", "yes"]) {
    for (const unique of ["no", "yes"]) {
      for (const exponents of ["0.8,0.2", "1,0"]) {
        for (const degree of [3, 4, 5]) lines.push(`${degree}\t${exponents}\t${unique}\t${split}`);
      }
    }
  }
  return lines.join("\n") + "\n";
}

// Runs `tune --report tune.html` on the bundled example; gives the table's
// rows of the settings that may be chosen.
export function runTune(binary, source, dir) {
  copyExample(source, dir, true);
  fs.writeFileSync(path.join(dir, "grid.tsv"), tuneGrid());
  execFileSync(path.resolve(binary), ["tune", "--grid", "grid.tsv", "--report", "tune.html", "-j", "2", "--no-warnings"], {
    cwd: dir, stdio: ["ignore", "ignore", "pipe"], env: { ...process.env, SOURCE_DATE_EPOCH },
  });
  return readTsv(path.join(dir, "tuning.tsv")).filter((row) => row.setting !== "default");
}

// Run in the page: the heat maps' cells as drawn, and the chosen setting's table.
export function readHeatMaps() {
  const cells = Array.from(document.querySelectorAll("#grid .heat-maps g.cell")).map((cell) => {
    const rect = cell.querySelector("rect");
    const box = rect.getBoundingClientRect();
    return {
      title: cell.querySelector("title").textContent,
      text: cell.querySelector("text").textContent,
      classes: cell.getAttribute("class"),
      fill: getComputedStyle(rect).fill,
      shown: box.width > 20 && box.height > 10 && rect.checkVisibility(),
    };
  });
  return {
    panels: document.querySelectorAll("#grid .heat-maps svg.heat").length,
    cells,
    rows: document.querySelectorAll("#complex-table tbody tr").length,
  };
}

// The page against the table: a cell per setting, drawn, showing its figure
// and giving its command line; the one best on all references outlined, and
// its complexes in the table below.
export function tunePageProblems(name, rows, seen) {
  const problems = [];
  if (seen.panels !== 4) problems.push(`${name}: ${seen.panels} heat map panels`);
  if (seen.cells.length !== rows.length) problems.push(`${name}: ${seen.cells.length} cells for ${rows.length} settings`);
  const hidden = seen.cells.filter((cell) => !cell.shown).length;
  if (hidden !== 0) problems.push(`${name}: ${hidden} cells not drawn`);
  if (new Set(seen.cells.map((cell) => cell.fill)).size < 2) problems.push(`${name}: every cell has one colour`);
  for (const row of rows) {
    let command = `ppi-complexes --no-warnings --min-degree ${row.min_degree} --exponents ${row.exponents}`;
    if (row.unique_annotations === "yes") command += " --unique-annotations";
    if (row.split_pieces === "yes") command += " --split-pieces --min-size 3";
    const cell = seen.cells.find((c) => c.title.split("\n")[0] === command);
    if (!cell) {
      problems.push(`${name}: no cell gives ${command}`);
      continue;
    }
    if (cell.text !== Number(row.all).toFixed(3)) problems.push(`${name}: ${command} shows ${cell.text} for ${row.all}`);
    const best = cell.classes.split(" ").includes("best");
    if (best !== (row.best_on_all === "yes")) problems.push(`${name}: ${command} outlined ${best}`);
    if (row.best_on_all === "yes" && seen.rows !== Number(row.complexes)) {
      problems.push(`${name}: ${seen.rows} complexes in the table for the ${row.complexes} of ${command}`);
    }
  }
  return problems;
}
