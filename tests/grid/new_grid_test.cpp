// The new-grid dialog: its kind kept in step with the grid properties
// dialog, and the database check its creation runs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <filesystem>

#include "grid/db_connection.h"
#include "grid/database_check.h"
#include "grid/ui/dialogs/grid_properties_dialog.h"
#include "grid/ui/dialogs/new_grid_dialog.h"
#include "grid/folders.h"
#include "grid/grid_state.h"
#include "platform/process.h"
#include "test_support.h"

namespace {

class NewGridDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    px::ResetGridState();
    px::ResetFolders();
    std::filesystem::create_directories(dir.path + "EXE");
    // The settings file PAROLIX.Ini is then read from this EXE folder.
    px::SetExecutablePathForTests(dir.path + "EXE/Parolix4");
    // No server: a report is logged, nothing goes on the network.
    pxtest::WriteFile(dir.path + "EXE/PAROLIX.Ini",
                      "InstallDirDati=" + dir.path + "data/\r\nEMailPx=a@b.example\r\nSMTPPx=\r\n");
    // Derives the data folders from InstallDirDati, under the temporary folder.
    px::InitDataPaths();
    // The program's end only bumps the counter here, so a failed check can be counted instead of
    // ending the test run.
    px::SetProgramEndForTests([this] { ++ends; });
  }
  void TearDown() override {
    // The dialog's creation may open this connection; closing it keeps it from carrying over into
    // the next test.
    px::CloseConnection(px::kPlacedWordsAlias);
    px::SetProgramEndForTests(nullptr);
  }
  // Makes an SQLite file under the .mdb name, holding the two tables that the creation check looks
  // for.
  void MakeGoodDatabase() {
    const std::string path = px::FD().DatabaseFolder + "PxDBDefPar.mdb";
    std::filesystem::create_directories(px::FD().DatabaseFolder);
    {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
      db.setDatabaseName(QString::fromStdString(path));
      ASSERT_TRUE(db.open());
      ASSERT_TRUE(QSqlQuery(db).exec("CREATE TABLE PxTParSch (Parola VARCHAR(35) PRIMARY KEY)"));
      ASSERT_TRUE(QSqlQuery(db).exec("CREATE TABLE PxDefPar (Parola VARCHAR(35) PRIMARY KEY)"));
    }
    QSqlDatabase::removeDatabase("fixture");
  }
  pxtest::TempDir dir;
  pxtest::MessageRecorder boxes;
  int ends = 0;
};

TEST_F(NewGridDialog, CreationChecksTheDatabaseAndReadsTheContacts) {
  MakeGoodDatabase();
  // Its constructor runs the database check and reads the contact settings.
  px::TDlgNewSch dlg;
  EXPECT_EQ(dlg.windowTitle(), "Nuovo Schema");
  EXPECT_EQ(px::DlgNewSch(), &dlg);
  EXPECT_FALSE(dlg.CBRigMax->isEditable());
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(px::FD().ContactMailAccount, "a@b.example");
  EXPECT_EQ(px::FD().ContactSmtpServer, "");
}

TEST_F(NewGridDialog, CreationWithoutDatabaseEndsTheProgram) {
  // The data folders are there, the database file is not.
  std::filesystem::create_directories(px::FD().PerGridFolder);
  std::filesystem::create_directories(px::FD().DatabaseFolder);
  px::TDlgNewSch dlg;
  // With no database file, the check ends the program once, shows one box naming the missing table
  // and logs the report in the temporary folder.
  EXPECT_EQ(ends, 1);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("PxTParSch"), std::string::npos);
  EXPECT_NE(pxtest::ReadFile(dir.path + "PxLogFile.txt").find("A004"), std::string::npos);
}

TEST_F(NewGridDialog, KindFollowsTheGridPropertiesDialogBothWays) {
  MakeGoodDatabase();
  // Created first, so that the new-grid dialog has a properties dialog to keep in step with.
  px::TDlg5P2 props;
  px::GS().BarsGrid = true;
  px::TDlgNewSch dlg;
  // BarsGrid was set before construction, so the bars kind is checked.
  EXPECT_TRUE(dlg.RBFiletti->isChecked());  // copied at creation

  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  // The click lands 6 pixels from the left edge, on the radio indicator, halfway down the button.
  QTest::mouseClick(dlg.RBCasNere, Qt::LeftButton, {}, QPoint(6, dlg.RBCasNere->height() / 2));
  EXPECT_TRUE(props.RBCasNere->isChecked());
  EXPECT_FALSE(px::GS().BarsGrid);
  QTest::mouseClick(dlg.RBFiletti, Qt::LeftButton, {}, QPoint(6, dlg.RBFiletti->height() / 2));
  EXPECT_TRUE(props.RBFiletti->isChecked());
  EXPECT_TRUE(px::GS().BarsGrid);
  dlg.hide();

  // A grid with black cells loaded since: the dialog shows the kind in force.
  px::GS().BarsGrid = false;
  // Showing the dialog again reads the kind afresh from the grid state.
  dlg.show();
  EXPECT_TRUE(dlg.RBCasNere->isChecked());
}

}  // namespace
