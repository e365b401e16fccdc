// SPDX-License-Identifier: GPL-3.0-or-later
// The catalog and part subcommands: the core data exactly as the catalog line
// hands it to the engine, plus the price estimate and, for E-cores, the core
// record and its bobbin.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>

#include "catalog/catalog_listing.h"
#include "catalog/catalog_lookup.h"
#include "cli_commands.h"
#include "cli_common.h"
#include "frontend/data_records.h"
#include "state/design_state.h"
#include "state/messages.h"

namespace kestrova::cli {

namespace {

using CatalogRow = CatalogListingRow;

// Each heading names its unit, as the core data line holds it: the window in
// kcmil (ID squared in mils, /1000) for toroids and in thousandths of a square
// inch for E-cores, the mean turn in feet, the core dimensions in inches.
TextTable rows_table(const std::vector<CatalogRow>& rows, bool ecore) {
  TextTable table;
  table.Columns = {"Index",
                   "PartNumber",
                   "Material",
                   "InitialPerm",
                   "AL (nH)",
                   "Ac (cm2)",
                   "Lm (cm)",
                   ecore ? "WindowArea (in2/1000)" : "WindowArea (kcmil)",
                   "MeanTurnLength (ft)",
                   "CoreDim1 (in)",
                   "CoreDim2 (in)",
                   "CoreDim3 (in)",
                   "Price (US$)"};
  if (ecore)
    for (const char* name :
         {"A (in)", "B (in)", "C (in)", "D (in)", "E (in)", "F (in)", "Core.Lm (cm)",
          "Core.Ac (cm2)", "Ve (cm3)", "Wa (cm2)", "FlangeHeight (in)", "FlangeWidth (in)",
          "TubeDepth (in)", "TubeWidth (in)", "BobbinLength (in)", "TubeOuterWidth (in)",
          "TubeOuterDepth (in)", "FlangeThickness (in)"})
      table.Columns.push_back(name);
  const char* const formats[9] = {"%.0f", "%.1f", "%.3f", "%.2f", "%.2f",
                                  "%.3f", "%.3f", "%.3f", "%.3f"};
  for (const CatalogRow& row : rows) {
    std::vector<std::string> cells{std::to_string(row.Index), row.PartNumber, row.Material};
    for (int i = 0; i < 9; ++i) cells.push_back(message_text(formats[i], row.Values[i]));
    cells.push_back(price_text(row.Price, 0));
    if (ecore) {
      const ECoreSize& c = row.Core;
      for (float value : {c.A, c.B, c.C, c.D, c.E, c.F, c.Lm, c.Ac, c.Ve, c.Wa})
        cells.push_back(message_text("%.3f", value));
      const BobbinRecord& b = row.BobbinData;
      for (float value : {b.FlangeHeight, b.FlangeWidth, b.TubeDepth, b.TubeWidth, b.BobbinLength,
                          b.TubeOuterWidth, b.TubeOuterDepth, b.FlangeThickness})
        cells.push_back(row.HasBobbin ? message_text("%.4f", value) : std::string("-"));
    }
    table.Rows.push_back(std::move(cells));
  }
  return table;
}

std::string render_rows(const std::vector<CatalogRow>& rows, bool ecore, OutputFormat format,
                        bool single) {
  if (format == OutputFormat::Json) {
    if (single) return catalog_row_json(rows.front()).dump(2) + "\n";
    nlohmann::json array = nlohmann::json::array();
    for (const CatalogRow& row : rows) array.push_back(catalog_row_json(row));
    return array.dump(2) + "\n";
  }
  const TextTable table = rows_table(rows, ecore);
  return format == OutputFormat::Csv ? render_csv(table) : render_text(table);
}

struct CatalogOptions {
  std::uint8_t Shape = Toroid;
  OutputFormat Format = OutputFormat::Text;
  std::string PartNumber;
};

int run_catalog(const CatalogOptions& options, std::string& out) {
  const std::vector<CatalogRow> rows = catalog_listing(options.Shape);
  out = render_rows(rows, options.Shape == ECore, options.Format, false);
  return 0;
}

int run_part(const CatalogOptions& options, std::string& out) {
  // The search compares the text up to its first blank: leading blanks or an
  // empty text would match the first row of the table.
  std::string number = options.PartNumber;
  number.erase(0, number.find_first_not_of(' '));
  if (number.empty()) throw UsageError("NUMBER: no part number given");
  const std::uint8_t shape = part_number_shape(number.c_str());
  const PartSearch search = search_catalog(number.c_str(), shape);
  if (search.Status != 1)
    throw UsageError("part number '" + options.PartNumber + "' is not in the catalog");
  std::vector<CatalogRow> rows(1);
  read_catalog_row(search.Index, shape, rows.front());
  out = render_rows(rows, shape == ECore, options.Format, true);
  return 0;
}

}  // namespace

void add_catalog_commands(CLI::App& app) {
  auto options = std::make_shared<CatalogOptions>();

  CLI::App* catalog = app.add_subcommand(
      "catalog", "List every row of a core table in catalog order, as the design run sees it");
  add_shape_option(catalog, options->Shape,
                   "Core table: toroid, ecore or composite (default toroid)");
  add_format_option(catalog, options->Format, true);
  catalog->callback([options] {
    set_action([options](std::string& out) { return run_catalog(*options, out); });
  });

  CLI::App* part = app.add_subcommand(
      "part", "Look a part number up as the analysis does (first matching row in catalog order)");
  part->add_option("NUMBER", options->PartNumber,
                   "Part number, e.g. T106-31; its first letter (T, E, S) picks the table")
      ->required();
  add_format_option(part, options->Format, false);
  part->callback(
      [options] { set_action([options](std::string& out) { return run_part(*options, out); }); });
}

}  // namespace kestrova::cli
