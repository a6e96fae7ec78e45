// Enumeration fields in scene files: by name or number, and what is refused.
#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_file.h"
#include "platform/tween/ease.h"

namespace lumen::testing {

// Numbered with a gap, so a number is not taken for a position in the list.
enum class Tone { Dark = 0, Light = 2 };
// The order given here is the order in which the refusal messages below list the names: "Dark,
// Light".
LUMEN_ENUM_NAMES(Tone, Dark, Light)

class Swatch : public Behaviour {
 public:
  // Dark is also what an untouched field holds, so the cases that expect Light are the ones that
  // prove a value was stored.
  Tone tone = Tone::Dark;
};
LUMEN_COMPONENT(Swatch) {
  t.Base<Behaviour>();
  t.Field("tone", &Swatch::tone);
}

namespace {

using EnumFieldTest = EngineTest;

TEST_F(EnumFieldTest, ReadsANameOrANumberAndRefusesAnythingElseNamingTheNames) {
  struct Case {
    // Raw JSON spliced into the scene text, so a string case carries its own quotes while 2 and
    // true stand bare.
    const char* value;
    Tone expected;
    const char* error;  // null: read
  } cases[] = {
      {R"("Light")", Tone::Light, nullptr},
      {"2", Tone::Light, nullptr},
      {"0", Tone::Dark, nullptr},
      {R"("light")", Tone::Dark,
       R"(levels/Tones.json: /Card: Swatch.tone: "light" is not a testing::Tone; expected one of Dark, Light)"},
      {"1", Tone::Dark, "levels/Tones.json: /Card: Swatch.tone: 1 is no testing::Tone; expected one of Dark, Light"},
      {"true", Tone::Dark, "Swatch.tone: expected a testing::Tone name or number, found a boolean"},
      {"2.0", Tone::Dark, "Swatch.tone: expected a testing::Tone name or number, found a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string text = std::string(R"({"objects": [{"name": "Card", "components": [{"type": "Swatch", "tone": )") +
                             c.value + "}]}]}";
    try {
      auto card = SceneFile::BuildTemplate(SceneFile::Parse(text, "levels/Tones.json"), "levels/Tones.json");
      EXPECT_EQ(c.error, nullptr);
      EXPECT_EQ(card->GetComponent<Swatch>()->tone, c.expected);
    } catch (const SceneFileError& e) {
      // Stops the test when a case that should read was refused; going on would pass a null
      // pointer to find().
      ASSERT_NE(c.error, nullptr) << e.what();
      // A substring match, which lets the last two cases leave out the file and object path that
      // the earlier ones spell out.
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

TEST(EnumNames, ADeclarationOverSeveralLinesNamesEveryEnumerator) {
  const auto& names = NamesOf<Ease>();
  // The equal count rules out extra entries, and the loop then shows that each value from 0 to
  // kEaseCount - 1 has a name. Together they catch an enumerator that was dropped or listed twice.
  ASSERT_EQ(names.entries().size(), static_cast<size_t>(kEaseCount));
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease e = static_cast<Ease>(i);
    ASSERT_NE(names.NameOf(e), nullptr) << i;
    EXPECT_EQ(names.NameOf(e), EaseName(e)) << i;
    EXPECT_EQ(names.Find(EaseName(e)), e) << i;
  }
}

}  // namespace
}  // namespace lumen::testing
