// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_document.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "files/results_csv.h"

namespace kestrova::cli {

namespace {
// Keeps the run-wide hooks that link parsing, running and output, and lays out tables as aligned
// text or CSV. The pending action, error target and document stream are function-local statics
// reached by reference, so the whole process shares one of each, without locking. A subcommand
// stores its action with set_action, and take_action hands it over for running.
CommandAction& pending_action() {
  static CommandAction action;
  return action;
}

std::string*& error_output() {
  static std::string* target = nullptr;
  return target;
}

DocumentStream*& document_stream() {
  static DocumentStream* stream = nullptr;
  return stream;
}
}  // namespace

// The pointer is kept, not owned, so the stream must outlive its use; null turns streaming off.
void set_document_stream(DocumentStream* stream) { document_stream() = stream; }

bool document_streamed() { return document_stream() != nullptr; }

// Without a stream the returned function holds a reference to `out` and must not outlive it.
DocumentStream document_writer(std::string& out) {
  if (DocumentStream* stream = document_stream()) return *stream;
  return [&out](const std::string& piece) { out += piece; };
}

// Null sends errors back to stderr.
void set_error_output(std::string* target) { error_output() = target; }

void print_error(const std::string& line) {
  if (std::string* target = error_output())
    *target += line + "\n";
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

void set_action(CommandAction action) { pending_action() = std::move(action); }

// Leaves an empty action behind, so an action is taken once; a second call returns an empty
// function.
CommandAction take_action() { return std::exchange(pending_action(), {}); }

// Widths count bytes, and cells beyond the header's columns are ignored.
std::vector<std::size_t> column_widths(const TextTable& table) {
  std::vector<std::size_t> widths(table.Columns.size(), 0);
  for (std::size_t c = 0; c < table.Columns.size(); ++c) widths[c] = table.Columns[c].size();
  for (const auto& row : table.Rows)
    for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
      widths[c] = std::max(widths[c], row[c].size());
  return widths;
}

namespace {

void append_text_table_line(std::string& out, const std::vector<std::string>& cells,
                            const std::vector<std::size_t>& widths) {
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c) out.append(2, ' ');
    out += cells[c];
    // The min keeps the unsigned subtraction from wrapping: width 5 with an 8-byte cell gives 5 -
    // 5 = 0 blanks.
    if (c + 1 < cells.size()) out.append(widths[c] - std::min(widths[c], cells[c].size()), ' ');
  }
  out += '\n';
}

}  // namespace

std::string text_table_line(const std::vector<std::string>& cells,
                            const std::vector<std::size_t>& widths) {
  std::string out;
  append_text_table_line(out, cells, widths);
  return out;
}

std::string render_text(const TextTable& table) {
  const std::vector<std::size_t> widths = column_widths(table);
  // Every line but its last cell is as wide as the columns: one allocation
  // holds the table.
  std::size_t line = 1;
  // Widths 5 and 8 give 1 + 7 + 10 = 18 bytes, enough for the longest line of 5 + 2 + 8 + 1 = 16.
  for (const std::size_t width : widths) line += width + 2;
  std::string out;
  out.reserve(line * (table.Rows.size() + 1));
  append_text_table_line(out, table.Columns, widths);
  for (const auto& row : table.Rows) append_text_table_line(out, row, widths);
  return out;
}

std::string render_csv(const TextTable& table) {
  std::string out;
  append_csv_line(out, table.Columns);
  for (const auto& row : table.Rows) append_csv_line(out, row);
  return out;
}

}  // namespace kestrova::cli
