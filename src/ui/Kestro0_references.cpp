// SPDX-License-Identifier: GPL-3.0-or-later
// The reference windows the main window opens: the wire tables and the catalog.
// Each is made the first time it is asked for and then only shown again.
#include "ui/CatalogForm.h"
#include "ui/Kestro0.h"
#include "ui/WireTables.h"

namespace kestrova::ui {

namespace {

template <class Window>
void show_reference(TMainForm& main, const char* name) {
  auto* window = main.findChild<Window*>(name, Qt::FindDirectChildrenOnly);
  if (!window) window = new Window(&main);
  window->show_form();
}

}  // namespace

void TMainForm::KESTROVACATALOG1Click() { show_reference<TCatalogForm>(*this, "KestrovaCatalog"); }
void TMainForm::WIRETABLESmClick() { show_reference<TWireTables>(*this, "WireTables"); }
void TMainForm::WIREClick() { WIRETABLESmClick(); }

}  // namespace kestrova::ui
