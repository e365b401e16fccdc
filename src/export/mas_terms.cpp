// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/mas_terms.h"

#include <cctype>

#include "state/design_state.h"
#include "state/messages.h"

namespace kestrova {

const char* const MasWireStandards[3] = {"IEC 60317", "NEMA MW 1000 C", nullptr};

std::string mas_wire_name(float gauge, std::uint8_t standard) {
  if (standard == MetricGauge) return message_text("%.2f mm", gauge);
  const char* label = standard == SwgGauge ? "SWG" : "AWG";
  // The heavy AWG sizes are stored as -1, -2, -3 for 00, 000, 0000.
  if (standard == AwgGauge && gauge < 0)
    return std::string(static_cast<std::size_t>(1 - gauge), '0') + " " + label;
  return message_text("%.0f %s", gauge, label);
}

std::string mas_shape_name(const std::string& part_number) {
  std::size_t k = 0;
  std::string name;
  while (k < part_number.size() && part_number[k] != '-') name += part_number[k++];
  // Skip the dash and the grade's digits; letters after them name a size variant.
  if (k < part_number.size()) ++k;
  while (k < part_number.size() && std::isdigit(static_cast<unsigned char>(part_number[k]))) ++k;
  while (k < part_number.size() && std::isalpha(static_cast<unsigned char>(part_number[k])))
    name += part_number[k++];
  return name;
}

}  // namespace kestrova
