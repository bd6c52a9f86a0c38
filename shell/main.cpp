// Orvane: the window program. Its start-up directory is the current
// directory, under which it expects the folders in, out, Analyze and
// Orvanehelp.

#include "platform/QtDialogs.h"
#include "platform/ShellOpen.h"
#include "shell/OrvaneProgram.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  orvane::platform::TQtDialogs dialogs;
  orvane::platform::TQtShellOpen shell;
  orvane::shell::TOrvaneProgram program(dialogs, shell);
  return program.Run();
}
