// SPDX-License-Identifier: GPL-3.0-or-later
// The page: the desktop's windows as panels of one page, every rule and every
// drawing in the WebAssembly engine; this script only moves texts and keys.
'use strict';

const $ = (id) => document.getElementById(id);
let K = null;  // the engine module
const ui = {
  tableLayout: null,
  graphKind: 2,
  reportView: 0,
  analysed: false,
  fresh: true,       // the next character key replaces a field's text
  enterCount: 0,
};

// ---- The Canvas of the pages on a <canvas> ----------------------------------

function rgbText(rgb) { return '#' + rgb.toString(16).padStart(6, '0'); }

// Points the engine's drawing calls at `canvas`, sized to its CSS box and
// backed at the device pixel ratio (or at `scale` for printed pages).
function useCanvas(canvas, width, height, scale) {
  const ratio = scale || window.devicePixelRatio || 1;
  canvas.width = Math.round(width * ratio);
  canvas.height = Math.round(height * ratio);
  const ctx = canvas.getContext('2d');
  ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
  const metrics = new Map();
  let font = '';
  let cell = { ascent: 0, height: 0 };
  K.kestrovaSurface = {
    setFont(css) {
      if (css === font) return;
      font = css;
      ctx.font = css;
      if (!metrics.has(css)) {
        const m = ctx.measureText('Hg');
        const ascent = Math.round(m.fontBoundingBoxAscent);
        metrics.set(css, { ascent, height: ascent + Math.round(m.fontBoundingBoxDescent) });
      }
      cell = metrics.get(css);
    },
    textOut(x, y, text, fill, fillRgb, textRgb) {
      if (fill) {
        ctx.fillStyle = rgbText(fillRgb);
        ctx.fillRect(x, y, Math.round(ctx.measureText(text).width), cell.height);
      }
      ctx.fillStyle = rgbText(textRgb);
      ctx.fillText(text, x, y + cell.ascent);
    },
    textWidth(text) { return Math.round(ctx.measureText(text).width); },
    textHeight() { return cell.height; },
    fillRect(left, top, right, bottom, rgb) {
      ctx.fillStyle = rgbText(rgb);
      ctx.fillRect(left, top, right - left, bottom - top);
    },
    line(x0, y0, x1, y1, width, rgb, paper) {
      ctx.strokeStyle = rgbText(rgb);
      ctx.lineCap = 'butt';
      ctx.beginPath();
      if (paper) {
        ctx.lineWidth = width;
        ctx.moveTo(x0, y0);
        ctx.lineTo(x1, y1);
      } else {
        // On the window a line covers whole device pixels, as on the desktop.
        const w = Math.max(1, Math.round(width * ratio));
        const half = w % 2 ? 0.5 : 0;
        ctx.save();
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.lineWidth = w;
        ctx.moveTo(Math.round(x0 * ratio) + half, Math.round(y0 * ratio) + half);
        ctx.lineTo(Math.round(x1 * ratio) + half, Math.round(y1 * ratio) + half);
        ctx.stroke();
        ctx.restore();
        return;
      }
      ctx.stroke();
    },
  };
  return ctx;
}

function cssSize(canvas) {
  const box = canvas.getBoundingClientRect();
  return { width: Math.max(200, Math.round(box.width)), height: Math.max(150, Math.round(box.height)) };
}

// ---- Messages ----------------------------------------------------------------

const messageQueue = [];
function showMessages(list) {
  for (const m of list || []) messageQueue.push(m);
  nextMessage();
}
function nextMessage() {
  const dialog = $('message');
  if (dialog.open || messageQueue.length === 0) return;
  const m = messageQueue.shift();
  $('message-title').textContent = m.title;
  $('message-text').textContent = m.text;
  dialog.showModal();
}
function answer(text) {
  const a = JSON.parse(text);
  showMessages(a.messages);
  return a;
}

// ---- Panels ------------------------------------------------------------------

const panelOpeners = {};
function showPanel(name) {
  for (const section of document.querySelectorAll('.panel')) section.hidden = section.id !== name;
  for (const b of document.querySelectorAll('#menu [data-panel]'))
    b.toggleAttribute('aria-current', b.dataset.panel === name);
  if (panelOpeners[name]) panelOpeners[name]();
  ui.panel = name;
}

// ---- Entry fields ------------------------------------------------------------

// The keys of the desktop's entry fields: Enter moves on (twice: OK), Up and
// Down move between the visible fields, a character key replaces a fresh
// field's text and goes through the same character rule.
function attachEntry(input, signedField, onExit, onOk) {
  input.addEventListener('keydown', (event) => {
    const fields = [...input.closest('.panel').querySelectorAll('input.entry')]
      .filter((f) => !f.closest('.hidden-row'));
    const move = (step) => {
      const at = fields.indexOf(input);
      fields[(at + fields.length + step) % fields.length].focus();
      fields[(at + fields.length + step) % fields.length].select();
    };
    if (event.key === 'Enter') {
      event.preventDefault();
      if (++ui.enterCount > 1) { ui.enterCount = 0; onOk(); return; }
      move(+1);
    } else if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
      event.preventDefault();
      ui.enterCount = 0;
      move(event.key === 'ArrowUp' ? -1 : +1);
    } else if (event.key.length === 1 && !event.ctrlKey && !event.altKey && !event.metaKey) {
      ui.enterCount = 0;
      if (ui.fresh) { input.value = ''; ui.fresh = false; }
    }
  });
  input.addEventListener('input', () => {
    if (input.dataset.upper) input.value = input.value.toUpperCase();
    else input.value = K.typedField(input.value, signedField);
  });
  input.addEventListener('focus', () => { ui.fresh = true; });
  // Only a move to another field or button leaves a field: a message box
  // opening or a panel closing (the run showing its table) does not.
  input.addEventListener('blur', () => {
    ui.fresh = true;
    if (onExit && !$('message').open && !input.closest('.panel').hidden) onExit();
  });
}

// ---- Requirements ------------------------------------------------------------

function requirementTexts() {
  const texts = [];
  for (let k = 0; k < 11; ++k) texts.push($('req' + k).value);
  return JSON.stringify(texts);
}

// One row of an entry panel, appended to `rows`: its caption, entry field and
// unit, with the ids PREFIX-caption<k>, PREFIX<k> and PREFIX-unit<k>.
function appendEntryRow(rows, prefix, k) {
  const label = document.createElement('label');
  label.htmlFor = prefix + k;
  label.id = prefix + '-caption' + k;
  const input = document.createElement('input');
  input.id = prefix + k;
  input.className = 'entry';
  input.autocomplete = 'off';
  const unit = document.createElement('span');
  unit.id = prefix + '-unit' + k;
  rows.append(label, input, unit);
  return { label, input, unit };
}

function buildRequirementRows() {
  const rows = $('requirement-rows');
  for (let k = 0; k < 9; ++k) appendEntryRow(rows, 'req', k);
  for (let k = 0; k < 11; ++k)
    attachEntry($('req' + k), k === 8, k <= 8 ? requirementExit : null, runDesign);
}

function loadRequirements() {
  const form = JSON.parse(K.requirementsForm());
  $('application').textContent = form.caption;
  form.rows.forEach((row, k) => {
    $('req-caption' + k).textContent = row.caption;
    $('req-unit' + k).textContent = row.unit;
    for (const el of [$('req-caption' + k), $('req' + k), $('req-unit' + k)])
      el.classList.toggle('hidden-row', !row.visible);
  });
  form.fields.forEach((text, k) => { $('req' + k).value = text; });
  fillSelect($('shape'), form.shapes, form.shape);
  fillSelect($('winding'), form.windings, form.winding);
  $('shape').disabled = form.application === 2;
  $('material-button').hidden = form.application === 2;
  ui.savedRequirements = form.fields;
  $('ripple').textContent = form.ripple;
}

function requirementExit() {
  const exit = JSON.parse(K.requirementFieldExit(requirementTexts()));
  $('ripple').textContent = exit.ripple;
  $('req7').value = exit.fields[7];
}

function runDesign() {
  requirementExit();
  const a = answer(K.acceptRequirements(requirementTexts()));
  if (!a.accepted) return;
  showPanel('table');
  $('table-canvas').focus();
}

function fillSelect(select, names, chosen) {
  select.replaceChildren(...names.map((name, k) => new Option(name, k)));
  select.value = String(chosen);
}

// ---- Design parameters and materials ----------------------------------------

// The rows' captions and units come from the program, as the desktop window's do.
function buildParameterRows() {
  const rows = $('parameter-rows');
  ui.parameterForm = JSON.parse(K.parametersForm());
  ui.parameterForm.rows.forEach((captions, k) => {
    const row = appendEntryRow(rows, 'par', k);
    row.label.textContent = captions.caption;
    row.unit.textContent = captions.unit;
    attachEntry(row.input, k === 8, null, acceptParameters);
  });
}

function loadParameters() {
  const form = JSON.parse(K.parametersForm());
  ui.parameterForm = form;
  $('parameters-application').textContent = form.caption;
  form.fields.forEach((text, k) => { $('par' + k).value = text; });
  fillSelect($('units'), form.unitNames, form.units);
  fillSelect($('gauge'), form.gaugeNames, form.gauge);
  ui.gaugeMetric = form.gauge === 0;
  showGaugeCaption();
}

// Field 1 follows the gauge standard between copper area per ampere and
// current density, converted as the desktop window converts it.
function gaugeChanged() {
  const metric = $('gauge').value === '0';
  if (metric !== ui.gaugeMetric) $('par1').value = K.convertedCopperArea($('par1').value);
  ui.gaugeMetric = metric;
  showGaugeCaption();
}

// Row 1 is a current density under the metric gauge standard.
function showGaugeCaption() {
  const form = ui.parameterForm;
  const captions = $('gauge').value === '0' ? form.currentDensity : form.rows[1];
  $('par-caption1').textContent = captions.caption;
  $('par-unit1').textContent = captions.unit;
}

function acceptParameters() {
  const texts = ui.parameterForm.rows.map((_, k) => $('par' + k).value);
  const a = answer(K.acceptParameters(JSON.stringify(texts), +$('units').value, +$('gauge').value));
  if (a.accepted) showPanel('requirements');
}

function loadMaterials() {
  const list = $('material-list');
  list.replaceChildren(...JSON.parse(K.materialsForm()).map((m, k) => {
    const label = document.createElement('label');
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.id = 'material' + k;
    box.checked = m.selected;
    label.append(box, ' ' + m.designation);
    return label;
  }));
}

function storeMaterials() {
  const boxes = [...$('material-list').querySelectorAll('input')];
  K.selectMaterials(JSON.stringify(boxes.map((b) => b.checked)));
}

// ---- Data table ----------------------------------------------------------------

function drawTable() {
  const canvas = $('table-canvas');
  const size = cssSize(canvas);
  useCanvas(canvas, size.width, size.height);
  ui.tableLayout = JSON.parse(K.drawTable(size.width, size.height, false, window.screen.width));
  document.title = ui.tableLayout.caption;
  writeTableText();
}

// The rows as text beside the drawing, for screen readers and the tests.
function writeTableText() {
  const cells = JSON.parse(K.tableCells());
  const view = ui.view || 0;
  const table = $('table-text');
  table.replaceChildren(...cells[view].map((row, k) => {
    const tr = document.createElement('tr');
    if (k === ui.tableLayout.selected) tr.setAttribute('aria-selected', 'true');
    tr.append(...row.map((text) => { const td = document.createElement('td'); td.textContent = text.trim(); return td; }));
    return tr;
  }));
}

// The keys of the desktop's table: a row, ten rows, the first and the last.
function tableKey(event) {
  const steps = { ArrowUp: -1, ArrowDown: 1, PageUp: -10, PageDown: 10, Home: -40, End: 40 };
  if (!(event.key in steps)) return false;
  event.preventDefault();
  K.stepTableSelection(steps[event.key]);
  return true;
}

function tableClick(event) {
  const box = event.target.getBoundingClientRect();
  if (K.selectTableRowAt(Math.round(event.clientX - box.left), Math.round(event.clientY - box.top)))
    drawTable();
}

// ---- Graphs --------------------------------------------------------------------

function openGraph(kind, source) {
  const a = answer(K.openGraph(kind, source));
  if (!a.accepted) return;
  ui.graphKind = kind;
  $('graph-source').value = String(source);
  showPanel('graph');
}

function drawGraph() {
  const labels = JSON.parse(K.graphLabels(ui.graphKind));
  $('graph-title').textContent = labels.title + (labels.material ? '  ' + labels.material : '');
  $('graph-x').textContent = labels.x;
  $('graph-y').textContent = labels.y;
  const canvas = $('graph-canvas');
  const size = cssSize(canvas);
  useCanvas(canvas, size.width, size.height);
  K.drawGraphWindow(size.width, size.height);
}

function buildGraphKinds() {
  const names = ['INITIAL PERM vs DC BIAS', '% PERM vs DC BIAS', '% PERM vs AC FLUX', 'PERM vs FREQUENCY',
    'CORE LOSS 1 kHz', 'CORE LOSS 100 kHz', 'L vs I', 'LOSS vs AGE', 'TEMP vs AGE'];
  $('graph-kinds').replaceChildren(...names.map((name, k) => {
    const b = document.createElement('button');
    b.textContent = (k + 1) + ' ' + name;
    b.dataset.kind = k + 1;
    b.addEventListener('click', () => chooseGraph(k + 1));
    return b;
  }));
  const materials = JSON.parse(K.materialsForm()).map((m) => m.designation);
  $('graph-material').replaceChildren(new Option('EVERY SELECTED', ''), ...materials.map((m) => new Option(m, m)));
  $('graph-material').addEventListener('change', () => chooseGraph(ui.graphKind));
  $('graph-source').addEventListener('change', () => chooseGraph(ui.graphKind));
}

function chooseGraph(kind) {
  const source = +$('graph-source').value;
  const a = answer(K.openGraph(kind, kind <= 6 && source === 0 ? 0 : source));
  if (!a.accepted) return;
  ui.graphKind = kind;
  if (kind <= 6 && $('graph-material').value) K.setGraphMaterial($('graph-material').value);
  drawGraph();
}

// ---- Analysis ------------------------------------------------------------------

function buildAnalysisRows() {
  const rows = $('analysis-rows');
  for (let k = 0; k < 10; ++k) {
    const { input } = appendEntryRow(rows, 'ana', k);
    if (k === 0) { input.dataset.upper = '1'; input.style.textAlign = 'left'; }
    attachEntry(input, k === 8, null, analyse);
    input.addEventListener('input', () => { if (ui.analysed) { ui.analysed = false; drawReport(); } });
  }
}

function loadAnalysis(fromSelected) {
  const form = JSON.parse(K.analysisForm(fromSelected));
  $('analysis-caption').textContent = form.caption;
  for (let k = 0; k < 10; ++k) {
    const row = k === 9 ? { caption: 'WIRE STRANDS', unit: '', visible: true }
      : k === 1 ? { caption: 'STACKED CORES', unit: form.stackCaption, visible: true } : form.rows[k];
    $('ana-caption' + k).textContent = row.caption;
    $('ana-unit' + k).textContent = row.unit;
    for (const el of [$('ana-caption' + k), $('ana' + k), $('ana-unit' + k)])
      el.classList.toggle('hidden-row', !row.visible);
    if (fromSelected || !ui.analysisForm) $('ana' + k).value = form.fields[k];
  }
  ui.analysisForm = form;
  ui.analysed = false;
}

function analysisTexts() {
  const texts = [];
  for (let k = 0; k < 10; ++k) texts.push($('ana' + k).value);
  return JSON.stringify(texts);
}

function analyse() {
  const a = answer(K.acceptAnalysis(analysisTexts()));
  $('ana2').value = a.fields[2];
  ui.analysed = a.accepted;
  drawReport();
  return a.accepted;
}

function drawReport() {
  const canvas = $('report-canvas');
  const size = cssSize(canvas);
  useCanvas(canvas, size.width, size.height);
  const ctx = canvas.getContext('2d');
  ctx.fillStyle = '#c0c0c0';
  ctx.fillRect(0, 0, size.width, size.height);
  K.drawReport(size.width, size.height, ui.reportView, 16, ui.analysed);
}

// ---- Design space --------------------------------------------------------------

function drawSpace() {
  const canvas = $('space-canvas');
  const size = cssSize(canvas);
  useCanvas(canvas, size.width, size.height);
  K.drawSpace(size.width, size.height, +$('space-measure').value, K.designCount() ? K.selectedDesign() : -1);
}

function spaceClick(event) {
  const canvas = $('space-canvas');
  const size = cssSize(canvas);
  const box = canvas.getBoundingClientRect();
  const hit = K.spaceHit(size.width, size.height, +$('space-measure').value,
    Math.round(event.clientX - box.left), Math.round(event.clientY - box.top));
  if (hit >= 0) { K.selectDesign(hit); drawSpace(); }
}

// ---- Wire tables and catalog ---------------------------------------------------

function fillSortable(table, rows) {
  if (rows.length === 0) { table.replaceChildren(); return; }
  // The part number leads, as in every listing of the desktop.
  const columns = Object.keys(rows[0]).filter((c) => typeof rows[0][c] !== 'object' || rows[0][c] === null)
    .sort((a, b) => (b === 'PartNumber') - (a === 'PartNumber'));
  let sortColumn = -1;
  let ascending = true;
  const render = () => {
    const head = document.createElement('tr');
    head.append(...columns.map((c, k) => {
      const th = document.createElement('th');
      if (k === sortColumn) th.setAttribute('aria-sort', ascending ? 'ascending' : 'descending');
      const b = document.createElement('button');
      b.textContent = c;
      b.addEventListener('click', () => {
        ascending = sortColumn === k ? !ascending : true;
        sortColumn = k;
        const key = columns[k];
        rows.sort((a, b) => {
          const x = a[key], y = b[key];
          const order = typeof x === 'number' && typeof y === 'number' ? x - y : String(x).localeCompare(String(y));
          return ascending ? order : -order;
        });
        render();
        table.querySelectorAll('th button')[k].focus();
      });
      th.append(b);
      return th;
    }));
    table.replaceChildren(head, ...rows.map((row) => {
      const tr = document.createElement('tr');
      tr.append(...columns.map((c) => { const td = document.createElement('td'); td.textContent = row[c] ?? ''; return td; }));
      return tr;
    }));
  };
  render();
}

// ---- Files and printing --------------------------------------------------------

function download(name, text, type) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([text], { type }));
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}

async function openFile(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const a = answer(K.openDesign(bytes));
  if (!a.accepted) return;
  ui.fileName = file.name;
  loadRequirements();
  showPanel(K.designCount() > 0 ? 'table' : 'requirements');
}

function saveFile() {
  const a = answer(K.saveDesign());
  if (a.accepted) download(ui.fileName || 'design.kid', a.text, 'application/json');
}

// A printed page: drawn at three times the paper's 100 pixels an inch.
function paperImage(width, height, draw, portrait) {
  const canvas = document.createElement('canvas');
  useCanvas(canvas, width, height, 3);
  const ctx = canvas.getContext('2d');
  ctx.fillStyle = '#fff';
  ctx.fillRect(0, 0, width, height);
  draw(width, height);
  const img = document.createElement('img');
  img.src = canvas.toDataURL('image/png');
  if (portrait) img.className = 'portrait';
  return img;
}

function printPages() {
  const pages = [];
  if (ui.panel === 'graph') {
    pages.push(paperImage(1050, 800, (w, h) => K.drawGraphSheet(w, h)));
  } else if (ui.panel === 'analysis') {
    if (!analyse()) return;
    const f = ui.analysisForm;
    const printout = {
      caption: $('analysis-caption').textContent,
      rows: f.rows.map((row, k) => ({ caption: $('ana-caption' + k).textContent, field: $('ana' + k).value,
        unit: $('ana-unit' + k).textContent })),
      stack: $('ana1').value, strands: $('ana9').value,
    };
    pages.push(paperImage(800, 1050, (w, h) => K.printReport(w, h, JSON.stringify(printout)), true));
  } else {
    for (const view of [0, 1]) {
      K.setTableView(view);
      pages.push(paperImage(1050, 800, (w, h) => K.drawTable(w, h, true, 0)));
    }
    K.setTableView(ui.view || 0);
  }
  $('print-pages').replaceChildren(...pages);
  window.print();
}

// ---- Start ---------------------------------------------------------------------

function wire() {
  for (const b of document.querySelectorAll('#menu [data-panel]'))
    b.addEventListener('click', () => showPanel(b.dataset.panel));
  panelOpeners.requirements = loadRequirements;
  panelOpeners.parameters = loadParameters;
  panelOpeners.materials = loadMaterials;
  panelOpeners.table = drawTable;
  panelOpeners.graph = drawGraph;
  // The menu's ANALYSIS keeps the fields as typed; the table's ANALYSE
  // SELECTED loads the selected design into them.
  panelOpeners.analysis = () => {
    loadAnalysis(ui.analyseSelected === true);
    ui.analyseSelected = false;
    drawReport();
  };
  panelOpeners.space = drawSpace;
  panelOpeners.wires = () => fillSortable($('wire-table'), JSON.parse(K.wireTable(+$('wire-standard').value)));
  panelOpeners.catalog = () => fillSortable($('catalog-table'), JSON.parse(K.catalogRows(+$('catalog-shape').value)));

  $('application').addEventListener('click', () => { K.nextApplication(); loadRequirements(); });
  $('shape').addEventListener('change', () => K.setShape(+$('shape').value));
  $('winding').addEventListener('change', () => K.setWinding(+$('winding').value));
  $('run').addEventListener('click', runDesign);
  $('requirements-cancel').addEventListener('click', () => {
    ui.savedRequirements.forEach((text, k) => { $('req' + k).value = text; });
    requirementExit();
  });
  $('material-button').addEventListener('click', () => showPanel('materials'));
  $('gauge').addEventListener('change', gaugeChanged);
  $('parameters-ok').addEventListener('click', acceptParameters);
  $('materials-all').addEventListener('click', () => { for (const b of $('material-list').querySelectorAll('input')) b.checked = true; });
  $('materials-invert').addEventListener('click', () => { for (const b of $('material-list').querySelectorAll('input')) b.checked = !b.checked; });
  $('materials-ok').addEventListener('click', () => { storeMaterials(); showPanel('requirements'); });
  $('material-list').addEventListener('change', storeMaterials);

  const view = (v) => { ui.view = v; K.setTableView(v); drawTable(); $('table-canvas').focus(); };
  $('view-electrical').addEventListener('click', () => view(0));
  $('view-dimensions').addEventListener('click', () => view(1));
  $('table-inductance').addEventListener('click', () => openGraph(7, 1));
  $('table-trise').addEventListener('click', () => openGraph(9, 1));
  $('table-analysis').addEventListener('click', () => { ui.analyseSelected = true; showPanel('analysis'); });
  $('table-canvas').addEventListener('keydown', (e) => { if (tableKey(e)) drawTable(); });
  $('table-canvas').addEventListener('click', tableClick);

  buildGraphKinds();
  $('analysis-ok').addEventListener('click', analyse);
  $('analysis-electrical').addEventListener('click', () => { ui.reportView = 0; analyse(); });
  $('analysis-mechanical').addEventListener('click', () => { ui.reportView = 1; analyse(); });
  const analysedGraph = (kind) => { if (analyse()) openGraph(kind, 2); };
  $('analysis-perm-dc').addEventListener('click', () => analysedGraph(2));
  $('analysis-perm-ac').addEventListener('click', () => analysedGraph(3));
  $('analysis-l-vs-i').addEventListener('click', () => analysedGraph(7));
  $('analysis-temp').addEventListener('click', () => analysedGraph(9));
  $('analysis-spice').addEventListener('click', () => {
    if (!analyse()) return;
    const a = answer(K.exportSpice());
    if (a.accepted) download(a.name + '.cir', a.text, 'text/plain');
  });

  $('space-measure').addEventListener('change', drawSpace);
  $('space-canvas').addEventListener('click', spaceClick);
  $('space-canvas').addEventListener('keydown', (e) => { if (tableKey(e)) drawSpace(); });

  fillSelect($('wire-standard'), ['METRIC', 'AWG', 'SWG'], 1);
  $('wire-standard').addEventListener('change', panelOpeners.wires);
  fillSelect($('catalog-shape'), ['TOROID', 'E-CORE', 'COMPOSITE'], 0);
  $('catalog-shape').addEventListener('change', panelOpeners.catalog);

  $('open-file').addEventListener('click', () => $('file-input').click());
  $('file-input').addEventListener('change', () => {
    const file = $('file-input').files[0];
    $('file-input').value = '';
    if (file) openFile(file);
  });
  $('save-file').addEventListener('click', saveFile);
  $('export-csv').addEventListener('click', () => {
    const a = answer(K.exportCsv());
    if (a.accepted) download((ui.fileName || 'design.kid').replace(/\.kid$/, '') + '.csv', a.text, 'text/csv');
  });
  $('print').addEventListener('click', printPages);
  $('message').addEventListener('close', () => setTimeout(nextMessage, 0));
  window.addEventListener('resize', () => { if (panelOpeners[ui.panel] && ['table', 'graph', 'space'].includes(ui.panel)) panelOpeners[ui.panel](); });
}

async function start() {
  const faces = ['16px "Liberation Sans"', 'bold 16px "Liberation Sans"', 'italic 16px "Liberation Sans"',
    'bold italic 16px "Liberation Sans"', '16px "Liberation Sans Narrow"', 'bold 16px "Liberation Sans Narrow"'];
  const [module] = await Promise.all([KestrovaModule(), ...faces.map((f) => document.fonts.load(f))]);
  K = module;
  buildRequirementRows();
  buildParameterRows();
  buildAnalysisRows();
  wire();
  $('loading').hidden = true;
  $('app').hidden = false;
  showPanel('requirements');
  $('req0').focus();
  $('req0').select();
  window.kestrova = { module: K, ui, showPanel, useCanvas, ready: performance.now() };
  document.body.dataset.ready = 'true';
}

start();
