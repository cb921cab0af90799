/*
 * Keeps the application's title in a Title object reached through UnitState, which the setter and
 * getter share.
 */
#include "platform/ui/application_title.h"

#include "platform/program_state.h"

namespace px {
namespace {

struct Title {
  QString text;
};

}  // namespace

void SetApplicationTitle(const QString& title) { UnitState<Title>().text = title; }

QString ApplicationTitle() { return UnitState<Title>().text; }

}  // namespace px
