#include "VXTestSupport.h"

#include "pomelo/PomeloPeer.h"

namespace vx_test {

int closedPort() {
    return closedPorts(1)[0];
}

std::vector<int> closedPorts(int count) {
    std::vector<int> ports = pomelo_test::freePorts(count);
    // ports that cannot be had stand as ports below the ephemeral range, each its own
    for (int i = int(ports.size()); i < count; ++i) ports.push_back(1 + i);
    return ports;
}

}  // namespace vx_test
