#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>

#include "platform/messages.h"
#include "platform/ui/caption_width.h"
#include "test_support.h"

using namespace px;

namespace {

TEST(Messages, BoxesCarryTheirTitlesButtonsAndAnswers) {
  pxtest::MessageRecorder rec;
  rec.answers = {mrOk, mrNo, mrCancel};  // one answer per box, in turn
  ShowErrorBox("e");
  EXPECT_EQ(AskQuestion("q"), mrNo);
  EXPECT_EQ(AskQuestion("q3", MsgButtons::YesNoCancel), mrCancel);
  ShowNotice("n");
  ShowPlainMessage("p");
  ASSERT_EQ(rec.boxes.size(), 5u);
  const struct {
    MsgKind kind;
    const char* title;
    MsgButtons buttons;
  } expected[] = {
      {MsgKind::Error, "Errore!!", MsgButtons::Ok},
      {MsgKind::Question, "Informazione", MsgButtons::YesNo},
      {MsgKind::Question, "Informazione", MsgButtons::YesNoCancel},
      {MsgKind::Notice, "Informazione", MsgButtons::Ok},
      {MsgKind::Plain, "Parolix", MsgButtons::Ok},
  };
  for (size_t i = 0; i < rec.boxes.size(); ++i) {
    EXPECT_EQ(rec.boxes[i].kind, expected[i].kind) << i;
    EXPECT_EQ(rec.boxes[i].title, expected[i].title) << i;
    EXPECT_EQ(rec.boxes[i].buttons, expected[i].buttons) << i;
  }
  EXPECT_EQ(Format("[R= %2d C= %2d]", 3, 12), "[R=  3 C= 12]");
  EXPECT_EQ(Format("%s", std::string(500, 'x').c_str()).size(), 500u);
}

}  // namespace

TEST(Messages, ThousandsAreGroupedWithDots) {
  const struct {
    int64_t value;
    const char* shown;
  } cases[] = {{0, "0"}, {999, "999"}, {1000, "1.000"}, {396899, "396.899"}, {1234567, "1.234.567"},
               {-4500, "-4.500"}};
  for (const auto& c : cases) EXPECT_EQ(px::Thousands(c.value), c.shown);
}

// A short text in a box does not cut its title: "Attenzione" over
// "Aspetto!!" shows whole in the title bar.
TEST(Messages, ABoxHasRoomForItsWholeTitle) {
  SetMessageResponder({});
  int width = 0, need = 0;
  pxtest::WhenDialogShows([&](QDialog* d) {
    QApplication::processEvents();
    width = d->width();
    need = CaptionWidth(d);
    d->accept();
  });
  ShowMessage(MsgKind::Notice, "Attenzione", "Aspetto!!", MsgButtons::Ok);
  pxtest::InstallDefaults();
  EXPECT_GT(need, 0);
  EXPECT_GE(width, need);
}

// A line naming a path, which the box would break at one of its "/", is kept
// whole where the screen has room.
TEST(Messages, ABoxKeepsALongPathWhole) {
  SetMessageResponder({});
  const QString path = "/home/utente/Documenti/Progetti/Parolix/ParolixDati/Dati/C/DB/PxDBDefPar.mdb";
  int labelWidth = 0, need = 0;
  pxtest::WhenDialogShows([&](QDialog* d) {
    QApplication::processEvents();
    auto* label = d->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    labelWidth = label->contentsRect().width();
    need = QFontMetrics(label->font()).horizontalAdvance("File non trovato: " + path);
    d->accept();
  });
  ShowMessage(MsgKind::Plain, "Parolix", "File non trovato: " + path.toStdString() + "\n\rPxTParSch",
              MsgButtons::Ok);
  pxtest::InstallDefaults();
  EXPECT_GT(need, 500);  // wider than the box takes for wrapped text
  EXPECT_GE(labelWidth, need);
}
