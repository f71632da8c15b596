// Review screenshots of the generated pictures, drawn through the platform.
#pragma once
#include <string>

// Loads the pictures from assetsDir/Images and writes PNG screenshots into outDir.
bool DrawScenes(const std::string& assetsDir, const std::string& outDir);
