#pragma once
// A hero card placed in the training machine, with the costs of one training step and the gem
// applied to it. It keeps its card alive.
#include "home/Gem.h"
#include "home/HomeCard.h"

class HomeTrainingCard : public ProgressDelegate {
public:
    explicit HomeTrainingCard(HomeCard* card);
    ~HomeTrainingCard() override;
    // The engine's copy (copy()): a new job for the same card, with fresh level costs and no
    // gem, owned by the caller.
    cocos2d::CCObject* copyWithZone(cocos2d::CCZone* zone) override;

    HomeCard* getCard() const { return m_card; }
    Gem* getAppliedItem() const { return m_gem; }
    int getAppliedItemId() const { return m_gemId; }
    int getTrainingType() const { return m_trainingType; }
    void setAppliedItem(Gem* gem);
    void loadLevelCosts();

    void startTimer() override;
    void updateTimer() override;
    int getCoinCost() const override;
    void setCoinCost(int coins) override { m_coinCost = static_cast<float>(coins); }
    float getTimeCost() const override;
    int getDustCost() const override;
    void setDustCost(int dust) override { m_dustCost = static_cast<float>(dust); }
    int getStartTime() const override { return m_startTime; }
    float getRemainingTime() const override;
    void setRemainingTime(float seconds) override;
    std::string getStripIcon() const override;
    bool getStateFlag() const override { return m_finished; }
    void setStateFlag(bool finished) override { m_finished = finished; }

private:
    void loadCosts(const char* sql, int a, int b);
    // A stored cost as the player pays it: scaled by the level under a rarity-up gem.
    float scaled(float cost) const;

    Gem* m_gem = nullptr;
    int m_gemId = -1;
    int m_textureId = 0;
    int m_trainingType = 0;
    float m_remaining = 0;
    bool m_finished = false;
    int m_startTime = 0;
    float m_timeCost = 0;
    float m_coinCost = 0;
    float m_dustCost = 0;
    HomeCard* m_card;
};
