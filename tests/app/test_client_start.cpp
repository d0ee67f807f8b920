// The client's start-up refuses to go on with a service missing, naming it.
#include <gtest/gtest.h>

#include <string>

#include "app/ClientServices.h"
#include "services/Services.h"

namespace {

TEST(ClientStartTest, RefusesToStartWithAServiceMissingAndStartsWithAll) {
    installClientSeams();
    EXPECT_EQ(0, refuseStartWithoutServices());
    const Services::Set client = Services::installed();
    Services::Set set = client;
    // Two gaps at once show that the message lists each missing service, journey before battles,
    // and reports the battles member as "battle".
    set.journey = nullptr;
    set.battles = nullptr;
    Services::install(set);
    testing::internal::CaptureStderr();
    const int code = refuseStartWithoutServices();
    const std::string error = testing::internal::GetCapturedStderr();
    // The full set goes back before the checks, so later tests in this process find the services
    // installed.
    Services::install(client);
    EXPECT_NE(0, code);
    EXPECT_NE(std::string::npos, error.find("services not installed: journey, battle")) << error;
}

}  // namespace
