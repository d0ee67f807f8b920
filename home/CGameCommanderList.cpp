#include "home/CGameCommanderList.h"

#include <algorithm>

USING_NS_CC;

namespace {

constexpr float kWide = 768;
constexpr float kNarrow = 160;
constexpr float kGap = 15;
constexpr float kIntroSeconds = 0.3f;

}  // namespace

CGameCommanderList* CGameCommanderList::create(int count, const int* commanderIds, const float* cropCentres,
                                               int touchPriority) {
    CGameCommanderList* list = new CGameCommanderList();
    if (list->initWithCommanders(count, commanderIds, cropCentres, touchPriority)) {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

bool CGameCommanderList::initWithCommanders(int count, const int* commanderIds, const float* cropCentres,
                                            int touchPriority) {
    if (!CCLayer::init() || count <= 0 || !commanderIds || !cropCentres) return false;
    m_touchPriority = touchPriority;
    ignoreAnchorPointForPosition(false);
    setContentSize(CCSizeZero);
    for (int i = 0; i < count; ++i) {
        m_ids.push_back(commanderIds[i]);
        m_crops.push_back(cropCentres[i]);
        CCString* file = CCString::createWithFormat("HeroUI/a_hero_pic_%03d_big.jpg", commanderIds[i]);
        CCSprite* portrait = CCSprite::create(file->getCString());
        if (!portrait) return false;
        portrait->setAnchorPoint(ccp(0, 0.5f));
        addChild(portrait, 0, i);
        m_strips.push_back(portrait);
    }
    layout(0);
    return true;
}

int CGameCommanderList::getSelectedId() const {
    return m_selected < 0 ? -1 : m_ids[size_t(m_selected)];
}

void CGameCommanderList::selectIndex(int index, float duration) {
    if (index < 0 || index >= int(m_ids.size())) return;
    m_selected = index;
    layout(duration);
}

void CGameCommanderList::playIntro() {
    selectIndex(int(m_ids.size()) / 2, kIntroSeconds);
}

void CGameCommanderList::layout(float duration) {
    float total = kGap * float(m_strips.size() - 1);
    for (size_t i = 0; i < m_strips.size(); ++i) total += int(i) == m_selected ? kWide : kNarrow;
    float x = -total / 2;
    for (size_t i = 0; i < m_strips.size(); ++i) {
        const float width = int(i) == m_selected ? kWide : kNarrow;
        CCSprite* portrait = static_cast<CCSprite*>(m_strips[i]);
        // The visible strip is cut around the portrait's crop centre.
        const CCSize picture =
            portrait->getTexture() ? portrait->getTexture()->getContentSize() : CCSize(kWide, kWide);
        const float scale = picture.width > 0 ? picture.width / kWide : 1;
        float left = m_crops[i] * kWide - width / 2;
        left = std::max(0.0f, std::min(kWide - width, left));
        portrait->setTextureRect(CCRect(left * scale, 0, width * scale, picture.height));
        portrait->stopAllActions();
        if (duration > 0)
            portrait->runAction(CCMoveTo::create(duration, ccp(x, 0)));
        else
            portrait->setPosition(ccp(x, 0));
        x += width + kGap;
    }
}

void CGameCommanderList::onEnter() {
    CCLayer::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, false);
}

void CGameCommanderList::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

bool CGameCommanderList::ccTouchBegan(CCTouch* touch, CCEvent*) {
    const CCPoint p = convertTouchToNodeSpace(touch);
    for (CCNode* strip : m_strips)
        if (strip->boundingBox().containsPoint(p)) return true;
    return false;
}

void CGameCommanderList::ccTouchEnded(CCTouch* touch, CCEvent*) {
    const CCPoint p = convertTouchToNodeSpace(touch);
    for (size_t i = 0; i < m_strips.size(); ++i)
        if (m_strips[i]->boundingBox().containsPoint(p)) {
            if (int(i) != m_selected) selectIndex(int(i), kIntroSeconds);
            return;
        }
}
