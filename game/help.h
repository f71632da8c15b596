// The help screen, reached from the title menu.
#pragma once

void HelpScreen();
