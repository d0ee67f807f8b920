#pragma once
// The game's side of the chat connection: where to connect (the server picked in the server
// list), connecting after the login, draining the connection's record queue on the main thread
// one record per 0.01 s, entering the chat world once connected, handing chat and notice pushes
// to the chat data, and formatting the outgoing world, private, team and system messages.
#include <string>

#include "cocos2d.h"

struct VXGameMessageInfo;

class CGamePomeloManager : public cocos2d::CCObject {
public:
    static CGamePomeloManager* getInstance();
    static bool hasInstance();
    // Disconnects the chat and ends the manager.
    static void purgeInstance();

    void setServer(const char* host, int port);
    const std::string& getHost() const { return m_host; }
    int getPort() const { return m_port; }

    // Connects (or, after a return to login, restarts) the chat; nothing without a nickname.
    void connect();
    bool isUpdating() const { return m_updating; }
    // Handles at most one queued record.
    void update(float dt);

    // Private flags 0 and 2 go to the world, any other privately to the receiver; the channel
    // does not change the request.
    void sendChatMessage(const char* text, int channel, int privateFlag, int receiverRoleId);
    void sendTeamMessage(const char* text);
    // kind 4 is a corps notice; kind 3 may show a card.
    void sendSystemMessage(cocos2d::CCString* text, int kind, unsigned cardId, int cardLevel, int skillLevel,
                           int parity, int textureId);

    // How a message goes out: the chat facade, or what a test installs to read the sends back
    // (null restores the facade). The installer keeps ownership.
    class Sender {
    public:
        virtual ~Sender() = default;
        virtual void worldChat(const std::string& msg, const std::string& type) = 0;
        virtual void send(const std::string& to, const std::string& msg, const std::string& type) = 0;
        virtual void entry(const std::string& uid, const std::string& world, const std::string& name,
                           const std::string& team, int length) = 0;
    };
    static void setSender(Sender* sender);

    // The chat data, above the network, that chat and notice traffic goes to. The social
    // library installs it at start-up; without it the traffic is dropped.
    class ChatData {
    public:
        virtual ~ChatData() = default;
        virtual void loadEntryHistory(const char* reply) = 0;
        // The queues of raw chat and notice pushes, taken in by processPushes().
        virtual cocos2d::CCArray* rawChats() = 0;
        virtual cocos2d::CCArray* rawNotices() = 0;
        virtual void processPushes() = 0;
        virtual cocos2d::CCArray* teamMessages() = 0;
    };
    static void setChatData(ChatData* data);

    // Who speaks: the player state, above the network, installs its source at start-up; without
    // one the player has no name yet and nothing connects.
    struct Speaker {
        bool named = false;
        std::string nickname;
        int headId = 0;
        int rankTier = 0;
        int corpsId = 0;
    };
    class SpeakerSource {
    public:
        virtual ~SpeakerSource() = default;
        virtual Speaker speaker() const = 0;
    };
    // The installer keeps ownership; null removes the source.
    static void setSpeakerSource(const SpeakerSource* source);

private:
    CGamePomeloManager() = default;
    ~CGamePomeloManager() override;
    void handle(const VXGameMessageInfo& record);

    std::string m_host;
    int m_port = 0;
    bool m_updating = false;
};
