// The upload hooks: the setup parameters and the 32 table points read
// before an upload, the status and progress the host observes.
#include <gmock/gmock.h>

#include "tests/methods/method_fixture.h"

namespace {

using ::testing::ElementsAre;

class UploadHooks : public testing_support::MethodFixture {
 protected:
  // Five setup reads, then "174/10:" followed by 10019 + k for each of the first points table
  // points.
  static std::vector<std::string> Reads(int points) {
    std::vector<std::string> reads = {"174:142", "174:184", "174:168", "174:231", "174:230"};
    for (int k = 1; k <= points; ++k) reads.push_back("174/10:" + std::to_string(10019 + k));
    return reads;
  }
};

TEST_F(UploadHooks, PreUploadReadsTheSetupThenTheTable) {
  // Refused reads are passed over: the hook goes on with the next one.
  Run("__QRV__pre_upload", R"({"replies": [[2, 0, 0], [0, 0, 0], [5, 0, 16]]})");
  EXPECT_EQ(Exchanges(), Reads(32));
  EXPECT_THAT(Assigned("StatusCallback_00"), ElementsAre(0, 11, 12));
  EXPECT_EQ(Value("StatusCallback_00"), 12);
  EXPECT_EQ(Value("ProgressCallback_00"), 32);
  EXPECT_THAT(Calls({"add_abort_method"}),
              ElementsAre(R"(add_abort_method("abort___QRV__pre_upload"))"));
  // Progress counts each point after it was read.
  const auto progress = Assigned("ProgressCallback_00");
  ASSERT_EQ(progress.size(), 33u);
  for (int k = 0; k <= 32; ++k) EXPECT_EQ(progress[k], k);
}

TEST_F(UploadHooks, AnAbortLeavesTheTransferMarkedInvalid) {
  struct Case {
    const char* script;
    int points_read;  // table points sent before the hook stopped
    int setup_reads;
  };
  // In the last case the seventh reply, [0,4,0], answers point 2, and a nonzero second byte ends
  // the hook after that point.
  const Case cases[] = {
      {R"({"replies": [[0,0,0], [0,0,0], {"commFailure": true}]})", 0, 3},
      {R"({"abortAfter": {"call": "send_command_trans", "n": 1}})", 1, 5},
      {R"({"abortAfter": {"call": "send_command_trans", "n": 17}})", 17, 5},
      {R"({"abortAfter": {"call": "send_command_trans", "n": 32}})", 32, 5},
      {R"({"replies": [[0,0,0],[0,0,0],[0,0,0],[0,0,0],[0,0,0],[0,0,0],[0,4,0]]})", 2, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    sim.SetValue("ProgressCallback_00", std::int32_t{0});
    Run("__QRV__pre_upload", c.script);
    auto expected = Reads(c.points_read);
    // Drops the setup reads never reached. Setup_reads 3 keeps 174:142, 174:184 and 174:168, where
    // the comm failure struck, and removes nothing when it is 5.
    expected.erase(expected.begin() + c.setup_reads, expected.begin() + 5);
    EXPECT_EQ(Exchanges(), expected);
    // Every abort path ends with status 21 and progress 0, whether it comes from a comm failure, a
    // user abort or a reply.
    EXPECT_EQ(Value("StatusCallback_00"), 21);
    EXPECT_EQ(Value("ProgressCallback_00"), 0);
  }
}

TEST_F(UploadHooks, PostUploadFinishesOnItsOwn) {
  sim.SetValue("ProgressCallback_00", std::int32_t{32});
  Run("__QRV__post_upload");
  // Post-upload exchanges nothing it is tested for. It reports 13 then 14, clears the 32 left by
  // the pre-upload and registers the four handlers in this order.
  EXPECT_THAT(Assigned("StatusCallback_00"), ElementsAre(13, 14));
  EXPECT_EQ(Value("ProgressCallback_00"), 0);
  EXPECT_THAT(Calls({"SetCommStatusAction", "SetCommFailureAction", "SetAllResponseCodesAction",
                     "SetDeviceStatusAction"}),
              ElementsAre("SetCommStatusAction(127, 1)", "SetCommFailureAction(1)",
                          "SetAllResponseCodesAction(0)", "SetDeviceStatusAction(255, 0)"));
}

// Every body of these groups runs to its last statement with a device that
// answers everything and a user who aborts nothing.
TEST_F(UploadHooks, EveryBodyRunsToItsEndByDefault) {
  // Each listed method must make more than one call and never call AbortMethods when run with the
  // default script.
  const char* methods[] = {
      "sync_SilLock_LOCAL",
      "sync_SilLock",
      "post_write_SilLock",
      "read_SilPasswordStart",
      "write_SilPasswordStart",
      "write_SilPasswordEnd",
      "sync_SwitchStatus_DIAG",
      "post_read_device_type",
      "set__QRV__DTM_is_online",
      "post_edit_OperatingMode",
      "post_edit_LevelType",
      "postedit_LevelAdjustDensity",
      "postedit_VirtualLevelAdjustDensity",
      "GlobalBehavior_InvokeRefreshAfterReset",
      "GlobalBehavior_Reseting",
      "GlobalBehavior_Static_Refresh",
      "post_write_DatHandling",
      "post_read_VaultrecAvailable",
      "m_CopyDeviceToLocal_LevelTankDescription",
      "m_CopyLocalToDevice_LevelTankDescription",
      "__QRV__pre_upload",
      "abort___QRV__pre_upload",
      "__QRV__post_upload",
  };
  for (const char* method : methods) {
    Run(method);
    EXPECT_GT(Calls().size(), 1u) << method << " has no body";
    EXPECT_THAT(Calls({"AbortMethods"}), ::testing::IsEmpty()) << method;
  }
}

}  // namespace
