#pragma once
#include <functional>
#include <string>
#include <vector>

// The two fixed purge orders of the static-data manager. Each step is named by the operation it
// runs; the operation itself is bound by the manager that owns it, so a manager that is not part
// of this build yet leaves its step empty, and tests bind recording doubles in its place.
namespace CGamePurgeSteps {

using Hook = std::function<void()>;

const std::vector<std::string>& teardownOrder();  // on "OnGameClose"
const std::vector<std::string>& returnToLoginOrder();

// Binds (or, with an empty hook, clears) the operation run for a step name.
void bind(const std::string& step, Hook hook);
Hook hookFor(const std::string& step);
void clear();
// Restores the bindings of this build's managers (tests call it after binding doubles). The
// managers live above the static data, so the client installs it as the binder at start-up and
// the first use of the bindings runs it.
void bindDefaults();
// A manager of a library above this one binds its own step once it exists; bindDefaults keeps it.
void bindDefault(const std::string& step, Hook hook);
// The steps bound through bindDefault, bound again (bindDefaults ends with it).
void bindInstalledDefaults();
void setDefaultsBinder(void (*binder)());

void run(const std::vector<std::string>& order);

}  // namespace CGamePurgeSteps
