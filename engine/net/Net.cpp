/*
 * Net owns its HTTP client, reachability answer and URL opener from construction, so its accessors
 * dereference them unchecked.
 */
#include "engine/net/Net.h"

namespace engine {

Net::Net()
    : http_(std::make_unique<HttpClient>()),
      reachability_(std::make_unique<FixedReachability>(false)),
      opener_(std::make_unique<RecordingUrlOpener>()) {}

Net::~Net() = default;

}  // namespace engine
