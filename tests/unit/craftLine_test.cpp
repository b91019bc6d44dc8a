// SPDX-License-Identifier: MIT
// craftLine_test.cpp -- converting catalogue lines, and the fatal missing catalogue
#include "assets/craftCatalogue.h"
#include "tests/support/TempDir.h"
#include "tests/support/meshFile.h"

#include <gtest/gtest.h>

#include <string>

TEST(CraftLine, ConvertsTheEightFieldsExactly) {
    struct Case {
        std::string line;
        const char* path;
        float yaw;
        Vector3 a, b;
    } cases[] = {
        {"Models/Fighter.3ds 90 0.5 -0.1 0.2 0.5 -0.1 -0.2\n",
         "Models/Fighter.3ds",
         90,
         {0.5f, -0.1f, 0.2f},
         {0.5f, -0.1f, -0.2f}},
        {"Models/Fighter.3ds 9e1 5e-1 -1e-1 2E-1 0.5 -0.1 -2e-1",
         "Models/Fighter.3ds",
         90,
         {0.5f, -0.1f, 0.2f},
         {0.5f, -0.1f, -0.2f}},
        {"  \tShip.3ds\t-45  1 2 3\t4 5 6   anything after the eighth field\n",
         "Ship.3ds",
         -45,
         {1, 2, 3},
         {4, 5, 6}},
        {"a.3ds 0 0 0 0 0 0 0 7 8 9", "a.3ds", 0, {0, 0, 0}, {0, 0, 0}},
        {std::string(511, 'p') + " 1 2 3 4 5 6 7", nullptr, 1, {2, 3, 4}, {5, 6, 7}},
    };
    for (const Case& c : cases) {
        CraftLine out;
        ASSERT_TRUE(parseCraftLine(c.line.c_str(), out)) << c.line;
        EXPECT_EQ(std::string(out.modelPath), c.path ? c.path : std::string(511, 'p'));
        EXPECT_EQ(out.yaw, c.yaw) << c.line;
        EXPECT_EQ(out.mountA, c.a) << c.line;
        EXPECT_EQ(out.mountB, c.b) << c.line;
    }
}

TEST(CraftLine, RefusesLinesWithoutEightFields) {
    const std::string cases[] = {
        "",
        "\n",
        "   \t \n",
        "# ships of the first campaign\n",
        "Models/Fighter.3ds\n",
        "Models/Fighter.3ds 90 0.5 -0.1 0.2 0.5 -0.1\n", // one mount coordinate short
        "Models/Fighter.3ds 90 0.5 -0.1 zero 0.5 -0.1 -0.2\n",
        // A model path longer than the path buffer: cut at the buffer, its tail would pass for
        // the yaw and the seven numbers would all convert.
        std::string(511, 'p') + "5 1 2 3 4 5 6 7",
        std::string(5000, 'p') + " 1 2 3 4 5 6 7",
    };
    for (const std::string& line : cases) {
        CraftLine out;
        EXPECT_FALSE(parseCraftLine(line.c_str(), out)) << line.substr(0, 80);
    }
}

TEST(CraftCatalogueDeathTest, MissingCatalogueEndsTheProcessWithStatus255) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.path("Data/craft_info.dat");
    EXPECT_EXIT(loadCraftCatalogue(path.c_str()), ::testing::ExitedWithCode(255),
                "^Unable to find the file: " + path + "\n$");
}
