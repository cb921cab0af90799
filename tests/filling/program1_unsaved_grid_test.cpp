// Program 1's runs and a grid with changes not yet saved: the question to
// save them comes before "-1-", "-2-" and "-3-", and a free-grid run that
// will be refused asks nothing and leaves the names it uses alone.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "filling/fill_group_file.h"
#include "filling/fixed_grid_engine.h"
#include "filling/ui/free_grid_options_dialog.h"
#include "grid/grid_group_file.h"
#include "grid/grid_text_file.h"
#include "grid/settings_file.h"
#include "grid/shared_utils.h"
#include "grid/ui/editor/ask_save_grid_changes.h"
#include "grid/ui/editor/grid_editor_window.h"
#include "grid/ui/editor/string_grid.h"
#include "program1_fixture.h"

namespace pxtest {
namespace {

// A main window that keeps, at each call of the engine, what the files
// hold and the grid it is given.
class FileWatcher : public px::TFrm1P1 {
 public:
  std::string folder;
  int runs = 0;
  std::string grid00, group;  // "PxSche00.pxs" and "PxGrSchI.pxs" at the run
  px::FixedGridResult RunFillEngine(const px::FixedGridJob& job) override {
    ++runs;
    grid00 = ReadFile(folder + "PxSche00.pxs");
    group = std::filesystem::exists(folder + px::kInputGroupFile) ? ReadFile(folder + px::kInputGroupFile) : "";
    return TFrm1P1::RunFillEngine(job);
  }
};

// A grid of rows ("#" black) as the grid in work holds it, by grid row.
px::TMatr2020 GridOf(const std::vector<std::string>& rows) {
  px::TMatr2020 grid{};
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) grid[r + 1][c + 1] = rows[r][c] == '#' ? px::kBlack : rows[r][c];
  return grid;
}

px::TVetB20 Keys(std::initializer_list<int> keys) {
  px::TVetB20 v{};
  int r = 1;
  for (int k : keys) v[size_t(r++)] = px::Byte(k);
  return v;
}

// Record n of a group file as a grid and its row-order keys.
bool GroupGrid(const std::string& path, size_t n, px::TMatr2020& grid, px::TVetB20& keys) {
  const auto records = px::ReadGroupRecords(path);
  int rows = 0, cols = 0;
  return n < records.size() && px::DecodeGroupRecord(records[n], grid, rows, cols, keys);
}

bool Seen(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& t : texts)
    if (t.find(part) != std::string::npos) return true;
  return false;
}

class Program1Unsaved : public Program1 {
 protected:
  FileWatcher& watcher() { return static_cast<FileWatcher&>(main()); }
  std::string schemi() const { return dir.path + "Schemi/"; }
};

// An unsaved letter or row drag, then "-3-", "-1-" or "-2-": the question
// comes once, before the engine. Sì: the run finds the change in the file
// (a group record in its group); No: the file as it was; Annulla: nothing
// runs, the change stays to be saved. Afterwards Save and Esci's question
// follow whether the grid shown differs from its file.
TEST_F(Program1Unsaved, TheQuestionToSaveAChangeComesBeforeEveryKindOfFixedRun) {
  // Rows stored in the order 2 1 3: the drag that exchanges the first two
  // puts them in natural order, which the base archives take.
  const px::TVetB20 stored = Keys({2, 1, 3}), natural = Keys({1, 2, 3});
  const std::vector<std::string> empty = {"+++", "+++", "+++"};
  for (const int kind : {3, 1, 2})
    for (const bool letter : {true, false})
      for (const int answer : {px::mrYes, px::mrNo, px::mrCancel}) {
        SCOPED_TRACE("kind " + std::to_string(kind) + (letter ? ", a letter" : ", a row drag") + ", answer " +
                     std::to_string(answer));
        for (const char* name : {"PxSche00.pxs", px::kInputGroupFile, "PxGrSchI.Bak", px::kOutputGroupFile})
          std::filesystem::remove(schemi() + name);
        WriteFile(schemi() + "PxSche00.pxs",
                  letter ? "+++|1\r\n+++|2\r\n+++|3\r\n||||0\r\n" : "+++|2\r\n+++|1\r\n+++|3\r\n||||0\r\n");
        const px::TMatr2020 record = px::GroupRecordFromGrid(GridOf(empty), 3, 3, letter ? natural : stored);
        WriteFile(schemi() + px::kInputGroupFile, px::GroupRecordBytes({record, record}));
        const std::string file00 = ReadFile(schemi() + "PxSche00.pxs");
        const std::string group = ReadFile(schemi() + px::kInputGroupFile);
        windows.reset();
        makeMain = [this] {
          auto* w = new FileWatcher;
          w->folder = schemi();
          return std::unique_ptr<px::TFrm1P1>(w);
        };
        Start();
        auto& m = main();
        px::TFrmSch* editor = px::FrmSch();
        nextPath = schemi() + (kind == 2 ? px::kInputGroupFile : "PxSche00.pxs");
        m.MIApriClick();
        ASSERT_EQ(editor->Caption(), kind == 2 ? "PxGrSchI[1]" : "PxSche00.pxs");
        onDialog = nullptr;
        if (kind == 1) ChooseManyFillings();
        if (letter) {
          editor->StringGrid1->Select(0, 0);
          QTest::keyClick(editor->StringGrid1, Qt::Key_C);
        } else {
          editor->ListBox1DragDrop(editor->ListBox1, 0, 1);
          editor->ListBox1EndDrag();
        }
        ASSERT_TRUE(m.SaveEnabled());
        const px::TMatr2020 changed = px::GS().CurrentGrid;
        const px::TVetB20 order = px::GS().VORI;
        ASSERT_TRUE(letter ? changed[1][1] == px::Byte('C') : order == natural);

        std::vector<std::string> questions;
        px::SetMessageResponder([&](const px::MessageRecord& r) {
          if (r.text.find("modificato") != std::string::npos) {
            questions.push_back(r.text);
            return answer;
          }
          return r.text == "Salva schema elaborato!" ? px::mrNo : px::mrOk;
        });
        m.MIElabSchemaFissoClick();
        EXPECT_FALSE(m.SBRun->isChecked());
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_NE(questions[0].find(kind == 2 ? "\"PxGrSchI[1]\"" : "\"PxSche00.pxs\""), std::string::npos)
            << questions[0];
        if (answer == px::mrCancel) {
          EXPECT_EQ(watcher().runs, 0);
          EXPECT_TRUE(ReadFile(schemi() + "PxSche00.pxs") == file00);
          EXPECT_TRUE(ReadFile(schemi() + px::kInputGroupFile) == group);
          EXPECT_TRUE(px::GS().CurrentGrid == changed);
          EXPECT_TRUE(px::GS().VORI == order);
          EXPECT_TRUE(m.SaveEnabled());
          continue;
        }
        ASSERT_EQ(watcher().runs, 1);
        // What the run found in the file: the change with Sì, not with No.
        const bool saved = answer == px::mrYes;
        if (kind == 2) {
          px::TMatr2020 grid{};
          px::TVetB20 keys{};
          const std::string atRun = schemi() + "atrun.pxs";
          WriteFile(atRun, watcher().group);
          ASSERT_TRUE(GroupGrid(atRun, 0, grid, keys));
          EXPECT_EQ(letter ? grid[1][1] == px::Byte('C') : keys == natural, saved);
          // The group the run replaced is kept, as the run found it.
          if (std::filesystem::exists(schemi() + "PxGrSchI.Bak"))
            EXPECT_TRUE(ReadFile(schemi() + "PxGrSchI.Bak") == watcher().group);
          // Save follows whether the grid shown differs from its record.
          const int shown = px::GetCaptionGridNumber();
          ASSERT_GE(shown, 1) << editor->Caption();
          ASSERT_TRUE(GroupGrid(schemi() + px::kInputGroupFile, size_t(shown - 1), grid, keys));
          bool held = true;
          for (int r = 1; r <= 3; ++r) {
            held = held && keys[size_t(r)] == px::GS().VORI[size_t(r)];
            for (int c = 1; c <= 3; ++c) held = held && grid[r][c] == px::GS().CurrentGrid[r][c];
          }
          EXPECT_EQ(m.SaveEnabled(), !held);
        } else {
          EXPECT_EQ(watcher().grid00 != file00, saved);
        }
        if (kind != 3) continue;
        // "Salva schema elaborato!" answered No: the file holds what the
        // user chose before the run, and Save follows the grid shown.
        EXPECT_EQ(ReadFile(schemi() + "PxSche00.pxs") != file00, saved);
        const bool differs = !px::ShownGridHeldByFile(schemi() + "PxSche00.pxs");
        EXPECT_EQ(m.SaveEnabled(), differs);
        questions.clear();
        px::SetMessageResponder([&](const px::MessageRecord& r) {
          if (r.text.find("modificato") != std::string::npos) questions.push_back(r.text);
          return px::mrNo;
        });
        m.MIEsciClick();
        EXPECT_EQ(questions.size(), differs ? 1u : 0u);
      }
}


// An unsaved letter on a "?" cell changes the grid's black cells: they no
// longer fit "PxSche05.pxs". With no "PxGrSchI.pxs" to take the grid's place
// the run is refused as it stands, twice in a row: no file error, no
// question, the grid, its name and its change kept. A group that fits takes
// its place only after the question: Sì saves the change first, No leaves
// the file as it was, Annulla keeps the grid and its name.
TEST_F(Program1Unsaved, AFreeGridRunThatWillBeRefusedAsksNothingAndKeepsItsNames) {
  const std::vector<std::string> rows = {"?????", "?CAT?", "?????"};
  std::vector<std::string> piazza = rows;
  for (auto& row : piazza)
    for (char& c : row)
      if (c == '?') c = '#';
  const struct {
    const char* what;
    bool group;
    int answer;
  } cases[] = {{"no group", false, px::mrOk},
               {"a group that fits, Sì", true, px::mrYes},
               {"a group that fits, No", true, px::mrNo},
               {"a group that fits, Annulla", true, px::mrCancel}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    WriteGrid("PxSche00.pxs", rows);
    WriteGrid("PxSche05.pxs", piazza);
    WriteGrid("PxSche0A.pxs", rows);  // as the installed folder holds it
    std::filesystem::remove(schemi() + px::kInputGroupFile);
    if (k.group) {
      px::TVetB20 keys = Keys({1, 2, 3});
      const px::TMatr2020 record = px::GroupRecordFromGrid(GridOf(rows), 3, 5, keys);
      WriteFile(schemi() + px::kInputGroupFile, px::GroupRecordBytes({record, record}));
    }
    const std::string file00 = ReadFile(schemi() + "PxSche00.pxs");
    windows.reset();
    makeMain = nullptr;
    Start();
    auto& m = main();
    px::TFrmSch* editor = px::FrmSch();
    nextPath = schemi() + "PxSche00.pxs";
    m.MIApriClick();
    editor->StringGrid1->Select(0, 0);
    QTest::keyClick(editor->StringGrid1, Qt::Key_A);
    ASSERT_TRUE(m.SaveEnabled());
    const px::TMatr2020 changed = px::GS().CurrentGrid;
    ASSERT_EQ(changed[1][1], px::Byte('A'));

    std::vector<std::string> seen, questions;
    px::SetMessageResponder([&](const px::MessageRecord& r) {
      seen.push_back(r.text);
      if (r.text.find("modificato") == std::string::npos) return px::mrOk;
      questions.push_back(r.text);
      return k.answer;
    });
    std::vector<bool> okEnabled;
    std::string why;  // beside a grey OK
    onDialog = [&](QDialog& d) {
      auto& o = static_cast<px::TDlg1P3&>(d);
      okEnabled.push_back(o.OKBtn->isEnabled());
      why = o.LblNonElab->isHidden() ? "" : o.LblNonElab->text().toStdString();
    };
    acceptDialogs = false;  // the grey OK leaves the user Annulla
    const bool switches = k.group && k.answer != px::mrCancel;
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE("run " + std::to_string(run));
      seen.clear();
      questions.clear();
      okEnabled.clear();
      m.MIElabSchemaLiberoClick();
      ASSERT_EQ(okEnabled.size(), 1u);
      for (const std::string& text : seen) {
        EXPECT_EQ(text.find("non trovato"), std::string::npos) << text;
        EXPECT_EQ(text.find("not found"), std::string::npos) << text;
        EXPECT_EQ(text.find("PxGrSchI.pxs non"), std::string::npos) << text;
      }
      if (switches && run == 2) {
        // The group in the editor fits: nothing more to say.
        EXPECT_TRUE(seen.empty()) << seen[0];
        EXPECT_TRUE(okEnabled[0]);
        continue;
      }
      EXPECT_TRUE(Seen(seen, "non corrisponde\n\rallo schema in elaborazione PxSche00.pxs"));
      EXPECT_EQ(questions.size(), k.group ? 1u : 0u);
      EXPECT_EQ(okEnabled[0], switches);
      EXPECT_EQ(why.empty(), switches) << why;
      if (!switches) {
        // What differs and what to do, in the box and beside the grey OK:
        // the typed letter took a cell that is black in "PxSche05.pxs", whose
        // file still fits it.
        std::string box;
        for (const std::string& t : seen)
          if (t.find("non corrisponde") != std::string::npos) box = t;
        for (const std::string& said : k.group ? std::vector<std::string>{why} : std::vector<std::string>{box, why}) {
          EXPECT_NE(said.find("[R=  1 C=  1] nera in PxSche05.pxs"), std::string::npos) << said;
          EXPECT_NE(said.find("Riaprire PxSche00.pxs"), std::string::npos) << said;
        }
        if (!k.group) EXPECT_NE(box.find("Crea archivi per schema 2"), std::string::npos) << box;
      }
      if (switches) {
        EXPECT_EQ(editor->NomeSchema.rfind("PxGrSchI", 0), 0u) << editor->NomeSchema;
        EXPECT_EQ(editor->Caption(), "PxGrSchI[1]");
        EXPECT_EQ(px::ReadIniValue("PAROLIX1.Ini", "SchElabSchLib"), px::kInputGroupFile);
        // Sì wrote the change; No left the file as it was.
        EXPECT_EQ(ReadFile(schemi() + "PxSche00.pxs") != file00, k.answer == px::mrYes);
        continue;
      }
      EXPECT_EQ(editor->NomeSchema, "PxSche00.pxs");
      EXPECT_EQ(editor->Caption(), "PxSche00.pxs");
      EXPECT_TRUE(px::GS().CurrentGrid == changed);
      EXPECT_TRUE(m.SaveEnabled());
      EXPECT_TRUE(ReadFile(schemi() + "PxSche00.pxs") == file00);
    }
    acceptDialogs = true;
    onDialog = nullptr;
  }
}

}  // namespace
}  // namespace pxtest
