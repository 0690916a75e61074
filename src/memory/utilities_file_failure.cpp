#include "memory/utilities_file_failure.h"

#include "frame/error_handling.h"

namespace halverin {

void HandleUtilitiesFileFailure(Program& p, const Failure& failure) {
  if (failure.kind() != FailureKind::Other) {
    HandleFailure(p, failure);
    return;
  }
  HandleFailure(p, Failure(FailureKind::DeviceIoError, FailureSource::File, failure.what()));
}

}  // namespace halverin
