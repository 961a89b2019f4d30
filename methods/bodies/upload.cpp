// The upload hooks: before the host reads the configuration, the
// parameters that decide the measuring setup and the 32 points of the
// linearisation table are read, with the progress the host observes.
#include "methods/bodies/table_points.h"

namespace methods {
namespace {

// Values of StatusCallback_00 the host's progress display knows.
constexpr std::int32_t kStatusIdle = 0;
constexpr std::int32_t kStatusUploadStarted = 11;
constexpr std::int32_t kStatusUploadPrepared = 12;
constexpr std::int32_t kStatusUploadFinishing = 13;
constexpr std::int32_t kStatusUploadDone = 14;
constexpr std::int32_t kStatusAborted = 21;

void Report(Method& m, std::int32_t status) {
  m.LAssign("StatusCallback_00", status);
  m.SaveValues();
}

void Reset(Method& m, std::int32_t status) {
  m.LAssign("StatusCallback_00", status);
  m.LAssign("ProgressCallback_00", 0);
  m.SaveValues();
}

// The parameters that decide what the rest of the configuration means:
// operating mode, level type, tank description, the two level measurands.
constexpr std::int16_t kSetupParameters[] = {142, 184, 168, 231, 230};

void PreUpload(Method& m) {
  m.IAssign("Lin2index", kFirstTablePoint);
  m.SetMasks(Masks::kC);
  Reset(m, kStatusIdle);
  Report(m, kStatusUploadStarted);
  m.AddAbortMethod("abort___QRV__pre_upload");
  for (auto number : kSetupParameters) ReadParameterSaved(m, number);
  ReadTablePoints(m);
  Report(m, kStatusUploadPrepared);
}

void AbortPreUpload(Method& m) { Reset(m, kStatusAborted); }

void PostUpload(Method& m) {
  m.SetMasks(Masks::kC);
  Reset(m, kStatusUploadFinishing);
  Report(m, kStatusUploadDone);
}

const BodyDef kBodies[] = {
    {"__QRV__pre_upload", {}, &PreUpload},
    {"abort___QRV__pre_upload", {}, &AbortPreUpload},
    {"__QRV__post_upload", {}, &PostUpload},
};

}  // namespace

std::span<const BodyDef> UploadBodies() { return kBodies; }

}  // namespace methods
