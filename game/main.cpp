// The program: the platform is set up (the working folder becomes the
// program's folder), then the game runs until the quit dialog ends it.
#include "editor/editor.h"
#include "game/states.h"
#include "platform/platform.h"

int main() {
  InitPlatform();
  SetEditorHandler(RunLevelEditor);
  GameMain();
}
