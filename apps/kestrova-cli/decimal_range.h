// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kestrova::cli {

// The values start, start + step, ... up to stop (included when a whole number of
// steps reaches it) of a range typed as decimal texts, computed in decimal
// arithmetic from the step count k, so that 0.1:0.3:0.1 ends on 0.3 and
// 123456.1:123456.5:0.1 has five values. Each value is given as the shortest
// plain decimal that means it exactly ("1000000", "0.00005", "-10"): the form
// the entry fields accept, without an exponent. The texts must already read as
// numbers; a step that is not positive, a stop below the start, more than `limit`
// values or more digits than the arithmetic holds throw UsageError naming `option`.
std::vector<std::string> decimal_range(const std::string& option, const std::string& text,
                                       const std::string& start, const std::string& stop,
                                       const std::string& step, std::size_t limit);

}  // namespace kestrova::cli
