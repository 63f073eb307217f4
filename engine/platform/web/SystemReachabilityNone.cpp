// The browser build asks no interface list (the page has none) and has no HTTP client yet:
// the machine's answer there is "not reachable", so the start-up scene hands over at once.
#include "engine/net/Reachability.h"

namespace engine {

bool SystemReachability::IsReachable() { return false; }

}  // namespace engine
