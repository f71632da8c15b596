// Each row of the options shows its own description above the rows while it
// is the row chosen.
#include "game/options.h"
#include "game/title.h"
#include "screen_fixture.h"

#include <vector>

namespace {

using OptionsRowsTest = ScreenTest;

TEST_F(OptionsRowsTest, EachRowShowsItsOwnDescription) {
  // The language line of each row's description, rows from the top.
  const std::vector<int> descriptionLines = {24, 25, 27, 28, 29, 31};
  // The description's strip after one frame on `row`, with every line empty
  // but `line`, which reads `text`.
  auto strip = [](int row, int line, const std::string& text) {
    for (auto& l : Lang) l.clear();
    Lang[line] = text;
    TitleMenu = TitleVisit{};
    BlinkCounter = 0;
    EnterOptions();
    headless::MovePointer(100, 100);
    headless::PumpNow();
    OptionsMenu.row = row;
    OptionsFrame();
    std::vector<std::uint32_t> area;
    for (int y = 150; y < 166; ++y)
      for (int x = 0; x < 800; ++x) area.push_back(headless::PixelOf(x, y));
    return area;
  };
  for (int row = 0; row < int(descriptionLines.size()); ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const int line = descriptionLines[row];
    EXPECT_NE(strip(row, line, "Description"), strip(row, line, ""));
  }
}

}  // namespace
