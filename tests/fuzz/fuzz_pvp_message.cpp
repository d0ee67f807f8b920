// A move text as the other player's client sends it through the PvP server; what decodes is
// written again and must decode to the same kind.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "pvp/PvpMessage.h"

QOR_FUZZ_TARGET(pvp_message) {
    const std::string text = qorfuzz::text(data, size).c_str();
    const PvpMessage m = decodePvpMessage(text);
    if (m.kind != PvpMessageKind::kInvalid && decodePvpMessage(encodePvpMessage(m)).kind != m.kind) std::abort();
    qorfuzz::endInput();
}
