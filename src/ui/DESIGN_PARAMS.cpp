// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DESIGN_PARAMS.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/screen.h"
#include "state/design_state.h"
#include "state/messages.h"
#include "ui/label_click.h"

namespace kestrova::ui {

namespace {

// Moves one application's nine design parameters, the measurement units and the gauge standard
// between the global DesignState and a window of entry fields. Activation loads the texts and
// keeps a copy of the table row; OK hands the typed texts to accept_design_parameters and hides
// the window only if they are accepted; CANCEL writes the kept row and texts back. Parameter 1 has
// two fields, of which the gauge standard shows one, so loading and reading treat index 1 apart
// from the rest. Activation has to come before CANCEL, since it fills the kept copies.
QString qtext(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TParamsForm::TParamsForm(QWidget* parent)
    : QWidget(parent, Qt::Window), Form(static_cast<QWidget&>(*this)) {
  setObjectName("ParamsForm");
  setWindowTitle("DESIGN_PARAMETERS");
  FormCreate();
}

TParamsForm::~TParamsForm() = default;

void TParamsForm::FormCreate() {
  const platform::ScreenSize screen = platform::screen_size();
  setGeometry(static_cast<int>(0.2 * screen.width), static_cast<int>(0.2 * screen.height),
              static_cast<int>(0.6 * screen.width), static_cast<int>(0.68 * screen.height));
  apply_layout_font(*this, LayoutFont{});
  // Has to come before the lookups below: button(), label() and the fields are all fetched by name
  // through controls_.
  controls_ = std::make_unique<Controls>(*this, parameters_layout());

  entry_fields_ = std::make_unique<EntryFields>(DesignState.FieldFresh, *button("Button_OK"));
  auto exit = [this] { Param0Exit(); };
  for (int k = 0; k < 9; ++k) params_[k] = controls_->get<QLineEdit>("Param" + std::to_string(k));
  param1a_ = controls_->get<QLineEdit>("Param1A");
  // Component order: Param0, Param1, Param1A, Param2 to Param8; Param8 is signed.
  entry_fields_->add(*params_[0], false, exit);
  entry_fields_->add(*params_[1], false, exit);
  entry_fields_->add(*param1a_, false, exit);
  for (int k = 2; k < 9; ++k) entry_fields_->add(*params_[k], k == 8, exit);
  // Param1, Param1A and Param2 get no limit here; Button_OKClick passes every text through
  // leading_characters with EntryFieldLength when it reads them.
  for (int k : {0, 3, 4, 5, 6, 7, 8}) params_[k]->setMaxLength(12);

  units_box_ = controls_->get<QComboBox>("UnitsBox");
  // The position of a name is the number stored in DesignState, here and for the gauge box below,
  // so the order of both name lists must match those numbers.
  for (const char* name : MeasurementUnitNames) units_box_->addItem(latin1(name));
  gauge_box_ = controls_->get<QComboBox>("WireGageBox");
  for (const char* name : GaugeStandardNames) gauge_box_->addItem(latin1(name));
  // Connected after the names are added: the first item added to an empty box moves its index from
  // -1 to 0, which would already run WireGageBoxChange.
  connect(gauge_box_, &QComboBox::currentIndexChanged, this, &TParamsForm::WireGageBoxChange);

  connect(button("Button_OK"), &QPushButton::clicked, this, &TParamsForm::Button_OKClick);
  connect(button("ButtonCancel"), &QPushButton::clicked, this, &TParamsForm::ButtonCancelClick);
  on_label_click(*label("LabelApplication"), [this] { LabelApplicationClick(); });
}

void TParamsForm::show_gauge_field(bool metric) {
  for (const char* name : {"Label1", "Param1", "Label11"})
    controls_->widget(name)->setVisible(!metric);
  for (const char* name : {"Label1A", "Param1A", "Label11A"})
    controls_->widget(name)->setVisible(metric);
}

void TParamsForm::FormActivate() {
  const DesignStateRecord& s = DesignState;
  DesignState.FieldFresh = true;
  label("LabelApplication")->setText(latin1(ApplicationCaptions[s.ApplicationType]));
  centre_in_parent(*label("LabelApplication"));
  texts_ = parameter_fields_from_state(s.ApplicationType);
  // The copy belongs to the current ApplicationType. ButtonCancelClick writes it to the row of
  // whatever type is current then, so a change of type must reload it, as LabelApplicationClick
  // does.
  std::copy_n(s.DesignParameterTable[s.ApplicationType], 9, accepted_cells_.begin());
  show_texts();
  {
    // Unblocked, a changed gauge index would run WireGageBoxChange, which would convert one field
    // of parameter 1 into the other and overwrite the text just loaded.
    const QSignalBlocker units_blocker(units_box_);
    const QSignalBlocker gauge_blocker(gauge_box_);
    units_box_->setCurrentIndex(s.MeasurementUnits);
    gauge_box_->setCurrentIndex(s.WireGaugeStandard);
  }
  show_gauge_field(s.WireGaugeStandard == MetricGauge);
  entry_fields_->focus_first();
  DesignState.FieldFresh = true;
}

// Texts typed but not accepted with OK are dropped, because activation reloads every field for the
// next application.
void TParamsForm::LabelApplicationClick() {
  DesignState.ApplicationType = next_application(DesignState.ApplicationType);
  FormActivate();
}

// Converts parameter 1 only when the choice crosses between metric and non-metric; between two
// non-metric standards the text stays. The side left behind is told by which field is hidden,
// since DesignState still holds the last accepted standard.
void TParamsForm::WireGageBoxChange(int index) {
  // The standard itself changes with OK, as the units and the labels do: a
  // window closed without OK must not leave metric wires under an AWG heading.
  const bool was_metric = !param1a_->isHidden();
  const bool metric = index == MetricGauge;
  auto convert = [](const QLineEdit& from, QLineEdit& to) {
    to.setText(qtext(converted_copper_area_text(from.text().toStdString())));
  };
  if (!was_metric && metric) convert(*params_[1], *param1a_);
  if (was_metric && !metric) convert(*param1a_, *params_[1]);
  show_gauge_field(metric);
}

// The exit callback of all ten entry fields, not of Param0 alone.
void TParamsForm::Param0Exit() { DesignState.FieldFresh = true; }

void TParamsForm::show_texts() {
  for (int k = 0; k < 9; ++k) params_[k]->setText(qtext(texts_[k]));
  // Both fields of parameter 1 get the same text; a later switch of standard overwrites the field
  // about to be shown with the converted value.
  param1a_->setText(qtext(texts_[1]));
}

void TParamsForm::Button_OKClick() {
  const bool metric = gauge_box_->currentIndex() == MetricGauge;
  ParameterFields typed;
  for (int k = 0; k < 9; ++k) {
    // In the metric standard typed[1] comes from Param1A; the other eight indices read the same
    // fields in either standard.
    const QLineEdit* field = (k == 1 && metric) ? param1a_ : params_[k];
    typed[k] = leading_characters(field->text(), EntryFieldLength);
  }
  const EntryResult result =
      accept_design_parameters(typed, static_cast<std::uint8_t>(units_box_->currentIndex()),
                               static_cast<std::uint8_t>(gauge_box_->currentIndex()));
  if (!result.Accepted) {
    show_message(result.Message, result.Title);
    return;
  }
  texts_ = typed;
  // Taken from the table after acceptance, so a later CANCEL returns to these values and not to
  // those loaded at activation.
  std::copy_n(DesignState.DesignParameterTable[DesignState.ApplicationType], 9,
              accepted_cells_.begin());
  setEnabled(false);
  hide();
}

void TParamsForm::ButtonCancelClick() {
  std::copy(accepted_cells_.begin(), accepted_cells_.end(),
            DesignState.DesignParameterTable[DesignState.ApplicationType]);
  show_texts();
}

}  // namespace kestrova::ui
