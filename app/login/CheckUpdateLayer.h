#pragma once
// Makes the static-data database match the picked server before the login: asks the server
// which database it expects, downloads and unpacks the package when the local copy differs,
// then reopens the database and reloads the texts and constants.
#include <string>

#include "cocos2d.h"
#include "session/download/AssetsManager.h"

class CGameStrokeLabel;
class CGameProgressBar;

class CheckUpdateLayer : public cocos2d::CCLayer, public AssetsManagerDelegateProtocol {
public:
    CREATE_FUNC(CheckUpdateLayer);
    ~CheckUpdateLayer() override;
    bool init() override;

    // Called once the database is ready.
    void setFinishCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    // Called when the player gives up in the retry box (the start screen shows its list again).
    void setCancelCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    void startCheck();

    void onCheckServerReply(cocos2d::CCObject* reply);
    void onNetworkChanged(cocos2d::CCObject* payload);
    void onRetry(cocos2d::CCObject* sender = nullptr);
    void onCancel(cocos2d::CCObject* sender = nullptr);

    void onCheckResult(bool downloadNeeded) override;
    void onDownloadProgress(int percent) override;
    void onDownloadError(int code) override;
    void onDownloadSuccess() override;

    // Writes the resource copy of "qor.db" into the writable directory when the copy there is
    // missing or empty.
    static void ensureWritableDatabase();
    // Whether a package entry may land in the writable folder: the database at its top, or a
    // folder of the game's resources (those under resourceRoot) and what lies inside it. Nothing
    // else: not the credentials, the user defaults or a folder the game writes itself.
    static bool isAllowedPackageEntry(const std::string& name, const std::string& resourceRoot);

    CGameStrokeLabel* getStatusLabel() const { return m_label; }
    CGameProgressBar* getProgressBar() const { return m_bar; }
    AssetsManager* getDownloadJob() const { return m_job; }
    bool isCheckSent() const { return m_checkSent; }

private:
    void sendCheck();
    void showRetryBox(const char* messageKey);
    void setStatus(const std::string& text);

    CGameStrokeLabel* m_label = nullptr;
    CGameProgressBar* m_bar = nullptr;
    AssetsManager* m_job = nullptr;
    cocos2d::CCObject* m_finishTarget = nullptr;
    cocos2d::SEL_CallFunc m_finishCallback = nullptr;
    cocos2d::CCObject* m_cancelTarget = nullptr;
    cocos2d::SEL_CallFunc m_cancelCallback = nullptr;
    bool m_checkSent = false;
};
