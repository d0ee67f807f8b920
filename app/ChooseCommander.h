#pragma once

// The new player's nickname rule, kept apart from the commander choice layer so it runs without screens.
// Returns null when the name may be sent, else the key of the message that tells why not.
// isTextAllowed is the chat data's sensitive-word check; null skips it.
const char* checkNickname(const char* nickname, bool (*isTextAllowed)(const char*) = nullptr);
