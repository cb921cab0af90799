#include "archive_builder/grid_job_context.h"

#include "grid/settings_file.h"
#include "grid/user_messages.h"
#include "platform/silent_abort.h"

namespace px {

void SetGridIndexState(const GridJobContext& ctx, bool built) {
  if (ctx.GridIndexStale) *ctx.GridIndexStale = !built;
  if (!ctx.Folders.Program1Settings.empty())
    WriteIniValueAt(ctx.Folders.Program1Settings, kIndexBuiltKey, built ? "True" : "False");
}

StepOutcome RunStep(GridJobContext& ctx, const std::function<StepOutcome()>& body) {
  auto report = [&](const std::string& title, const std::string& text) {
    if (ctx.Sink) ctx.Sink->Error(title, text);
    return StepOutcome::Failed;
  };
  try {
    return body();
  } catch (const GridJobStopped&) {
    return StepOutcome::Stopped;
  } catch (const GridJobError& e) {
    return report(e.Title, e.what());
  } catch (const EInOutError& e) {
    // The writers' and openers' texts name the file; the table readers' do not.
    return report("Errore!!", e.text.rfind("Cannot", 0) == 0 ? e.text
                                                           : FileErrorText(e.path, e.text, 0));
  } catch (const EMyException& e) {
    return report("Errore!!", e.text);
  }
}

}  // namespace px
