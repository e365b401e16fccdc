// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Kestro0.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "catalog/catalog_lookup.h"
#include "engine/requirement_entry.h"
#include "engine/results_list.h"
#include "engine/screening.h"
#include "platform/screen.h"
#include "state/design_state.h"
#include "state/messages.h"
#include "ui/HelpForm.h"
#include "ui/REQMNTS1.h"
#include "ui/button_bindings.h"
#include "ui/design_results.h"
#include "ui/forms.h"
#include "ui/graph_opening.h"

namespace kestrova::ui {

namespace {

// Design-time size of the main window, drawn for a 1024 x 768 screen.
constexpr int DesignWidth = 722;
constexpr int DesignHeight = 453;
// FormCreate divides the real screen by these two numbers and keeps the smaller ratio. A 1920 x
// 1080 screen gives 1.875 across and 1.40625 down, so everything is scaled by 1.40625. A 1024 x
// 768 screen gives exactly 1.
constexpr int DesignScreenWidth = 1024;
constexpr int DesignScreenHeight = 768;

// The six tool-bar buttons, left to right.
constexpr const char* ToolBarButtons[] = {"Button_Catalog",   "Button_Analysis",
                                          "Button_Design",    "Button_Material",
                                          "Button_DataTable", "Button_Calculate"};

// clang-format off
const ButtonBinding<TMainForm> ButtonHandlers[] = {
    {"Button_Analysis",  &TMainForm::Button_AnalysisClick},
    {"Button_Design",    &TMainForm::Button_DesignClick},
    {"Button_Material",  &TMainForm::Button_MaterialClick},
    {"Button_DataTable", &TMainForm::Button_DataTableClick},
    {"Button_Calculate", &TMainForm::Button_CalculateClick},
    {"DCBiased",         &TMainForm::DCBiasedClick},
    {"ControlledSwing",  &TMainForm::ControlledSwingClick},
    {"WideSwing",        &TMainForm::WIDESWINGmClick},
    {"PFC_Boost",        &TMainForm::PFC_BoostClick},
    {"Pwrline_freq",     &TMainForm::Pwrline_freqClick},
    {"Resonant",         &TMainForm::ResonantClick},
    {"ANALIZE",          &TMainForm::Button_AnalysisClick},
    {"CATALOG",          &TMainForm::CATALOGClick},
    {"MaterialsData",    &TMainForm::MaterialsDataClick},
    {"WIRE",             &TMainForm::WIREClick},
    {"Sales",            &TMainForm::SalesClick},
    {"GettingStarted",   &TMainForm::GettingStartedClick},
};
// clang-format on

enum class MenuKind { Menu, Item, CheckItem, Separator };

// One entry of the menu tree: parent null is the menu bar, "PopupMenu1" the
// pop-up menu. Items without a handler are shown and do nothing.
struct MenuRow {
  // Serves as the Qt object name, as the key for menu_item() and, for a Menu row, as the name that
  // its children give as their parent. It has to be unique in the table, because a later row with
  // the same name would replace the earlier one in menu_items_.
  const char* name;
  MenuKind kind;
  // The row of a named parent must come earlier in the table, since build_menus makes one pass and
  // looks the parent up among the menus it has already made.
  const char* parent;
  // An ampersand marks the letter after it as the access key, so "DA&TA DISPLAY" answers to T. A
  // separator has no text and leaves this null.
  const char* caption;
  // A member function, called on the main window that builds the menu. The default lets menu
  // titles, separators and items without a command leave it out.
  void (TMainForm::*handler)() = nullptr;
};

// clang-format off
const MenuRow MenuTree[] = {
    {"FileMenu",     MenuKind::Menu, nullptr,    "&FILES"},
    {"NEW1",         MenuKind::Item, "FileMenu", "NEW", &TMainForm::NEW1Click},
    {"OPEN1",        MenuKind::Item, "FileMenu", "OPEN", &TMainForm::OPEN1Click},
    {"CLOSEm",       MenuKind::Item, "FileMenu", "CLOSE", &TMainForm::CLOSEmClick},
    {"SAVE1",        MenuKind::Item, "FileMenu", "SAVE", &TMainForm::SAVE1Click},
    {"SAVEAS1",      MenuKind::Item, "FileMenu", "SAVE AS", &TMainForm::SAVEAS1Click},
    {"EXPORTCSV1",   MenuKind::Item, "FileMenu", "EXPORT CSV", &TMainForm::EXPORTCSV1Click},
    {"EXPORTMAS1",   MenuKind::Item, "FileMenu", "EXPORT MAS", &TMainForm::EXPORTMAS1Click},
    {"RefMenu",      MenuKind::Menu, nullptr,    "&REFERENCES"},
    {"KESTROVACATALOG1", MenuKind::Item, "RefMenu", "KESTROVA CATALOG",
     &TMainForm::KESTROVACATALOG1Click},
    {"MATERIALSDATA1",   MenuKind::Item, "RefMenu", "MATERIALS DATA",
     &TMainForm::MATERIALSDATA1Click},
    {"WIRETABLESm",      MenuKind::Item, "RefMenu", "WIRE TABLES", &TMainForm::WIRETABLESmClick},
    {"SALESOFFICES1",    MenuKind::Item, "RefMenu", "SALES OFFICES"},
    {"DesignMenu",       MenuKind::Menu, nullptr,   "&AUTOMATIC DESIGNS"},
    {"DCBiasedM",        MenuKind::Item, "DesignMenu", "DC BIASED", &TMainForm::DCBiasedMClick},
    {"CONTROLLEDSWINGm", MenuKind::Item, "DesignMenu", "CONTROLLED SWING",
     &TMainForm::CONTROLLEDSWINGmClick},
    {"WIDESWINGm",       MenuKind::Item, "DesignMenu", "WIDE SWING", &TMainForm::WIDESWINGmClick},
    {"PFCBOOST1",        MenuKind::Item, "DesignMenu", "PFC BOOST", &TMainForm::PFCBOOST1Click},
    {"N60HZ1",           MenuKind::Item, "DesignMenu", "60 HZ", &TMainForm::N60HZ1Click},
    {"RESONANT2",        MenuKind::Item, "DesignMenu", "RESONANT", &TMainForm::RESONANT2Click},
    {"CoreMenu",         MenuKind::Menu, nullptr,      "CORE&S"},
    {"TOROIDm",          MenuKind::CheckItem, "CoreMenu", "TOROID", &TMainForm::TOROIDmClick},
    {"ECOREm",           MenuKind::CheckItem, "CoreMenu", "E-CORE", &TMainForm::ECOREmClick},
    {"COMPOSITEm",       MenuKind::CheckItem, "CoreMenu", "COMPOSITE", &TMainForm::COMPOSITEmClick},
    {"N1",               MenuKind::Separator, "CoreMenu", nullptr},
    {"MATERIALSm",       MenuKind::Item, "CoreMenu", "&MATERIAL SELECTION",
     &TMainForm::MATERIALSmClick},
    {"MATERIALSPROPERTIESm", MenuKind::Menu, "CoreMenu", "MATERIALS PROPERTIES"},
    {"InitialPermvsDCBiasM", MenuKind::Item, "MATERIALSPROPERTIESm", "Initial Perm vs DC Bias",
     &TMainForm::InitialPermvsDCBiasMClick},
    {"PercentInitialPermvsDCBias1", MenuKind::Item, "MATERIALSPROPERTIESm",
     "Percent Initial Perm vs DC Bias", &TMainForm::PercentInitialPermvsDCBias1Click},
    {"PercentInitialPermvsACFluxDensity1", MenuKind::Item, "MATERIALSPROPERTIESm",
     "Percent Initial Perm vs AC Flux Density", &TMainForm::PercentInitialPermvsACFluxDensity1Click},
    {"EffectivePermvsFrequencym", MenuKind::Item, "MATERIALSPROPERTIESm",
     "Effective Perm vs Frequency", &TMainForm::EffectivePermvsFrequencymClick},
    {"CoreLossm",        MenuKind::Item, "MATERIALSPROPERTIESm", "Core Loss @ 1 kHz",
     &TMainForm::CoreLossmClick},
    {"CoreLossm2",       MenuKind::Item, "MATERIALSPROPERTIESm", "Core Loss @ 100 kHz",
     &TMainForm::CoreLossm2Click},
    {"DataDisplayMenu",  MenuKind::Menu, nullptr, "DA&TA DISPLAY"},
    {"ELECTRICALm",      MenuKind::Item, "DataDisplayMenu", "ELECTRICAL", &TMainForm::ELECTRICALmClick},
    {"DIMENSIONALm",     MenuKind::Item, "DataDisplayMenu", "DIMENSIONAL",
     &TMainForm::DIMENSIONALmClick},
    {"PERMvsDCBIAS1",    MenuKind::Item, "DataDisplayMenu", "% PERM vs DC BIAS",
     &TMainForm::PERMvsDCBIAS1Click},
    {"PERMvsACFLUX1",    MenuKind::Item, "DataDisplayMenu", "% PERM vs AC FLUX",
     &TMainForm::PERMvsACFLUX1Click},
    {"INDUCTANCEvsCURRENTm", MenuKind::Item, "DataDisplayMenu", "INDUCTANCE vs CURRENT",
     &TMainForm::INDUCTANCEvsCURRENTmClick},
    {"LOSSvsAGEm",       MenuKind::Item, "DataDisplayMenu", "LOSS vs AGE",
     &TMainForm::LOSSvsAGEmClick},
    {"TEMPERATUREvsAGE1", MenuKind::Item, "DataDisplayMenu", "TEMPERATURE vs AGE",
     &TMainForm::TEMPERATUREvsAGE1Click},
    {"PARAMETERS1",      MenuKind::Item, nullptr, "&PARAMS", &TMainForm::PARAMETERS1Click},
    {"OptionMenu",       MenuKind::Menu, nullptr, "&OPTIONS "},
    {"HelpMenu",         MenuKind::Item, nullptr, "&HELP", &TMainForm::HelpMenuClick},
    // The pop-up menu of MATERIALS DATA.
    {"MaterialSelection1", MenuKind::Item, "PopupMenu1", "MATERIAL SELECTION",
     &TMainForm::MATERIALSmClick},
    {"MaterialsPropertiesm2", MenuKind::Menu, "PopupMenu1", "MATERIALS PROPERTIES"},
    {"PERMvsDCBIAS2",    MenuKind::Item, "MaterialsPropertiesm2", "INITIAL PERM vs DC BIAS",
     &TMainForm::InitialPermvsDCBiasMClick},
    {"PERCENTPERMvsDCBIAS1", MenuKind::Item, "MaterialsPropertiesm2",
     "PERCENT INITIAL PERM vs DC BIAS", &TMainForm::PercentInitialPermvsDCBias1Click},
    {"PERCENTPERMvsACFLUXDENSITY1", MenuKind::Item, "MaterialsPropertiesm2",
     "PERCENT INITIAL PERM vs AC FLUX DENSITY", &TMainForm::PercentInitialPermvsACFluxDensity1Click},
    {"EFFECTIVEPERMvsFREQUENCY2", MenuKind::Item, "MaterialsPropertiesm2",
     "EFFECTIVE PERM vs FREQUENCY", &TMainForm::EffectivePermvsFrequencymClick},
    {"CORELOSS1kHZ1",    MenuKind::Item, "MaterialsPropertiesm2", "CORE LOSS @ 1kHZ",
     &TMainForm::CoreLossmClick},
    {"CORELOSS100kHZ1",  MenuKind::Item, "MaterialsPropertiesm2", "CORE LOSS @ 100 kHZ",
     &TMainForm::CoreLossm2Click},
};
// clang-format on

// The FILES items' keys, as in other programs that keep documents.
struct MenuKey {
  // Must match a name in MenuTree: build_menus fetches the item with at(), which throws for an
  // unknown name while the window is being constructed.
  const char* name;
  QKeyCombination key;
};
const MenuKey MenuKeys[] = {
    {"NEW1", Qt::CTRL | Qt::Key_N},
    {"OPEN1", Qt::CTRL | Qt::Key_O},
    {"SAVE1", Qt::CTRL | Qt::Key_S},
    {"SAVEAS1", Qt::CTRL | Qt::SHIFT | Qt::Key_S},
};

}  // namespace

// The steps depend on each other. client_ is created without a parent and setCentralWidget takes
// ownership of it; FormCreate then builds the controls on it. watch_for_changes comes last, and
// its update_title sets the caption again from the state of the design document.
TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent), Form(static_cast<QWidget&>(*this)), client_(new QWidget) {
  setObjectName("MainForm");
  setWindowTitle("KESTROVA INDUCTORS FOR POWER FILTER APPLICATIONS");
  setCentralWidget(client_);
  set_background(*client_, colors::Silver);
  FormCreate();
  watch_for_changes();
}

TMainForm::~TMainForm() = default;

// Needs controls_, so it can be used only after FormCreate has built the layout. connect_buttons
// and FormResize both find their buttons through it.
QPushButton* TMainForm::button(const char* name) const { return controls_->get<QPushButton>(name); }

QAction* TMainForm::menu_item(const char* name) const {
  // find() keeps the map unchanged for an unknown name, where operator[] would insert a null entry
  // and could not be used in a const method. Callers get null for a name that is not in the menu
  // tree.
  const auto found = menu_items_.find(name);
  return found == menu_items_.end() ? nullptr : found->second;
}

// Sets the scale first, because the font, the controls and the window size all use it. The
// controls must exist before connect_buttons looks them up by name, and before the first resize
// event reaches FormResize.
void TMainForm::FormCreate() {
  const platform::ScreenSize screen = platform::screen_size();
  // The layout was drawn for a 1024-pixel-wide screen and grows with the width;
  // on screens wider than 4:3 the height limits it, so the function buttons stay
  // inside the window.
  scale_ = std::min(static_cast<double>(screen.width) / DesignScreenWidth,
                    static_cast<double>(screen.height) / DesignScreenHeight);
  apply_layout_font(*this, LayoutFont{}, scale_);
  controls_ = std::make_unique<Controls>(*client_, main_layout(), scale_);
  build_menus();
  connect_buttons();
  // Nine tenths of the screen, meant for the window including its frame: 1728 x 972 on a 1920 x
  // 1080 screen. Both values are kept in members because the frame's thickness is not known yet;
  // showEvent subtracts it later.
  outer_width_ = static_cast<int>(0.9 * screen.width);
  outer_height_ = static_cast<int>(0.9 * screen.height);
  // A twentieth of the screen on the left and at the top, 96 and 54 pixels at 1920 x 1080, which
  // centres a window of nine tenths.
  move(screen.width / 20, screen.height / 20);
  // resize() sets the size without the frame, so until showEvent corrects it the window is larger
  // than intended by the frame. The scaled layout is the lower bound: at 1.40625 it needs 1015 x
  // 637, so 1728 x 972 is used.
  resize(std::max(outer_width_, static_cast<int>(DesignWidth * scale_)),
         std::max(outer_height_, static_cast<int>(DesignHeight * scale_)));
}

// Turns MenuTree into Qt menus in a single pass. The local map holds the menus that later rows can
// hang from, while menu_items_ keeps an action for every row, including titles and separators, for
// use after this method returns.
void TMainForm::build_menus() {
  std::map<std::string, QMenu*> menus;
  popup_menu_ = new QMenu(this);
  popup_menu_->setObjectName("PopupMenu1");
  // Entered under its name before the loop, so that rows with this parent are attached in the same
  // way as rows of the menu bar's menus.
  menus["PopupMenu1"] = popup_menu_;
  for (const MenuRow& row : MenuTree) {
    // at() throws if the named menu has not been made yet, which is why the order of the rows
    // matters. A null parent stands for the menu bar in the branches below.
    QMenu* parent = row.parent ? menus.at(row.parent) : nullptr;
    QAction* action = nullptr;
    if (row.kind == MenuKind::Menu) {
      QMenu* menu =
          parent ? parent->addMenu(latin1(row.caption)) : menuBar()->addMenu(latin1(row.caption));
      menu->setObjectName(latin1(row.name));
      menus[row.name] = menu;
      // A menu is represented by the action that opens it, so the naming, connecting and storing
      // below work alike for titles and items.
      action = menu->menuAction();
    } else if (row.kind == MenuKind::Separator) {
      // Uses the parent without a test, so a separator row must name a menu and cannot stand
      // directly on the menu bar.
      action = parent->addSeparator();
    } else {
      // An item without a parent becomes a command on the menu bar itself, with no menu to open:
      // PARAMETERS1 and HelpMenu are of this kind.
      action = parent ? parent->addAction(latin1(row.caption))
                      : menuBar()->addAction(latin1(row.caption));
      if (row.kind == MenuKind::CheckItem) action->setCheckable(true);
    }
    action->setObjectName(latin1(row.name));
    // triggered carries a checked flag that the handlers don't take; Qt drops the extra argument.
    // The signal comes from the user's choice of an item and not from setChecked, so
    // show_core_shape can set the marks without starting choose_shape again.
    if (row.handler) connect(action, &QAction::triggered, this, row.handler);
    menu_items_[row.name] = action;
  }
  for (const MenuKey& key : MenuKeys) menu_items_.at(key.name)->setShortcut(key.key);
  // Just a starting mark. The connection below has show_core_shape set all three marks from the
  // design state each time the CORES menu is about to open, which also picks up a shape chosen in
  // another window.
  menu_items_["TOROIDm"]->setChecked(true);
  connect(menus["CoreMenu"], &QMenu::aboutToShow, this, &TMainForm::show_core_shape);
  connect(menus["DataDisplayMenu"], &QMenu::aboutToShow, this, &TMainForm::DataDisplayMenuClick);
}

// Pairs the names in ButtonHandlers with the buttons of the layout; the lambda does the lookup, so
// controls_ must be filled already. A handler may serve several names, as Button_AnalysisClick
// does for Button_Analysis and ANALIZE.
void TMainForm::connect_buttons() {
  connect_button_table(*this, ButtonHandlers, [this](const char* name) { return button(name); });
}

void TMainForm::FormResize() {
  // Six buttons each get a seventh of the frame's width, which leaves about one button's width
  // free at the right. With a frame 1728 wide each is 246 pixels, the remainder being dropped, and
  // the last one ends at 1476.
  const int button_width = frameGeometry().width() / 7;
  int left = 0;
  for (const char* name : ToolBarButtons) {
    QPushButton* toolbar_button = button(name);
    // Only the left edge and the width are replaced. Top and height are read back from the button,
    // so they keep the values the scaled layout gave them.
    toolbar_button->setGeometry(left, toolbar_button->y(), button_width, toolbar_button->height());
    left += button_width;
  }
  const int client_width = client_->width();
  // These strips span the window and keep their heights. The two labels hold the centred title
  // lines, so widening them keeps the text in the middle of the window. The names must exist in
  // the layout, as the widgets are used without a test.
  for (const char* name : {"ToolBar1", "Bevel1", "Toolbar", "GroupBox1", "Label4", "Label5"}) {
    QWidget* control = controls_->widget(name);
    control->resize(client_width, control->height());
  }
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Runs on every resize event, so the tool bar and the title strips follow the window when the
  // user drags its edge.
  FormResize();
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The bounds are the outer frame's; once the frame is known, take it off.
  if (framed_) return;
  // Set on the first showing, so hiding and showing the window later does not undo a size the user
  // has chosen since.
  framed_ = true;
  // The difference between the outer and inner size is the frame. If it is 16 x 39, a wanted outer
  // size of 1728 x 972 becomes an inner size of 1712 x 933. Without a frame both differences are
  // zero and the size stays as FormCreate set it.
  const QSize frame = frameGeometry().size() - size();
  if (frame.width() > 0 || frame.height() > 0)
    resize(outer_width_ - frame.width(), outer_height_ - frame.height());
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // Closing the main window ends the program, whatever other windows are open,
  // once unsaved work has been saved or given up.
  if (!confirm_discard_changes()) {
    // Ignoring the event keeps the window open. This happens when the user cancels the question,
    // and also when saving was chosen but did not succeed, because confirm_discard_changes then
    // returns false too.
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
  // Checked after the base class has handled the event, since it may still refuse. Without quit()
  // the program would go on running while another of its windows is open.
  if (event->isAccepted()) QCoreApplication::quit();
}

// Puts the main window at the bottom of the stack, so that it does not cover the window a tool-bar
// command shows next. The commands that call it do so before showing that window.
void TMainForm::send_to_back() { lower(); }

void TMainForm::choose_application(int application) {
  // Stored before the requirements window is shown, so the window already finds the new
  // application type when it appears.
  DesignState.ApplicationType = static_cast<std::uint8_t>(application);
  if (Form* requirements = forms().ReqtForm1.form()) requirements->show_form();
}

// Buttons and menu items have separate handlers for the same command but meet in
// choose_application, so both ways store the same type and open the same window. WIDESWINGmClick
// serves the button and the menu item alike.
void TMainForm::DCBiasedClick() { choose_application(DcBiased); }
void TMainForm::DCBiasedMClick() { choose_application(DcBiased); }
void TMainForm::ControlledSwingClick() { choose_application(ControlledSwing); }
void TMainForm::CONTROLLEDSWINGmClick() { choose_application(ControlledSwing); }
void TMainForm::WIDESWINGmClick() { choose_application(WideSwing); }
void TMainForm::PFC_BoostClick() { choose_application(PfcBoost); }
void TMainForm::PFCBOOST1Click() { choose_application(PfcBoost); }
void TMainForm::Pwrline_freqClick() { choose_application(PowerlineFrequency); }
void TMainForm::N60HZ1Click() { choose_application(PowerlineFrequency); }

void TMainForm::ResonantClick() {
  // Set before choose_application, which shows the requirements window. The menu's RESONANT2Click
  // leaves WindingType as it is.
  DesignState.WindingType = SingleLayer;
  choose_application(Resonant);
}

void TMainForm::RESONANT2Click() { choose_application(Resonant); }

// Exactly one shape item is checked, the shape of the design state, whichever
// window chose it; Qt's own toggle of the clicked item is overruled here, so
// clicking the checked item keeps it checked.
void TMainForm::show_core_shape() {
  const std::uint8_t shape = DesignState.CoreShape;
  // Each mark is computed from the same value, so at most one of them can be set. A shape that is
  // none of the three would leave them all unchecked.
  menu_items_["TOROIDm"]->setChecked(shape == Toroid);
  menu_items_["ECOREm"]->setChecked(shape == ECore);
  menu_items_["COMPOSITEm"]->setChecked(shape == Composite);
}

// Common path of the three CORES items. An accepted shape goes into the design state, then to the
// menu marks and the requirements window; a refused one changes no field of the design state.
void TMainForm::choose_shape(int shape) {
  const std::uint8_t application = DesignState.ApplicationType;
  if (shape == Composite && !composite_serves(application)) {
    // Used without a null test, so no_core_reason must have an entry for every application that
    // composite_serves turns down.
    const NoCoreReason* reason = no_core_reason(application, Composite);
    // Qt has already toggled the clicked item by now. The marks are put back to the unchanged
    // shape before the message appears, so the menu doesn't show a choice that was refused.
    show_core_shape();
    show_message(reason->Text, reason->Title);
    return;
  }
  DesignState.CoreShape = static_cast<std::uint8_t>(shape);
  show_core_shape();
  if (TReqtForm1* requirements = forms().ReqtForm1) {
    // The window is told the shape first, then shown, and its own show_core_shape runs last, so
    // the shape it displays is set after show_form has done its work.
    requirements->remember_shape(DesignState.CoreShape);
    requirements->show_form();
    requirements->show_core_shape();
  }
}

void TMainForm::TOROIDmClick() { choose_shape(Toroid); }
void TMainForm::ECOREmClick() { choose_shape(ECore); }
void TMainForm::COMPOSITEmClick() { choose_shape(Composite); }

void TMainForm::MATERIALSmClick() {
  if (Form* materials = forms().MaterialSelector.form()) materials->show_form();
}

void TMainForm::Button_MaterialClick() {
  // The tool-bar button differs from the menu item in this step alone; the menu command leaves the
  // main window where it is in the stack.
  send_to_back();
  MATERIALSmClick();
}

void TMainForm::Button_DesignClick() {
  send_to_back();
  if (Form* requirements = forms().ReqtForm1.form()) requirements->show_form();
}

// The view number goes into the design state before the table is repainted or shown: 0 for
// ELECTRICAL and the DATA TABLE button, 1 for DIMENSIONAL.
void TMainForm::show_data_table(int view) {
  DesignState.DataTableView = static_cast<std::uint8_t>(view);
  if (Form* table = forms().DataForm1.form()) {
    // Schedules a repaint, needed when the table is already on the screen and is merely switched
    // from one view to the other.
    table->window().update();
    table->show_form();
  }
}

void TMainForm::Button_DataTableClick() {
  send_to_back();
  show_data_table(0);
}

void TMainForm::ELECTRICALmClick() {
  send_to_back();
  show_data_table(0);
}

void TMainForm::DIMENSIONALmClick() { show_data_table(1); }

// Re-runs the design with the working requirements as they stand, so that a
// changed material selection or changed design parameters take effect without
// entering the requirements again; incomplete requirements open their window.
void TMainForm::Button_CalculateClick() {
  // An empty message means that no requirement rule is broken. It is asked for first, so the
  // answer concerns the requirements as they were when the button was pressed.
  const bool complete = requirement_rule_message().empty();
  send_to_back();
  Form* requirements = forms().ReqtForm1.form();
  if (!complete) {
    if (requirements) requirements->show_form();
    return;
  }
  // Reached only with complete requirements, so a refused calculation keeps the previous count. It
  // has to be zero before the run below starts.
  DesignState.DesignCount = 0;
  if (requirements) requirements->window().hide();
  run_design_and_show_results();
}

void TMainForm::Button_AnalysisClick() {
  send_to_back();
  // Closes a graph window that exists already, before the analysis window comes up.
  if (Form* graphs = forms().GraphicsForm.existing()) graphs->window().close();
  if (Form* analysis = forms().Analysis.form()) {
    // Fills the fields before the window is shown, so it does not appear with older values.
    analysis->load_fields();
    analysis->show_form();
  }
}

void TMainForm::PARAMETERS1Click() {
  if (Form* parameters = forms().ParamsForm.form()) parameters->show_form();
}

void TMainForm::GettingStartedClick() {
  if (THelp* help = forms().Help) help->show_getting_started();
}

void TMainForm::HelpMenuClick() {
  if (THelp* help = forms().Help) help->show_help_topics();
}

void TMainForm::pop_up_materials(int left, int top) {
  // Converts layout pixels to screen pixels, dropping fractions. At a scale of 1.40625 the
  // button's position 475, 360 becomes 667, 506 and the menu item's 180, 80 becomes 253, 112.
  const QPoint at(static_cast<int>(left * scale_), static_cast<int>(top * scale_));
  // popup() expects global coordinates, hence the mapping from the client area. It returns at once
  // instead of waiting for a choice; the chosen item then runs its handler through the connection
  // made in build_menus.
  popup_menu_->popup(client_->mapToGlobal(at));
}

// The pop-up opens beside the MATERIALS DATA button, or under the REFERENCES
// menu for the menu item: positions of the design-time layout, scaled with it.
void TMainForm::MaterialsDataClick() { pop_up_materials(475, 360); }
void TMainForm::MATERIALSDATA1Click() { pop_up_materials(180, 80); }

// The material commands differ only in the kind they pass. What open_material_graph returns goes
// straight to open_graph_window, which deals with the outcome for every graph command here.
void TMainForm::show_material_graph(int kind) { open_graph_window(open_material_graph(kind)); }

void TMainForm::InitialPermvsDCBiasMClick() { show_material_graph(InitialPermVsDcBias); }
void TMainForm::PercentInitialPermvsDCBias1Click() { show_material_graph(PercentPermVsDcBias); }
void TMainForm::PercentInitialPermvsACFluxDensity1Click() {
  show_material_graph(PercentPermVsAcFlux);
}
void TMainForm::EffectivePermvsFrequencymClick() { show_material_graph(EffectivePermVsFrequency); }
void TMainForm::CoreLossmClick() { show_material_graph(CoreLossAt1kHz); }
void TMainForm::CoreLossm2Click() { show_material_graph(CoreLossAt100kHz); }

// PercentPermVsDcBias and PercentPermVsAcFlux are passed both here and to show_material_graph. The
// opener, not the kind, makes the difference between a design graph and a material graph.
void TMainForm::show_design_graph(int kind) { open_graph_window(open_design_graph(kind)); }

void TMainForm::PERMvsDCBIAS1Click() { show_design_graph(PercentPermVsDcBias); }
void TMainForm::PERMvsACFLUX1Click() { show_design_graph(PercentPermVsAcFlux); }
void TMainForm::INDUCTANCEvsCURRENTmClick() { show_design_graph(InductanceVsCurrent); }

// Graphs against age have an opener of their own, so their kinds must not be passed to
// show_design_graph.
void TMainForm::TEMPERATUREvsAGE1Click() { open_graph_window(open_age_graph(TemperatureVsAge)); }

// The loss sibling of TEMPERATURE vs AGE: the decay loss of the same design.
void TMainForm::LOSSvsAGEmClick() { open_graph_window(open_age_graph(DecayLossVsAge)); }

// The button hands over to the menu item's handler, so both ways to the catalog stay the same.
void TMainForm::CATALOGClick() { KESTROVACATALOG1Click(); }

void TMainForm::SalesClick() {}
void TMainForm::DataDisplayMenuClick() {}

}  // namespace kestrova::ui
