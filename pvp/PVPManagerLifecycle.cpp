// The match's clocks and endings: the preparation countdown, the app in the background on either
// side, every time-out, and the two ways a match ends early (the opponent left, the connection
// was lost).
#include "pvp/BattleMessageLayer.h"
#include "pvp/PVPManager.h"
#include "pvp/PvpMessage.h"
#include "services/GameClock.h"
#include "services/Services.h"

// Measures the match's waits and turns an expired one into an ending. checkClocks compares a
// single current time with stored start times, where 0 means not running; handleMove, sendMove and
// canAdvance start some of them as the match goes on. opponentLeft and connectionLost only set
// flags, end the preparation and show the message, so their callers pair them with stop.
USING_NS_CC;

namespace {

const int kCountDownSeconds = 30;
const double kPeerAwayLimitMs = 20000;
const double kFormationWaitLimitMs = 61000;
const double kReplyLimitMs = 30000;
const double kStallLimitMs = 45000;
const double kOwnAwayLimitMs = 15000;

BattleMessageLayer* messages() {
    return Services::battles().messageLayer();
}

}  // namespace

double pvpNowMs() {
    return double(GameClock::now().milliseconds());
}

void PVPManager::startCountDown() {
    shownSeconds = 0;
    if (BattleMessageLayer* layer = messages()) layer->showCountDown(kCountDownSeconds);
    preparationStart = formationWaitStart = pvpNowMs();
}

void PVPManager::endPreparation() {
    Services::battles().endPreparation();
}

void PVPManager::onEnterBackground() {
    PvpMessage m;
    m.kind = PvpMessageKind::kEnterBackground;
    sendMove(m);
    ownBackgroundTime = pvpNowMs();
}

void PVPManager::onEnterForeground() {
    PvpMessage m;
    m.kind = PvpMessageKind::kEnterForeground;
    sendMove(m);
    // This limit is shorter than the 20 s granted to an absent peer, so after 17 s away the
    // returning side ends the match itself.
    if (ownBackgroundTime != 0 && pvpNowMs() - ownBackgroundTime > kOwnAwayLimitMs) {
        ownBackgroundTime = 0;
        connectionLost();
        stop();
        return;
    }
    ownBackgroundTime = 0;
}

void PVPManager::opponentLeft() {
    opponentReady = true;
    if (selfReady) endPreparation();
    if (BattleMessageLayer* layer = messages()) {
        layer->showOpponentLeave();
        layer->removeCountDown();
    }
}

void PVPManager::connectionLost() {
    lostConnection = true;
    opponentReady = true;
    if (selfReady) endPreparation();
    if (BattleMessageLayer* layer = messages()) {
        layer->showLostConnection();
        layer->removeCountDown();
    }
}

void PVPManager::violation(const char* what) {
    CCLogLevel(LogLevel::Warning, "PvP: the opponent sent %s", what);
    // The count rises before the state is tested, so refusals outside state 5 count too. With a
    // limit of 3, the third in a running match ends it.
    if (++violations < violationLimit || state != kMatched) return;
    CCLogLevel(LogLevel::Warning, "PvP: %d moves out of bounds end the match", violations);
    connectionLost();
    stop();
}

// Called in state 5 every frame, in the order of the match's time-out table; the first that ends
// the match ends the checks.
void PVPManager::checkClocks() {
    const double now = pvpNowMs();
    if (peerBackgroundTime != 0 && now - peerBackgroundTime > kPeerAwayLimitMs) {
        stop();
        peerBackgroundTime = 0;
        opponentLeft();
        return;
    }
    if (preparationStart != 0) {
        // Whole seconds, so the display changes once a second: 12.7 s gives 12 and shows 18. At 31
        // s the remainder is -1 and fight is pressed, again each further second until
        // sendStartGame zeroes the clock.
        const int s = int((now - preparationStart) / 1000.0);
        if (s > shownSeconds) {
            shownSeconds = s;
            if (BattleMessageLayer* layer = messages()) layer->showCountDown(kCountDownSeconds - s);
            if (kCountDownSeconds - s <= -1) Services::battles().pressFight();
            if (state != kMatched) return;
        }
    }
    if (formationWaitStart != 0 && now - formationWaitStart >= kFormationWaitLimitMs) {
        formationWaitStart = 0;
        opponentReady = selfReady = true;
        opponentLeft();
        stop();
        endPreparation();
        return;
    }
    // sendMove restarts this clock with each move and onReplyTime clears it, so it measures the
    // silence since the latest send.
    if (lastSendTime != 0 && selfReady && opponentReady && now - lastSendTime > kReplyLimitMs) {
        lastSendTime = 0;
        connectionLost();
        stop();
        return;
    }
    if (stallStart != 0 && !lostConnection && now - stallStart > kStallLimitMs) {
        stallStart = 0;
        opponentLeft();
        stop();
    }
}
