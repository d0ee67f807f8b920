/*
 * Records purchases and answers them with a preset outcome. buy wraps the listener and the outcome
 * in a PendingPurchase and leaves that object to the scheduler, whose next update calls finish.
 * The chosen outcome and the purchase list share one static StandIn, so reset restores both in a
 * single assignment.
 */
#include "MVPurchaseService.h"

#include <cstdlib>
#include <cstring>

USING_NS_CC;

namespace {

// outcomeChosen tells a deliberate kPurchased from the default, so the environment is consulted
// only when nothing was set.
struct StandIn {
    bool outcomeChosen = false;
    MVPurchaseService::Outcome outcome = MVPurchaseService::kPurchased;
    std::vector<MVPurchaseService::Purchase> purchases;
};

StandIn& standIn() {
    static StandIn s;
    return s;
}

// setOutcome wins over the environment; an unset or unknown value counts as purchased.
MVPurchaseService::Outcome chosenOutcome() {
    if (standIn().outcomeChosen) return standIn().outcome;
    const char* env = std::getenv("QOR_STORE_PURCHASE");
    if (env && std::strcmp(env, "fail") == 0) return MVPurchaseService::kRefused;
    if (env && std::strcmp(env, "cancel") == 0) return MVPurchaseService::kCancelled;
    return MVPurchaseService::kPurchased;
}

// One purchase under way: it holds its listener until the next frame reports the outcome, as the
// store answers later than the tap.
class PendingPurchase : public CCObject {
public:
    PendingPurchase(CCObject* target, SEL_CallFuncO selector, MVPurchaseService::Outcome outcome)
        : m_target(target), m_selector(selector), m_outcome(outcome) {
        m_target->retain();
    }
    ~PendingPurchase() override { CC_SAFE_RELEASE(m_target); }
    // The scheduler holds the purchase; unscheduling comes last, as it may be the final release.
    void finish(float) {
        (m_target->*m_selector)(CCInteger::create(m_outcome));
        // The selector repeats every frame, so without this the listener would be called again and
        // again.
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(PendingPurchase::finish), this);
    }

private:
    CCObject* m_target;
    SEL_CallFuncO m_selector;
    MVPurchaseService::Outcome m_outcome;
};

}  // namespace

void MVPurchaseService::setOutcome(Outcome outcome) {
    standIn().outcomeChosen = true;
    standIn().outcome = outcome;
}

bool MVPurchaseService::buy(float price, const std::string& storeProductId, const std::string& name,
                            CCObject* target, SEL_CallFuncO selector) {
    // Refused before anything is recorded, so purchases() lists only accepted ones.
    if (storeProductId.empty() || !target || !selector) return false;
    standIn().purchases.push_back({price, storeProductId, name});
    CCLog("store purchase of %s", storeProductId.c_str());
    auto* pending = new PendingPurchase(target, selector, chosenOutcome());
    // The outcome was fixed when pending was built; a later setOutcome or reset does not change
    // it.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(PendingPurchase::finish),
                                                                   pending, 0, false);
    // Drops the creator's reference, leaving the scheduler's as the one that keeps the object
    // alive until finish.
    pending->release();
    return true;
}

const std::vector<MVPurchaseService::Purchase>& MVPurchaseService::purchases() {
    return standIn().purchases;
}

void MVPurchaseService::reset() {
    standIn() = StandIn();
}
