// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AnalysisForm.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/analysis_captions.h"
#include "analysis/analysis_engine.h"
#include "export/mas_document.h"
#include "export/mas_reading.h"
#include "export/spice_model.h"
#include "files/atomic_file.h"
#include "pages/analysis_report.h"
#include "pages/graph_commands.h"
#include "pages/page_time.h"
#include "platform/key_codes.h"
#include "platform/printer.h"
#include "platform/qpainter_canvas.h"
#include "platform/screen.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/messages.h"
#include "ui/button_bindings.h"
#include "ui/design_document.h"
#include "ui/forms.h"
#include "ui/graph_opening.h"
#include "ui/page_printing.h"

namespace kestrova::ui {

namespace {

// The ambient temperature may be below zero.
constexpr int SignedField = 8;

// The layout is drawn for the design-time font of 13 pixels; larger fonts
// scale it, so the input rows always end above the report, which starts 21
// font heights down.
constexpr int DesignFontPixels = 13;
constexpr const char* SpiceModelErrorTitle = "SPICE MODEL ERROR";
// clang-format off
const ButtonBinding<TAnalysis> ButtonHandlers[] = {
    {"Button_OK",       &TAnalysis::Button_OKClick},
    {"Electrical",      &TAnalysis::ElectricalClick},
    {"Mechanical",      &TAnalysis::MechanicalClick},
    {"Loss",            &TAnalysis::LossClick},
    {"PRINT",           &TAnalysis::PRINTClick},
    {"SPICE",           &TAnalysis::SPICEClick},
    {"MAS",             &TAnalysis::MASClick},
    {"OpenMas",         &TAnalysis::OpenMasClick},
    {"Perm_vs_Idc",     &TAnalysis::Perm_vs_IdcClick},
    {"Perm_vs_AC_Flux", &TAnalysis::Perm_vs_AC_FluxClick},
    {"L_vs_I",          &TAnalysis::L_vs_IClick},
    {"Temp_Rise",       &TAnalysis::Temp_RiseClick},
};
// clang-format on

// The report's buttons in their order below it.
constexpr const char* ReportButtons[] = {"Electrical",      "Mechanical", "Loss",     "PRINT",
                                         "SPICE",           "MAS",        "OpenMas",  "Perm_vs_Idc",
                                         "Perm_vs_AC_Flux", "L_vs_I",     "Temp_Rise"};

// Caption and unit labels of the input rows, by row (row 1 has none).
constexpr const char* CaptionLabels[AnalysisInputRowCount] = {
    "Label0", nullptr, "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8"};
constexpr const char* UnitLabels[AnalysisInputRowCount] = {
    nullptr, nullptr, nullptr, nullptr, "Label14", "Label15", "Label16", "Label17", "Label18"};

// Pixels of a font of `points` on the 96-dpi screens the layout is drawn for.
constexpr int pixels_of_points(int points) { return points * 96 / 72; }

struct WindowBounds {
  int left, top, width, height;
  double panel1, panel2;  // left edges of the panels, fractions of the width
  int font_pixels;
};

// Top at a fifth of the screen, left at a tenth; narrower and taller on small
// screens, with a font that grows with the screen.
WindowBounds bounds_for(platform::ScreenSize screen) {
  const int sw = screen.width;
  const int sh = screen.height;
  WindowBounds b{static_cast<int>(0.1 * sw),
                 static_cast<int>(0.2 * sh),
                 static_cast<int>(0.8 * sw),
                 0,
                 0.42,
                 0.6,
                 DesignFontPixels};
  if (sh <= 720) {
    b.height = static_cast<int>(0.8 * sh);
    b.width = static_cast<int>(0.88 * sw);
  } else {
    b.height = static_cast<int>(0.67 * sh);
  }
  if (sw <= 1200) {
    if (sw > 1020)
      b.font_pixels = pixels_of_points(10);
    else if (sw > 720)
      b.font_pixels = pixels_of_points(9);
  } else {
    b.width = static_cast<int>(0.6 * sw);
    b.font_pixels = pixels_of_points(12);
    b.panel1 = 0.46;
  }
  return b;
}

}  // namespace

TAnalysis::TAnalysis(QWidget* parent)
    : QWidget(parent, Qt::Window), Form(static_cast<QWidget&>(*this)) {
  setWindowTitle("Analysis");
  set_background(*this, colors::Silver);
  FormCreate();
  connect_button_table(*this, ButtonHandlers, [this](const char* name) { return button(name); });
  print_on_ctrl_p(*button("PRINT"));
  // Fields type as in the other input windows, except the part number, which
  // has its own key rule, and the wire, which types freely (gauge labels
  // contain letters); all ten are stops of the navigation.
  entry_fields_ = std::make_unique<EntryFields>(AnalysisFieldFresh, *button("Button_OK"));
  for (int k = 0; k < 10; ++k) {
    const EntryFields::Keys keys = k == 0   ? EntryFields::Keys::ExitOnly
                                   : k == 2 ? EntryFields::Keys::ArrowsOnly
                                            : EntryFields::Keys::All;
    entry_fields_->add(*field(k), k == SignedField, {}, keys);
  }
  entry_fields_->set_key_up(*field(0), [this](int key) { Param_0KeyUp(key); });
}

TAnalysis::~TAnalysis() = default;

void TAnalysis::FormCreate() {
  const WindowBounds b = bounds_for(platform::screen_size());
  QFont font = layout_qfont(LayoutFont{"Arial", b.font_pixels, true});
  setFont(font);
  const double scale = static_cast<double>(b.font_pixels) / DesignFontPixels;
  controls_ = std::make_unique<Controls>(*this, analysis_layout(), scale);
  for (const char* name : {"Panel1", "Panel2"})
    if (auto* frame = qobject_cast<QFrame*>(control(name))) frame->setFrameShape(QFrame::NoFrame);
  const int width = std::max(b.width, std::min(report_width_needed(), screen_width_from(b.left)));
  place_controls(width, b.panel1, b.panel2);
  // The buttons and the status line below the report must stay on screen on
  // short screens.
  const int needed = control("StatusLine")->geometry().bottom() + 8;
  setGeometry(b.left, b.top, width, std::max(b.height, needed));
}

// Each report value ends two sevenths of the window's width right of its label.
// The screen fractions leave too little of that on screens a little wider than
// 1200 pixels at the 12-point font ("TIME TO 115 % LOSS" ran into its value on a
// 1280-pixel screen), so the window is made wide enough for the longest label,
// a blank and the widest value, the "%9.3g" form of the aging times.
int TAnalysis::report_width_needed() const {
  const QFontMetrics metrics(font());
  int widest = 0;
  for (const ReportRow& row : AnalysisReportRows)
    widest = std::max(widest, metrics.horizontalAdvance(QString::fromLatin1(row.Label)));
  const int column = widest + metrics.horizontalAdvance(" -8.88e+88");
  return static_cast<int>(std::ceil(column * 3.5)) + 1;
}

int TAnalysis::screen_width_from(int left) const { return platform::screen_size().width - left; }

// The analysis may rename rows ("AVG. AC FLUX DENSITY" for the PFC boost), so
// the width is checked again after each one.
void TAnalysis::fit_report_width() {
  const int needed = std::min(report_width_needed(), screen_width_from(x()));
  if (width() >= needed) return;
  const WindowBounds b = bounds_for(platform::screen_size());
  place_controls(needed, b.panel1, b.panel2);
  resize(needed, height());
}

int TAnalysis::font_height() const { return std::abs(QFontInfo(font()).pixelSize()); }

void TAnalysis::place_controls(int width, double panel1_fraction, double panel2_fraction) {
  const int font_pixels = font_height();
  const double scale = static_cast<double>(font_pixels) / DesignFontPixels;
  const int panel1 = static_cast<int>(panel1_fraction * width);
  const int panel2 = static_cast<int>(panel2_fraction * width);
  const int gap = static_cast<int>(4 * scale);
  const int panel_height = static_cast<int>(AnalysisPanelHeight * scale);
  control("Panel1")->setGeometry(panel1, 0, panel2 - panel1, panel_height);
  control("Panel2")->setGeometry(panel2, 0, width - panel2, panel_height);
  for (const char* name : {"Param_0", "Param_2", "Param_3", "Param_4", "Param_5", "Param_6",
                           "Param_7", "Param_8", "Button_OK"}) {
    QWidget* w = control(name);
    w->setGeometry(gap, w->y(), panel2 - panel1 - 2 * gap, w->height());
  }
  const int caption_left = static_cast<int>(10 * scale);
  for (const char* name : CaptionLabels)
    if (name) {
      QWidget* w = control(name);
      w->setGeometry(caption_left, w->y(), panel1 - gap - caption_left, w->height());
    }
  QWidget* header = control("Header");
  header->setGeometry(caption_left, header->y(), panel2 - caption_left, header->height());

  // The report takes 21 font heights for the inputs and nine of its rows of
  // 1.4 font heights; the buttons go below it, in one row when their captions
  // fit and in two otherwise.
  const int report_bottom = 21 * font_pixels + 9 * static_cast<int>(1.4 * font_pixels);
  const int margin = width / 36;
  const int button_height = static_cast<int>(26 * scale);
  int widest = 0;
  for (const char* name : ReportButtons)
    widest = std::max(widest, button(name)->sizeHint().width());
  const int count = static_cast<int>(std::size(ReportButtons));
  const int one_row = (width - 2 * margin - (count - 1) * gap) / count;
  const int per_row = one_row >= widest ? count : (count + 1) / 2;
  const int button_width = (width - 2 * margin - (per_row - 1) * gap) / per_row;
  for (int k = 0; k < count; ++k) {
    const int column = k % per_row;
    const int line = k / per_row;
    button(ReportButtons[k])
        ->setGeometry(margin + column * (button_width + gap),
                      report_bottom + gap + line * (button_height + gap), button_width,
                      button_height);
  }
  control("StatusLine")
      ->setGeometry(margin, button(ReportButtons[count - 1])->geometry().bottom() + gap,
                    width - 2 * margin, font_pixels + 2 * gap);
}

QWidget* TAnalysis::control(const char* name) const { return controls_->widget(name); }

QLineEdit* TAnalysis::field(int number) const {
  static const char* const Names[10] = {"Param_0", "Param_1", "Param_2", "Param_3", "Param_4",
                                        "Param_5", "Param_6", "Param_7", "Param_8", "Param_9"};
  return controls_->get<QLineEdit>(Names[number]);
}

QLabel* TAnalysis::label(const char* name) const { return controls_->get<QLabel>(name); }

QPushButton* TAnalysis::button(const char* name) const { return controls_->get<QPushButton>(name); }

void TAnalysis::load_analysis_fields() {
  // The report belongs to the inputs it was computed from, not to these.
  analysed_ = false;
  update();
  saved_requirements_ = save_requirement_text();
  field_text_ = analysis_fields_from_results(DesignState.SelectedDesign, field_text_);
}

void TAnalysis::apply_application_captions() {
  const std::uint8_t application = DesignState.ApplicationType;
  label("Header")->setText(latin1(AnalysisApplicationCaption[application % 6]) + " ANALYSIS");
  for (int row = 0; row < AnalysisInputRowCount; ++row) {
    if (!CaptionLabels[row]) continue;
    const AnalysisRowCaption caption = analysis_row_caption(application, row);
    if (caption.Caption) label(CaptionLabels[row])->setText(latin1(caption.Caption));
    if (caption.Unit && UnitLabels[row]) label(UnitLabels[row])->setText(latin1(caption.Unit));
    label(CaptionLabels[row])->setVisible(caption.Visible);
    field(row)->setVisible(caption.Visible);
    if (UnitLabels[row]) label(UnitLabels[row])->setVisible(caption.Visible);
  }
}

void TAnalysis::FormActivate() {
  apply_application_captions();
  for (int k = 0; k < 10; ++k) {
    field(k)->clear();
    field(k)->setText(QString::fromStdString(field_text_[k]));
  }
  entry_fields_->focus_first();
  AnalysisFieldFresh = true;
  update();
}

void TAnalysis::FormClose() { restore_requirement_text(saved_requirements_); }

void TAnalysis::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

void TAnalysis::Button_OKClick() {
  analysed_ = false;
  for (int k = 0; k < 10; ++k)
    field_text_[k] = leading_characters(field(k)->text(), AnalysisFieldReadLength);
  const EntryResult entry = accept_analysis_fields(field_text_);
  // The wire field reads back as the wire found, even when a later check fails.
  field(2)->setText(QString::fromStdString(field_text_[2]));
  update();
  if (!entry.Accepted) {
    show_message(entry.Message, entry.Title);
    return;
  }
  if (analyze_design(DesignState.ApplicationType) > 0) {
    analysed_ = true;
    fit_report_width();
  }
}

void TAnalysis::ElectricalClick() {
  report_view_ = ElectricalPage;
  button("Button_OK")->click();
  update();
}

void TAnalysis::MechanicalClick() {
  report_view_ = MechanicalPage;
  button("Button_OK")->click();
  update();
}

void TAnalysis::LossClick() { button("Button_OK")->click(); }

// The graph buttons draw the analysed design: after an OK that did not give
// a report there is none that matches the fields, so they do nothing more.
void TAnalysis::show_graph_of_analysis(int kind) {
  button("Button_OK")->click();
  if (analysed_) open_graph_window(open_analysed_design_graph(kind));
}

void TAnalysis::Perm_vs_IdcClick() { show_graph_of_analysis(PercentPermVsDcBias); }

void TAnalysis::Perm_vs_AC_FluxClick() { show_graph_of_analysis(PercentPermVsAcFlux); }

void TAnalysis::L_vs_IClick() { show_graph_of_analysis(InductanceVsCurrent); }

void TAnalysis::Temp_RiseClick() { show_graph_of_analysis(TemperatureVsAge); }

AnalysisPrintout TAnalysis::printout() const {
  AnalysisPrintout printout;
  printout.AnalysisCaption = label("Header")->text().toStdString();
  for (int row = 0; row < AnalysisInputRowCount; ++row) {
    if (!CaptionLabels[row]) continue;
    printout.Rows[row] = captured_input_row(
        label(CaptionLabels[row])->text().toStdString(), field(row)->text().toStdString(),
        UnitLabels[row] ? label(UnitLabels[row])->text().toStdString() : std::string());
  }
  printout.StackText = field(1)->text().toStdString();
  printout.StrandsText = field(9)->text().toStdString();
  printout.StackLabel = label("Label20")->text().toStdString();
  // Paper keeps the window font's point size: 100 paper pixels an inch.
  const QFontInfo info(font());
  printout.WindowFont = {"Arial", info.pointSize() * platform::PaperPixelsPerInch / 72, true, false,
                         colors::Black};
  printout.TimeText = local_time_text();
  return printout;
}

void TAnalysis::PRINTClick() {
  button("Button_OK")->click();
  if (!analysed_) return;
  const AnalysisPrintout page = printout();
  platform::Printer& printer = platform::printer();
  printer.set_orientation(platform::PageOrientation::Portrait);
  if (!printer.choose(this) || !printer.begin_document()) return;
  print_analysis_report(printer.canvas(), page);
  printer.end_document();
}

void TAnalysis::SPICEClick() {
  button("Button_OK")->click();
  if (!analysed_) return;
  SpiceModel model;
  if (!build_spice_model(model)) {
    show_message("The analysed core's material has no DC-bias curve, so there is no model.",
                 SpiceModelErrorTitle);
    return;
  }
  // Beside the design file, named after the subcircuit.
  const QString folder = QFileInfo(QString::fromStdString(suggested_file_name(".cir"))).path();
  const std::string suggested = (folder + "/").toStdString() + model.Name + ".cir";
  std::string path = design_file_dialogs().ChooseFile(FileChoice::SaveSpice, suggested);
  if (path.empty()) return;
  if (QFileInfo(QString::fromStdString(path)).suffix().isEmpty()) path += ".cir";
  const std::string text = spice_model_text(model);
  if (save_file_asking(
          path, [&](ReadOnlyFiles policy) { return write_file_atomically(path, text, policy); },
          SpiceModelErrorTitle))
    label("StatusLine")
        ->setText(
            QString::fromStdString(show_written(("SPICE MODEL " + model.Name).c_str(), path)));
}

void TAnalysis::MASClick() {
  button("Button_OK")->click();
  if (!analysed_) return;
  std::string name = field_text_[0] + "_N" + field_text_[3];
  for (char& ch : name)
    if (ch == ' ' || ch == '/') ch = '_';
  const std::string written =
      save_mas_document(mas_document_text(MasRequirement::AnalysedInductance), name + ".json");
  if (!written.empty()) label("StatusLine")->setText(QString::fromStdString(written));
}

void TAnalysis::OpenMasClick() {
  const std::string path =
      design_file_dialogs().ChooseFile(FileChoice::OpenMas, suggested_file_name(".json"));
  if (path.empty()) return;
  std::string text;
  const FileOutcome read = read_whole_file(path, MasDocumentMaxBytes, text);
  if (!read.Ok) {
    show_message(read.Message, MasDocumentErrorTitle);
    return;
  }
  DesignStateRecord& s = DesignState;
  const MasDesign design = read_mas_design(text, s.ApplicationType);
  if (!design.Refusal.empty()) {
    show_message(path + ": " + design.Refusal, MasDocumentErrorTitle);
    return;
  }
  // The document's wire standard, its leads and its allowed rise, where they
  // lie within the design parameters' ranges.
  s.WireGaugeStandard = design.GaugeStandard;
  apply_unit_labels(s.MeasurementUnits, s.WireGaugeStandard);
  if (design.LeadLength >= 0 && check_parameter_range(CellLeadLength, design.LeadLength).Accepted)
    s.LeadLengthTotal = static_cast<float>(2 * design.LeadLength);
  if (design.MaxTemperatureRise >= 0 &&
      check_parameter_range(CellMaxTemperatureRise, design.MaxTemperatureRise).Accepted)
    s.MaxTemperatureRise = static_cast<float>(design.MaxTemperatureRise);
  const AnalysisFields fields = mas_analysis_fields(design);
  for (int k = 0; k < 10; ++k) field(k)->setText(QString::fromStdString(fields[k]));
  button("Button_OK")->click();
}

void TAnalysis::paintEvent(QPaintEvent*) {
  // The report is part of the window's picture: every repaint draws it, so a
  // report that was covered by another window comes back.
  QPainter painter(this);
  platform::QPainterCanvas canvas(painter, width(), height());
  canvas.font = {"Arial", font_height(), true, false, colors::Black};
  canvas.brush = {colors::Silver, BrushStyle::Solid};
  show_analysis_report(canvas,
                       {report_view_, frameGeometry().width(), local_time_text(), analysed_});
}

void TAnalysis::Param_0KeyUp(int key) {
  QLineEdit* part = field(0);
  if (is_character_key(key) || key == platform::vk::Return) {
    const TypedPartNumber typed = typed_part_number(part->text().toStdString());
    if (!typed.Valid) show_message(typed.Message, PartNumberErrorTitle);
    part_number_valid_ = typed.Valid;
    // Rewritten only when upper-casing changes it: a rewrite drops the
    // selection, so Ctrl+A (A is a character key) could not select the part
    // number to type a new one over it.
    const QString upper = QString::fromStdString(typed.Text);
    if (part->text() != upper) {
      part->clear();
      part->setText(upper);
    }
    if (key == platform::vk::Return && part_number_valid_) field(1)->setFocus();
  }
  if (key == platform::vk::Down && part_number_valid_) field(9)->setFocus();
}

}  // namespace kestrova::ui
