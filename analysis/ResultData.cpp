/*
 * One shared result set, built on first call, returned by reference.
 */
#include "ResultData.h"

namespace orvane {

TResultData& TheResultData() {
  static TResultData data;
  return data;
}

} // namespace orvane
