// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/design_series.h"

#include <cmath>

#include "catalog/catalog_lookup.h"
#include "engine/results_list.h"
#include "materials/aging.h"
#include "materials/core_loss.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/messages.h"

namespace kestrova {

namespace {

struct AgingInputs {
  char Material[16];
  float Flux;       // gauss, before the PFC factor
  float Frequency;  // Hz
  float Ac;         // cm2
  float Ambient;    // deg C
  float LossMw;
  float Surface;  // cm2
  float Volume;   // cm3
};

float operating_frequency_hz() {
  const DesignStateRecord& s = DesignState;
  return s.ApplicationType == PowerlineFrequency ? s.LineFrequency : 1000.0f * s.Frequency;
}

// The boost inductor's flux swings over the line cycle; its loss follows the
// square of the swing, so the aging model sees the root of the mean square.
float flux_factor() {
  const DesignStateRecord& s = DesignState;
  if (s.ApplicationType != PfcBoost) return 1.0f;
  return std::sqrt(calc_pfc_flux_factor(s.PfcVoltageRatio, 2, 12));
}

AgingInputs listed_design_inputs(int position) {
  const DesignStateRecord& s = DesignState;
  const DesignResult& row = result_at(position);
  const bool listed = position >= 0 && position < ResultsListSize;
  AgingInputs in{};
  part_material(row.PartNumber, in.Material, sizeof in.Material);
  in.Flux = row.AcFluxDensity;
  in.Frequency = operating_frequency_hz();
  in.Ac = listed ? ResultsList.Dims[position].Ac : 0.0f;
  in.Ambient = s.DesignParameterTable[s.ApplicationType % ApplicationCount][CellAmbientTemperature];
  in.LossMw = 1000.0f * (row.CoreLoss + row.CopperLoss);
  in.Surface = row.WoundSurfaceArea;
  in.Volume = row.CoreVolume;
  return in;
}

AgingInputs analysed_design_inputs() {
  const CurrentDesignRecord& d = CurrentDesign;
  AgingInputs in{};
  part_material(d.PartNumber, in.Material, sizeof in.Material);
  in.Flux = d.AcFluxDensity;
  in.Frequency = operating_frequency_hz();
  in.Ac = d.Ac;
  in.Ambient = DesignState.AmbientTemperature;
  in.LossMw = 1000.0f * (d.CoreLoss + d.CopperLoss);
  in.Surface = d.WoundSurfaceArea;
  in.Volume = d.CoreVolume;
  return in;
}

// Every operating quantity the model divides by or scales with must be there.
// The ambient is left out of the check: 0 or below freezing is a real ambient.
bool operating_data_present(const AgingInputs& in, float exponent) {
  return in.Flux > 0 && in.Frequency > 0 && in.Ac > 0 && in.LossMw > 0 && in.Surface > 0 &&
         in.Volume > 0 && exponent > 0;
}

}  // namespace

const PlotPoint* aging_series(int mode, bool from_analysis) {
  static PlotPoint points[AgingCurvePoints];
  const DesignStateRecord& s = DesignState;
  AgingInputs in =
      from_analysis ? analysed_design_inputs() : listed_design_inputs(s.SelectedDesign);
  if (!from_analysis && !operating_data_present(in, s.TempRiseExponent)) {
    show_message(message_text("Index %3d:  B = %6.0f, f = %6.0f \n ac = %6.3f,  T = %6.0f \n loss, "
                              "mw =%6.3f \n  surf = %6.3f, vol = %6.3f, t_expon = %4.1f ",
                              s.SelectedDesign, in.Flux, in.Frequency, in.Ac, in.Ambient, in.LossMw,
                              in.Surface, in.Volume, s.TempRiseExponent),
                 "Graph Data ERROR");
    return nullptr;
  }
  if (in.Material[0] == '\0' || in.Surface < 0.1f) return nullptr;
  calc_aging_curve(mode, points, in.Material, in.Flux * flux_factor(), in.Frequency, in.Ac,
                   in.Ambient, in.LossMw, in.Surface, in.Volume, s.TempRiseExponent);
  return points;
}

}  // namespace kestrova
