// The text files the game reads line by line, a language's lines and the key
// names, keep at most MaxTextLineLength characters of a line: a damaged file
// of one endless line costs neither memory nor drawing time in proportion to
// its size, and the lines after a long one are still read as their own.
#include "game/key_redefinition.h"
#include "game/settings.h"
#include "test_support.h"

#include <string>
#include <vector>

namespace {

class LongTextLines : public PlatformTest {};

TEST_F(LongTextLines, AreCutAndTheLinesAfterThemStayInPlace) {
  for (const std::size_t length : std::vector<std::size_t>{98, MaxTextLineLength, MaxTextLineLength + 1, 1 << 20}) {
    SCOPED_TRACE(length);
    const std::string line(length, 'A');
    folder.Write("Langs/Lang.txt", line + "\r\nSECOND\n");
    const std::string keyLine = "Long," + line;
    folder.Write("keys.cfg", keyLine + "\nSpace,32\n");
    CountryCode = LanguageRoot;
    ReadLanguageFile();
    LoadKeyNames();

    EXPECT_EQ(Lang[0], line.substr(0, MaxTextLineLength));
    EXPECT_EQ(Lang[1], "SECOND");
    EXPECT_EQ(KeyTable[1][1], "Long");
    EXPECT_EQ(KeyTable[1][0], keyLine.substr(0, MaxTextLineLength).substr(keyLine.find(',') + 1));
    EXPECT_EQ(KeyNameOf(32), "Space");
  }
}

}  // namespace
