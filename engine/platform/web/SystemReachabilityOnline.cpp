// The page has no interface list: the browser's own word (navigator.onLine, web/net.js) is the
// answer. Under node (the tests) it is "not reachable".
#include "engine/net/Reachability.h"

extern "C" int inkfall_online();

namespace engine {

bool SystemReachability::IsReachable() { return inkfall_online() != 0; }

}  // namespace engine
