// The match's lockstep: the move texts both clients exchange, the gate the battle loop asks
// before each update, step counts and catch-up, commands at agreed frames and the battle end.
#include <algorithm>
#include <cstring>

#include "battle/BattleCommand.h"
#include "battle/BattleSide.h"
#include "battle/DataManager.h"
#include "external/vxtrack_sdk/Classes/VXGameMessageInfo.h"
#include "gamedata/CGameJsonHelper.h"
#include "pvp/BattleMessageLayer.h"
#include "pvp/PVPManager.h"
#include "pvp/PvpMatchSeams.h"
#include "pvp/PvpMessage.h"
#include "services/Services.h"
#include "ui/KeyValueString.h"

USING_NS_CC;

double pvpNowMs();

namespace {

const float kStepSeconds = 3.0f;
// A peer's step count this far ahead of ours is no count its client can have reached: it stalls
// two steps ahead of what it has heard.
const int kMostStepsAhead = 10;
// The sequence id of every peer command: own commands are numbered from the step count upwards,
// so the agreed-frame lookup never finds a peer command under an own key.
const int kPeerSequenceId = -2;

BattleMessageLayer* messages() {
    return Services::battles().messageLayer();
}

bool knownType(const std::string& text) {
    const std::string type = valueFromKeyValueString(text.c_str(), "MT")->m_sString;
    for (int k = int(PvpMessageKind::kSendAlly); k <= int(PvpMessageKind::kGameOver); ++k)
        if (type == pvpMessageType(PvpMessageKind(k))) return true;
    return false;
}

}  // namespace

void PVPManager::sendMove(const PvpMessage& m) {
    PvpConnection& link = PvpConnection::current();
    if (!link.isConnected(mode)) {
        // The two battles run in lockstep through these moves: once one cannot go out, the
        // match is over for both ends alike, and playing on alone would part them.
        if (state == kMatched) sendFailed = true;
        return;
    }
    const std::string text = encodePvpMessage(m);
    link.saveMove(mode, boardId, text);
    lastSendTime = pvpNowMs();
    sendTimes[text].push_back(lastSendTime);
}

void PVPManager::onReplyTime(const std::string& body) {
    CCDictionary* reply = CGameJsonHelper::parseDictionary(body);
    const auto* move = reply ? dynamic_cast<CCString*>(reply->objectForKey("move")) : nullptr;
    lastSendTime = 0;
    auto it = move ? sendTimes.find(move->m_sString) : sendTimes.end();
    // A reply to no text of ours says nothing about the time a reply takes.
    if (it == sendTimes.end()) return;
    rtt = pvpNowMs() - it->second.front();
    it->second.pop_front();
    if (it->second.empty()) sendTimes.erase(it);
    if (BattleMessageLayer* layer = messages()) layer->updatePing();
}

void PVPManager::handleMove(const std::string& text) {
    const PvpMessage m = decodePvpMessage(text);
    switch (m.kind) {
    case PvpMessageKind::kSendAlly:
        return startMatch(m);
    case PvpMessageKind::kStartGame:
        return onStartGame();
    case PvpMessageKind::kAdjust:
        return onAdjust(m);
    case PvpMessageKind::kStep:
        return onStep(m.stepCount);
    case PvpMessageKind::kOp:
        return onPeerCommand(m);
    case PvpMessageKind::kOpBack:
        return onAgreedFrame(m);
    case PvpMessageKind::kBattleFinish:
        return onPeerFinish(m);
    case PvpMessageKind::kBattleFinishBack: {
        auto it = std::find(pendingKeys.begin(), pendingKeys.end(), m.key);
        if (it == pendingKeys.end()) return;
        pendingKeys.erase(it);
        // The connection closes once both finishes have crossed: before the opponent's own has
        // come (and been answered), it stays for it, and the battle's end stops the match then.
        // Closing at once would end the slower end's match as a leave before its finish is sent.
        if (peerFinishFrame >= 0) stop();
        return;
    }
    case PvpMessageKind::kEnterBackground:
        peerBackgroundTime = pvpNowMs();
        if (BattleMessageLayer* layer = messages()) layer->showOpponentEnterBackground();
        return;
    case PvpMessageKind::kEnterForeground:
        peerBackgroundTime = 0;
        if (BattleMessageLayer* layer = messages()) layer->showOpponentEnterForeground();
        return;
    case PvpMessageKind::kOpponentLeft:
        opponentLeft();
        return stop();
    case PvpMessageKind::kGameOver:
        return stop();
    case PvpMessageKind::kInvalid:
        // A kind this client sends, but with values out of bounds, is the peer's fault.
        if (knownType(text)) return violation("a move out of bounds");
        if (selfReady && opponentReady) lastSendTime = pvpNowMs();
        return;
    }
}

void PVPManager::onStartGame() {
    opponentReady = true;
    BattleMessageLayer* layer = messages();
    if (preparationStarted && layer && !selfReady) layer->showOpponentReady();
    if (selfReady) endPreparation();
}

void PVPManager::onAdjust(const PvpMessage& m) {
    DataManager* dm = DataManager::getInstance();
    BattleSide* side = dm ? dm->getSide(1) : nullptr;
    if (side) {
        if (!side->applyFormation(m.cells)) return violation("a formation that is no arrangement");
        dm->prepareSides();
    }
    formationReceived = true;
    formationWaitStart = 0;
}

void PVPManager::onStep(int count) {
    if (count > localStep + kMostStepsAhead) return violation("a step count out of reach");
    remoteStep = count;
    if (count > localStep) {
        const float factor = float(count - localStep) + (kStepSeconds - stepClock) / kStepSeconds;
        Services::battles().setSpeedFactor(factor);
        catchUpTarget = count + 1;
    }
}

void PVPManager::onPeerCommand(const PvpMessage& m) {
    // The sender only ever commands its own heroes.
    if (m.side != 0) return violation("a command for a hero not its own");
    DataManager* dm = DataManager::getInstance();
    if (!dm) return;
    if (dm->countPendingCommands(1) >= mostPeerCommands) return violation("too many commands at once");
    const int agreed = std::max(m.frame, dm->getFrame());
    BattleCommand c;
    c.side = mirrorPvpSide(m.side);
    c.slot = m.slot;
    c.targetSide = mirrorPvpSide(m.targetSide);
    c.targetSlot = m.targetSlot;
    c.counter = -1;
    c.reserved = 0;
    c.kind = BattleCommand::kCast;
    c.sequenceId = kPeerSequenceId;
    c.frame = agreed;
    dm->addPeerCommand(c);
    PvpMessage back;
    back.kind = PvpMessageKind::kOpBack;
    back.key = m.key;
    back.stepClock = stepClock;
    back.frame = agreed;
    sendMove(back);
}

void PVPManager::onAgreedFrame(const PvpMessage& m) {
    auto it = std::find(pendingKeys.begin(), pendingKeys.end(), m.key);
    if (it == pendingKeys.end()) return;
    pendingKeys.erase(it);
    DataManager* dm = DataManager::getInstance();
    if (!dm) return;
    const float tt = float(m.stepClock);
    int bits = 0;
    std::memcpy(&bits, &tt, sizeof bits);
    dm->updateCommandParams(m.key, -1, bits);
    dm->setCommandFrame(m.key, m.frame);
}

void PVPManager::onPeerFinish(const PvpMessage& m) {
    peerFinishFrame = m.frame;
    // The opponent answers each command as it arrives, and its moves come in the order it sent
    // them: a command of ours still unanswered at its finish reached it after its battle had
    // ended, and it will never run it. Neither may this side; and no later command is taken
    // (takesOwnCommands), so both battles run alone to the same end.
    if (peerFinishFrame >= 0) {
        DataManager* dm = DataManager::getInstance();
        std::erase_if(pendingKeys, [dm](int key) {
            if (key == -1) return false;
            if (dm) dm->cancelCommand(key);
            return true;
        });
    }
    PvpMessage back;
    back.kind = PvpMessageKind::kBattleFinishBack;
    back.key = m.key;
    sendMove(back);
}

int PVPManager::canAdvance(float dt) {
    if (state != kMatched) return 1;
    DataManager* dm = DataManager::getInstance();
    const bool over = dm && dm->isBattleOver();
    // Once the opponent has finished it counts no more steps and runs no more commands: this
    // side runs on alone to its own end, which then waits for nothing more.
    const bool peerFinished = peerFinishFrame >= 0;
    const bool stall =
        !formationReceived || (!peerFinished && (remoteStep < localStep - 1 || !pendingKeys.empty() || over));
    if (stall) {
        if (stallStart == 0) stallStart = pvpNowMs();
        if (BattleMessageLayer* layer = messages()) layer->showWaitSync();
        return 0;
    }
    if (selfReady && opponentReady) stepClock += dt;
    if (stepClock >= kStepSeconds) {
        const int n = int(stepClock / kStepSeconds);
        for (int i = 0; i < n; ++i) {
            stepClock -= kStepSeconds;
            ++localStep;
            PvpMessage st;
            st.kind = PvpMessageKind::kStep;
            st.stepCount = localStep;
            sendMove(st);
            if (localStep == catchUpTarget) Services::battles().setSpeedFactor(1.0f);
        }
    }
    stallStart = 0;
    if (dm && dm->hasView())
        if (BattleMessageLayer* layer = messages()) layer->removeWaitSync();
    return 1;
}

void PVPManager::sendOperation(int side, int slot, int targetSide, int targetSlot, int p4, int, int,
                               int sequenceId, int, int frame, int) {
    pendingKeys.push_back(sequenceId);
    PvpMessage m;
    m.kind = PvpMessageKind::kOp;
    m.key = sequenceId;
    m.side = side;
    m.slot = slot;
    m.targetSide = targetSide;
    m.targetSlot = targetSlot;
    m.param = static_cast<unsigned>(p4);
    m.stepClock = stepClock;
    m.frame = frame;
    sendMove(m);
}

void PVPManager::sendAdjust(const std::vector<int>& cells) {
    PvpMessage m;
    m.kind = PvpMessageKind::kAdjust;
    m.cells = cells;
    sendMove(m);
}

void PVPManager::sendStartGame() {
    selfReady = true;
    preparationStart = 0;
    PvpMessage m;
    m.kind = PvpMessageKind::kStartGame;
    sendMove(m);
}

void PVPManager::sendBattleFinish() {
    if (peerFinishFrame < 0) pendingKeys.push_back(-1);
    DataManager* dm = DataManager::getInstance();
    PvpMessage m;
    m.kind = PvpMessageKind::kBattleFinish;
    m.key = -1;
    m.frame = dm ? dm->getFrame() : 0;
    m.win = dm && dm->getResult() == 1;
    // The finish reason holds for a win on the opponent's fall as much as for the time running
    // out; only a lost battle that ended on it was lost by both.
    doubleLose = finishReason && !m.win;
    sendMove(m);
}
