// How a report page behaves in a real browser: Debian's Chromium, headless,
// driven by playwright-core (the browser tests' copy). Not a test: it prints
// figures for a person to read (bench/README.md, `make measure-report`).
//
//   node measure_scroll.mjs --page REPORT.html --modules DIR [--chromium PATH]
//        [--step PIXELS] [--runs N] [--no-script] [--trace]
//
// For each run, in a fresh browser context (nothing cached between runs):
//   load    navigation start to the end of the load event (the browser's
//           own Navigation Timing figures);
//   scroll  from the top to the bottom of the page, `step` pixels (default
//           600, a fast wheel) once per animation frame; every interval
//           between two frames is kept, and the run reports their median,
//           95th percentile and largest, how many came late (over 1.5
//           times the median: a frame the display showed twice), and the
//           whole scroll's time;
//   main     with --trace, the main thread's own CPU time per frame during
//           the scroll (Chromium's trace: the thread time of each
//           BeginMainFrame, which frame intervals hide when the display's
//           60 Hz rounds them).
// The figures of each run are printed, then the median of each over the runs.
import path from "node:path";
import { createRequire } from "node:module";

const options = { step: "600", runs: "3" };
for (let k = 2; k < process.argv.length; ++k) {
  const name = process.argv[k].replace(/^--/, "");
  if (name === "no-script" || name === "trace") options[name] = true;
  else options[name] = process.argv[++k];
}
for (const needed of ["page", "modules"]) {
  if (!options[needed]) {
    console.error(`measure_scroll: --${needed} is missing`);
    process.exit(2);
  }
}
const require = createRequire(path.join(path.resolve(options.modules), "node_modules", "index.js"));
const { chromium } = require("playwright-core");
const chromiumArgs = ["--no-sandbox", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync"];
const step = Number(options.step);
const runs = Number(options.runs);

function quantile(sorted, q) {
  if (sorted.length === 0) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

// The main thread's CPU time per frame in a trace of the scroll.
function mainThreadPerFrame(trace, frames) {
  const events = Array.isArray(trace) ? trace : trace.traceEvents;
  let microseconds = 0;
  for (const event of events) {
    if (event.ph === "X" && event.name === "ProxyMain::BeginMainFrame" && event.tdur) microseconds += event.tdur;
  }
  return microseconds / 1000 / frames;
}

async function measure(browser) {
  const context = await browser.newContext({ javaScriptEnabled: !options["no-script"], viewport: { width: 1300, height: 900 } });
  const page = await context.newPage();
  await page.goto("file://" + path.resolve(options.page), { waitUntil: "load" });
  const load = await page.evaluate(() => {
    const entry = performance.getEntriesByType("navigation")[0];
    return { ms: entry.loadEventEnd - entry.startTime, nodes: document.getElementsByTagName("*").length,
      height: document.documentElement.scrollHeight };
  });
  if (options.trace) await browser.startTracing(page, { categories: ["cc", "devtools.timeline", "disabled-by-default-devtools.timeline"] });
  const scroll = await page.evaluate((pixels) => new Promise((resolve) => {
    const intervals = [];
    let last = null;
    const started = performance.now();
    window.scrollTo(0, 0);
    function frame(now) {
      if (last !== null) intervals.push(now - last);
      last = now;
      const bottom = document.documentElement.scrollHeight - window.innerHeight;
      if (window.scrollY >= bottom) {
        resolve({ intervals, ms: performance.now() - started, height: document.documentElement.scrollHeight });
        return;
      }
      window.scrollBy(0, pixels);
      requestAnimationFrame(frame);
    }
    requestAnimationFrame(frame);
  }), step);
  const mainMs = options.trace ? mainThreadPerFrame(JSON.parse(await browser.stopTracing()), scroll.intervals.length) : NaN;
  await context.close();
  const sorted = scroll.intervals.slice().sort((a, b) => a - b);
  const medianMs = quantile(sorted, 0.5);
  return {
    loadMs: load.ms, elements: load.nodes, heightAfterScroll: scroll.height, frames: sorted.length,
    medianMs, p95Ms: quantile(sorted, 0.95), maxMs: sorted[sorted.length - 1] ?? NaN,
    late: sorted.filter((ms) => ms > 1.5 * medianMs).length, scrollMs: scroll.ms, mainMs,
  };
}

const browser = await chromium.launch({ executablePath: options.chromium || "/usr/bin/chromium", args: chromiumArgs,
  headless: true });
const results = [];
try {
  for (let r = 0; r < runs; ++r) {
    const result = await measure(browser);
    results.push(result);
    console.log(`run ${r + 1}: load ${result.loadMs.toFixed(0)} ms, ${result.elements} elements, ` +
      `scroll ${result.frames} frames over ${result.heightAfterScroll} px: frame median ${result.medianMs.toFixed(1)} ms, ` +
      `95th percentile ${result.p95Ms.toFixed(1)} ms, largest ${result.maxMs.toFixed(1)} ms, ${result.late} late, ` +
      `whole ${(result.scrollMs / 1000).toFixed(2)} s` + (options.trace ? `; main thread ${result.mainMs.toFixed(1)} ms a frame` : ""));
  }
} finally {
  await browser.close();
}
const median = (key) => quantile(results.map((r) => r[key]).sort((a, b) => a - b), 0.5);
console.log(`median of ${runs}: load ${median("loadMs").toFixed(0)} ms; frame median ${median("medianMs").toFixed(1)} ms, ` +
  `95th percentile ${median("p95Ms").toFixed(1)} ms, largest ${median("maxMs").toFixed(1)} ms, ${median("late")} late; ` +
  `scroll-through ${(median("scrollMs") / 1000).toFixed(2)} s (${median("frames")} frames of ${step} px)` +
  (options.trace ? `; main thread ${median("mainMs").toFixed(1)} ms a frame` : ""));
