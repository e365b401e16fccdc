// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "engine/requirement_entry.h"

namespace kestrova {

// The ten entry fields of the analysis window, by field number: 0 core part
// number, 1 stack count, 2 wire gauge, 3 turns, 4 current, 5 and 6 voltages,
// 7 frequency, 8 ambient temperature, 9 strands.
using AnalysisFields = std::array<std::string, 10>;

constexpr std::size_t AnalysisFieldReadLength = 13;
constexpr const char* EssentialDataMissingTitle = "ESSENTIAL DATA MISSING";

// The analysis window's OK up to the analysis: reads each field (at most 13
// characters; `fields` is cut to that), checks the characters, reads and looks
// up the wire gauge and rewrites field 2 as the wire found, stores the part
// number, strands, turns and stack count, checks the part number and the
// essential data and the ambient against its design-parameter range, and stores
// the operating conditions of the current application and the ambient
// temperature. On a rejection the result carries the message and title; the
// counts stay stored even when a later check fails.
EntryResult accept_analysis_fields(AnalysisFields& fields);

// The fields as the analysis window loads them for a design of the results list:
// the part number without its stack suffix (whose count becomes StackedCores),
// strands, turns, wire and the operating conditions of the current application.
// Fields an application does not use keep the texts of `previous`.
AnalysisFields analysis_fields_from_results(int selected_design,
                                            const AnalysisFields& previous = {});

}  // namespace kestrova
