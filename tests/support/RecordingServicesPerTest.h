#pragma once
// Recording fakes of every service (RecordingServices.h) installed afresh around each test of a
// binary, so a library's code that asks a service finds one; a test that reads the calls or
// answers them installs its own fixture over these. recordServicesInEveryTest() is called once,
// before the tests run (a static initialiser of the binary's own).
#include <gtest/gtest.h>

#include <memory>

#include "support/RecordingServices.h"

namespace testsupport {

class RecordingServicesPerTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { m_services = std::make_unique<RecordingServices>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { m_services.reset(); }

private:
    std::unique_ptr<RecordingServices> m_services;
};

inline void recordServicesInEveryTest() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RecordingServicesPerTest);
}

}  // namespace testsupport
