#pragma once
// What programs 1, 2 and 4 share while a grid group is open: File > Apri
// and Nuovo are off, and the toolbar's Apri button opens another file.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QToolButton>
#include <string>

#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/grid_main_window.h"
#include "test_support.h"

namespace pxtest {

// Opens an output group of two grids from folder and checks the commands.
template <class MainWindow>
void ExpectTheOpenButtonOpensWithAGroupOpen(MainWindow& m, const std::string& folder) {
  WriteFile(folder + "PxGrSchO.pxs", EmptyGridGroup(2));
  m.OpenGridPath(folder + "PxGrSchO.pxs");
  // The group's own name captions its first grid.
  EXPECT_EQ(px::FrmSch()->Caption(), "PxGrSchO[1]");
  EXPECT_FALSE(m.MIApri->isEnabled());
  EXPECT_FALSE(m.MINuovo->isEnabled());
  int asked = 0;
  m.chooseFile = [&](px::FileDialogSettings&, bool save) {
    asked += save ? 10 : 1;
    return std::string();
  };
  QTest::mouseClick(m.SBApri, Qt::LeftButton);
  EXPECT_EQ(asked, 1);
}

}  // namespace pxtest
