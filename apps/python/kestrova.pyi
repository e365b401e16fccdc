# SPDX-License-Identifier: GPL-3.0-or-later
"""Kestrova Inductor Designer: the command line's commands as functions.

Keywords are the command line's option names with underscores, in its units:
uH, A, V, kHz (Hz for the powerline application), deg C. Numbers may be given
as numbers or as the text one would type. A refused value raises ValueError
with the program's message. Every call starts from a fresh program state.
"""
from typing import Any, Literal, Optional, TypedDict, Union

Number = Union[int, float, str]
Application = Literal["dc-biased", "controlled-swing", "wide-swing", "pfc-boost", "powerline",
                      "resonant"]
Shape = Literal["toroid", "ecore", "composite"]
WindingType = Literal["full", "single"]
UnitsName = Literal["metric", "english", "mixed"]
GaugeStandardName = Literal["metric", "awg", "swg"]


class Message(TypedDict):
    Title: str
    Text: str


class ReportRow(TypedDict):
    Label: str
    Format: str
    Value: float
    Unit: str
    ValueText: str
    UnitText: str


class DesignResult(TypedDict, total=False):
    Requirements: Any
    DesignCount: int
    Designs: list[dict[str, Any]]
    # One flat row per design, keyed by the CSV file's headers (with their units).
    Rows: list[dict[str, Union[int, float, str, None]]]
    Messages: list[Message]


class AnalysisResult(TypedDict):
    Rows: list[ReportRow]
    Messages: list[Message]


def design(*, app: Application, shape: Optional[Shape] = None,
           winding: Optional[WindingType] = None, stack: Optional[Number] = None,
           strands: Optional[Number] = None, materials: Optional[str] = None,
           inductance: Optional[Number] = None, max_resistance: Optional[Number] = None,
           current: Optional[Number] = None, inductance_min: Optional[Number] = None,
           current_min: Optional[Number] = None, peak_voltage: Optional[Number] = None,
           output_voltage: Optional[Number] = None, frequency: Optional[Number] = None,
           ambient: Optional[Number] = None, max_rise: Optional[Number] = None,
           copper_area: Optional[Number] = None, max_fill: Optional[Number] = None,
           min_perm: Optional[Number] = None, resistivity_factor: Optional[Number] = None,
           rise_factor: Optional[Number] = None, rise_exponent: Optional[Number] = None,
           lead_length: Optional[Number] = None, units: Optional[UnitsName] = None,
           gauge_standard: Optional[GaugeStandardName] = None, row: int = 0,
           pdf: Optional[str] = None, save: Optional[str] = None, spice: Optional[str] = None,
           mas: Optional[str] = None) -> DesignResult:
    """One automatic design run, as 'kestrova-cli design --format json'.

    inductance, inductance_min: uH. current, current_min: A (powerline A rms,
    resonant peak A). peak_voltage, output_voltage: V. frequency: kHz (powerline
    Hz). ambient, max_rise: deg C. max_resistance: ohm. copper_area: circular
    mils per A. max_fill, min_perm: percent. rise_factor: deg C per mW/cm2.
    lead_length: inches, each lead. row: the design row (0 first) that pdf, save,
    spice and mas are of; pdf writes the data table's printout, save a design
    file, spice an ngspice subcircuit and mas a MAS document (SI units) of that
    row, analysed as the analysis window loads it.
    """


def analyze(*, app: Optional[Application] = None, part: Optional[str] = None,
            gauge: Optional[Number] = None, turns: Optional[Number] = None,
            stack: Optional[Number] = None, strands: Optional[Number] = None,
            current: Optional[Number] = None, peak_voltage: Optional[Number] = None,
            output_voltage: Optional[Number] = None, frequency: Optional[Number] = None,
            ambient: Optional[Number] = None, winding: Optional[WindingType] = None,
            rise_factor: Optional[Number] = None, rise_exponent: Optional[Number] = None,
            lead_length: Optional[Number] = None, units: Optional[UnitsName] = None,
            gauge_standard: Optional[GaugeStandardName] = None, pdf: Optional[str] = None,
            spice: Optional[str] = None, mas: Optional[str] = None,
            design_file: Optional[str] = None, row: Optional[int] = None) -> AnalysisResult:
    """One analysis, as 'kestrova-cli analyze --format json'.

    The design is part, gauge and turns (app required); or, without them, the
    MAS document mas (app required); or the selected design of the design file
    design_file (or its row). current: A (powerline A rms, resonant peak A).
    peak_voltage, output_voltage: V. frequency: kHz (powerline Hz). ambient:
    deg C. lead_length: inches, each lead. pdf writes the report's printout,
    spice an ngspice subcircuit; mas, with part, gauge and turns, a MAS document.
    """


def catalog(shape: Shape = "toroid") -> list[dict[str, Any]]:
    """The rows of 'kestrova-cli catalog --shape S --format json'."""


def wire(standard: GaugeStandardName, by: Literal["gauge", "area", "diameter"],
         value: Number) -> Optional[dict[str, Any]]:
    """The wire of 'kestrova-cli wire', or None when no wire qualifies.

    value: the gauge (metric: nominal diameter, mm), the copper area (circular
    mils) or the largest insulated diameter (inches).
    """


def material_curve(material: str, curve: Literal["dc-bias", "ac-flux", "ac-solved",
                                                  "frequency", "core-loss"],
                   frequency: Optional[Number] = None,
                   points: Optional[int] = None) -> Optional[list[dict[str, float]]]:
    """The points {x, y} of a material's curve, or None when it has no such curve."""


def aging(*, material: str, bac: Number, frequency: Number, ac: Number, ambient: Number,
          loss_mw: Number, surface: Number, volume: Number,
          exponent: Number) -> dict[str, Any]:
    """The aging document of 'kestrova-cli aging --format json'.

    bac: gauss peak. frequency: Hz. ac: cm2. ambient: deg C. loss_mw: mW.
    surface: cm2. volume: cm3. exponent: the temperature-rise exponent.
    """
