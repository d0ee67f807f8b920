#pragma once
// The game server's actions: each optcode names a module and an action of the server, the
// endpoint that serves it, the request function that sends it (empty when no part of the game
// does) and the keys that function writes, in the order written, separated by commas.
#include <vector>

struct CGameHttpAction {
    enum Endpoint { kGame, kSocial };
    int optcode;
    const char* module;
    const char* action;
    Endpoint endpoint;
    const char* function;
    const char* keys;
};

namespace CGameHttpActionTable {
// Every row in ascending optcode order. Code 600024 has two rows, one per search function.
const std::vector<CGameHttpAction>& rows();
// The first row of the optcode, or null for a code outside the table.
const CGameHttpAction* find(int optcode);
// The row of a request function by name, or null.
const CGameHttpAction* findFunction(const char* function);
// The keys of a row, in order.
std::vector<const char*> keysOf(const CGameHttpAction& row);
}  // namespace CGameHttpActionTable
