#pragma once
// A job the solver refuses or cannot finish: the message is what the user
// reads, whole, in the message line and on the console.

#include <stdexcept>

namespace orvanesolve {

class ESolverError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

} // namespace orvanesolve
