// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WireTables.h"

#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "catalog/wire_listing.h"
#include "engine/results_list.h"
#include "platform/screen.h"
#include "state/design_state.h"
#include "state/messages.h"
#include "state/trim_spaces.h"
#include "ui/layout_table.h"

namespace kestrova::ui {

namespace {

// One circular mil in square millimetres: (0.0254 mm)^2 x pi / 4.
constexpr double SquareMmPerCircularMil = 5.067075e-4;

// One fixed-point form for a whole column: as many decimals as give its
// smallest value three significant digits, so the column never mixes
// exponents, integers and decimals.
std::string column_format(const std::vector<double>& values) {
  // Zero stands for "none found yet", so zero and negative values never set the precision. An
  // empty column, or one without a positive value, ends with "%.0f".
  double smallest = 0;
  for (double v : values)
    if (v > 0 && (smallest == 0 || v < smallest)) smallest = v;
  // The floor of the logarithm is the power of ten of the leading digit. A smallest value of
  // 0.0321 gives -2, hence 4 decimals; 25.67 gives 1, hence 1 decimal; 1234 would give -1, which
  // the clamp raises to 0.
  const int decimals =
      smallest > 0 ? std::clamp(2 - static_cast<int>(std::floor(std::log10(smallest))), 0, 6) : 0;
  return "%." + std::to_string(decimals) + "f";
}

}  // namespace

ReferenceTable wire_table_text() {
  const DesignStateRecord& s = DesignState;
  const bool metric_units = s.MeasurementUnits == MetricUnits;
  const std::string length = trim_spaces(s.LengthUnitLabel);
  const std::string per = trim_spaces(s.LongLengthUnitLabel);
  const char* diameter_format = metric_units ? "%.3f" : "%.4f";
  ReferenceTable table;
  // The headers stand in the same order as the cells pushed for each wire below; a new column
  // needs both.
  table.Headers = {std::string("GAUGE, ") + trim_spaces(s.GaugeLabel),
                   "BARE DIA, " + length,
                   "INSULATED DIA, " + length,
                   "MAX INSULATED DIA, " + length,
                   metric_units ? "AREA, sq mm" : "AREA, cir mils",
                   "RESISTANCE, ohm/1000 " + per,
                   "WEIGHT, " + trim_spaces(s.WeightUnitLabel) + "/1000 " + per};
  const std::vector<WireData> wires = wire_table(s.WireGaugeStandard);
  // These two columns are converted in a pass of their own, because their formats depend on the
  // smallest value and must be known before the first row is built.
  std::vector<double> resistances, weights;
  for (const WireData& wire : wires) {
    // Dividing by the long length factor turns "per foot" into "per long unit": with a factor of
    // 0.3048, 0.01 ohm per foot becomes 32.8 ohm per 1000 units.
    resistances.push_back(wire.OhmsPerFoot * 1000 / s.LongLengthFactor);
    weights.push_back(wire.WeightPerFoot * s.WeightFactor * 1000 / s.LongLengthFactor);
  }
  const std::string resistance_format = column_format(resistances);
  const std::string weight_format = column_format(weights);
  for (std::size_t k = 0; k < wires.size(); ++k) {
    const WireData& wire = wires[k];
    char name[8];
    format_wire_name(wire.Gauge, s.WireGaugeStandard, name);
    // The strand area is held in circular mils, so only metric units convert it: 1000 cir mils
    // become 0.5067 sq mm.
    const double area = metric_units ? wire.StrandArea * SquareMmPerCircularMil : wire.StrandArea;
    table.Rows.push_back({
        {name, true, wire.Gauge},
        numeric_cell(diameter_format, wire.BareDiameter * s.LengthFactor),
        numeric_cell(diameter_format, wire.InsulatedDiameter * s.LengthFactor),
        numeric_cell(diameter_format, wire.MaxInsulatedDiameter * s.LengthFactor),
        numeric_cell(metric_units ? "%.4f" : "%.1f", area),
        numeric_cell(resistance_format.c_str(), resistances[k]),
        numeric_cell(weight_format.c_str(), weights[k]),
    });
  }
  return table;
}

TWireTables::TWireTables(QWidget* parent)
    : QWidget(parent, Qt::Window),
      Form(static_cast<QWidget&>(*this)),
      heading_(new QLabel),
      table_(make_reference_table_widget()) {
  style_reference_window(*this, *table_, "WireTables", "WIRE TABLES");
  auto* layout = new QVBoxLayout(this);
  // Adding the label and the table to this window's layout makes the window their parent, which
  // then deletes them.
  layout->addWidget(heading_);
  layout->addWidget(table_);
  const platform::ScreenSize screen = platform::screen_size();
  setGeometry(screen.width / 5, screen.height / 10, screen.width * 3 / 5, screen.height * 7 / 10);
  // Fills the table before the window is first shown; shown_ still holds -1 here, which equals no
  // key made from non-negative settings.
  FormActivate();
}

void TWireTables::FormActivate() {
  const DesignStateRecord& s = DesignState;
  // Refilled only when the standard or the units changed: a chosen sort stays.
  const int key = s.WireGaugeStandard * 3 + s.MeasurementUnits;
  // With units below 3 each pair has its own key: standard 1 with units 2 gives 5, standard 2 with
  // units 0 gives 6.
  if (key == shown_) return;
  shown_ = key;
  heading_->setText(QString::fromLatin1(
      message_text("%s   (enamelled copper, one strand at 20 deg C)",
                   GaugeStandardNames[s.WireGaugeStandard < 3 ? s.WireGaugeStandard : 1])
          .c_str()));
  // The rows go in before the window is fitted, so the fit works on the new contents.
  fill_reference_table(*table_, wire_table_text());
  fit_window_to_table(*this, *table_);
}

}  // namespace kestrova::ui
