// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/core_data_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "state/fixed_text.h"

namespace kestrova {

namespace {

int write_with_printf(const CoreLineValues& v, char* line, std::size_t size,
                      CoreLineFields& fields) {
  std::snprintf(line, size, core_data_line_format(), v.PartNumber, v.InitialPerm, v.AL, v.Ac, v.Lm,
                v.WindowArea, v.MeanTurnLength, v.CoreDim1, v.CoreDim2, v.CoreDim3, 0.0);
  return scan_core_data_line(line, fields);
}

struct Conversion {
  int Width = 0;
  int Precision = 0;
};

// The part number and ten numbers, the last the energy capacity written as 0.
constexpr int NumberCount = 10;
constexpr int FieldCount = NumberCount + 1;

// The widths and precisions of the format, read from the format itself so that
// the two writers cannot drift apart: "%12s" and then ten "%W.Pf".
struct LineForm {
  int PartWidth = 0;
  std::array<Conversion, NumberCount> Numbers{};
  bool Valid = false;
};

LineForm read_line_form() {
  LineForm form;
  const char* p = core_data_line_format();
  char* end = nullptr;
  if (*p++ != '%') return form;
  form.PartWidth = static_cast<int>(std::strtol(p, &end, 10));
  if (*end != 's') return form;
  p = end + 1;
  for (Conversion& number : form.Numbers) {
    if (*p++ != ' ' || *p++ != '%') return form;
    number.Width = static_cast<int>(std::strtol(p, &end, 10));
    if (*end != '.') return form;
    number.Precision = static_cast<int>(std::strtol(end + 1, &end, 10));
    if (*end != 'f') return form;
    p = end + 1;
  }
  form.Valid = *p == '\0';
  return form;
}

const LineForm& line_form() {
  static const LineForm form = read_line_form();
  return form;
}

// Appends `text` right-aligned in `width` columns; false when it does not fit.
bool append(char*& out, const char* end, const char* text, std::size_t length, int width) {
  const std::size_t pad =
      static_cast<std::size_t>(width) > length ? static_cast<std::size_t>(width) - length : 0;
  if (static_cast<std::size_t>(end - out) < pad + length) return false;
  std::memset(out, ' ', pad);
  std::memcpy(out + pad, text, length);
  out += pad + length;
  return true;
}

}  // namespace

int write_core_data_line(const CoreLineValues& values, char* line, std::size_t size,
                         CoreLineFields& fields) {
  const LineForm& form = line_form();
  const std::size_t part_length = std::strlen(values.PartNumber);
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  const bool short_token = part_length > 0 && part_length < sizeof fields.PartNumber &&
                           std::none_of(values.PartNumber, values.PartNumber + part_length, blank);
  const float numbers[NumberCount] = {
      values.InitialPerm,    values.AL,       values.Ac,       values.Lm,       values.WindowArea,
      values.MeanTurnLength, values.CoreDim1, values.CoreDim2, values.CoreDim3, 0.0f};
  // Written only once the whole line is: a line that falls back to printf is
  // read by scanf alone.
  CoreLineFields read = fields;
  float* const targets[NumberCount] = {
      &read.InitialPerm,    &read.AL,       &read.Ac,       &read.Lm,       &read.WindowArea,
      &read.MeanTurnLength, &read.CoreDim1, &read.CoreDim2, &read.CoreDim3, &read.EnergyCapacity};
  bool finite = true;
  for (const float number : numbers) finite = finite && std::isfinite(number);
  if (!form.Valid || size == 0 || !short_token || !finite)
    return write_with_printf(values, line, size, fields);

  // One byte is kept for the terminating NUL, as snprintf keeps it.
  char* out = line;
  char* const end = line + size - 1;
  bool fits = append(out, end, values.PartNumber, part_length, form.PartWidth);
  for (int i = 0; fits && i < NumberCount; ++i) {
    const Conversion& number = form.Numbers[static_cast<std::size_t>(i)];
    fits = out < end;
    if (!fits) break;
    *out++ = ' ';
    const FixedDigits fixed = write_fixed(out, end, numbers[i], number.Precision, number.Width);
    fits = fixed.Fits;
    if (fits) out = fixed.End;
    *targets[i] = fixed.ReadBack;
  }
  if (!fits) return write_with_printf(values, line, size, fields);
  *out = '\0';
  std::memcpy(read.PartNumber, values.PartNumber, part_length + 1);
  fields = read;
  return FieldCount;
}

}  // namespace kestrova
