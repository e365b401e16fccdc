// SPDX-License-Identifier: GPL-3.0-or-later
// The MAS reader on any text for the application of the first byte. A refused document
// names what is missing or foreign; an accepted one names a catalog part, whole
// counts of at least one, finite operating values, and fields the analysis
// window can hold. Reading changes no design state.
//
// Input: one byte choosing the application (modulo six), then the document's text.

#include <cmath>

#include "catalog/catalog_lookup.h"
#include "export/mas_reading.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrova;
  fuzz::reset_program_state();
  if (size == 0) return 0;
  const auto application = static_cast<std::uint8_t>(data[0] % ApplicationCount);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const DesignStateRecord base = DesignState;
  {
    const MasDesign design = read_mas_design(text, application);
    FUZZ_CHECK(fuzz::same_bytes(DesignState, base), "reading changed the design state");
    if (!design.Refusal.empty()) return 0;
    const PartSearch search =
        search_catalog(design.PartNumber.c_str(), part_number_shape(design.PartNumber.c_str()));
    FUZZ_CHECK(search.Status == 1, design.PartNumber);
    FUZZ_CHECK(design.Turns >= 1 && design.Strands >= 1 && design.Stack >= 1, "counts");
    FUZZ_CHECK(design.GaugeStandard <= SwgGauge, "gauge standard");
    for (const double value :
         {design.Current, design.Voltage, design.SecondVoltage, design.Frequency, design.Ambient,
          design.LeadLength, design.MaxTemperatureRise, static_cast<double>(design.Gauge)})
      FUZZ_CHECK(std::isfinite(value), "operating values");
    for (const std::string& field : mas_analysis_fields(design))
      FUZZ_CHECK(!field.empty() && field.find_first_of("eE") == std::string::npos ||
                     field == design.PartNumber,
                 field);
  }
  return 0;
}
