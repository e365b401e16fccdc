// SPDX-License-Identifier: GPL-3.0-or-later
// The design-file reader on any text. A refused file names its fault; an
// accepted one holds only codes, counts and numbers the windows can show, and
// writing it out and reading it back gives the same file.
//
// Input: the file's text.

#include "files/design_file.h"
#include "fuzz_support.h"

namespace kestrova {
namespace {

bool terminated(const char* text, std::size_t capacity) {
  return std::memchr(text, '\0', capacity) != nullptr;
}

// An accepted text holds no C0 control character or DEL, which would act on a
// terminal that prints it.
bool printable(const char* text) {
  for (; *text; ++text)
    if (static_cast<unsigned char>(*text) < 0x20 || *text == 0x7F) return false;
  return true;
}

void check_contents(const DesignFileContents& c) {
  const DesignStateRecord& s = c.State;
  FUZZ_CHECK(s.ApplicationType < ApplicationCount && s.CoreShape <= Composite &&
                 s.WindingType <= SingleLayer && s.WireGaugeStandard <= SwgGauge &&
                 s.MeasurementUnits <= MixedEnglishUnits,
             "codes");
  FUZZ_CHECK(s.DesignCount >= 0 && s.DesignCount <= ResultsListSize, "DesignCount");
  FUZZ_CHECK(s.SelectedDesign >= 0 && s.SelectedDesign <= ResultsListSize, "SelectedDesign");
  FUZZ_CHECK(fuzz::design_state_finite(s), "state numbers");
  FUZZ_CHECK(fuzz::results_finite(c.Results, results_rows_in_use(s, c.Results)), "results");
  for (const auto& slot : s.SelectedMaterials) FUZZ_CHECK(terminated(slot, sizeof slot), "slot");
  for (const RequirementTextRow& row : s.RequirementText)
    FUZZ_CHECK(terminated(row.Caption, sizeof row.Caption) &&
                   terminated(row.Value, sizeof row.Value) && terminated(row.Unit, sizeof row.Unit),
               "requirement text");
  for (const DesignResult& row : c.Results.Designs)
    FUZZ_CHECK(terminated(row.PartNumber, sizeof row.PartNumber) &&
                   terminated(row.WireName, sizeof row.WireName) && printable(row.PartNumber) &&
                   printable(row.WireName),
               "result texts");
  for (const RequirementTextRow& row : s.RequirementText)
    FUZZ_CHECK(printable(row.Caption) && printable(row.Value) && printable(row.Unit),
               "requirement text characters");
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrova;
  fuzz::reset_program_state();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const DesignStateRecord base = DesignState;
  std::string fault;
  const std::optional<DesignFileContents> read = parse_design_file(text, base, fault);
  FUZZ_CHECK(fuzz::same_bytes(DesignState, base), "parsing changed the design state");
  if (!read) {
    FUZZ_CHECK(!fault.empty(), "a refused file without a fault");
    return 0;
  }
  check_contents(*read);

  // Written out and read back, the file stays the same file.
  DesignState = read->State;
  ResultsList = read->Results;
  const std::string written = design_file_text();
  const std::optional<DesignFileContents> again = parse_design_file(written, base, fault);
  FUZZ_CHECK(again.has_value(), fault);
  DesignState = again->State;
  ResultsList = again->Results;
  FUZZ_CHECK(design_file_text() == written, written.substr(0, 400));
  return 0;
}
