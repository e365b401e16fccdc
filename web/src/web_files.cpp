// SPDX-License-Identifier: GPL-3.0-or-later
#include "web_files.h"

#include <fstream>
#include <sstream>

#include "catalog/catalog_listing.h"
#include "catalog/wire_listing.h"
#include "engine/results_list.h"
#include "export/spice_model.h"
#include "files/design_file.h"
#include "files/results_csv.h"
#include "frontend/data_records.h"
#include "state/design_state.h"
#include "web_messages.h"

namespace kestrova::web {

namespace {

using nlohmann::json;

// The titles of the desktop's message boxes for these files.
constexpr const char* DesignFileErrorTitle = "DESIGN FILE ERROR";
constexpr const char* SpiceModelErrorTitle = "SPICE MODEL ERROR";
// Both saving and opening use this one path, so its content matters only within a single call.
constexpr const char* WorkFile = "/tmp/design.kid";

// Extends the verdict with the file's text. Building the verdict also empties the collected
// messages into the answer. The text is converted because dump rejects bytes that are not valid
// UTF-8.
std::string file_answer(bool ok, const std::string& text, const std::string& message,
                        const std::string& title) {
  json answer = json::parse(verdict(ok, message, title));
  answer["text"] = utf8(text);
  return answer.dump();
}

}  // namespace

std::string save_design_text() {
  const FileOutcome saved = save_design_file(WorkFile);
  if (!saved.Ok) return file_answer(false, "", saved.Message, DesignFileErrorTitle);
  // Binary mode hands the written bytes over unchanged, line ends included.
  std::ifstream file(WorkFile, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return file_answer(true, text.str(), "", "");
}

std::string open_design_text(const std::string& text) {
  {
    // The inner block closes the stream before open_design_file reads the path; without it,
    // buffered text might not have reached the file yet.
    std::ofstream file(WorkFile, std::ios::binary | std::ios::trunc);
    file << text;
  }
  const FileOutcome opened = open_design_file(WorkFile);
  // The outcome is already held in opened, so the work file can go whether or not the design was
  // accepted.
  std::remove(WorkFile);
  return file_answer(opened.Ok, "", opened.Message, DesignFileErrorTitle);
}

std::string export_csv() {
  // Checked first, so an export without any results gives a message in place of a table without
  // rows.
  if (results_rows_in_use(DesignState, ResultsList) == 0)
    return file_answer(false, "", "There is no design run to export yet.", DesignFileErrorTitle);
  return file_answer(true, results_csv_text(), "", "");
}

std::string export_spice() {
  SpiceModel model;
  if (!build_spice_model(model))
    return file_answer(false, "",
                       "The analysed core's material has no DC-bias curve, so there is no model.",
                       SpiceModelErrorTitle);
  // The answer is taken apart again only to add the model's name beside the text.
  json answer = json::parse(file_answer(true, spice_model_text(model), "", ""));
  answer["name"] = model.Name;
  return answer.dump();
}

std::string wire_table_rows(int standard) {
  // The ordered type keeps keys in the order they were inserted; plain json would sort them by
  // name.
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const WireData& wire : wire_table(static_cast<std::uint8_t>(standard)))
    rows.push_back(cli::wire_json(wire));
  // With the replace handler, a byte that is not valid UTF-8 becomes U+FFFD, where the default
  // would throw.
  return rows.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string catalog_rows(int shape) {
  json rows = json::array();
  for (const CatalogListingRow& row : catalog_listing(static_cast<std::uint8_t>(shape)))
    rows.push_back(cli::catalog_row_json(row));
  return rows.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace kestrova::web
