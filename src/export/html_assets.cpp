// The report's style sheet and script, inlined into every page. The script
// only adds sorting, filtering, paging and highlighting to markup that reads
// fully without it.
#include "export/html_parts.hpp"

namespace ppi {

const std::string_view kReportStyle = R"css(
:root{--ink:#1d2327;--muted:#5f6b73;--line:#d5dadd;--accent:#d95f02;--node:#6c8ea3;--bg:#fff;--band:#f4f6f7}
*{box-sizing:border-box}
body{margin:0;font:14px/1.45 "DejaVu Sans",system-ui,sans-serif;color:var(--ink);background:var(--bg)}
header{padding:16px 24px;border-bottom:1px solid var(--line);background:var(--band)}
header h1{margin:0 0 6px;font-size:22px}
nav a{margin-right:14px;color:var(--ink)}
main{padding:0 24px 40px;max-width:1400px}
h2{margin:28px 0 10px;font-size:19px;border-bottom:1px solid var(--line);padding-bottom:4px}
h3{margin:18px 0 8px;font-size:16px}
h4{margin:12px 0 4px;font-size:14px}
code{font-family:"DejaVu Sans Mono",monospace;font-size:12.5px;word-break:break-all}
dl.facts{display:grid;grid-template-columns:max-content 1fr;gap:2px 14px;margin:8px 0}
dl.facts dt{color:var(--muted)}
dl.facts dd{margin:0}
table{border-collapse:collapse;margin:6px 0}
th,td{padding:3px 8px;border-bottom:1px solid var(--line);text-align:left;vertical-align:top}
th{background:var(--band)}
#complex-table th{position:sticky;top:0}
td.num{text-align:right;font-variant-numeric:tabular-nums}
table.complexes{font-size:13px}
.sortable th{cursor:pointer;user-select:none}
.sortable th[aria-sort=ascending]::after{content:" \25B2"}
.sortable th[aria-sort=descending]::after{content:" \25BC"}
.charts{display:flex;flex-wrap:wrap;gap:16px}
figure{margin:8px 0}
figcaption{color:var(--muted);font-size:13px;max-width:480px}
svg.chart{max-width:100%;height:auto}
svg text{font:11px "DejaVu Sans",sans-serif;fill:var(--ink)}
svg .label{font-size:12px;fill:var(--muted)}
svg .axis,svg .tick{stroke:var(--ink);fill:none}
svg .grid{stroke:var(--line);fill:none}
svg .dots circle{fill:var(--node);fill-opacity:.8}
svg rect.s0{fill:var(--node)}
svg rect.s1{fill:#e6ab02}
svg .edges{stroke:#7b8a93;stroke-opacity:.45;stroke-width:1;fill:none}
svg .node{fill:var(--node);stroke:#fff;stroke-width:1}
svg .node.r{fill:var(--accent)}
svg .node.u{fill:#fff;stroke:var(--ink);stroke-dasharray:2 2}
svg .node.hl{stroke:#000;stroke-width:3}
svg.drawing{max-width:100%;height:auto;border:1px solid var(--line);background:#fff}
.legend svg{vertical-align:middle}
details.large>summary{cursor:pointer;padding:10px 14px;border:1px dashed var(--line);background:var(--band);max-width:400px}
details.large[open]>summary{margin-bottom:6px}
.complex-body:has(details.large[open])>.complex-text{flex-basis:100%}
.complex-group{content-visibility:auto}
article.complex{content-visibility:auto;contain-intrinsic-size:auto 640px;border-top:1px solid var(--line);padding:4px 0 12px}
article.complex.hl{background:#fff6e8}
tr.hl td{background:#fff6e8}
.complex-body{display:flex;flex-wrap:wrap;gap:18px}
.complex-text{flex:1;min-width:280px}
ul.members{columns:4 10em;margin:4px 0;padding-left:18px;font-size:13px}
ul.members li.r{color:var(--accent);font-weight:bold}
ul.members li.u{font-style:italic}
ul.members li.u::after{content:" (no annotation)";color:var(--muted);font-weight:normal}
ul.members a,.names a{color:inherit}
.names>span{display:inline-block;margin-right:8px}
.note{color:var(--muted);font-size:13px}
.notice{border-left:4px solid var(--accent);background:#fff6e8;padding:2px 16px;margin:12px 0}
.notice h2{font-size:17px}
a.up{font-size:12px;font-weight:normal;margin-left:10px}
.term-name{color:var(--muted)}
details.more-terms>summary{cursor:pointer;color:var(--muted);font-size:13px}
table.rest td:nth-child(n+3){text-align:right;font-variant-numeric:tabular-nums}
dl.legend-terms{font-size:13px;max-width:1000px}
.controls{margin:8px 0}
.controls input{font:inherit;padding:3px 6px;width:22em}
#paging button{font:inherit;margin:0 4px}
@media print{dl.facts dt[title]::after,#metrics td[title]::after{content:" (" attr(title) ")";color:var(--muted)}.controls{display:none}.complex-group{content-visibility:visible}article.complex{content-visibility:visible;break-inside:avoid}#complex-table th{position:static}}
)css";

const std::string_view kReportScript = R"js(
(function () {
  "use strict";
  // The whole run's download, made when its link is followed, with the
  // bytes --json writes: the page holds the document with < > & as \u
  // escapes, undone here (a backslash pair is kept as it is).
  var runLink = document.getElementById("download-json");
  if (runLink) {
    var made = false;
    runLink.addEventListener("click", function () {
      if (made) return;
      var json = document.getElementById("run-data").textContent.replace(/\\(\\|u003c|u003e|u0026)/g, function (all, escaped) {
        return escaped === "\\" ? all : escaped === "u003c" ? "<" : escaped === "u003e" ? ">" : "&";
      });
      runLink.href = URL.createObjectURL(new Blob([json], { type: "application/json" }));
      made = true;
    });
    document.getElementById("download-json-item").hidden = false;
  }

  var table = document.getElementById("complex-table");
  if (!table) return;
  var body = table.tBodies[0];
  var rows = Array.prototype.slice.call(body.rows);
  var pageSize = 50, page = 0, shown = rows;
  var controls = document.querySelector("#table .controls");
  var filter = document.getElementById("filter");
  var paging = document.getElementById("paging");
  controls.hidden = false;

  function numeric(text) {
    if (text === "") return NaN;
    if (text === "inf") return Infinity;
    if (text === "-inf") return -Infinity;
    return parseFloat(text);
  }
  // Text a filter looks through: the row and the complex's member list,
  // with the names of members shown by their labels.
  var haystack = new Map(rows.map(function (row) {
    var members = document.querySelector("#c-" + row.id.slice(4) + " ul.members");
    var text = row.textContent + " " + (members ? members.textContent : "");
    if (members) members.querySelectorAll("[title]").forEach(function (named) { text += " " + named.title; });
    return [row, text.toLowerCase()];
  }));

  function render() {
    var pages = Math.max(1, Math.ceil(shown.length / pageSize));
    if (page >= pages) page = pages - 1;
    var first = page * pageSize, last = first + pageSize;
    var visible = new Set(shown.slice(first, last)), inShown = new Set(shown);
    var fragment = document.createDocumentFragment();
    shown.forEach(function (row) { fragment.appendChild(row); });
    rows.forEach(function (row) {
      row.hidden = !visible.has(row);
      if (!inShown.has(row)) fragment.appendChild(row);
    });
    body.appendChild(fragment);
    paging.textContent = "";
    var note = document.createElement("span");
    note.textContent = shown.length + " of " + rows.length + " complexes; page " + (page + 1) + " of " + pages + " ";
    paging.appendChild(note);
    [["previous", -1], ["next", 1], ["all", 0]].forEach(function (spec) {
      var button = document.createElement("button");
      button.type = "button";
      button.textContent = spec[0];
      button.disabled = spec[1] !== 0 && (page + spec[1] < 0 || page + spec[1] >= pages);
      button.addEventListener("click", function () {
        if (spec[1] === 0) { pageSize = pageSize === Infinity ? 50 : Infinity; page = 0; }
        else page += spec[1];
        render();
      });
      paging.appendChild(button);
    });
  }

  filter.addEventListener("input", function () {
    var words = filter.value.toLowerCase().split(/\s+/).filter(Boolean);
    shown = rows.filter(function (row) {
      var text = haystack.get(row);
      return words.every(function (word) { return text.indexOf(word) >= 0; });
    });
    page = 0;
    render();
  });

  var headers = table.tHead.rows[0].cells;
  Array.prototype.forEach.call(headers, function (header, column) {
    header.tabIndex = 0;
    function sort() {
      var ascending = header.getAttribute("aria-sort") !== "ascending";
      Array.prototype.forEach.call(headers, function (h) { h.removeAttribute("aria-sort"); });
      header.setAttribute("aria-sort", ascending ? "ascending" : "descending");
      var isNumber = header.dataset.type === "num";
      function key(row) {
        var cell = row.cells[column];
        return isNumber ? numeric(cell.dataset.v) : cell.textContent;
      }
      function compare(a, b) {
        var x = key(a), y = key(b);
        if (isNumber) {
          // NA, nan and infinities last either way: no figure to rank by.
          if (!isFinite(x)) return isFinite(y) ? 1 : 0;
          if (!isFinite(y)) return -1;
          return ascending ? x - y : y - x;
        }
        return ascending ? x.localeCompare(y) : y.localeCompare(x);
      }
      var order = rows.slice().sort(function (a, b) {
        return compare(a, b) || numeric(a.cells[0].dataset.v) - numeric(b.cells[0].dataset.v);
      });
      var position = new Map(order.map(function (row, k) { return [row, k]; }));
      shown.sort(function (a, b) { return position.get(a) - position.get(b); });
      rows = order;
      page = 0;
      render();
    }
    header.addEventListener("click", sort);
    header.addEventListener("keydown", function (event) { if (event.key === "Enter") sort(); });
  });

  // The complex named in the address, and its row, stand out.
  function highlight() {
    Array.prototype.forEach.call(document.querySelectorAll(".hl"), function (element) { element.classList.remove("hl"); });
    var match = /^#(?:c|row)-(\d+)$/.exec(location.hash);
    if (!match) return;
    var article = document.getElementById("c-" + match[1]);
    var row = document.getElementById("row-" + match[1]);
    if (article) article.classList.add("hl");
    if (row) {
      row.classList.add("hl");
      if (row.hidden && shown.indexOf(row) >= 0) { page = Math.floor(shown.indexOf(row) / pageSize); render(); }
    }
  }
  window.addEventListener("hashchange", highlight);

  // A member named in the list stands out in the drawing.
  // (One listener for the whole section: the k-th item is the k-th node.)
  function markMember(event, on) {
    var item = event.target.closest && event.target.closest("ul.members li");
    if (!item) return;
    var k = Array.prototype.indexOf.call(item.parentNode.children, item);
    var node = item.closest("article.complex").querySelectorAll("circle.node")[k];
    if (node) node.classList.toggle("hl", on);
  }
  var drawings = document.getElementById("each");
  drawings.addEventListener("mouseover", function (event) { markMember(event, true); });
  drawings.addEventListener("mouseout", function (event) { markMember(event, false); });

  render();
  highlight();
})();
)js";

}  // namespace ppi
