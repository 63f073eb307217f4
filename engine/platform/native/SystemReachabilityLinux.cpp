// The desktop's reachability answer, from the interface list and the kernel's routing tables.
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/net/Reachability.h"

namespace engine {
namespace {

bool InterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
    if (!(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING)) continue;
    if (a->ifa_addr->sa_family == AF_INET) {
      up = true;
    } else if (a->ifa_addr->sa_family == AF_INET6) {
      const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
      up = !IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr);  // a link-local address reaches no one
    }
  }
  freeifaddrs(list);
  return up;
}

// Linux routing tables: a destination of 0 with mask 0 on an interface other than "lo".
bool DefaultRoute() {
  {
    std::ifstream in("/proc/net/route");
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
      std::istringstream f(line);
      std::string iface, dest, gateway, flags, refcnt, use, metric, mask;
      if (!(f >> iface >> dest >> gateway >> flags >> refcnt >> use >> metric >> mask)) continue;
      if (iface != "lo" && dest == "00000000" && mask == "00000000") return true;
    }
  }
  std::ifstream in6("/proc/net/ipv6_route");
  std::string line;
  while (std::getline(in6, line)) {
    std::istringstream f(line);
    std::string dest, destLen, src, srcLen, next, metric, ref, use, flags, iface;
    if (!(f >> dest >> destLen >> src >> srcLen >> next >> metric >> ref >> use >> flags >> iface))
      continue;
    if (iface != "lo" && destLen == "00" && dest == std::string(32, '0')) return true;
  }
  return false;
}

}  // namespace

bool SystemReachability::IsReachable() { return InterfaceUp() && DefaultRoute(); }

}  // namespace engine
