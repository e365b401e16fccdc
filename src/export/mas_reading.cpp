// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/mas_reading.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "catalog/catalog_listing.h"
#include "catalog/catalog_lookup.h"
#include "catalog/catalog_tables.h"
#include "catalog/wire_listing.h"
#include "export/mas_terms.h"
#include "state/design_state.h"
#include "state/float_text.h"
#include "state/messages.h"
#include "state/trim_spaces.h"

namespace kestrova {

namespace {

using Json = nlohmann::json;

// Turns the text of a MAS document into the one design the analysis window can take, and that
// design into the window's field texts. read_mas_design parses the JSON and hands it to
// read_document, which fills a single MasDesign from the coil, then the core, then the operating
// point. Helpers throw Refused at the first thing they cannot use, and read_mas_design turns that
// into a design holding just the reason. Lengths arrive in metres and become inches as they are
// read, because the catalog comparisons are made in inches. The grade must be known before the
// part is settled, and the ambient before the temperature rise.
constexpr double InchesPerMetre = 1 / 0.0254;
// Shape dimensions and wire diameters match a catalog value within this share.
constexpr double DimensionTolerance = 0.005;

// Carries a finished reason from any depth of the reading to read_mas_design, which copies Why
// into MasDesign::Refusal. It has no base class, so its catch clause there stays separate from the
// one for the JSON library's exceptions.
struct Refused {
  std::string Why;
};

// Being noreturn, it can end a function that returns a value, as in dimension and part_by_shape,
// and code after a failed check may rely on that check.
[[noreturn]] void refuse(const std::string& why) { throw Refused{why}; }

// The cast to unsigned char is needed because JSON text is UTF-8: a byte above 127 can be a
// negative char, for which std::tolower is undefined.
std::string lower(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

// A short, printable echo of a document's text.
std::string echoed(const std::string& text) {
  // Cut by bytes, not characters: 40 bytes are shown in full, and a 41st turns the ending into
  // "...'". Control characters become '?', so a refusal stays on one line.
  std::string shown;
  for (const char ch : text.substr(0, 40))
    shown += std::isprint(static_cast<unsigned char>(ch)) ? ch : '?';
  return "'" + shown + (text.size() > 40 ? "...'" : "'");
}

// For members the reading cannot do without. `path` is worded as a noun because it completes the
// sentence "no ...". A member that is present but null is returned like any other and left to the
// caller's type check. The reference points into the document, so it lasts only as long as the
// document does.
const Json& member(const Json& object, const char* key, const std::string& path) {
  if (!object.is_object() || !object.contains(key)) refuse("no " + path);
  return object.at(key);
}

// Gives null for a missing key and also for a value that is not an object, so callers can look up
// nested members without testing the type first. A key holding JSON null still gives a pointer.
const Json* optional_member(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// Integers and fractions are both accepted and come back as double. Text such as "12" is refused,
// not converted.
double number(const Json& value, const std::string& path) {
  if (!value.is_number() || !std::isfinite(value.get<double>())) refuse(path + " is not a number");
  return value.get<double>();
}

// A whole number of at least 1 that a count of the analysis holds.
long long count(const Json& value, const std::string& path) {
  // The range is tested on the double before the cast, which would be undefined for a value that
  // long long cannot hold. 12 and 12.0 pass; 0, 12.5 and 2147483648 are refused.
  const double n = number(value, path);
  if (n < 1 || n != std::floor(n) || n > 2147483647.0)
    refuse(path + " is not a whole number from 1 to 2147483647");
  return static_cast<long long>(n);
}

// A MAS dimension: a number, or its nominal value (else the middle of its range).
double dimension(const Json& value, const std::string& path) {
  // A plain number wins, then "nominal", then the middle of the range: 0.020 to 0.022 gives 0.021.
  // A minimum or maximum alone is refused, since neither says where the real size lies.
  if (value.is_number()) return number(value, path);
  if (const Json* nominal = optional_member(value, "nominal")) return number(*nominal, path);
  const Json* minimum = optional_member(value, "minimum");
  const Json* maximum = optional_member(value, "maximum");
  if (minimum && maximum) return (number(*minimum, path) + number(*maximum, path)) / 2;
  refuse("no nominal value of " + path);
}

// The tolerance scales with the catalog value, so the argument order matters: a catalog size of 2
// in accepts 1.99 to 2.01 in. A catalog value of 0 matches 0 alone.
bool near(double value, double catalog) {
  return std::fabs(value - catalog) <= DimensionTolerance * std::fabs(catalog);
}

// ---------------------------------------------------------------------------
// The core.

bool our_maker(const Json* info) {
  // Silence counts as ours: missing information, or a name that is not text, passes. A maker that
  // is named must match in full, ignoring case.
  if (!info) return true;
  const Json* name = optional_member(*info, "name");
  return !name || !name->is_string() || lower(name->get<std::string>()) == lower(MasCatalogMaker);
}

// A grade of the catalog by its designation: "-26", "26" or "Kestrova -26".
std::string our_grade(std::string name) {
  // The steps build on each other: spaces go first so the maker's name is found at the start, then
  // that name and the spaces after it, and only then can a leading digit show that the dash is
  // missing. "26" becomes "-26", while "-26" stays as it is. The result must equal a designation
  // of the table exactly, and an empty string means it does not.
  name = trim_spaces(name);
  const std::string maker = lower(MasCatalogMaker);
  if (lower(name.substr(0, maker.size())) == maker) name = trim_spaces(name.substr(maker.size()));
  if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) name = "-" + name;
  for (const CatalogMaterial& material : CatalogMaterialTable)
    if (name == material.Designation) return name;
  return {};
}

// Accepts the material as a bare name or as an object with a name, and returns the designation as
// the catalog spells it, so that later comparisons with catalog rows can be exact.
std::string core_grade(const Json& functional) {
  const Json& material = member(functional, "material",
                                "core material (magnetic.core.functionalDescription.material)");
  std::string name;
  if (material.is_string()) {
    name = material.get<std::string>();
  } else if (material.is_object()) {
    // The maker is checked before the name, so a foreign material is refused for its maker and not
    // as an unknown grade.
    if (!our_maker(optional_member(material, "manufacturerInfo"))) {
      // our_maker returns false only after finding a text under manufacturerInfo.name, so both
      // lookups and the conversion to a string succeed here.
      const Json& maker = material["manufacturerInfo"]["name"];
      refuse("the core material is another maker's (" + echoed(maker.get<std::string>()) +
             "): the analysis knows only the Kestrova grades");
    }
    const Json* given = optional_member(material, "name");
    if (!given || !given->is_string()) refuse("no name of the core material");
    name = given->get<std::string>();
  } else {
    refuse("the core material is neither a name nor a material");
  }
  std::string grade = our_grade(name);
  if (grade.empty())
    refuse("the core material " + echoed(name) +
           " is not a Kestrova grade: the analysis knows only the catalog's materials");
  return grade;
}

// A missing type is accepted, since the shape is checked later in any case. A type that is not
// text is echoed as '?' and refused.
void check_core_type(const Json& functional) {
  const Json* type = optional_member(functional, "type");
  if (!type) return;
  const std::string text = type->is_string() ? type->get<std::string>() : std::string("?");
  if (text != "toroidal" && text != "twoPieceSet")
    refuse("a core of type " + echoed(text) + ": the catalog holds toroids and E-core sets");
}

// Each listed gap must be "residual". One without a type counts as subtractive and is refused,
// while an empty list passes.
void check_gapping(const Json& functional) {
  const Json* gapping = optional_member(functional, "gapping");
  if (!gapping || !gapping->is_array()) return;
  for (const Json& gap : *gapping) {
    const Json* type = optional_member(gap, "type");
    const std::string text = type && type->is_string() ? type->get<std::string>() : "subtractive";
    if (text != "residual")
      refuse("a core with a " + text +
             " gap: the catalog's powder cores have their gap distributed in the material");
  }
}

// The part number a document names, if the catalog holds it.
std::string catalog_part(const Json& core) {
  // Candidates in order of preference: the core's own name, then the maker's reference. The first
  // one the catalog search accepts wins.
  std::vector<std::string> names;
  if (const Json* name = optional_member(core, "name"); name && name->is_string())
    names.push_back(name->get<std::string>());
  const Json* info = optional_member(core, "manufacturerInfo");
  // The null test is needed although our_maker accepts null: *info is read next. A foreign maker's
  // reference is left out, as it could coincide with a part number of this catalog.
  if (info && our_maker(info))
    if (const Json* reference = optional_member(*info, "reference");
        reference && reference->is_string())
      names.push_back(reference->get<std::string>());
  for (std::string name : names) {
    name = trim_spaces(name);
    // A name must leave room for the terminator in the catalog's part number field. A longer one
    // is skipped, not shortened, because a shortened name could match a different part.
    if (name.empty() || name.size() >= sizeof CoreLineFields{}.PartNumber) continue;
    const PartSearch search = search_catalog(name.c_str(), part_number_shape(name.c_str()));
    // Only a search status of 1 and a name without inner spaces count as a part. Otherwise the
    // next candidate is tried, and an empty result sends read_document to part_by_shape.
    if (search.Status == 1 && name.find(' ') == std::string::npos) return name;
  }
  return {};
}

// The catalog's rows of a shape, listed once: the tables are constant.
const std::vector<CatalogListingRow>& listing(std::uint8_t shape) {
  // Indexed directly by the shape code, so Toroid, ECore and Composite must stay below 3. Each
  // list is filled on first use and not changed afterwards, which keeps the returned references
  // valid.
  static std::vector<CatalogListingRow> rows[3];
  static bool listed[3] = {};
  if (!listed[shape]) {
    rows[shape] = catalog_listing(shape);
    listed[shape] = true;
  }
  return rows[shape];
}

// Round cores of these two grades are looked up in the Composite list instead of the Toroid list.
bool composite_grade(const std::string& grade) { return grade == "-181" || grade == "-187"; }

// The catalog part of the grade whose shape the document describes.
std::string part_by_shape(const Json& functional, const std::string& grade) {
  // The shape is either a name, compared with the name derived from each part number, or a set of
  // dimensions, compared with the catalog sizes. In both cases the grade must match too, because
  // parts of different grades can share a shape. The first matching row in listing order is
  // returned.
  const Json& shape =
      member(functional, "shape", "core shape (magnetic.core.functionalDescription.shape)");
  if (shape.is_string()) {
    const std::string name = shape.get<std::string>();
    // A bare name does not tell the family, so all three lists are searched. "e100" with grade
    // "-26" finds a row "E100-26", whose shape name is "E100".
    for (const std::uint8_t code : {Toroid, ECore, Composite})
      for (const CatalogListingRow& row : listing(code))
        if (row.Material == grade &&
            lower(mas_shape_name(row.PartNumber)) == lower(trim_spaces(name)))
          return row.PartNumber;
    refuse("the core shape " + echoed(name) + " is not a Kestrova shape of grade " + grade);
  }
  const Json* family = optional_member(shape, "family");
  const std::string family_name = family && family->is_string() ? family->get<std::string>() : "";
  if (family_name != "t" && family_name != "e")
    refuse("a core shape of family " + echoed(family_name) +
           ": the catalog holds toroids (t) and E-cores (e)");
  const Json& dims = member(shape, "dimensions", "dimensions of the core shape");
  // Reads one lettered dimension in inches: 0.0254 m gives 1. A missing letter is refused by name,
  // so the reader of the message knows which one to supply.
  const auto inches = [&](const char* label) {
    return dimension(member(dims, label, std::string("dimension ") + label + " of the core shape"),
                     std::string("dimension ") + label) *
           InchesPerMetre;
  };
  std::string described;
  if (family_name == "t") {
    // The document's A, B and C are outer diameter, inner diameter and height, while the catalog
    // keeps the inner diameter in ValueCoreDim1 and the outer in ValueCoreDim2. The comparisons
    // below cross over for that reason.
    const double od = inches("A"), id = inches("B"), ht = inches("C");
    const std::uint8_t code = composite_grade(grade) ? Composite : Toroid;
    for (const CatalogListingRow& row : listing(code))
      if (row.Material == grade && near(od, row.Values[ValueCoreDim2]) &&
          near(id, row.Values[ValueCoreDim1]) && near(ht, row.Values[ValueCoreDim3]))
        return row.PartNumber;
    described = message_text("toroid of %.2f x %.2f x %.2f mm", od * 25.4, id * 25.4, ht * 25.4);
  } else {
    // The letters do not line up with the catalog's. B and D are doubled before comparison: B of
    // 0.0127 m is 0.5 in and is compared as 1 in. E and F trade places, the document's E against
    // core.F and its F against core.E. All six must be near for a match.
    const double a = inches("A"), b = 2 * inches("B"), c = inches("C"), d = 2 * inches("D"),
                 e = inches("E"), f = inches("F");
    for (const CatalogListingRow& row : listing(ECore)) {
      const ECoreSize& core = row.Core;
      if (row.Material == grade && near(a, core.A) && near(b, core.B) && near(c, core.C) &&
          near(d, core.D) && near(e, core.F) && near(f, core.E))
        return row.PartNumber;
    }
    described = message_text("E-core of A %.2f mm, C %.2f mm", a * 25.4, c * 25.4);
  }
  // Reached when no row of the grade lies within the tolerance. `described` gives the sizes in mm,
  // so they can be compared with the document.
  refuse("unknown core shape: no Kestrova core of grade " + grade + " is a " + described);
}

// ---------------------------------------------------------------------------
// The winding and its wire.

// The gauge of a wire name such as "18 AWG", "000 AWG", "0.56 mm" or "20 SWG".
bool gauge_of_name(const std::string& name, std::uint8_t& standard, float& gauge) {
  // The widths 15 and 7 leave room for the terminators. "18 AWG" splits into "18" and "AWG", and
  // since the space is optional "0.56mm" reads as well. A name that starts with a letter fails
  // here. On false the outputs may already have been changed; read_wire then refuses, tries
  // another name or sets both from the wire table.
  char number[16] = {}, unit[8] = {};
  if (std::sscanf(name.c_str(), " %15[0-9.] %7s", number, unit) != 2) return false;
  const std::string u = lower(unit);
  if (u == "awg") {
    standard = AwgGauge;
    const std::string digits = number;
    // Two or more digits, all zero, are an aught size, not the number 0: "000" gives 1 - 3 = -2. A
    // single "0" goes on to the plain conversion and gives 0. More than four zeros is no size.
    if (digits.size() > 1 && digits.find_first_not_of('0') == std::string::npos) {
      gauge = 1 - static_cast<float>(digits.size());  // 00 is -1, 0000 is -3
      return digits.size() <= 4;
    }
  } else if (u == "swg") {
    standard = SwgGauge;
  } else if (u == "mm") {
    standard = MetricGauge;
  } else {
    return false;
  }
  gauge = static_cast<float>(std::atof(number));
  return true;
}

// Sets GaugeStandard and Gauge from the best source available: a wire given as a bare name, then
// standardName, then name, and last the conducting diameter. Only the bare name is refused
// outright when it holds no gauge, as there is nothing else to go by.
void read_wire(const Json& wire, MasDesign& design) {
  if (wire.is_string()) {
    if (!gauge_of_name(wire.get<std::string>(), design.GaugeStandard, design.Gauge))
      refuse("the wire " + echoed(wire.get<std::string>()) +
             " is not named by a gauge (\"18 AWG\", \"0.56 mm\", \"20 SWG\")");
    return;
  }
  if (!wire.is_object()) refuse("the wire is neither a name nor a wire");
  const Json* type = optional_member(wire, "type");
  // A wire without a type is taken as round; the fall to the diameter below makes sense for round
  // wire only.
  const std::string type_name = type && type->is_string() ? type->get<std::string>() : "round";
  if (type_name != "round")
    refuse("a " + type_name + " wire: the analysis winds round magnet wire");
  for (const char* key : {"standardName", "name"})
    if (const Json* name = optional_member(wire, key); name && name->is_string())
      if (gauge_of_name(name->get<std::string>(), design.GaugeStandard, design.Gauge)) return;

  // No gauge named: the conducting diameter in the wire table of its standard.
  std::uint8_t standard = AwgGauge;
  // k is both the index into MasWireStandards and the gauge standard itself, so the two orders
  // must agree. The null entry is skipped, which means SWG can be reached by a gauge name but not
  // by a standard. An unknown or missing standard leaves AWG.
  if (const Json* given = optional_member(wire, "standard"); given && given->is_string())
    for (std::uint8_t k = 0; k < 3; ++k)
      if (MasWireStandards[k] && given->get<std::string>() == MasWireStandards[k]) standard = k;
  const double diameter =
      dimension(member(wire, "conductingDiameter", "gauge or conducting diameter of the wire"),
                "conducting diameter of the wire") *
      InchesPerMetre;
  // The first wire within half a percent is taken: 1.024 mm is 0.0403 in and matches a bare
  // diameter of that size. The gauge is copied from the table, so a later lookup finds the same
  // wire.
  for (const WireData& w : wire_table(standard))
    if (near(diameter, w.BareDiameter)) {
      design.GaugeStandard = standard;
      design.Gauge = w.Gauge;
      return;
    }
  refuse(message_text("no wire of %.4g mm conducting diameter in the %s table", diameter * 25.4,
                      GaugeStandardNames[standard]));
}

void read_coil(const Json& magnetic, MasDesign& design) {
  const Json& coil = member(magnetic, "coil", "coil (magnetic.coil)");
  const Json& windings =
      member(coil, "functionalDescription", "winding (magnetic.coil.functionalDescription)");
  // The array test comes before the count and before windings[0], which needs at least one
  // element.
  if (!windings.is_array() || windings.empty())
    refuse("no winding (magnetic.coil.functionalDescription)");
  if (windings.size() > 1)
    refuse(message_text("a magnetic of %zu windings: the analysis takes single-winding inductors",
                        windings.size()));
  const Json& winding = windings[0];
  design.Turns = count(member(winding, "numberTurns", "number of turns of the winding"),
                       "the number of turns");
  // Without this member Strands keeps its default of 1.
  if (const Json* parallels = optional_member(winding, "numberParallels"))
    design.Strands = count(*parallels, "the number of parallels");
  read_wire(member(winding, "wire", "wire of the winding"), design);
  // The leads: the mean length of the winding's connections that give one.
  const Json* connections = optional_member(winding, "connections");
  if (!connections || !connections->is_array()) return;
  // Only connections that give a length are counted, so one without does not pull the mean down.
  // Leads of 0.05 m and 0.07 m give 0.06 m, about 2.36 in. With none, LeadLength keeps its -1.
  double total = 0;
  int leads = 0;
  for (const Json& connection : *connections)
    if (const Json* length = optional_member(connection, "length")) {
      total += number(*length, "the length of a connection");
      ++leads;
    }
  if (leads > 0) design.LeadLength = total / leads * InchesPerMetre;
}

// ---------------------------------------------------------------------------
// The operating point.

// The values of a signal: its processed values, or else those of its waveform.
struct Signal {
  // Peak is the largest magnitude; PositivePeak and NegativePeak keep their signs, so NegativePeak
  // is normally below zero for a voltage that reverses.
  double Offset = 0, Peak = 0, PositivePeak = 0, NegativePeak = 0, Rms = 0;
};

Signal read_signal(const Json& excitation, const char* key) {
  const std::string what = std::string(key) + " of the operating point";
  const Json& signal = member(excitation, key, what);
  Signal s;
  // Processed values win whenever the member exists: the waveform is then not looked at, and gaps
  // are filled from the other processed values.
  if (const Json* processed = optional_member(signal, "processed")) {
    const auto value = [&](const char* name, double otherwise) {
      const Json* v = optional_member(*processed, name);
      return v ? number(*v, std::string(name) + " of the " + what) : otherwise;
    };
    // The order matters, since each default rests on values read before it. An offset of 10 with a
    // peak-to-peak of 4 gives a peak of 12, a positive peak of 12, a negative peak of 8 and, by
    // the sine relation, an rms of 12 / sqrt(2) = 8.49.
    s.Offset = value("offset", 0);
    const double peak_to_peak = value("peakToPeak", 0);
    s.Peak = value("peak", std::fabs(s.Offset) + peak_to_peak / 2);
    s.PositivePeak = value("positivePeak", s.Offset + peak_to_peak / 2);
    s.NegativePeak = value("negativePeak", s.Offset - peak_to_peak / 2);
    s.Rms = value("rms", s.Peak / std::sqrt(2.0));
    return s;
  }
  const Json* waveform = optional_member(signal, "waveform");
  const Json* data = waveform ? optional_member(*waveform, "data") : nullptr;
  if (!data || !data->is_array() || data->empty()) refuse("no values of the " + what);
  std::vector<double> values;
  for (const Json& v : *data) values.push_back(number(v, "a waveform point of the " + what));
  // Needs at least one value, which the test for empty data ensures. Points 3 and -4 give an
  // offset of -0.5, a peak of 4 and an rms of sqrt(25 / 2) = 3.54. The offset is the midpoint of
  // the extremes, not the average.
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  s.PositivePeak = *high;
  s.NegativePeak = *low;
  s.Offset = (*high + *low) / 2;
  s.Peak = std::max(std::fabs(*high), std::fabs(*low));
  double square = 0;
  for (const double v : values) square += v * v;
  s.Rms = std::sqrt(square / static_cast<double>(values.size()));
  return s;
}

void read_operating_point(const Json& document, std::uint8_t application, MasDesign& design) {
  const Json& inputs = member(document, "inputs", "inputs");
  const Json& points =
      member(inputs, "operatingPoints", "operating point (inputs.operatingPoints)");
  if (!points.is_array() || points.empty()) refuse("no operating point (inputs.operatingPoints)");
  // The first operating point is the one analysed; later ones are ignored.
  const Json& point = points[0];
  design.Ambient =
      number(member(member(point, "conditions", "conditions of the operating point"),
                    "ambientTemperature", "ambient temperature of the operating point"),
             "the ambient temperature");
  const Json& excitations = member(point, "excitationsPerWinding", "excitation of the winding");
  if (!excitations.is_array() || excitations.empty()) refuse("no excitation of the winding");
  if (excitations.size() > 1)
    refuse(message_text("excitations of %zu windings: the analysis takes single-winding inductors",
                        excitations.size()));
  const Json& excitation = excitations[0];
  const double hertz =
      number(member(excitation, "frequency", "frequency of the operating point"), "the frequency");
  const Signal current = read_signal(excitation, "current");
  // Each application reads its own measure of the current and voltage. Only the powerline case
  // keeps the frequency in Hz, the others divide by 1000 for kHz. It also reads no voltage, so a
  // powerline document may leave that out.
  switch (application) {
    case PowerlineFrequency:
      design.Current = current.Rms;
      design.Frequency = hertz;
      return;
    case Resonant:
      design.Current = current.Peak;
      design.Voltage = read_signal(excitation, "voltage").Peak;
      design.Frequency = hertz / 1000;
      return;
    case PfcBoost: {
      // The positive peak is the input across the inductor, and the negative peak is the input
      // minus the output. Their difference is therefore the output voltage: +300 V and -100 V give
      // 300 V and 400 V.
      const Signal voltage = read_signal(excitation, "voltage");
      design.Current = current.Offset;
      design.Voltage = voltage.PositivePeak;
      design.SecondVoltage = voltage.PositivePeak - voltage.NegativePeak;
      design.Frequency = hertz / 1000;
      return;
    }
    default: {
      // The second voltage is entered as a magnitude, so the negative peak changes sign: +12 V and
      // -5 V give 12 V and 5 V.
      const Signal voltage = read_signal(excitation, "voltage");
      design.Current = current.Offset;
      design.Voltage = voltage.PositivePeak;
      design.SecondVoltage = -voltage.NegativePeak;
      design.Frequency = hertz / 1000;
      return;
    }
  }
}

void read_document(const Json& document, std::uint8_t application, MasDesign& design) {
  if (!document.is_object()) refuse("not a MAS document (no JSON object)");
  // A missing class is accepted. The comparison is with a JSON string, so a number or null is
  // refused too, and dump() can echo whatever type was there.
  if (const Json* conformance = optional_member(document, "masConformance");
      conformance && *conformance != "A")
    refuse("conformance class " + echoed(conformance->dump()) +
           ": the analysis reads class A (single-winding inductor) documents");
  const Json& magnetic = member(document, "magnetic", "magnetic");
  read_coil(magnetic, design);
  const Json& core = member(magnetic, "core", "core (magnetic.core)");
  const Json& functional = member(core, "functionalDescription",
                                  "core description (magnetic.core.functionalDescription)");
  check_core_type(functional);
  const std::string grade = core_grade(functional);
  check_gapping(functional);
  design.PartNumber = catalog_part(core);
  // A part number already fixes the material, so it must agree with the grade the document states.
  // A conflict is refused, because either of the two could be the mistaken one.
  if (!design.PartNumber.empty()) {
    char material[32];
    part_material(design.PartNumber.c_str(), material, sizeof material);
    if (grade != material)
      refuse("the core " + design.PartNumber + " is of grade " + material +
             ", the document's material is " + grade);
  } else {
    design.PartNumber = part_by_shape(functional, grade);
  }
  if (const Json* stacks = optional_member(functional, "numberStacks"))
    design.Stack = count(*stacks, "the number of stacks");
  // Must come before the requirements: it refuses a document without "inputs", which the next line
  // indexes directly, and it sets the Ambient that the temperature rise is measured from. A
  // maximum of 130 at an ambient of 40 gives a rise of 90.
  read_operating_point(document, application, design);
  const Json* requirements = optional_member(document["inputs"], "designRequirements");
  const Json* hottest =
      requirements ? optional_member(*requirements, "operatingTemperature") : nullptr;
  if (const Json* maximum = hottest ? optional_member(*hottest, "maximum") : nullptr)
    design.MaxTemperatureRise =
        number(*maximum, "the maximum operating temperature") - design.Ambient;
}

// A number as the window's field would hold it.
std::string field_number(double value) {
  // Narrowed to float first, so the text shows the value the analysis will hold and not digits
  // that a float would drop.
  const float f = static_cast<float>(value);
  std::string shortest = shortest_float_text(f);
  if (shortest.find_first_of("eE") == std::string::npos) return shortest;
  // Rewrites exponent form as plain decimals. 2e-05 becomes "0.000020000" and then "0.00002". For
  // 1e+10 the trimming stops at the decimal point, so the zeros of the whole part survive, and the
  // bare point is removed after that.
  std::string fixed = message_text("%.9f", static_cast<double>(f));
  fixed.erase(fixed.find_last_not_of('0') + 1);
  if (!fixed.empty() && fixed.back() == '.') fixed.pop_back();
  return fixed;
}

}  // namespace

// The position in the array is the contract with the analysis window, so the order must not
// change. Refusal is not looked at: a refused design would come out as an empty part number with
// default values, so callers test it first.
AnalysisFields mas_analysis_fields(const MasDesign& design) {
  AnalysisFields fields;
  fields[0] = design.PartNumber;
  fields[1] = message_text("%lld", design.Stack);
  // The heavy AWG sizes 00, 000 and 0000 are typed as their aughts.
  fields[2] = design.GaugeStandard == AwgGauge && design.Gauge < 0
                  ? std::string(static_cast<std::size_t>(1 - design.Gauge), '0')
                  : field_number(design.Gauge);
  fields[3] = message_text("%lld", design.Turns);
  fields[4] = field_number(design.Current);
  fields[5] = field_number(design.Voltage);
  fields[6] = field_number(design.SecondVoltage);
  fields[7] = field_number(design.Frequency);
  fields[8] = field_number(design.Ambient);
  fields[9] = message_text("%lld", design.Strands);
  return fields;
}

MasDesign read_mas_design(const std::string& text, std::uint8_t application) {
  MasDesign design;
  // The false makes the parser return a discarded value on bad syntax instead of throwing, which
  // keeps that case apart from the type errors caught below.
  const Json document = Json::parse(text, nullptr, false);
  if (document.is_discarded()) {
    design.Refusal = "not a JSON document";
    return design;
  }
  try {
    read_document(document, application, design);
  } catch (const Refused& refusal) {
    // Starting afresh drops whatever was filled in before the refusal, so a caller cannot pick up
    // half a design.
    design = MasDesign{};
    design.Refusal = refusal.Why;
  } catch (const Json::exception&) {
    // Reached when a value is used as a type it does not have and no check of ours caught it
    // first.
    design = MasDesign{};
    design.Refusal = "a member of the document is not of its MAS type";
  }
  return design;
}

}  // namespace kestrova
