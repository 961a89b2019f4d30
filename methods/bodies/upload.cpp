// The upload hooks: before the host reads the configuration, the
// parameters that decide the measuring setup and the 32 points of the
// linearisation table are read, with the progress the host observes.
#include "methods/protocol.h"

namespace methods {
namespace {

// Values of StatusCallback_00 the host's progress display knows.
constexpr std::int32_t kStatusIdle = 0;
constexpr std::int32_t kStatusUploadStarted = 11;
constexpr std::int32_t kStatusUploadPrepared = 12;
constexpr std::int32_t kStatusUploadFinishing = 13;
constexpr std::int32_t kStatusUploadDone = 14;
constexpr std::int32_t kStatusAborted = 21;

constexpr std::int16_t kFirstPoint = 10020;
constexpr std::int16_t kLastPoint = 10051;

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
  m.IAssign("Lin2index", kFirstPoint);
  m.SetMasks(Masks::kC);
  Reset(m, kStatusIdle);
  Report(m, kStatusUploadStarted);
  m.AddAbortMethod("abort___QRV__pre_upload");
  for (auto number : kSetupParameters) {
    m.IAssign("variable_array_index", number);
    m.SaveValues();
    m.SendCommand(174);
  }
  for (std::int16_t point = kFirstPoint; point <= kLastPoint; ++point) {
    m.IAssign("Lin2index", point);
    m.SendCommandTrans(174, 10);
    m.LAssign("ProgressCallback_00", point - kFirstPoint + 1);
    m.SaveValues();
  }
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
