#pragma once
#include <functional>
#include <string>

// What the battle rules ask of the game around them. The player state and the story manager
// live above the rules, so the client installs these at start-up; a headless run leaves them
// empty and nothing happens.
struct BattleShellHooks {
    // The battle is over for the player state, whatever the result screen later sends.
    std::function<void()> battleEnded;
    // Loads a checked story script for the battle's story steps.
    std::function<void(const std::string& path)> loadStory;
    // The kind of battle the player state started (none, 0, without one).
    std::function<int()> battleKind;
};

BattleShellHooks& battleShellHooks();
