// The design's numbers as the front ends use them: cells edge to edge inside the panel, hit
// testing, the status strip, and the menu tree in its order with its commands by number.
#include "design.h"
#include "focusring.h"
#include "menus.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(Design, CellsAbutEdgeToEdgeInsideThePanel)
{
    const int inner = design::kPicture1.width - 2 * design::kFrameWidth;
    for (int index = 0; index < 16; ++index) {
        const design::Rect cell = design::cellRect(index);
        EXPECT_EQ(cell.left, 1 + 50 * (index % 4)) << index;
        EXPECT_EQ(cell.top, 1 + 50 * (index / 4)) << index;
        EXPECT_EQ(cell.width, 50);
        EXPECT_EQ(cell.height, 50);
        EXPECT_LT(cell.right(), inner);
        EXPECT_LT(cell.bottom(), inner);
        // Every corner of a cell hits that cell.
        EXPECT_EQ(design::cellAt(cell.left, cell.top), index);
        EXPECT_EQ(design::cellAt(cell.right(), cell.bottom()), index);
    }
}

// The focus ring lies inside its cell, clear of the numerals (which keep 8 pixels from the
// cell's edges), and one of its two lines stands out at 3 to 1 from each thing a cell shows:
// the tiles' blue, a light face and a dark face.
TEST(Design, TheFocusRingStaysInItsCellAndStandsOutOnTilesAndBlanks)
{
    for (int index = 0; index < 16; ++index) {
        const design::Rect cell = design::cellRect(index);
        const design::Rect ring = design::focusRingRect(index);
        EXPECT_GT(ring.left, cell.left) << index;
        EXPECT_GT(ring.top, cell.top) << index;
        EXPECT_LT(ring.right(), cell.right()) << index;
        EXPECT_LT(ring.bottom(), cell.bottom()) << index;
        const int thickness = design::kFocusOuterWidth + design::kFocusInnerWidth;
        EXPECT_LT(ring.left + thickness - 1, cell.left + 8) << index;
        EXPECT_GT(ring.right() - thickness + 1, cell.right() - 8) << index;
    }
    EXPECT_GE(design::kFocusOuterWidth + design::kFocusInnerWidth, 2) << "a ring seen at a glance";
    constexpr double kSeen = 3.0;
    for (const contrast::Colour under :
         {design::kTileField, contrast::Colour{0xEF, 0xEF, 0xEF},
          contrast::Colour{0xF0, 0xF0, 0xF0}, contrast::Colour{0xD4, 0xD0, 0xC8},
          contrast::Colour{0x35, 0x35, 0x35}}) {
        EXPECT_GE(std::max(contrast::ratio(design::kFocusOuter, under),
                           contrast::ratio(design::kFocusInner, under)),
                  kSeen)
            << int{under.red} << "," << int{under.green} << "," << int{under.blue};
    }
    EXPECT_GE(contrast::ratio(design::kFocusOuter, design::kFocusInner), kSeen);
}

TEST(Design, PointsOutsideTheCellsHitNone)
{
    struct Case {
        int x;
        int y;
    };
    for (const Case at : {Case{0, 10}, Case{10, 0}, Case{201, 10}, Case{10, 201}, Case{-5, -5}}) {
        EXPECT_EQ(design::cellAt(at.x, at.y), -1) << at.x << "," << at.y;
    }
}

TEST(Design, TheStatusStripLiesRightOfTheCountAboveTheBoard)
{
    const design::Rect& strip = design::kStatusStrip;
    EXPECT_GT(strip.left, design::kText1.right());
    EXPECT_LE(strip.left, design::kLabel1At.x);
    EXPECT_EQ(strip.top, design::kText1.top);
    EXPECT_EQ(strip.right(), design::kPicture1.right());
    EXPECT_EQ(strip.bottom(), design::kPicture1.top - 1);
    EXPECT_LE(strip.right(), design::kClientSize.width - 1);
}

TEST(Design, TheStatusLineKeepsItsPlaceOrWrapsInTheStrip)
{
    const design::Point at = design::kLabel1At;
    const design::Rect& strip = design::kStatusStrip;
    const int room = strip.right() - at.x + 1;
    struct Case {
        const char* what;
        design::Size oneLine;
        int wrappedHeight;
        design::Rect expected;
    };
    const Case cases[] = {
        {"a short caption at its place", {49, 13}, 13, {112, 16, 49, 13}},
        {"one that ends on the board's edge", {room, 13}, 13, {112, 16, room, 13}},
        {"one pixel longer wraps", {room + 1, 13}, 26, {strip.left, 16, strip.width, 26}},
        {"wrapped, never below the strip", {300, 13}, 60, {strip.left, 16, strip.width, 32}},
    };
    for (const Case& c : cases) {
        const design::Rect got = design::statusLineRect(at, strip, c.oneLine, c.wrappedHeight);
        EXPECT_EQ(got.left, c.expected.left) << c.what;
        EXPECT_EQ(got.top, c.expected.top) << c.what;
        EXPECT_EQ(got.width, c.expected.width) << c.what;
        EXPECT_EQ(got.height, c.expected.height) << c.what;
        EXPECT_LE(got.right(), design::kPicture1.right()) << c.what;
        EXPECT_LT(got.bottom(), design::kPicture1.top) << c.what;
    }
}

// Walks the tree depth first: "caption[name]" for every entry, a menu's items after it.
void walk(std::span<const MenuNode> nodes, std::vector<std::string>& out)
{
    for (const MenuNode& node : nodes) {
        std::string entry = std::string(node.caption) + "[" + std::string(node.name) + "]";
        if (node.checkable) {
            entry += node.checkedAtStart ? " checked" : " unchecked";
        }
        out.push_back(entry);
        walk(node.items, out);
    }
}

TEST(Menus, TheTreeHoldsTheItemsInTheirOrder)
{
    std::vector<std::string> seen;
    walk(menus::kMenuBar, seen);
    const std::vector<std::string> expected{
        "&Game[mnuGame]",       "&New Game[mnunewgame]", "Exit[mnuExit]",
        "&Options[mnuoptions]", "&Blanks[mnublanks]",    "1[blanks1] checked",
        "2[blanks2] unchecked",
    };
    EXPECT_EQ(seen, expected);
}

// A toolkit that numbers commands reports the number; only the tree's commands answer to one,
// wherever they stand in it.
TEST(Menus, OnlyTheCommandsOfTheTreeAnswerToTheirNumbers)
{
    for (const MenuItem command :
         {MenuItem::mnunewgame, MenuItem::mnuExit, MenuItem::blanks1, MenuItem::blanks2}) {
        EXPECT_EQ(menus::commandFor(static_cast<int>(command)), command);
    }
    for (const MenuItem menu : {MenuItem::mnuGame, MenuItem::mnuoptions, MenuItem::mnublanks}) {
        EXPECT_EQ(menus::commandFor(static_cast<int>(menu)), std::nullopt) << "a menu only opens";
    }
    for (const int other : {0, -1, 99, 107, 1000}) {
        EXPECT_EQ(menus::commandFor(other), std::nullopt) << other;
    }
    // The same tree in another order, the last item first.
    static constexpr MenuNode kReversedBlanks[] = {
        {MenuItem::blanks2, "blanks2", "2"},
        {MenuItem::blanks1, "blanks1", "1"},
    };
    static constexpr MenuNode kReordered[] = {
        {MenuItem::mnublanks, "mnublanks", "&Blanks", kReversedBlanks},
        {MenuItem::mnuExit, "mnuExit", "Exit"},
    };
    EXPECT_TRUE(menus::holdsCommand(kReordered, static_cast<int>(MenuItem::blanks1)));
    EXPECT_TRUE(menus::holdsCommand(kReordered, static_cast<int>(MenuItem::mnuExit)));
    EXPECT_FALSE(menus::holdsCommand(kReordered, static_cast<int>(MenuItem::mnunewgame)));
    EXPECT_FALSE(menus::holdsCommand(kReordered, static_cast<int>(MenuItem::mnublanks)));
}

} // namespace
