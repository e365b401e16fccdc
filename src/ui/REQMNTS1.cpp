// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/REQMNTS1.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include "engine/screening.h"
#include "platform/screen.h"
#include "state/messages.h"
#include "state/utf8_text.h"
#include "ui/Kestro0.h"
#include "ui/design_results.h"
#include "ui/forms.h"
#include "ui/label_click.h"

namespace kestrova::ui {

namespace {

// Rows 5 and 6 carry the switching voltages' meaning as hints.
constexpr const char* OnVoltageHint = "SWITCH MODE INDUCTOR \"ON\" VOLTAGE";
constexpr const char* OffVoltageHint = "SWITCH MODE INDUCTOR \"OFF\" VOLTAGE";

// Param8, the temperature, is the one field registered with the signed flag set.
constexpr int SignedField = 8;

// The names must match those in requirements_layout(): param_name(10) gives "Param10", the strand
// count.
QString param_name(int k) { return QString("Param%1").arg(k); }

}  // namespace

// Controls and connections are made here through FormCreate(); the entry texts arrive later, with
// FormActivate().
TReqtForm1::TReqtForm1(QWidget* parent)
    : QWidget(parent, Qt::Window), Form(static_cast<QWidget&>(*this)) {
  setObjectName("ReqtForm1");
  setWindowTitle("REQUIREMENTS");
  FormCreate();
}

TReqtForm1::~TReqtForm1() = default;

// The layout's lists are wide enough for their names at the small font; at the
// 10-point font of screens up to 768 pixels high "FULL WINDOW" was cut by the
// arrow, and CORE MATERIAL touched its button's edges. They widen to their names, and the stack and
// strand rows to their right move over by as much.
void TReqtForm1::fit_lists_to_their_names() {
  // CORE MATERIAL has the free room up to OK to its right.
  QPushButton* material = button("ButtonMaterial");
  // Taking the larger of the present width and the size hint means the button can grow but never
  // shrink.
  material->resize(std::max(material->width(), material->sizeHint().width()), material->height());
  // Both lists take the wider of the two hints, so their right edges stay in line.
  const int needed = std::max(shape_box_->sizeHint().width(), winding_box_->sizeHint().width());
  // If a list 114 pixels wide needs 130, shift is 16 and Label9 moves from 408 to 424. When the
  // names already fit, nothing moves.
  const int shift = needed - shape_box_->width();
  if (shift <= 0) return;
  for (QComboBox* list : {shape_box_, winding_box_}) list->resize(needed, list->height());
  for (const char* name : {"Label9", "Param9", "Label19", "Param10"}) {
    QWidget* w = controls_->widget(name);
    w->move(w->x() + shift, w->y());
  }
}

void TReqtForm1::FormCreate() {
  const platform::ScreenSize screen = platform::screen_size();
  LayoutFont window_font;
  // Screens higher than 768 get a fixed window; lower ones get a share of the screen. At 1024 by
  // 768 the second case gives 204, 115 and a size of 614 by 460.
  if (screen.height > 768) {
    setGeometry(204, 153, 614, 522);
  } else if (screen.height > 640) {
    setGeometry(static_cast<int>(0.2 * screen.width), static_cast<int>(0.15 * screen.height),
                static_cast<int>(0.6 * screen.width), static_cast<int>(0.6 * screen.height));
    window_font.pixels = 13;  // 10 pt
  } else {
    setGeometry(static_cast<int>(0.2 * screen.width), static_cast<int>(0.15 * screen.height),
                static_cast<int>(0.75 * screen.width), static_cast<int>(0.75 * screen.height));
  }
  apply_layout_font(*this, window_font);
  controls_ = std::make_unique<Controls>(*this, requirements_layout());
  label("Label5")->setToolTip(OnVoltageHint);
  label("Label6")->setToolTip(OffVoltageHint);

  entry_fields_ = std::make_unique<EntryFields>(DesignState.FieldFresh, *button("Button_OK"));
  for (int k = 0; k < FieldCount; ++k) {
    params_[k] = controls_->get<QLineEdit>(param_name(k).toStdString());
    // Fields 1 and 2, the DC resistance and the maximum current, keep the length limit they were
    // created with.
    if (k != 1 && k != 2) params_[k]->setMaxLength(12);
    // Leaving fields 0 to 8 recomputes the ripple. Fields 9 and 10, the stack and strand counts,
    // just mark the field fresh.
    const bool requirement_row = k <= 8;
    entry_fields_->add(*params_[k], k == SignedField,
                       requirement_row ? std::function<void()>([this] { ParamExit(); })
                                       : std::function<void()>([this] { Param9Exit(); }));
  }

  // Each list holds its names once; activation only selects in them.
  shape_box_ = controls_->get<QComboBox>("ShapeBox");
  for (const char* name : CoreShapeNames) shape_box_->addItem(latin1(name));
  shape_box_->setMaxVisibleItems(3);
  winding_box_ = controls_->get<QComboBox>("WindgBox");
  for (const char* name : WindingTypeNames) winding_box_->addItem(latin1(name));
  winding_box_->setMaxVisibleItems(2);
  // Has to follow the addItem() calls, because a list's size hint depends on the names it holds.
  fit_lists_to_their_names();
  // activated is sent for a user's choice and not for setCurrentIndex(), so selections made by the
  // code do not come back as choices.
  connect(shape_box_, &QComboBox::activated, this, &TReqtForm1::ShapeBoxChange);
  connect(winding_box_, &QComboBox::activated, this, &TReqtForm1::WindgBoxChange);

  connect(button("Button_OK"), &QPushButton::clicked, this, &TReqtForm1::Button_OKClick);
  connect(button("ButtonCancel"), &QPushButton::clicked, this, &TReqtForm1::ButtonCancelClick);
  connect(button("ButtonMaterial"), &QPushButton::clicked, this, &TReqtForm1::ButtonMaterialClick);
  on_label_click(*label("LabelApplication"), [this] { LabelApplicationClick(); });
}

// Reloads every field from the design state for the current application, so texts typed but not
// accepted with OK are replaced. enter_application() runs before show_core_shape(), which reads
// the shape and winding from the design state.
void TReqtForm1::FormActivate() {
  DesignStateRecord& s = DesignState;
  const int app = s.ApplicationType;
  const RequirementFields loaded = requirement_fields_from_state(app);
  // FieldText keeps the loaded texts as what CANCEL restores.
  for (int k = 0; k < FieldCount; ++k) FieldText[k] = loaded[k];

  label("LabelApplication")->setText(latin1(ApplicationCaptions[app]));
  centre_in_parent(*label("LabelApplication"));
  for (int k = 0; k < FieldCount; ++k) params_[k]->setText(QString::fromStdString(FieldText[k]));

  enter_application(choices_);
  show_layout(app);
  show_core_shape();
  // A field left before this activation computed its ripple with the previous
  // application's rows; the line shows what this application's texts give.
  show_ripple(field_texts());
  entry_fields_->focus_first();
  s.FieldFresh = true;
}

void TReqtForm1::show_layout(int application) {
  for (int row = 0; row < 9; ++row) {
    const RequirementRowCaption caption = requirement_row_caption(application, row);
    // Row 3 gives Label3, Label13 and Param3. The rows must stop at 8: for row 9 the same pattern
    // would give Label19, which is the strand label.
    const std::string k = std::to_string(row);
    label(("Label" + k).c_str())->setText(latin1(caption.Caption));
    label(("Label1" + k).c_str())->setText(latin1(caption.Unit));
    for (const std::string& name : {"Label" + k, "Label1" + k, "Param" + k})
      controls_->widget(name)->setVisible(caption.Visible);
  }
  // The wide-swing application offers no shape or material choice, so a fixed COMPOSITE label
  // takes the list's place.
  const bool wide_swing = application == WideSwing;
  shape_box_->setVisible(!wide_swing);
  button("ButtonMaterial")->setVisible(!wide_swing);
  label("Label39")->setVisible(wide_swing);
  if (wide_swing) label("Label39")->setText("COMPOSITE");
}

// The shape list and the main window's CORES menu show the same shape, and
// neither offers composite cores to an application they cannot serve.
void TReqtForm1::show_core_shape() {
  DesignStateRecord& s = DesignState;
  const bool composite = composite_serves(s.ApplicationType);
  if (auto* model = qobject_cast<QStandardItemModel*>(shape_box_->model())) {
    // The entry is disabled rather than removed, so list positions keep matching the shape
    // numbers.
    QStandardItem* item = model->item(Composite);
    item->setEnabled(composite);
    item->setToolTip(composite ? QString()
                               : latin1(no_core_reason(s.ApplicationType, Composite)->Text));
  }
  {
    // These selections mirror the design state and are no user choice, so the lists' signals are
    // held back until the block ends.
    const QSignalBlocker shape_blocker(shape_box_);
    const QSignalBlocker winding_blocker(winding_box_);
    // The remainder keeps the index within the three entries: a CoreShape of 4 selects entry 1.
    shape_box_->setCurrentIndex(s.CoreShape % 3);
    winding_box_->setCurrentIndex(s.WindingType % 2);
  }
  if (TMainForm* main = forms().MainForm) main->show_core_shape();
}

RequirementFields TReqtForm1::field_texts() const {
  RequirementFields fields;
  for (int k = 0; k < FieldCount; ++k) fields[k] = params_[k]->text().toStdString();
  return fields;
}

// Runs when a requirement field is left, and from CANCEL. It works on a copy of all the texts; for
// the resonant application entry 7 of that copy goes back into the frequency field.
void TReqtForm1::ParamExit() {
  DesignState.FieldFresh = true;
  RequirementFields fields = field_texts();
  show_ripple(fields);
  if (DesignState.ApplicationType == Resonant) {
    update_resonant_frequency(fields);
    params_[7]->setText(QString::fromStdString(fields[7]));
  }
}

void TReqtForm1::show_ripple(const RequirementFields& fields) {
  compute_ripple(fields);
  label("RippleLabel")
      ->setText(QString::fromStdString(
          message_text("RIPPLE CURRENT:  %6.3f AMPERES  p-p", DesignState.RippleCurrent)));
}

void TReqtForm1::Param9Exit() { DesignState.FieldFresh = true; }

void TReqtForm1::Button_OKClick() {
  const RequirementFields typed = field_texts();
  // Stored before the check, so CANCEL after a refused entry brings back the texts last submitted,
  // not those loaded at activation. The check itself gets the full texts.
  for (int k = 0; k < FieldCount; ++k) FieldText[k] = utf8_prefix(typed[k], EntryFieldLength);
  const EntryResult result = accept_requirements(typed);
  // A refused entry shows its message and leaves without starting the design run.
  if (!result.Accepted) {
    show_message(result.Message, result.Title);
    return;
  }
  run_design_and_show_results();
}

// Puts back the texts of the last activation or OK and leaves the window open. setText() does not
// count as leaving a field, so ParamExit() is called to bring the ripple line up to date.
void TReqtForm1::ButtonCancelClick() {
  for (int k = 0; k < FieldCount; ++k) params_[k]->setText(QString::fromStdString(FieldText[k]));
  ParamExit();
}

void TReqtForm1::ButtonMaterialClick() {
  if (Form* materials = forms().MaterialSelector.form()) materials->show_form();
}

void TReqtForm1::ShapeBoxChange(int index) {
  // The choice is made before show_core_shape() runs, since that selects whatever shape the design
  // state holds.
  choose_shape(choices_, static_cast<std::uint8_t>(index % 3));
  show_core_shape();
}

// Needs no refresh: the list already shows the choice, and the CORES menu shows shapes only.
void TReqtForm1::WindgBoxChange(int index) {
  choose_winding(choices_, static_cast<std::uint8_t>(index % 2));
}

// FormActivate() is called directly because the window is already active and would get no
// activation of its own.
void TReqtForm1::LabelApplicationClick() {
  DesignState.ApplicationType = next_application(DesignState.ApplicationType);
  FormActivate();
}

}  // namespace kestrova::ui
