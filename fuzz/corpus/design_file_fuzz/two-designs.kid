{
  "Format": "kestrova-design",
  "Version": 1,
  "Selection": {
    "ApplicationType": 0,
    "CoreShape": 0,
    "WindingType": 0,
    "StackedCores": 1,
    "WireStrands": 1,
    "SelectedMaterials": ["-11", "-17", "-21", "-23", "-31", "-37", "-41", "-43", "-47", "-51", "-53", "-57", "-63", "-71", "", ""],
    "WireGaugeStandard": 1,
    "MeasurementUnits": 1
  },
  "RequirementTable": [
    [5.0, 0.0, 10.0, 0.0, 0.0, 12.0, 5.0, 100.0, 0.0, 0.0, 0.0],
    [0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0],
    [0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0],
    [0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0],
    [0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0],
    [0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0]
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
    "InductanceAtMaxCurrent": 5.0,
    "MaxDcResistance": 0.0,
    "MaxCurrent": 10.0,
    "InductanceAtMinCurrent": 0.0,
    "MinCurrent": 0.0,
    "PeakCurrent": 0.0,
    "PeakInductorVoltage": 12.0,
    "DcOutputVoltage": 5.0,
    "Frequency": 100.0,
    "LineCurrent": 0.0,
    "LineMinCurrent": 0.0,
    "LineFrequency": 0.0,
    "PfcPeakInputVoltage": 0.0,
    "PfcOutputVoltage": 0.0,
    "ResonantPeakVoltage": 0.0,
    "AcVoltage": 7.0588236,
    "PfcVoltageRatio": 0.0,
    "RippleCurrent": 0.007058824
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
    "DesignCount": 2,
    "SelectedDesign": 0,
    "DataTableView": 0,
    "RequirementText": [
      {"Caption": "INDUCTANCE AT MAX CURRENT:", "Value": "5000", "Unit": "micro HENRIES"},
      {"Caption": "MAXIMUM DC RESISTANCE", "Value": "  0.00", "Unit": "OHMS (Optional)"},
      {"Caption": "MAXIMUM CURRENT", "Value": "10", "Unit": "AMPERES"},
      {"Caption": "INDUCTANCE AT MIN CURRENT:", "Value": "  0.00", "Unit": "micro HENRIES"},
      {"Caption": "MINIMUM CURRENT:", "Value": "  0.00", "Unit": "AMPERES"},
      {"Caption": "PEAK INDUCTOR VOLTAGE", "Value": "12", "Unit": "VOLTS"},
      {"Caption": "DC OUTPUT VOLTAGE", "Value": "5", "Unit": "VOLTS"},
      {"Caption": "FREQUENCY", "Value": "100", "Unit": "kHERTZ"},
      {"Caption": "TEMPERATURE", "Value": "  55.0", "Unit": "DEGREES C"}
    ],
    "Rows": [
      {
        "DesignResult": {
          "PartNumber": "T600-37",
          "Strands": 1,
          "Turns": 314,
          "WireName": "#  8",
          "Price": 32.722614,
          "AL": 122.0,
          "WindowFillPercent": 41.608925,
          "DcResistance": 0.14864835,
          "AcResistance": 0.14864835,
          "AcFluxDensity": 0.59358704,
          "PercentPerm": 41.582912,
          "CoreLoss": 0.0013058215,
          "CopperLoss": 14.864836,
          "TemperatureRise": 12.176446,
          "WindingBuild": 0.9642567,
          "WoundOD": 6.774669,
          "WoundID": 1.6014866,
          "WoundHeight": 1.9996691,
          "BobbinDim": 0.0,
          "WoundSurfaceArea": 739.6944,
          "CoreVolume": 351.8309
        },
        "ResultWire": {
          "StandardTag": " AWG",
          "StrandArea": 16512.25,
          "BareDiameter": 0.1285,
          "InsulatedDiameter": 0.1309,
          "MaxInsulatedDiameter": 0.1332,
          "InsulationBuild": 0.0023999999,
          "Gauge": 8.0,
          "OhmsPerFoot": 0.0006280792,
          "WeightPerFoot": 0.05026329
        },
        "ResultDims": {"Ac": 9.468, "Lm": 37.16, "OD": 6.0, "ID": 3.53, "HT": 1.225, "A": 0.0, "B": 0.0, "C": 0.0}
      },
      {
        "DesignResult": {
          "PartNumber": "T650-37",
          "Strands": 1,
          "Turns": 271,
          "WireName": "#  7",
          "Price": 42.110027,
          "AL": 141.0,
          "WindowFillPercent": 39.914097,
          "DcResistance": 0.106760785,
          "AcResistance": 0.106760785,
          "AcFluxDensity": 0.5504505,
          "PercentPerm": 48.182125,
          "CoreLoss": 0.0015076948,
          "CopperLoss": 10.676079,
          "TemperatureRise": 8.263601,
          "WindingBuild": 0.9045642,
          "WoundOD": 7.251324,
          "WoundID": 1.9508716,
          "WoundHeight": 2.1313238,
          "BobbinDim": 0.0,
          "WoundSurfaceArea": 846.1151,
          "CoreVolume": 472.49017
        },
        "ResultWire": {
          "StandardTag": " AWG",
          "StrandArea": 20822.49,
          "BareDiameter": 0.1443,
          "InsulatedDiameter": 0.1467,
          "MaxInsulatedDiameter": 0.1491,
          "InsulationBuild": 0.0023999999,
          "Gauge": 7.0,
          "OhmsPerFoot": 0.00049806724,
          "WeightPerFoot": 0.06338366
        },
        "ResultDims": {"Ac": 11.83, "Lm": 39.94, "OD": 6.5, "ID": 3.76, "HT": 1.38, "A": 0.0, "B": 0.0, "C": 0.0}
      },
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
