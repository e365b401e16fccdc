// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestrova {

// The wire of the current gauge, as the wire lookup leaves it.
struct WireData {
  char StandardTag[8];         // "mm G", " AWG", " SWG"
  float Gauge;                 // gauge number; metric: nominal diameter in mm
  float BareDiameter;          // inches
  float InsulationBuild;       // inches
  float InsulatedDiameter;     // inches
  float MaxInsulatedDiameter;  // inches
  float StrandArea;            // circular mils
  float OhmsPerFoot;           // one strand at 20 deg C
  float WeightPerFoot;         // pounds per foot of one strand
};

// The working record of the design being computed. Every candidate of a design
// run and every analysis overwrites it in place.
struct CurrentDesignRecord {
  // Core fields, read back from the catalog line
  char PartNumber[20];
  float InitialPerm;
  float AL;              // nH per turn squared
  float Ac;              // cm2
  float Lm;              // cm
  float WindowArea;      // thousands of circular mils (E-cores: Wa x 155)
  float MeanTurnLength;  // feet
  float CoreDim1;        // inches: ID (E-core A)
  float CoreDim2;        // inches: OD (E-core B)
  float CoreDim3;        // inches: HT (E-core C)
  float EnergyCapacity;

  WireData Wire;
  float SelectedGauge;  // gauge of a stored or analysed design

  // Operating point and winding
  float Turns;
  float PercentPerm;
  float TargetStrandArea;       // circular mils per strand
  float MaxSingleLayerWireDia;  // inches
  float WindingFactor;

  // Electrical results (losses in mW inside the design run, W in the analysis)
  float DcResistance;
  float AcResistance;
  float AcFluxDensity;  // gauss, peak
  float CopperLoss;
  float CoreLoss;
  float TemperatureRise;

  // Winding geometry
  float WindingBuild;      // inches
  float WoundID;           // inches
  float WoundOD;           // inches
  float WoundHeight;       // inches
  float WoundSurfaceArea;  // cm2
  float CoreVolume;        // cm3
  float WireLength;        // feet
};

extern CurrentDesignRecord CurrentDesign;

void reset_current_design();

// True when every number of the record (core, wire, operating point, results,
// winding geometry) is finite.
bool design_values_finite(const CurrentDesignRecord& design);

}  // namespace kestrova
