// The grid editor's settings with the real archive folder dialog: the
// choices read at start-up, applied by the dialog, written back at the end
// and copied into the other programs' settings files.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>

#include "archive_dialogs_fixture.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/placed_words_table.h"
#include "grid/settings_file.h"

namespace pxtest {
namespace {

class EditorArchiveSettings : public ArchiveDialogs {
 protected:
  void SetUp() override {
    ArchiveDialogs::SetUp();
    px::SetPlacedWordStore(&placedWords);
  }
  void TearDown() override {
    editorWindow.reset();
    px::SetPlacedWordStore(nullptr);
    ArchiveDialogs::TearDown();
  }
  std::string Ini(const std::string& name) const { return dir.path + "EXE/" + name; }
  std::string Value(const std::string& name, const std::string& key) const {
    return px::ReadIniValueAt(Ini(name), key);
  }

  px::MemoryPlacedWordStore placedWords;
  std::unique_ptr<px::TFrmSch> editorWindow;
};

TEST_F(EditorArchiveSettings, ChoicesSurviveARestart) {
  WriteFile(Ini("PAROLIX1.Ini"), "CBDX=2\r\nCBDY=7\r\nCBParSchX=1\r\n");
  WriteFile(Ini("PAROLIX4.Ini"), "CBDX=0\r\n");
  Start("Parolix1");
  editorWindow = std::make_unique<px::TFrmSch>();
  dlg->Inizializza();
  EXPECT_EQ(dlg->CBDX->currentIndex(), 2);
  EXPECT_EQ(dlg->CBDY->currentIndex(), 0);  // no seventh code: the list keeps its own
  EXPECT_TRUE(dlg->CBParSchX->isChecked());
  EXPECT_EQ(px::FD().ArchiveCodeX, "DS");
  EXPECT_EQ(px::FD().ArchiveCodeY, "AB");

  dlg->CBDY->setCurrentIndex(1);
  emit dlg->CBDY->activated(1);
  dlg->CBParSchX->setChecked(false);
  editorWindow.reset();
  EXPECT_EQ(Value("PAROLIX1.Ini", "CBDX"), "2");
  EXPECT_EQ(Value("PAROLIX1.Ini", "CBDY"), "1");
  EXPECT_EQ(Value("PAROLIX1.Ini", "CBParSchX"), "0");
  EXPECT_EQ(Value("PAROLIX2.Ini", "CBDX"), "2");
  EXPECT_EQ(Value("PAROLIX2.Ini", "TabDefPar"), "PxDefPar");
  EXPECT_EQ(Value("PAROLIX4.Ini", "CBDX"), "2");
  EXPECT_EQ(Value("PAROLIX4.Ini", "CBDY"), "1");
}

TEST_F(EditorArchiveSettings, TruncatedArchivesDisableTheGridCheck) {
  WriteFile(Ini("PAROLIX4.Ini"), "CBDX=0\r\n");
  Start("Parolix4");
  editorWindow = std::make_unique<px::TFrmSch>();
  dlg->Inizializza();
  ASSERT_TRUE(editorWindow->MICtrlSchema->isEnabled());
  dlg->CBParTroncX->setChecked(true);
  EXPECT_FALSE(editorWindow->MICtrlSchema->isEnabled());
  dlg->CBParTroncX->setChecked(false);
  EXPECT_TRUE(editorWindow->MICtrlSchema->isEnabled());
  // Program 4 ends with its kinds saved unticked.
  dlg->CBParTroncY->setChecked(true);
  editorWindow.reset();
  EXPECT_EQ(Value("PAROLIX4.Ini", "CBParTroncY"), "0");
  EXPECT_FALSE(dlg->CBParTroncY->isChecked());
}

}  // namespace
}  // namespace pxtest
