/*
 * Maps an operating-system error number to a fixed message, with several related codes sharing one
 * message and any other code reported by its number. RaiseInOutError throws that message together
 * with the file path.
 */
#include "InOutError.h"

#include <cerrno>

namespace orvane {

std::string InOutErrorText(int errorNumber) {
  switch (errorNumber) {
  case ENOENT:
    return kFileNotFound;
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
  case EINVAL:
    return kInvalidFilename;
  default:
    return "I/O error " + std::to_string(errorNumber);
  }
}

void RaiseInOutError(int errorNumber, const std::string& path) {
  throw EInOutError(InOutErrorText(errorNumber), path);
}

} // namespace orvane
