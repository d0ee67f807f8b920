#include "VXTestSupport.h"

#include "pomelo/PomeloPeer.h"

namespace vx_test {

int closedPort() {
    std::vector<int> ports = pomelo_test::freePorts(1);
    return ports.empty() ? 1 : ports[0];
}

}  // namespace vx_test
