/*
 * Tests the JSON text writer. It checks exact pretty-printed output with two-space indents, text
 * fields copied unchanged, and items written by their displayed text. It also checks that the
 * document form with a project matches the library's own dump(2) plus a newline for zero to two
 * piles, and that a CSV round trip reproduces the JSON text.
 */
#include "pile_csv.h"
#include "pile_json_writer.h"
#include "sample_piles.h"

#include <gtest/gtest.h>

namespace {

// Texts are not normalised: "1200.0", an empty c and "25,5" are written exactly as held, and a
// cleared soil list prints as an empty array.
TEST(PileJsonWriter, WritesEveryKeyTextsAsTheyStandAndItemsByText)
{
    TPileInput pile;
    pile.sectionType = TSectionType::Square;
    pile.d = "1200.0";
    pile.c = "";
    pile.soilLayers.clear();
    pile.rockLayers[0].frk = "25,5";
    pile.boredPile = false;
    pile.load = "8000";
    pile.gammaR = "1.25";
    EXPECT_EQ(PilesToJsonText({TPileInput(), pile}), R"([
  {
    "section": "圆桩",
    "d": "1000",
    "c": "0",
    "soil": [
      {
        "li": "5.00",
        "qik": "200.00"
      }
    ],
    "rock": [
      {
        "hi": "1.00",
        "weathering": "中风化",
        "grade": "较完整",
        "kv": "0.75",
        "frk": "25.00",
        "c1": "0.50",
        "c2": "0.04"
      }
    ],
    "coefMode": "程序自动插值",
    "basis": "岩体完整程度",
    "boredPile": true,
    "rounding": "个位取整",
    "load": "",
    "gammaR": "1.0"
  },
  {
    "section": "矩形桩",
    "d": "1200.0",
    "c": "",
    "soil": [],
    "rock": [
      {
        "hi": "1.00",
        "weathering": "中风化",
        "grade": "较完整",
        "kv": "0.75",
        "frk": "25,5",
        "c1": "0.50",
        "c2": "0.04"
      }
    ],
    "coefMode": "程序自动插值",
    "basis": "岩体完整程度",
    "boredPile": false,
    "rounding": "个位取整",
    "load": "8000",
    "gammaR": "1.25"
  }
]
)");
    // No piles give an empty array followed by the trailing newline.
    EXPECT_EQ(PilesToJsonText({}), "[]\n");
}

// Written a pile at a time, the file with a project is the document as the JSON library prints
// it whole, whatever the number of piles.
TEST(PileJsonWriter, TheProjectFormIsTheLibrarysOwnPrint)
{
    const TProjectInfo project {"桥", "3#墩", "JS-1", "", "李华", ""};
    std::vector<TPileInput> piles;
    // Each pass checks the current count and then appends the next sample, covering 0, 1 and 2
    // piles.
    for (int count = 0; count <= 2; ++count) {
        SCOPED_TRACE(count);
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const TPileInput &pile : piles)
            list.push_back(PileToJson(pile));
        // Built by hand in the key order the writer must use, so any change in order or spacing
        // shows up.
        const nlohmann::ordered_json document {{"project",
                                                {{"name", project.name},
                                                 {"structure", project.structure},
                                                 {"bookNo", project.bookNo},
                                                 {"designer", project.designer},
                                                 {"checker", project.checker},
                                                 {"reviewer", project.reviewer}}},
                                               {"piles", list}};
        EXPECT_EQ(PileDocumentToJsonText(project, piles), document.dump(2) + "\n");
        piles.push_back(SamplePiles()[static_cast<std::size_t>(count)]);
    }
}

TEST(PileJsonWriter, JsonThroughCsvComesBackIdentical)
{
    const std::string json = PilesToJsonText(SamplePiles());
    // The sample piles survive the trip through CSV, so writing them to JSON again gives the same
    // text.
    EXPECT_EQ(PilesToJsonText(PilesFromCsv(PilesToCsv(SamplePiles()))), json);
}

} // namespace
