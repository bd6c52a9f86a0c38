/*
 * Gives each GUI test a fresh program in a temporary start-up directory. SetUp makes the folders
 * the program expects, copies the shaped4x3 example into projects, changes the working directory
 * there and only then starts the program. TearDown destroys the program before it restores the
 * working directory. Tests that need a fresh start call program.reset() and Start() again, reusing
 * the same dialogs, recording shell and directory, so any answers or records left in dialogs carry
 * over unless cleared.
 */
#pragma once
// The whole program started in a start-up directory of its own, with
// scripted dialogs and a recording shell, and an example project copied
// beside it.

#include "coordination/ShellState.h"
#include "model/Model.h"
#include "platform/Menus.h"
#include "platform/ScriptedDialogs.h"
#include "shell/OrvaneProgram.h"
#include "tests/common/TempFolder.h"
#include "tests/gui/support/QtEnvironment.h"
#include "tests/gui/support/RecordingShell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace orvane::testing {

inline std::string ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps \r\n line ends as written, so two reads of the same file compare byte for
  // byte.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ProgramTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* folder : {"in", "out", "Analyze", "Orvanehelp", "projects"})
      std::filesystem::create_directory(startup.Path() / folder);
    CopyExample("shaped4x3");
    // Saved before the change of directory so TearDown can put it back.
    previous = std::filesystem::current_path();
    std::filesystem::current_path(startup.Path());
    Start();
  }
  void TearDown() override {
    // The program is destroyed while the working directory is still the start-up one.
    program.reset();
    std::filesystem::current_path(previous);
  }

  void Start() { program = std::make_unique<shell::TOrvaneProgram>(dialogs, shellOpen); }

  void CopyExample(const std::string& name) {
    const auto source = std::filesystem::path(ORVANE_SOURCE_DIR) / "examples" / name;
    // Copies the example's files flat into projects, overwriting, so calling this again restores
    // any file a test removed or changed.
    for (const auto& entry : std::filesystem::directory_iterator(source))
      std::filesystem::copy_file(entry.path(),
                                 startup.Path() / "projects" / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  }

  // The help document as the build makes it, into the start-up directory.
  void CopyHelp() {
    std::filesystem::copy(std::filesystem::path(ORVANE_BINARY_DIR) / "Orvanehelp",
                          startup.Path() / "Orvanehelp",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  }

  // Full path of a file in the projects folder, whether or not it exists.
  std::string Project(const std::string& fileName) const {
    return (startup.Path() / "projects" / fileName).string();
  }

  // File > Open with the dialog answering `fileName`.
  bool OpenAs(const std::string& fileName) {
    // The answer is queued before the click, so the open dialog that the click shows takes it.
    dialogs.AnswerFile(fileName);
    return Main().OpenMenuItem.ClickAsUser();
  }

  shell::TOrvaneProgram& P() { return *program; }
  shell::TMainControlForm& Main() { return program->MainControlForm; }
  coordination::TShellState& State() { return program->State(); }
  coordination::TWindowCoordinator& Coordinator() { return program->Coordinator(); }
  session::TProjectSession& Session() { return program->Session(); }

  TTempFolder startup;
  std::filesystem::path previous;
  platform::TScriptedDialogs dialogs;
  TRecordingShell shellOpen;
  std::unique_ptr<shell::TOrvaneProgram> program;
};

} // namespace orvane::testing
