/*
 * A tool window listing words, with a count label below; SetWords replaces both.
 */
#include "definitions/ui/word_list_window.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace px {

TFrm9P2::TFrm9P2(QWidget* parent) : QWidget(parent) {
  setObjectName("Frm9P2");
  setWindowTitle("Frm9P2-Lista Parole");
  // This call replaces all the window's flags, making it a tool window.
  setWindowFlags(Qt::Tool);
  LBParole = new QListWidget(this);
  LBParole->setObjectName("LBParole");
  LCtrParole = new QLabel(this);
  LCtrParole->setObjectName("LCtrParole");
  auto* l = new QVBoxLayout(this);
  l->addWidget(LBParole, 1);
  l->addWidget(LCtrParole);
  resize(260, 360);
}

void TFrm9P2::SetWords(const std::vector<std::string>& words) {
  LBParole->clear();
  for (const auto& w : words) LBParole->addItem(QString::fromStdString(w));
  // The count is the number of entries given, duplicates included.
  LCtrParole->setText(QString("Parole: %1").arg(words.size()));
}

}  // namespace px
