// Leaving the program and the system's file requester, both the backend's.
#include "platform/backend.h"
#include "platform/platform.h"

void ExitProgram() { BackendExit(0, ""); }

std::string AskForFile(const std::string& title, const std::string& fileTypes, int saveFlag,
                       const std::string& startFolder) {
  return BackendAskForFile(title, fileTypes, saveFlag, startFolder);
}
