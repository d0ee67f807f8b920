// Every test binary runs with a home folder of its own, made fresh for the process and removed at
// its end. The engine's default writable folder lies under the home: without this, tests that
// never choose one would share the user defaults, the chat history and the tracking files with
// each other, with earlier runs and with the player's own game.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class OwnHome {
public:
    OwnHome() : m_owner(::getpid()) {
        std::error_code error;
        m_path = std::filesystem::temp_directory_path(error) / ("qor_home_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_path, error);
        if (!std::filesystem::create_directories(m_path, error)) return;
        ::setenv("HOME", m_path.c_str(), 1);
    }
    // A forked child that exits leaves the folder to the process that made it.
    ~OwnHome() {
        if (::getpid() != m_owner) return;
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }

private:
    pid_t m_owner;
    std::filesystem::path m_path;
};

const OwnHome s_home;

}  // namespace
