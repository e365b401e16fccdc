// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every subcommand hands back, and the tables it writes, without the
// option parser: most sources of the command line need no more than this.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kestrova::cli {

enum class OutputFormat { Text, Csv, Json };

// The work of a subcommand. It writes its whole document into `out`, which is
// printed only when the action returns 0, so a failure never leaves half a
// document on stdout. A non-zero result is the exit status.
using CommandAction = std::function<int(std::string& out)>;

// Writes one line (without its line break) to the error stream of the run:
// stderr, or the text that run_command_line captures.
void print_error(const std::string& line);
void set_error_output(std::string* target);

// Registers the action that runs once the command line has been parsed.
void set_action(CommandAction action);

// Where a command that makes its document piece by piece (a sweep of many
// points) writes it, so that the document need not be held whole: the program's
// stdout as it is made when the run has a document stream, else `out`. A piece
// that cannot be written throws OutputFailure (cli_output_files.h).
using DocumentStream = std::function<void(const std::string& piece)>;
void set_document_stream(DocumentStream* stream);
DocumentStream document_writer(std::string& out);
// True when the pieces go straight to the program's output, not into `out`.
bool document_streamed();

// A table of already formatted cells.
struct TextTable {
  std::vector<std::string> Columns;
  std::vector<std::vector<std::string>> Rows;
};

std::string render_text(const TextTable& table);  // aligned columns for people
// Width of each column in render_text; columns are separated by two blanks.
std::vector<std::size_t> column_widths(const TextTable& table);
// One line of render_text: each cell but the last padded to its column's width.
std::string text_table_line(const std::vector<std::string>& cells,
                            const std::vector<std::size_t>& widths);
std::string render_csv(const TextTable& table);  // RFC 4180 quoting

}  // namespace kestrova::cli
