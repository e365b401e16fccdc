// SPDX-License-Identifier: GPL-3.0-or-later
// Part numbers as a user types them: the material and shape a part number
// names, and the catalog search by part number; plus catalog lookups at any
// row index and shape code.
//
// Input: shape byte, four index bytes, then the part number text.

#include <algorithm>
#include <climits>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrova;
  fuzz::reset_program_state();
  fuzz::InputReader input(data, size);
  const std::uint8_t shape_code = input.byte();
  std::uint32_t raw_index = 0;
  for (int i = 0; i < 4; ++i) raw_index = raw_index << 8 | input.byte();
  const std::string part_number = input.text(40);

  // Any index and shape code: the result is the rows left, and a line when
  // one is written reads back as a whole core.
  const auto index = static_cast<std::int32_t>(raw_index);
  const std::int32_t left = catalog_lookup(index, shape_code);
  const std::int64_t expected = std::int64_t{catalog_row_count(shape_code)} - index;
  FUZZ_CHECK(left == std::min<std::int64_t>(expected, INT32_MAX), std::to_string(index));
  CoreLineFields line{};
  const int read = read_core_data_line(line);
  FUZZ_CHECK(read == 11 || CoreDataLine[0] == '\0', CoreDataLine);

  char material[16];
  std::memset(material, 'x', sizeof material);
  part_material(part_number.c_str(), material, sizeof material);
  FUZZ_CHECK(std::memchr(material, '\0', sizeof material) != nullptr, part_number);
  FUZZ_CHECK(std::strspn(material, "-0123456789") == std::strlen(material), material);
  const std::uint8_t shape = part_number_shape(part_number.c_str());
  FUZZ_CHECK(shape <= Composite, part_number);

  const PartSearch search = search_catalog(part_number.c_str(), shape);
  FUZZ_CHECK(search.Status == 1 || search.Status == -2, part_number);
  if (search.Status == 1) {
    FUZZ_CHECK(search.Index >= 0 && search.Index < catalog_row_count(shape), part_number);
    const std::size_t compared = std::strcspn(part_number.c_str(), " ");
    FUZZ_CHECK(std::strncmp(search.Fields.PartNumber, part_number.c_str(), compared) == 0,
               part_number);
    FUZZ_CHECK(finite_floats(&search.Fields, offsetof(CoreLineFields, InitialPerm),
                             sizeof(CoreLineFields)),
               part_number);
  }
  return 0;
}
