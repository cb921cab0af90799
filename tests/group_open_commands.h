#pragma once
// What programs 1, 2 and 4 share while a grid group is open: File > Apri
// and Nuovo are off, and the toolbar's Apri button opens another file; a
// grid of a group, or a free grid's result, saved under the name proposed or
// under a group's name, opens again as the single grid it is.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "grid/grid_state.h"
#include "grid/ui/dialogs/group_browser.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/grid_main_window.h"
#include "platform/silent_abort.h"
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

// A grid saved from a group's caption ("PxGrSchO[1]") or a free grid's
// result ("PxGrSchM[   1]"), under the proposed name or a name the user types
// that begins like a group's, opens again (File > Apri and a drop) as the
// single grid it was; the group files themselves still open as groups.
template <class MainWindow>
void ExpectASavedGridOpensAgainAsItIs(MainWindow& m, const std::string& folder, MessageRecorder& boxes) {
  const struct {
    const char* caption;  // "" : the first grid of an open group
    const char* typed;    // "" : the proposed name accepted
    const char* proposed;
    const char* saved;
  } cases[] = {
      {"", "", "Schema1.pxs", "Schema1.pxs"},
      {"", "PxGrSchI[74]", "Schema1.pxs", "PxGrSchI[74].pxs"},
      {"PxGrSchM[   1]", "", "Schema1.pxs", "Schema1.pxs"},
      {"PxGrSchM[   1]", "PxGrSchO[   1]", "Schema1.pxs", "PxGrSchO[   1].pxs"},
  };
  WriteFile(folder + "PxGrSchO.pxs", EmptyGridGroup(2));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " saved as " + c.saved);
    std::remove((folder + c.saved).c_str());
    m.OpenGridPath(folder + "PxGrSchO.pxs");
    ASSERT_EQ(px::FrmSch()->Caption(), "PxGrSchO[1]");
    if (*c.caption) px::FrmSch()->SetCaption(c.caption);
    std::string proposed;
    m.chooseFile = [&](px::FileDialogSettings& d, bool save) {
      EXPECT_TRUE(save);
      proposed = d.FileName;
      return *c.typed ? folder + c.typed : d.FileName;
    };
    boxes.boxes.clear();
    EXPECT_EQ(m.MISalvaConNomeClick(), 6);
    // The group closed with the save: File > Apri and Nuovo are back.
    EXPECT_TRUE(m.MIApri->isEnabled());
    EXPECT_TRUE(m.MINuovo->isEnabled());
    EXPECT_EQ(proposed, folder + c.proposed);
    EXPECT_EQ(px::FrmSch()->Caption(), c.saved);
    const auto saved = px::GS().GridExtent;
    for (int way = 0; way < 2; ++way) {
      SCOPED_TRACE(way ? "dropped" : "opened");
      m.OpenGridPath(folder + "PxSche00.pxs");
      if (way) px::FrmSch()->FormDropFiles({folder + c.saved});
      else m.OpenGridPath(folder + c.saved);
      EXPECT_EQ(px::FrmSch()->Caption(), c.saved);
      EXPECT_EQ(px::FrmSch()->NrSchemi, 1);
      EXPECT_FALSE(px::DlgApriGrSch()->isVisible());
      EXPECT_EQ(px::GS().GridExtent.RigMax, saved.RigMax);
      EXPECT_EQ(px::GS().GridExtent.ColMax, saved.ColMax);
      // The "Schema" view command hides and shows the editor without a group's toolbar.
      m.MISchemaClick();
      m.MISchemaClick();
      EXPECT_FALSE(px::DlgApriGrSch()->isVisible());
    }
    for (const auto& b : boxes.boxes) ADD_FAILURE() << b.text;
  }
  // The group files themselves: a group, and an empty one refused as empty.
  m.OpenGridPath(folder + "PxGrSchO.pxs");
  EXPECT_EQ(px::FrmSch()->Caption(), "PxGrSchO[1]");
  EXPECT_EQ(px::FrmSch()->NrSchemi, 2);
  WriteFile(folder + "PxGrSchI[2].pxs", "");
  boxes.boxes.clear();
  try {
    m.OpenGridPath(folder + "PxGrSchI[2].pxs");
  } catch (const px::SilentAbort&) {
  }
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.last().text.rfind("File vuoto", 0), 0u) << boxes.last().text;
}

}  // namespace pxtest
