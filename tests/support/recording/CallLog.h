#pragma once
// The calls the recording fakes heard, in order, each as "name" or "name:detail" (the box's
// text, the notice, the page). One log is shared by the fakes a fixture composes, so a test sees
// the order of calls across services.
#include <string>
#include <vector>

namespace recording {

class CallLog {
public:
    const std::vector<std::string>& calls() const { return m_calls; }
    void clear() { m_calls.clear(); }
    // How often a call of this name (the part before ':') was made.
    int count(const std::string& name) const {
        int n = 0;
        for (const std::string& c : m_calls) n += c.substr(0, c.find(':')) == name;
        return n;
    }
    bool saw(const std::string& call) const {
        for (const std::string& c : m_calls)
            if (c == call) return true;
        return false;
    }
    void note(const char* name, const std::string& detail = {}) {
        m_calls.push_back(detail.empty() ? name : std::string(name) + ":" + detail);
    }

private:
    std::vector<std::string> m_calls;
};

// The base of each fake: the log it writes to.
class Recorder {
public:
    explicit Recorder(CallLog& log) : m_log(log) {}
    CallLog& log() const { return m_log; }

protected:
    void note(const char* name, const std::string& detail = {}) const { m_log.note(name, detail); }

private:
    CallLog& m_log;
};

}  // namespace recording
