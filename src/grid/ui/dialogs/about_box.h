#pragma once
// TAboutBox: the program's name and version, closed with OK.
#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

namespace px {

class TAboutBox : public QDialog {
 public:
  // programName: "Parolix 4".
  explicit TAboutBox(const std::string& programName, QWidget* parent = nullptr);
  ~TAboutBox() override;

  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* Version;
  QLabel* Copyright;
  QLabel* Comments;
  QPushButton* OKButton;
};

TAboutBox* AboutBox();

}  // namespace px
