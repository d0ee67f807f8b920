#pragma once
#include <string>
#include <vector>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Standard base64 (RFC 4648). Whitespace is skipped, as property lists wrap long values.
// Answers false on any other character outside the alphabet or a truncated group.
bool base64Decode(const std::string& in, std::vector<unsigned char>& out);

// The engine's form: *out gets a new[] buffer the caller deletes; answers its length, or 0.
int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out);

NS_CC_END
