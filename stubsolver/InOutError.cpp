/*
 * Maps an operating-system error number to the fixed text the console report carries, and throws
 * it as an EInOutError with the file name kept apart.
 */
#include "InOutError.h"

#include <cerrno>

namespace stubsolver {

std::string InOutErrorText(int errorNumber, TFileUse use) {
  switch (errorNumber) {
  case ENOENT:
    return use == TFileUse::Reading ? kFileNotFound : kInvalidFilename;
  case EACCES:
  case EPERM:
  case EROFS:
  case ETXTBSY:
  case EISDIR:
    return kFileAccessDenied;
  case ENOSPC:
  case EDQUOT:
  case EFBIG:
    return kDiskFull;
  case ENOTDIR:
  case ENAMETOOLONG:
    return kInvalidFilename;
  default:
    // Any other number gets a generic text, so number 5 gives "I/O error 5".
    return "I/O error " + std::to_string(errorNumber);
  }
}

void RaiseInOutError(int errorNumber, TFileUse use, const std::string& fileName) {
  throw EInOutError(InOutErrorText(errorNumber, use), fileName);
}

} // namespace stubsolver
