// The purge steps of the static data's own managers, bound before any test as the client binds
// them (support/GamedataPurgeSteps.h).
#include "support/GamedataPurgeSteps.h"

namespace {

class OwnSteps final : public CGamePurgeSteps::Binder {
public:
    void bindSteps() override { bindGamedataPurgeSteps(); }
};

const bool s_installed = [] {
    static OwnSteps steps;
    CGamePurgeSteps::installBinder(&steps);
    return true;
}();

}  // namespace
