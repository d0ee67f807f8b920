#pragma once
// A temporary writable directory for a test, removed with everything in it afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/qor-app-test-XXXXXX";
        const char* made = mkdtemp(tmpl);
        m_path = std::string(made ? made : "/tmp") + "/";
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};
