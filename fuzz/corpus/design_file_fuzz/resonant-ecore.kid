{
  "Format": "kestrova-design",
  "Version": 1,
  "Selection": {
    "ApplicationType": 5,
    "CoreShape": 1,
    "WindingType": 1,
    "StackedCores": 1,
    "WireStrands": 15,
    "SelectedMaterials": ["-11", "-17", "-21", "-23", "-31", "-37", "-41", "-43", "-47", "-51", "-53", "-57", "-63", "-71", "", ""],
    "WireGaugeStandard": 1,
    "MeasurementUnits": 1
  },
  "RequirementTable": [
    [0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0],
    [0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0],
    [0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0],
    [0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0],
    [0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0],
    [0.010000001, 0.0, 2.0, 0.0, 0.0, 100.0, 0.0, 795.8, 0.0, 0.0, 0.0]
  ],
  "DesignParameterTable": [
    [40.0, 150.0, 40.0, 40.0, 1.0, 1.0, 0.833, 0.25, 55.0, 1.0, 1.0],
    [40.0, 150.0, 40.0, 40.0, 1.0, 1.0, 0.833, 0.25, 55.0, 1.0, 1.0],
    [40.0, 150.0, 40.0, 40.0, 1.0, 1.0, 0.833, 0.25, 55.0, 1.0, 1.0],
    [80.0, 150.0, 40.0, 40.0, 1.0, 1.0, 0.833, 0.25, 55.0, 1.0, 1.0],
    [40.0, 150.0, 40.0, 40.0, 1.0, 1.0, 0.833, 0.25, 55.0, 1.0, 1.0],
    [40.0, 150.0, 40.0, 40.0, 1.0, 1.0, 0.833, 0.25, 55.0, 1.0, 1.0]
  ],
  "WorkingRequirements": {
    "InductanceAtMaxCurrent": 0.010000001,
    "MaxDcResistance": 0.0,
    "MaxCurrent": 0.0,
    "InductanceAtMinCurrent": 0.0,
    "MinCurrent": 0.0,
    "PeakCurrent": 2.0,
    "PeakInductorVoltage": 0.0,
    "DcOutputVoltage": 0.0,
    "Frequency": 795.8,
    "LineCurrent": 0.0,
    "LineMinCurrent": 0.0,
    "LineFrequency": 0.0,
    "PfcPeakInputVoltage": 0.0,
    "PfcOutputVoltage": 0.0,
    "ResonantPeakVoltage": 100.0,
    "AcVoltage": 63.562138,
    "PfcVoltageRatio": 0.0,
    "RippleCurrent": 0.0
  },
  "WorkingParameters": {
    "MaxTemperatureRise": 40.0,
    "MinCopperArea": 150.0,
    "MaxWindowFill": 0.39999998,
    "MinPercentPerm": 40.0,
    "WireResistivityFactor": 1.0,
    "TempRiseFactor": 1.0,
    "TempRiseExponent": 0.833,
    "LeadLengthTotal": 0.5,
    "AmbientTemperature": 55.0
  },
  "UnitLabels": {
    "GaugeLabel": "AWG",
    "LengthUnitLabel": "in.",
    "LongLengthUnitLabel": "ft",
    "WeightUnitLabel": "Lbs",
    "LengthFactor": 1.0,
    "LongLengthFactor": 1.0,
    "WeightFactor": 1.0
  },
  "Results": {
    "DesignCount": 0,
    "SelectedDesign": 0,
    "DataTableView": 0,
    "RequirementText": [
      {"Caption": "INDUCTANCE AT MAX CURRENT:", "Value": "10", "Unit": "micro HENRIES"},
      {"Caption": "MAXIMUM DC RESISTANCE", "Value": "  0.00", "Unit": "OHMS (Optional)"},
      {"Caption": "PEAK CURRENT", "Value": "2", "Unit": "AMPERES"},
      {"Caption": "INDUCTANCE AT MIN CURRENT:", "Value": "  0.00", "Unit": "micro HENRIES"},
      {"Caption": "MINIMUM CURRENT:", "Value": "  0.00", "Unit": "AMPERES"},
      {"Caption": "PEAK VOLTAGE", "Value": "100", "Unit": "VOLTS"},
      {"Caption": "DC OUTPUT VOLTAGE", "Value": "  0.00", "Unit": "VOLTS"},
      {"Caption": "FREQUENCY", "Value": "795.8", "Unit": "kHERTZ"},
      {"Caption": "TEMPERATURE", "Value": "  55.0", "Unit": "DEGREES C"}
    ],
    "Rows": [
      {
        "DesignResult": {
          "PartNumber": "END OF CATALG",
          "Strands": 0,
          "Turns": 0,
          "WireName": "",
          "Price": 0.0,
          "AL": 0.0,
          "WindowFillPercent": 0.0,
          "DcResistance": 0.0,
          "AcResistance": 0.0,
          "AcFluxDensity": 0.0,
          "PercentPerm": 0.0,
          "CoreLoss": 0.0,
          "CopperLoss": 0.0,
          "TemperatureRise": 0.0,
          "WindingBuild": 0.0,
          "WoundOD": 0.0,
          "WoundID": 0.0,
          "WoundHeight": 0.0,
          "BobbinDim": 0.0,
          "WoundSurfaceArea": 0.0,
          "CoreVolume": 0.0
        },
        "ResultWire": {
          "StandardTag": "",
          "StrandArea": 0.0,
          "BareDiameter": 0.0,
          "InsulatedDiameter": 0.0,
          "MaxInsulatedDiameter": 0.0,
          "InsulationBuild": 0.0,
          "Gauge": 0.0,
          "OhmsPerFoot": 0.0,
          "WeightPerFoot": 0.0
        },
        "ResultDims": {"Ac": 0.0, "Lm": 0.0, "OD": 0.0, "ID": 0.0, "HT": 0.0, "A": 0.0, "B": 0.0, "C": 0.0}
      }
    ]
  }
}
