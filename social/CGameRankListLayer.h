#pragma once
// The ranking screen: five leader boards side by side (friends, fight score, offline arena,
// real-time PvP, corps), each with the player's own position and its rows, from the rank data
// the friend data keeps. It takes every touch while it is on stage.
#include "cocos2d.h"

class CGameBaseScrollView;
class CGameRankTableList;

class CGameRankListLayer : public cocos2d::CCLayer {
public:
    static constexpr int kTouchPriority = -120;
    static constexpr int kButtonPriority = -121;
    static constexpr int kBoardCount = 5;
    // Half the design width: two boards to a screen, each row's score (ending at 510) inside it.
    static constexpr float kColumnWidth = 512;
    static const char* const kBoardKeys[kBoardCount];

    CREATE_FUNC(CGameRankListLayer);
    ~CGameRankListLayer() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch*, cocos2d::CCEvent*) override { return true; }
    void onClose(cocos2d::CCObject* sender);
    // Pushed as a scene of its own, the screen leaves by popping it; laid over the map hub, it
    // takes itself away.
    void setOwnScene(bool own) { m_ownScene = own; }

    // The own-position line of a board.
    static std::string positionText(int board, int rank);
    CGameRankTableList* getBoard(int board) const { return board >= 0 && board < kBoardCount ? m_boards[board] : nullptr; }
    cocos2d::CCLabelTTF* getPositionLabel(int board) const {
        return board >= 0 && board < kBoardCount ? m_positions[board] : nullptr;
    }
    CGameBaseScrollView* getScrollView() const { return m_scroll; }

private:
    CGameRankTableList* m_boards[kBoardCount] = {};
    cocos2d::CCLabelTTF* m_positions[kBoardCount] = {};
    CGameBaseScrollView* m_scroll = nullptr;
    bool m_ownScene = false;
};

// The scene friend data's opener pushes.
cocos2d::CCScene* createRankScene();
