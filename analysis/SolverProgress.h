#pragma once
// What the message line shows while the solver runs. The solver writes one
// line to its standard output per stage, "progress: <stage> [NN%]", and at
// the end "done: <what> solved in N s" or "error: <reason>"; the rest of a
// progress line is shown as it stands.

#include <optional>
#include <string>
#include <string_view>

namespace orvane {

inline constexpr std::string_view kProgressLead = "progress: ";
inline constexpr std::string_view kSolvedLead = "solved in ";
inline constexpr std::string_view kDoneLead = "done: ";
inline constexpr std::string_view kErrorLead = "error: ";

// The message-line caption for one line of the solver's output (its line
// end, CR LF or LF, may still be on it): "Message: <stage> NN%" for a
// progress line, "Message: Solved in N s" for the last one, "Message:
// <reason>" for an error line, nothing for any other line, which leaves the
// message line as it is.
std::optional<std::string> SolverMessageFor(std::string_view line);

// The caption once the solver has ended with a status other than 0: the
// last non-blank line of what it wrote (less a leading "error: "), which
// names what was wrong, or, when it wrote nothing, "Message: The solver failed with
// exit status N".
std::string SolverFailureMessage(std::string_view errorOutput, int exitStatus);

} // namespace orvane
