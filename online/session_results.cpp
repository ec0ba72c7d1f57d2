/*
 * Sorts a connection status into the result that ends an online table, or 0 to let it go on.
 */
#include "online/session_results.h"

#include "online/net_event.h"

namespace online {

std::int32_t SessionEndResult(std::int32_t status) {
  switch (status) {
    case NET_STATUS_LOST:
    case NET_STATUS_NOT_CONNECTED:
      return kResultConnectionLost;
    case NET_STATUS_SIGNED_IN_ELSEWHERE:
      return kResultSignedInElsewhere;
    default:
      return 0;
  }
}

}  // namespace online
