// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/analysis_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "catalog/catalog_lookup.h"
#include "catalog/wire_lookup.h"
#include "engine/ac_resistance.h"
#include "engine/screening.h"
#include "engine/winding_geometry.h"
#include "materials/aging.h"
#include "materials/core_loss.h"
#include "materials/material_tables.h"
#include "materials/permeability.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/messages.h"

namespace kestrova {

namespace {

// clang-format off
const ReportRow CompiledReportRows[ReportRowCount] = {
    {"INDUCTANCE",           "%6.2f", 0, "U_H"},
    {"DC RESISTANCE",        "%6.3f", 0, "OHMS"},
    {"AC RESISTANCE",        "%6.3f", 0, "OHMS"},
    {"RIPPLE CURRENT",       "%6.2f", 0, "AMPS p-p"},
    {"DC BIAS",              "%6.1f", 0, "OES"},
    {"AC FLUX DENSITY",      "%6.0f", 0, "GAUSS"},
    {"PERCENT PERM",         "%6.0f", 0, "PCT"},
    {"CORE AL VALUE",        "%6.0f", 0, "nH"},
    {"CORE LOSS",            "%6.3f", 0, "W"},
    {"COPPER LOSS",          "%6.3f", 0, "W"},
    {"BUILD",                "%6.3f", 0, "INCH"},
    {"SURFACE AREA",         "%6.1f", 0, "Sq cm"},
    {"TEMP RISE @ 0 HRS",    "%6.1f", 0, "DEG C"},
    {"TIME TO 115 % LOSS",   "%9.3g", 0, "HOURS"},
    {"LIFE LIMIT",           "%9.3g", 0, "HOURS"},
    {"CORE OD",              "%6.3f", 0, "INCH"},
    {"CORE ID",              "%6.3f", 0, "INCH"},
    {"CORE HEIGHT",          "%6.3f", 0, "INCH"},
    {"CORE WEIGHT",          "%6.3f", 0, "Lbs"},
    {"CORE VOLUME",          "%6.3f", 0, "Cubic cm"},
    {"MAGNETIC Ac",          "%6.3f", 0, "Sq cm"},
    {"MAGNETIC Lm",          "%6.3f", 0, "cm"},
    {"WIRE DIA",             "%6.3f", 0, "INCH"},
    {"WIRE LENGTH",          "%6.1f", 0, "Ft"},
    {"WIRE WEIGHT",          "%6.3f", 0, "Lbs"},
    {"SURFACE AREA",         "%6.2f", 0, "Sq cm"},
    {"TOT LOSSES",           "%6.3f", 0, "WATTS"},
    {"TEMP RISE",            "%6.2f", 0, "DEG. C"},
    {"WINDING BUILD",        "%6.3f", 0, "INCH"},
    {"WINDOW FILL",          "%6.1f", 0, "PERCENT"},
    {"WOUND OD",             "%6.3f", 0, "INCH"},
    {"WOUND HEIGHT",         "%6.3f", 0, "INCH"},
};
// clang-format on

// Rows the engine relabels or rewrites by position.
enum Row : int {
  RowInductance = 0,
  RowDcResistance = 1,
  RowAcResistance = 2,
  RowRipple = 3,
  RowDcBias = 4,
  RowAcFlux = 5,
  RowPercentPerm = 6,
  RowAL = 7,
  RowCoreLoss = 8,
  RowCopperLoss = 9,
  RowBuild = 10,
  RowSurface = 11,
  RowRiseAtStart = 12,
  RowTimeTo115 = 13,
  RowLifeLimit = 14,
  RowCoreOD = 15,
  RowCoreID = 16,
  RowCoreHeight = 17,
  RowCoreWeight = 18,
  RowCoreVolume = 19,
  RowAc = 20,
  RowLm = 21,
  RowWireDiameter = 22,
  RowWireLength = 23,
  RowWireWeight = 24,
  RowSurfaceArea = 25,
  RowTotalLoss = 26,
  RowRise = 27,
  RowWindingBuild = 28,
  RowWindowFill = 29,
  RowWoundOD = 30,
  RowWoundHeight = 31,
};

// Magnetizing force in oersted of N turns carrying I amperes around a path of
// Lm cm: 0.4 pi N I / Lm.
constexpr float OerstedPerAmpereTurnCm = 1.256636f;
// Grams to avoirdupois pounds.
constexpr float PoundsPerGram = 0.002204585537918871f;
// The aging model knows no state beyond this core temperature.
constexpr float AgingTemperatureCeiling = 250;
// The AC permeability curves are measured up to this peak flux density.
constexpr float AcPermDataCeiling = 30000;
// At or below this a resistance reads better in milliohms.
constexpr float MilliohmThreshold = 0.1f;
constexpr float MicrohenryThreshold = 100;

constexpr const char* ProgramErrorTitle = "PROGRAM ERROR ";

void set_label(int row, const char* label) {
  std::snprintf(AnalysisReportRows[row].Label, sizeof AnalysisReportRows[row].Label, "%s", label);
}

void set_format(int row, const char* format) {
  std::snprintf(AnalysisReportRows[row].Format, sizeof AnalysisReportRows[row].Format, "%s",
                format);
}

void set_value(int row, float value) { AnalysisReportRows[row].Value = value; }

float core_density(const char* designation) {
  for (const DensityRecord& record : DensityTable)
    if (std::strcmp(record.Designation, designation) == 0) return record.Density;
  return 0;
}

// The operating point of one application.
struct OperatingPoint {
  float Force = 0;            // oersted
  float FluxDensity = 0;      // gauss peak, Bac
  float LossFrequency = 0;    // Hz
  float ResistanceRatio = 1;  // Rac / Rdc
  PermResult Perm{100, 0};
};

// 1 with the operating point filled, otherwise the analysis result to return.
int operating_point(std::uint8_t application, char* designation, OperatingPoint& op) {
  DesignStateRecord& s = DesignState;
  CurrentDesignRecord& d = CurrentDesign;
  const float N = d.Turns;
  switch (application) {
    case DcBiased:
    case ControlledSwing:
    case WideSwing:
    case PfcBoost: {
      op.Force = OerstedPerAmpereTurnCm * N * s.MaxCurrent / d.Lm;
      const PermResult* perm =
          calc_pct_perm_dc(designation, static_cast<std::int32_t>(d.InitialPerm), op.Force);
      if (!perm) return 0;
      op.Perm = *perm;
      if (application == PfcBoost) {
        // The boost inductor sees the output voltage across it in the off time.
        s.AcVoltage = s.PfcOutputVoltage;
        if (s.PfcOutputVoltage > 1e-6f)
          s.PfcVoltageRatio = s.PfcPeakInputVoltage / s.PfcOutputVoltage;
      } else {
        const float on = s.PeakInductorVoltage, off = s.DcOutputVoltage;
        s.AcVoltage = on * off > 0 ? 2 * on * off / (on + off) : 0;
      }
      // Peak flux of a square wave of that average voltage: B = V / (4 N Ac f).
      const float turn_area_frequency = N * d.Ac * s.Frequency;
      op.FluxDensity =
          turn_area_frequency > 0 ? s.AcVoltage * 0.25f * 100000 / turn_area_frequency : 0;
      op.LossFrequency = 1000 * s.Frequency;
      return 1;
    }
    case PowerlineFrequency: {
      // Peak flux of the peak line current at initial permeability.
      const float B0 = 0.1f * std::sqrt(2.0f) * N * s.LineCurrent * d.AL / d.Ac;
      if (B0 > AcPermDataCeiling)
        show_message("WARNING: RANGE OF AC PERM DATA EXCEEDED.\n\r RESULTS MAY BE INACCURATE",
                     "WARNING ");
      const PermResult* perm = calc_pct_perm_ac(B0, designation);
      if (!perm) return 0;
      op.Perm = *perm;
      op.FluxDensity = 0.01f * op.Perm.Percent * B0;
      op.LossFrequency = s.LineFrequency;
      return 1;
    }
    case Resonant:
      // The resonant inductor carries no DC: its core stays at initial permeability.
      op.FluxDensity = 0.1f * N * s.PeakCurrent * d.AL / d.Ac;
      // Rectified average of the sinusoidal inductor voltage, 4 f L I.
      s.AcVoltage = 4e-6f * s.Frequency * s.PeakCurrent * d.AL * N * N;
      op.LossFrequency = 1000 * s.Frequency;
      if (!wire_lookup(s.WireGaugeStandard, WireByGauge, d.SelectedGauge)) return 0;
      op.ResistanceRatio = calc_ac_res_Fr(d.Wire.Gauge, s.Frequency);
      return 1;
    default:
      show_message(">>> Unidentified Function in ANALYSIS", ProgramErrorTitle);
      return 0;
  }
}

void write_report(std::uint8_t application, std::uint8_t shape, const OperatingPoint& op,
                  float inductance, float weight, float fill, float time_to_115, float life_limit) {
  const DesignStateRecord& s = DesignState;
  const CurrentDesignRecord& d = CurrentDesign;
  write_inductance_and_resistance_rows(inductance, d.DcResistance, d.AcResistance);
  set_value(RowRipple, s.RippleCurrent);
  set_value(RowDcBias, op.Force);
  set_label(RowAcFlux, application == PfcBoost ? "AVG. AC FLUX DENSITY" : "AC FLUX DENSITY");
  set_value(RowAcFlux, d.AcFluxDensity);
  set_value(RowPercentPerm, d.PercentPerm);
  set_value(RowAL, d.AL);
  set_value(RowCoreLoss, d.CoreLoss);
  set_value(RowCopperLoss, d.CopperLoss);
  set_value(RowBuild, d.WindingBuild);
  set_value(RowSurface, d.WoundSurfaceArea);
  set_value(RowRiseAtStart, d.TemperatureRise);
  set_value(RowTimeTo115, time_to_115);
  set_value(RowLifeLimit, life_limit);
  if (shape == ECore) {
    // An E-core set has no OD or ID: its rows are the set's own A (width), B (height
    // of the mated pair) and C (depth).
    set_label(RowCoreOD, "CORE A");
    set_value(RowCoreOD, d.CoreDim1);
    set_label(RowCoreID, "CORE B");
    set_value(RowCoreID, d.CoreDim2);
    set_label(RowCoreHeight, "CORE C");
  } else {
    set_label(RowCoreOD, "CORE OD");
    set_value(RowCoreOD, d.CoreDim2);
    set_label(RowCoreID, "CORE ID");
    set_value(RowCoreID, d.CoreDim1);
    set_label(RowCoreHeight, "CORE HEIGHT");
  }
  set_value(RowCoreHeight, d.CoreDim3);
  set_value(RowCoreWeight, weight);
  set_value(RowCoreVolume, d.CoreVolume);
  set_value(RowAc, d.Ac);
  set_value(RowLm, d.Lm);
  set_value(RowWireDiameter, d.Wire.MaxInsulatedDiameter);
  set_value(RowWireLength, d.WireLength);
  set_value(RowWireWeight, s.WireStrands * d.WireLength * d.Wire.WeightPerFoot);
  set_value(RowSurfaceArea, d.WoundSurfaceArea);
  set_value(RowTotalLoss, d.CoreLoss + d.CopperLoss);
  set_value(RowRise, d.TemperatureRise);
  set_value(RowWindingBuild, d.WindingBuild);
  set_value(RowWindowFill, 100 * fill);
  if (shape == ECore) {
    // A bobbin winding has no wound OD; what bounds it is the flange, and its
    // height over the core is the tube plus the winding on both sides, as the
    // results list reports it.
    set_label(RowWoundOD, "FLANGE HEIGHT");
    set_value(RowWoundOD, Bobbin.FlangeHeight);
    set_label(RowWoundHeight, "WOUND HEIGHT");
    set_value(RowWoundHeight, 2 * d.WindingBuild + Bobbin.TubeOuterDepth);
  } else {
    set_label(RowWoundOD, "WOUND OD");
    set_value(RowWoundOD, d.WoundOD);
    set_label(RowWoundHeight, "WOUND HEIGHT");
    set_value(RowWoundHeight, d.WoundHeight);
  }
}

}  // namespace

ReportRow AnalysisReportRows[ReportRowCount] = {};

namespace {
// The report shows its compiled rows before the first analysis.
const bool ReportInitialised = (reset_analysis_report(), true);
}  // namespace

void reset_analysis_report() {
  std::memcpy(AnalysisReportRows, CompiledReportRows, sizeof AnalysisReportRows);
}

void write_inductance_and_resistance_rows(float inductance_uh, float dc_resistance,
                                          float ac_resistance) {
  set_format(RowInductance, inductance_uh >= MicrohenryThreshold ? "%6.0f" : "%6.2f");
  set_value(RowInductance, inductance_uh);
  const bool ohms = dc_resistance > MilliohmThreshold;
  const float scale = ohms ? 1.0f : 1000.0f;
  set_format(RowDcResistance, ohms ? "%5.2f" : "%5.2fm");
  set_format(RowAcResistance, ohms ? "%5.2f" : "%5.2fm");
  set_value(RowDcResistance, dc_resistance * scale);
  set_value(RowAcResistance, ac_resistance * scale);
}

namespace {

int analyze_given_design(std::uint8_t application) {
  DesignStateRecord& s = DesignState;
  CurrentDesignRecord& d = CurrentDesign;

  // The shape is named by the part number, not by the design run's choice.
  char part_number[sizeof d.PartNumber];
  std::memcpy(part_number, d.PartNumber, sizeof part_number);
  part_number[sizeof part_number - 1] = '\0';
  const std::uint8_t shape = part_number_shape(part_number);

  // A lookup that yields no line ends the walk: past the last row the part is
  // not in the table.
  const PartSearch search = search_catalog(part_number, shape);
  if (search.Status == -1) return -1;
  if (search.Status != 1) {
    show_message(message_text("Core P/N %s not found in %3d lines", part_number, search.Lookups),
                 "ERROR ");
    return -2;
  }
  copy_core_fields(search.Fields);
  if (s.StackedCores > 1) stack_core_fields(s.StackedCores, shape);

  // The core-loss model renames a composite's material to the iron powder that
  // dominates its loss, so this buffer reads "-57" after the loss step.
  char size[32], designation[32];
  split_part_number(search.Fields.PartNumber, size, designation);
  // The aging model applies the composite rule itself (-57 at a reduced volume), so it
  // must see the part's own designation, not the one the loss model renamed.
  char aging_material[32];
  std::memcpy(aging_material, designation, sizeof aging_material);
  if (std::strcmp(designation, "-67") == 0 || std::strcmp(designation, "-73") == 0)
    show_message("Materials -67, -73 are discontinued, see new materials -37, -41, -43",
                 "NOTICE: ");

  OperatingPoint op;
  const int status = operating_point(application, designation, op);
  if (status != 1) return status;

  const float N = d.Turns;
  const float inductance = d.AL * op.Perm.Percent * 0.01f * N * N / 1000;  // uH
  d.PercentPerm = op.Perm.Percent;

  // Peak-to-peak ripple of the converter's square-wave voltage, never more than
  // the current itself. A line-frequency inductor carries no switching ripple.
  if (application == PowerlineFrequency) {
    s.RippleCurrent = 0;
  } else {
    const float inductance_frequency = inductance * s.Frequency;
    s.RippleCurrent = inductance_frequency > 0
                          ? std::min(0.5f * s.AcVoltage * 1000 / inductance_frequency, s.MaxCurrent)
                          : 0;
  }

  if (!wire_lookup(s.WireGaugeStandard, WireByGauge, d.SelectedGauge)) {
    show_message(message_text("Wire Table Lookup error, Gage indicates %f", d.SelectedGauge),
                 ProgramErrorTitle);
    return 0;
  }

  const float volume = shape == ECore ? CurrentECore.Ve : d.Ac * d.Lm;
  d.AcFluxDensity = application == PfcBoost ? 0.5f * op.FluxDensity : op.FluxDensity;

  d.DcResistance = calc_winding_geometry(s.WindingType, d.SelectedGauge, shape);
  if (d.DcResistance == -1) {
    show_message(
        shape == ECore ? "WINDING DOES NOT FIT BOBBIN" : "WINDING DOES NOT FIT CORE WINDOW",
        "ANALYSIS ERROR ");
    return 0;
  }
  d.AcResistance = op.ResistanceRatio * d.DcResistance;
  d.CopperLoss = calc_copper_loss(application) / 1000;
  // The loss model takes the peak swing and averages a PFC swing itself.
  d.CoreLoss = calc_core_loss(shape, designation, volume, op.LossFrequency / 1000, op.FluxDensity,
                              application, s.PfcVoltageRatio) /
               1000;

  const float total_loss_mw = (d.CoreLoss + d.CopperLoss) * 1000;
  d.TemperatureRise = d.WoundSurfaceArea > 0 && total_loss_mw > 0
                          ? temperature_rise_law(total_loss_mw, d.WoundSurfaceArea)
                          : 0;

  float time_to_115 = 0, life_limit = 0;
  if (d.CoreLoss > 0 && s.AmbientTemperature + d.TemperatureRise < AgingTemperatureCeiling) {
    // Aging follows the rms swing over the line cycle for a PFC inductor.
    const float aging_flux =
        application == PfcBoost
            ? op.FluxDensity * 0.5f * std::sqrt(calc_pfc_flux_factor(s.PfcVoltageRatio, 2.0f, 12))
            : op.FluxDensity;
    auto aging = [&](int mode) {
      char material[sizeof aging_material];
      std::memcpy(material, aging_material, sizeof material);
      return calc_aging_curve(mode, nullptr, material, aging_flux, op.LossFrequency, d.Ac,
                              s.AmbientTemperature, total_loss_mw, d.WoundSurfaceArea, volume,
                              s.TempRiseExponent);
    };
    time_to_115 = aging(1);
    life_limit = aging(2);
  }

  const float weight = core_density(designation) * volume * PoundsPerGram;
  // Share of the window taken by the bare copper of every strand of every turn.
  const float fill =
      d.WindowArea > 0 ? d.Wire.StrandArea * N * s.WireStrands / (1000 * d.WindowArea) : 0;

  // Far outside the models' range (1e8 A through two turns) a value overflows or
  // turns NaN: such an operating point has no result, and the report keeps the
  // rows of the last analysis.
  ReportRow previous[ReportRowCount];
  std::memcpy(previous, AnalysisReportRows, sizeof previous);
  write_report(application, shape, op, inductance, weight, fill, time_to_115, life_limit);
  for (const ReportRow& row : AnalysisReportRows) {
    if (std::isfinite(row.Value)) continue;
    std::memcpy(AnalysisReportRows, previous, sizeof previous);
    show_message("OPERATING POINT IS OUTSIDE THE RANGE OF THE MATERIAL MODELS", "ANALYSIS ERROR ");
    return 0;
  }
  return 1;
}

}  // namespace

int analyze_design(std::uint8_t application) {
  const CurrentDesignRecord given = CurrentDesign;
  ReportRow previous_report[ReportRowCount];
  std::copy(std::begin(AnalysisReportRows), std::end(AnalysisReportRows), previous_report);
  const int result = analyze_given_design(application);

  // Turns, currents or frequencies far outside any real winding can overflow a
  // result. Such results are neither kept nor shown: the design is left as it
  // was given and the previous report stays.
  const bool report_finite =
      std::all_of(std::begin(AnalysisReportRows), std::end(AnalysisReportRows),
                  [](const ReportRow& row) { return std::isfinite(row.Value); });
  if (report_finite && design_values_finite(CurrentDesign)) return result;
  std::copy(std::begin(previous_report), std::end(previous_report), AnalysisReportRows);
  CurrentDesign = given;
  // A failed analysis has said why already.
  if (result > 0)
    show_message("RESULTS BEYOND THE RANGE OF THE ANALYSIS.\n CHECK TURNS, CURRENT AND FREQUENCY",
                 "ANALYSIS ERROR ");
  return result > 0 ? 0 : result;
}

}  // namespace kestrova
