#pragma once
// The shell's "open" verb: start a program or open a document and return at
// once. No command line is built and no shell runs in between, so no text
// of a path is ever interpreted.

#include <string>

namespace orvane::platform {

class IShellOpen {
public:
  virtual ~IShellOpen() = default;
  // Starts `program` with no arguments in `workingFolder`, without waiting.
  // False when it could not be started; callers may ignore that.
  virtual bool StartProgram(const std::string& program, const std::string& workingFolder) = 0;
  // Opens the document with the desktop's viewer for its type.
  virtual bool OpenDocument(const std::string& path) = 0;
};

class TQtShellOpen : public IShellOpen {
public:
  bool StartProgram(const std::string& program, const std::string& workingFolder) override;
  bool OpenDocument(const std::string& path) override;
};

} // namespace orvane::platform
