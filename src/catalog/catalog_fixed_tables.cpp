// SPDX-License-Identifier: GPL-3.0-or-later
// Tables fixed by the part-number syntax and the bobbin model rather than by the
// product line: the material letter codes and the bobbin wall allowances.
#include "catalog/catalog_tables.h"

namespace kestrova {

const MaterialLetter MaterialLetterTable[MaterialLetterCount] = {
    {'a', "-11"},     {'b', "-17"},     {'c', "-23"},     {'d', "-31"}, {'e', "-67"},
    {'f', "-73"},     {'g', "-47"},     {'h', "-51"},     {'j', "-53"}, {'k', "-57"},
    {'m', "-21"},     {'n', "-37"},     {'o', "-41"},     {'p', "-43"}, {'q', "-17/55"},
    {'r', "-17A/55"}, {'s', "-17B/55"}, {'t', "-17C/55"}, {'v', "/V2"}, {'w', "/V3"},
    {'x', "/V6"},     {'y', "-63"},     {'z', "-71"},
};

// clang-format off
const float BobbinWallTable[4][4] = {
    {0.005f, 0.007f, 0.005f, 0.007f},  // A below 1.25 inch
    {0.007f, 0.010f, 0.007f, 0.010f},  // 1.25 to below 1.68
    {0.010f, 0.010f, 0.007f, 0.010f},  // 1.68 to below 3.05
    {0.015f, 0.020f, 0.015f, 0.020f},  // 3.05 and above
};
// clang-format on

}  // namespace kestrova
