#pragma once
#include <functional>
#include <string>
#include <vector>

// The two fixed purge orders of the static-data manager. Each step is named by the operation it
// runs; the operations belong to the managers above the static data, so the client installs the
// binder that binds them at start-up, and tests bind recording doubles in their place.
namespace CGamePurgeSteps {

using Hook = std::function<void()>;

const std::vector<std::string>& teardownOrder();  // on "OnGameClose"
const std::vector<std::string>& returnToLoginOrder();

// Binds the steps' operations: the client's managers.
class Binder {
public:
    virtual ~Binder() = default;
    virtual void bindSteps() = 0;
};
// A binder that runs a library's binding function (which binds the steps of its managers and of
// those of the libraries below it) and then, when given, that of the layers above.
class ChainBinder : public Binder {
public:
    explicit ChainBinder(void (*bind)(), void (*bindAbove)() = nullptr) : m_bind(bind), m_bindAbove(bindAbove) {}
    void bindSteps() override {
        if (m_bind) m_bind();
        if (m_bindAbove) m_bindAbove();
    }

private:
    void (*m_bind)();
    void (*m_bindAbove)();
};
// Installs the binder (null removes it; the installer keeps ownership). The first use of the
// bindings runs it.
void installBinder(Binder* binder);

// Binds (or, with an empty hook, clears) the operation run for a step name.
void bind(const std::string& step, Hook hook);
Hook hookFor(const std::string& step);
void clear();
// Clears every binding and has the installed binder bind its steps again (tests call it after
// binding doubles).
void bindDefaults();

// Runs the steps in order. A step without an operation is skipped and reported as an error;
// false when one was.
bool run(const std::vector<std::string>& order);

}  // namespace CGamePurgeSteps
