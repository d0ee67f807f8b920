#pragma once
// The social peer fixture on the scene manager's root scene with its overlays, for the tests of the
// screens above the social library that still run on the scene manager.
#include "economy/ShopDataManager.h"
#include "net/NetTestSupport.h"
#include "social/SocialPeerFixture.h"

namespace socialtest {

class SocialPeerTest : public SocialPeerTestOn<nettest::SceneHttpTest> {
protected:
    using SocialPeerTestOn::SocialPeerTestOn;
};

}  // namespace socialtest
