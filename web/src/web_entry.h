// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kestrova::web {

// Texts go to the page as JSON; lists of field texts come back as JSON arrays.
std::string requirements_form();
void next_application_form();
void set_application(int application);
void set_shape(int shape);
void set_winding(int winding);
std::string typed_field(const std::string& text, bool signed_field);
// Leaving a requirement field: the ripple line, and the resonant frequency.
std::string requirement_field_exit(const std::string& fields_json);
// OK of the requirements: the entry checks, then the design run.
std::string accept_requirements_and_run(const std::string& fields_json);
std::string parameters_form();
std::string accept_parameters(const std::string& fields_json, int units, int gauge);
std::string materials_form();
void select_materials(const std::string& selected_json);

}  // namespace kestrova::web
