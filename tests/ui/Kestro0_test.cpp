// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Kestro0.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <utility>

#include "analysis/analysis_engine.h"
#include "engine/results_list.h"
#include "export/mas_document.h"
#include "platform/screen.h"
#include "state/design_state.h"
#include "support/message_recorder.h"
#include "support/state_fixture.h"
#include "support/test_files.h"
#include "ui/AnalysisForm.h"
#include "ui/DESIGN_PARAMS.h"
#include "ui/DesignSpace.h"
#include "ui/REQMNTS1.h"
#include "ui/Tab_data.h"
#include "ui/design_document.h"
#include "ui/forms.h"

namespace kestrova::ui {
namespace {

class MainFormTest : public testing::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    platform::set_screen_size_for_layout(platform::ScreenSize{1024, 768});
    form = std::make_unique<TMainForm>();
  }
  void TearDown() override {
    form.reset();
    platform::set_screen_size_for_layout(std::nullopt);
  }
  bool checked(const char* item) const { return form->menu_item(item)->isChecked(); }
  std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormTest, WindowIsNinetyPercentOfTheScreenOffsetByATwentieth) {
  EXPECT_EQ(form->pos(), QPoint(51, 38));
  EXPECT_EQ(form->frameGeometry().size(), QSize(921, 691));
}

TEST_F(MainFormTest, ToolBarButtonsKeepASeventhOfTheWidth) {
  form->show();
  form->resize(700, 500);
  const int seventh = form->frameGeometry().width() / 7;
  for (const char* name : {"Button_Catalog", "Button_Analysis", "Button_Calculate"})
    EXPECT_EQ(form->button(name)->width(), seventh) << name;
  EXPECT_EQ(form->button("Button_Analysis")->x(), seventh);
}

TEST_F(MainFormTest, ExactlyOneCoreShapeIsChecked) {
  EXPECT_TRUE(checked("TOROIDm"));
  form->menu_item("ECOREm")->trigger();
  EXPECT_EQ(DesignState.CoreShape, ECore);
  EXPECT_FALSE(checked("TOROIDm"));
  EXPECT_TRUE(checked("ECOREm"));
  EXPECT_FALSE(checked("COMPOSITEm"));
  // Clicking the checked item again keeps it checked.
  form->menu_item("ECOREm")->trigger();
  EXPECT_TRUE(checked("ECOREm"));
}

TEST_F(MainFormTest, ResonantButtonSetsSingleLayerWindingAndTheMenuItemDoesNot) {
  form->menu_item("RESONANT2")->trigger();
  EXPECT_EQ(DesignState.ApplicationType, Resonant);
  EXPECT_EQ(DesignState.WindingType, FullWindow);
  DesignState.ApplicationType = DcBiased;
  form->button("Resonant")->click();
  EXPECT_EQ(DesignState.ApplicationType, Resonant);
  EXPECT_EQ(DesignState.WindingType, SingleLayer);
}

TEST_F(MainFormTest, CalculateRunsOnlyWithCompleteRequirements) {
  testing::MessageRecorder messages;
  ResultsList.Designs[0].Turns = 7;  // a previous run's row
  form->button("Button_Calculate")->click();
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(ResultsList.Designs[0].Turns, 7) << "incomplete requirements ran a design";

  DesignState.MaxCurrent = 5;
  DesignState.InductanceAtMaxCurrent = 0.1f;
  DesignState.SelectedDesign = 3;
  form->button("Button_Calculate")->click();
  EXPECT_GT(DesignState.DesignCount, 0);
  EXPECT_EQ(DesignState.SelectedDesign, 0) << "a new run starts at the top of its table";
  ASSERT_FALSE(messages.messages().empty());
}

TEST_F(MainFormTest, TemperatureAgeOnAgeingFreeMaterialOnlyTellsSo) {
  testing::MessageRecorder messages;
  std::strcpy(ResultsList.Designs[0].PartNumber, "T106-63");
  ResultsList.Designs[0].Turns = 30;
  ResultsList.Designs[0].CoreLoss = 0.5f;
  form->menu_item("TEMPERATUREvsAGE1")->trigger();
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].Title, " -63 and -71 MATERIALS EXHIBIT NEGLIGABLE AGING");
  EXPECT_NE(DesignState.GraphKind, 9);

  ResultsList.Designs[0].CoreLoss = 0;
  form->menu_item("TEMPERATUREvsAGE1")->trigger();
  EXPECT_EQ(messages.messages().size(), 1u);

  std::strcpy(ResultsList.Designs[0].PartNumber, "T106-53B");
  ResultsList.Designs[0].CoreLoss = 0.5f;
  form->menu_item("TEMPERATUREvsAGE1")->trigger();
  EXPECT_EQ(DesignState.GraphKind, 9);
  EXPECT_STREQ(DesignState.GraphMaterial, "-53");
}

TEST_F(MainFormTest, DesignGraphsWaitForADesignAtTheSelectedRow) {
  DesignState.GraphKind = 0;
  form->menu_item("INDUCTANCEvsCURRENTm")->trigger();
  EXPECT_EQ(DesignState.GraphKind, 0);
  std::strcpy(ResultsList.Designs[0].PartNumber, "E220-40");
  ResultsList.Designs[0].Turns = 12;
  DesignState.GraphSource = 1;
  form->menu_item("INDUCTANCEvsCURRENTm")->trigger();
  EXPECT_EQ(DesignState.GraphKind, 7);
  EXPECT_EQ(DesignState.GraphSource, 0);
  EXPECT_STREQ(DesignState.GraphMaterial, "-40");
  // Material graphs need no design and plot every selected material.
  form->menu_item("CoreLossm2")->trigger();
  EXPECT_EQ(DesignState.GraphKind, 6);
  EXPECT_STREQ(DesignState.GraphMaterial, "");
}

// The program's windows as start-up creates them.
class ProgramTest : public testing::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    platform::set_screen_size_for_layout(platform::ScreenSize{1280, 1024});
    create_forms();
  }
  void TearDown() override {
    destroy_forms();
    platform::set_screen_size_for_layout(std::nullopt);
  }
  TMainForm& main() { return *forms().MainForm; }
  TReqtForm1& requirements() { return *forms().ReqtForm1; }
};

TEST_F(ProgramTest, CalculateOpensTheRequirementsUntilTheyAreComplete) {
  testing::MessageRecorder messages;
  main().button("Button_Calculate")->click();
  EXPECT_TRUE(requirements().isVisible());
  EXPECT_TRUE(messages.messages().empty());

  // Entered requirements are stored with the window's OK; CALCULATE then re-runs
  // them with a changed material selection and hides the requirements.
  requirements().Param(0)->setText("100");
  requirements().Param(2)->setText("5");
  requirements().button("Button_OK")->click();
  ASSERT_GT(DesignState.DesignCount, 0);
  EXPECT_TRUE(forms().DataForm1.form()->window().isVisible()) << "the results come to the front";
  for (int slot = 0; slot < SelectableMaterials; ++slot)
    if (slot != 4) DesignState.SelectedMaterials[slot][0] = '\0';  // -31 only
  main().button("Button_Calculate")->click();
  EXPECT_FALSE(requirements().isVisible());
  EXPECT_GT(DesignState.DesignCount, 0);
  for (int row = 0; row < DesignState.DesignCount; ++row)
    EXPECT_NE(std::strstr(result_at(row).PartNumber, "-31"), nullptr) << row;
}

// Each activation of an input window puts the focus in its first visible
// field, also after its OK was clicked with the mouse (which left the focus on
// OK): typed digits then land in the field instead of vanishing.
TEST_F(ProgramTest, EveryActivationOfAnInputWindowFocusesItsFirstField) {
  testing::MessageRecorder messages;
  struct Case {
    const char* name;
    std::function<void()> command;
    QWidget* window;
    QLineEdit* first;
  };
  const Case cases[] = {
      {"DESIGN", [&] { main().button("Button_Design")->click(); }, forms().ReqtForm1,
       requirements().Param(0)},
      {"PARAMS", [&] { main().menu_item("PARAMETERS1")->trigger(); }, forms().ParamsForm,
       forms().ParamsForm->Param(0)},
      {"ANALYSIS", [&] { main().button("Button_Analysis")->click(); }, forms().Analysis,
       forms().Analysis->field(0)},
  };
  for (const Case& c : cases) {
    c.command();
    QTest::mouseClick(c.window->findChild<QPushButton*>("Button_OK"), Qt::LeftButton);
    main().note_activated();
    QApplication::setActiveWindow(&main());
    c.command();
    QApplication::setActiveWindow(c.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.window)) << c.name;
    ASSERT_NE(QApplication::focusWidget(), nullptr) << c.name;
    QTest::keyClicks(QApplication::focusWidget(), "777");
    EXPECT_EQ(c.first->text(), "777") << c.name;
  }
}

// Alt and a letter open one thing in each window: a letter shared by two
// controls only moved the focus between them (Alt+D: DESIGN and DATA TABLE).
TEST_F(ProgramTest, EveryAltMnemonicOfAWindowIsItsOwn) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    std::vector<QString> texts;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
      if (button->window() == window) texts.push_back(button->text());
    if (auto* main_window = qobject_cast<QMainWindow*>(window))
      for (QAction* menu : main_window->menuBar()->actions()) texts.push_back(menu->text());
    std::map<int, QString> owners;
    for (const QString& text : texts) {
      const QKeySequence mnemonic = QKeySequence::mnemonic(text);
      if (mnemonic.isEmpty()) continue;
      const auto [at, fresh] = owners.emplace(mnemonic[0].toCombined(), text);
      EXPECT_TRUE(fresh) << window->objectName().toStdString() << ": " << text.toStdString()
                         << " and " << at->second.toStdString();
    }
  }

  forms().CoverForm.form()->window().close();
  QApplication::setActiveWindow(&main());
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main(); }));
  // A button's mnemonic presses it as a click does, a moment later.
  QTest::keyClick(&main(), Qt::Key_D, Qt::AltModifier);

  EXPECT_TRUE(QTest::qWaitFor([&] { return requirements().isVisible(); })) << "Alt+D: DESIGN";
  EXPECT_FALSE(forms().DataForm1.form()->window().isVisible());
  QApplication::setActiveWindow(&main());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
  QTest::keyClick(&main(), Qt::Key_B, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return forms().DataForm1.form()->window().isVisible(); }))
      << "Alt+B: DATA TABLE";
}

// The cover goes on screen first; the main window follows once the cover has
// painted, shown without asking the window manager for the activation (which
// the offscreen platform grants all the same).
TEST_F(ProgramTest, StartUpShowsTheCoverBeforeMakingTheMainWindow) {
  EXPECT_EQ(forms().MainForm.existing(), nullptr);
  QWidget& cover = forms().CoverForm.form()->window();
  EXPECT_TRUE(cover.isVisible());
  EXPECT_EQ(Form::active_form(), forms().CoverForm.form());
  ASSERT_TRUE(QTest::qWaitFor([] { return forms().MainForm.existing() != nullptr; }));
  EXPECT_TRUE(main().isVisible());
  EXPECT_TRUE(cover.isVisible());
  EXPECT_FALSE(main().testAttribute(Qt::WA_ShowWithoutActivating));
}

TEST_F(ProgramTest, StartUpShowsTheCoverInFrontOfTheMainWindow) {
  EXPECT_TRUE(main().isVisible());
  ASSERT_NE(forms().CoverForm.form(), nullptr);
  EXPECT_TRUE(forms().CoverForm.form()->window().isVisible());
  EXPECT_EQ(Form::active_form(), forms().CoverForm.form());
  for (Form* hidden : {forms().MaterialSelector.form(), forms().ReqtForm1.form(),
                       forms().ParamsForm.form(), forms().Help.form()})
    EXPECT_FALSE(hidden->window().isVisible());
}

// The windows are ordinary top-level windows, so a window manager brings the
// main window forward when it is clicked; as transients of it (dialog type)
// they stayed above it and covered its function buttons for good. Each opens
// with its title bar below the main window's tool bar, on every screen.
TEST_F(ProgramTest, WindowsOpenBelowTheToolBarAndLetTheMainWindowComeForward) {
  testing::MessageRecorder messages;
  const std::pair<const char*, bool> commands[] = {
      {"Button_Design", true},   {"Button_DataTable", true},  {"Button_Analysis", true},
      {"Button_Material", true}, {"PARAMETERS1", false},      {"InitialPermvsDCBiasM", false},
      {"HelpMenu", false},       {"KESTROVACATALOG1", false}, {"WIRETABLESm", false},
  };
  for (const platform::ScreenSize screen :
       {platform::ScreenSize{1024, 768}, platform::ScreenSize{1280, 1024},
        platform::ScreenSize{1920, 1080}}) {
    destroy_forms();
    platform::set_screen_size_for_layout(screen);
    create_forms();
    const QWidget* tool_bar = main().findChild<QWidget*>("ToolBar1");
    const int bar_bottom = tool_bar->mapToGlobal(QPoint(0, tool_bar->height())).y();
    const int title = std::max(main().geometry().top() - main().frameGeometry().top(),
                               main().style()->pixelMetric(QStyle::PM_TitleBarHeight));
    for (const auto& [name, is_button] : commands) {
      if (is_button)
        main().button(name)->click();
      else
        main().menu_item(name)->trigger();
      const QWidget& window = Form::active_form()->window();
      ASSERT_NE(&window, &main()) << name;
      EXPECT_EQ(window.windowType(), Qt::Window) << name;
      EXPECT_GE(window.geometry().top() - title, bar_bottom)
          << name << " at " << screen.width << " x " << screen.height;
      EXPECT_LE(window.geometry().bottom(), screen.height) << name;
      main().note_activated();
    }
  }
}

// DESIGN SPACE belongs to the data table, not to the main window; it opened at
// the screen's top over the tool bar until the owner was looked for up the chain.
TEST_F(ProgramTest, AWindowOpenedFromTheDataTableKeepsClearOfTheToolBar) {
  testing::MessageRecorder messages;
  main().button("DCBiased")->click();
  requirements().Param(0)->setText("100");
  requirements().Param(2)->setText("5");
  requirements().button("Button_OK")->click();
  ASSERT_GT(DesignState.DesignCount, 0);
  TDataForm1& table = *forms().DataForm1;
  table.button("DesignSpaceBtn")->click();
  ASSERT_NE(table.DesignSpaceForm(), nullptr);
  const QWidget& space = *table.DesignSpaceForm();
  ASSERT_TRUE(space.isVisible());
  const QWidget* tool_bar = main().findChild<QWidget*>("ToolBar1");
  const int bar_bottom = tool_bar->mapToGlobal(QPoint(0, tool_bar->height())).y();
  const int title = std::max(main().geometry().top() - main().frameGeometry().top(),
                             main().style()->pixelMetric(QStyle::PM_TitleBarHeight));
  EXPECT_GE(space.geometry().top() - title, bar_bottom);
}

// NEW drops the design; the requirements window must not stay open showing the
// dropped numbers, whose OK would run them again. Shown again, it has the start.
TEST_F(ProgramTest, NewClosesTheRequirementsThatShowTheDroppedDesign) {
  main().button("DCBiased")->click();
  requirements().Param(0)->setText("250");
  requirements().Param(2)->setText("5");
  requirements().button("Button_OK")->click();
  ASSERT_GT(DesignState.DesignCount, 0);
  const DesignFileDialogs saved = design_file_dialogs();
  design_file_dialogs().AskUnsaved = [] { return UnsavedAnswer::Discard; };
  design_file_dialogs().ConfirmNew = [] { return true; };
  main().menu_item("NEW1")->trigger();
  design_file_dialogs() = saved;
  EXPECT_FALSE(requirements().isVisible());
  EXPECT_EQ(DesignState.DesignCount, 0);
  main().button("DCBiased")->click();
  EXPECT_EQ(requirements().Param(0)->text().trimmed(), "0.00");
}

// The CORES menu and the requirements' shape list show one shape through
// application changes, and composite cores are offered only to the swing
// applications they serve.
TEST_F(ProgramTest, CoresMenuAndShapeListShowOneShape) {
  auto agree_on = [&](int shape, const char* step) {
    EXPECT_EQ(DesignState.CoreShape, shape) << step;
    EXPECT_EQ(requirements().ShapeBox()->currentIndex(), shape) << step;
    EXPECT_EQ(main().menu_item("TOROIDm")->isChecked(), shape == Toroid) << step;
    EXPECT_EQ(main().menu_item("ECOREm")->isChecked(), shape == ECore) << step;
    EXPECT_EQ(main().menu_item("COMPOSITEm")->isChecked(), shape == Composite) << step;
  };
  testing::MessageRecorder messages;
  main().menu_item("DCBiasedM")->trigger();
  main().menu_item("ECOREm")->trigger();
  agree_on(ECore, "E-CORE chosen");
  QTest::mouseClick(requirements().label("LabelApplication"), Qt::LeftButton);
  agree_on(ECore, "controlled swing");
  // Composite from the list of a swing application.
  QComboBox& list = *requirements().ShapeBox();
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_Down);
  agree_on(Composite, "composite for the controlled swing");
  main().note_activated();  // the user goes to the main window's menu
  main().menu_item("PFCBOOST1")->trigger();
  agree_on(ECore, "composite does not carry over to PFC");
  EXPECT_TRUE(messages.messages().empty());

  // Neither the list nor the menu gives composite cores to PFC.
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_Down);
  agree_on(ECore, "list skips composite");
  main().note_activated();
  main().menu_item("COMPOSITEm")->trigger();
  agree_on(ECore, "menu refuses composite");
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].Title, "COMPOSITE CORES");
  EXPECT_NE(messages.messages()[0].Text.find("CONTROLLED SWING and WIDE SWING"), std::string::npos);
}

// SAVE AS says in the status line what it wrote; CLOSE puts the file away:
// no window keeps showing its design, and the title names no file.
TEST_F(ProgramTest, SaveAsConfirmsAndCloseLeavesNothingOfTheFile) {
  char folder[] = "/tmp/kestrova-close-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/filter.kid";
  const DesignFileDialogs saved = design_file_dialogs();
  design_file_dialogs().ChooseFile = [&](FileChoice, const std::string&) { return path; };
  design_file_dialogs().AskUnsaved = [] { return UnsavedAnswer::Discard; };
  main().button("DCBiased")->click();
  requirements().Param(0)->setText("250");
  requirements().Param(2)->setText("5");
  requirements().button("Button_OK")->click();
  ASSERT_GT(DesignState.DesignCount, 0);
  main().menu_item("SAVEAS1")->trigger();
  EXPECT_EQ(main().statusBar()->currentMessage().toStdString(), "SAVED DESIGN: " + path);
  EXPECT_TRUE(main().windowTitle().contains("filter.kid"));

  main().note_activated();
  main().button("DCBiased")->click();
  ASSERT_TRUE(requirements().isVisible());
  main().menu_item("CLOSEm")->trigger();
  design_file_dialogs() = saved;
  EXPECT_FALSE(requirements().isVisible());
  EXPECT_FALSE(forms().DataForm1.form()->window().isVisible());
  EXPECT_EQ(main().windowTitle(), "KESTROVA INDUCTORS FOR POWER FILTER APPLICATIONS");
  EXPECT_EQ(main().statusBar()->currentMessage(), "") << "the status of a design put away";
  EXPECT_EQ(DesignState.DesignCount, 0);
  std::remove(path.c_str());
  rmdir(folder);
}

TEST_F(ProgramTest, ApplicationCommandsOpenTheRequirementsForTheirApplication) {
  main().button("Pwrline_freq")->click();
  EXPECT_TRUE(requirements().isVisible());
  EXPECT_EQ(requirements().label("LabelApplication")->text().toStdString(),
            ApplicationCaptions[PowerlineFrequency]);
  main().note_activated();  // back to the main window
  main().menu_item("PFCBOOST1")->trigger();
  EXPECT_EQ(requirements().label("LabelApplication")->text().toStdString(),
            ApplicationCaptions[PfcBoost]);
}

// EXPORT MAS and the data table's MAS button write the selected design, analysed
// as the analysis window loads it, and leave the analysis on show as it was.
TEST_F(ProgramTest, ExportMasWritesTheSelectedDesignAndLeavesTheAnalysisAlone) {
  char folder[] = "/tmp/kestrova-export-mas-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::string path = std::string(folder) + "/menu.json";
  const DesignFileDialogs saved = design_file_dialogs();
  design_file_dialogs().ChooseFile = [&](FileChoice choice, const std::string&) {
    EXPECT_EQ(choice, FileChoice::SaveMas);
    return path;
  };
  main().button("DCBiased")->click();
  requirements().Param(0)->setText("250");
  requirements().Param(2)->setText("5");
  requirements().button("Button_OK")->click();
  ASSERT_GT(DesignState.DesignCount, 2);
  DesignState.SelectedDesign = 2;
  std::string failure;
  const std::string expected = mas_document_of_row(2, failure);
  ASSERT_FALSE(expected.empty()) << failure;
  const float inductance = AnalysisReportRows[0].Value;
  const std::string part = CurrentDesign.PartNumber;

  main().menu_item("EXPORTMAS1")->trigger();
  EXPECT_EQ(testing::read_file(path), expected);
  EXPECT_EQ(main().statusBar()->currentMessage().toStdString(), "SAVED MAS DOCUMENT: " + path);
  path = std::string(folder) + "/button.json";
  forms().DataForm1->button("MasBtn")->click();
  EXPECT_EQ(testing::read_file(path), expected);
  EXPECT_EQ(AnalysisReportRows[0].Value, inductance);
  EXPECT_EQ(CurrentDesign.PartNumber, part);
  EXPECT_EQ(DesignState.SelectedDesign, 2);

  design_file_dialogs() = saved;
  std::remove((std::string(folder) + "/menu.json").c_str());
  std::remove(path.c_str());
  rmdir(folder);
}

}  // namespace
}  // namespace kestrova::ui
