#pragma once
// What the headless client does, one command a line: "wait SECONDS" runs frames (or, while the
// game is in the background, lets the time pass without frames), "background" and "foreground"
// are the platform's lifecycle events, "quit" ends the script. '#' starts a comment.
#include <string>
#include <vector>

class HeadlessScript {
public:
    struct Command {
        enum Kind { Wait, Background, Foreground, Quit } kind;
        double seconds;
        int line;
    };

    // False, with the line and the reason in error, when a line is not a command.
    bool parse(const std::string& text, std::string* error);
    const std::vector<Command>& commands() const { return m_commands; }

    // Runs the commands on the shared director and application controller. With realtime each
    // frame or pause takes its real time; otherwise the director's fixed clock is moved on.
    void run(bool realtime);

private:
    std::vector<Command> m_commands;
};
