#include <gtest/gtest.h>

#include "platform/files.h"
#include "tivra/games.h"
#include "tivra_program.h"

namespace tivra {
namespace {

// Games the catalogue does not hold, and Iné, change no choice.
TEST(GamePreset, IneAndUnknownGamesLeaveTheChoicesAlone) {
  const ChoiceIndexes current{7, 3};
  for (int game : {static_cast<int>(GameKind::Ine), -1, 4}) {
    SCOPED_TRACE(game);
    EXPECT_EQ(ApplyGamePreset(game, current), current);
  }
}

// The presets through the window: only the player's own choice applies them.
using GeneratorPreset = testing::StartedTivraTest;

TEST_F(GeneratorPreset, PickingGamesByHandAppliesTheirPresets) {
  TForm2& g = program.Generator();
  std::vector<std::pair<std::string, std::string>> seen;
  program.InGenerator([&] {
    for (int game : {1, 0, 3, 2}) {
      g.ComboBox1.UserSelect(game);
      seen.emplace_back(g.ComboBox2.Text(), g.ComboBox3.Text());
    }
  });
  const std::vector<std::pair<std::string, std::string>> expected{
      {"6", "49"},  // Loto 6-49
      {"1", "80"},  // Keno 10 after Loto 6-49
      {"1", "80"},  // Iné afterwards leaves them
      {"5", "35"},  // Loto 5-35
  };
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(program.backend->Messages.empty());
}

// The game never locks the choices; the largest count and range read as 10
// numbers from 1 to 100.
TEST_F(GeneratorPreset, PlayerMayChangeCountAndRangeAfterAGame) {
  TForm2& g = program.Generator();
  program.InGenerator([&] {
    g.ComboBox1.UserSelect(1);
    g.ComboBox2.UserSelect(9);
    g.ComboBox3.UserSelect(70);
  });
  EXPECT_EQ(g.ComboBox2.Text(), "10");
  EXPECT_EQ(g.ComboBox3.Text(), "100");
  EXPECT_EQ(g.ComboBox1.Text(), "Loto 6-49");
}

}  // namespace
}  // namespace tivra
