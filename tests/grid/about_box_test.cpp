// The about box of each program names that program and says what it does.
#include <gtest/gtest.h>

#include <QLabel>

#include "grid/ui/dialogs/about_box.h"

namespace {

TEST(AboutBox, EachProgramDescribesItself) {
  const struct {
    const char* program;
    const char* job;  // words only that program's description holds
  } cases[] = {
      {"Parolix 4", "Costruisce gli archivi delle parole"},
      {"Parolix 1", "Riempie lo schema"},
      {"Parolix 2", "definizioni"},
  };
  std::vector<std::string> texts;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    px::TAboutBox box(c.program);
    EXPECT_EQ(box.ProductName->text().toStdString(), c.program);
    const std::string text = box.Comments->text().toStdString();
    EXPECT_NE(text.find(c.job), std::string::npos) << text;
    for (const auto& other : texts) EXPECT_NE(text, other);
    texts.push_back(text);
  }
}

}  // namespace
