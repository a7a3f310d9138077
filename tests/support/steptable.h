// The shuffle's step table as the tests expect it, written out apart from the game's own copy.
#pragma once

#include <cstddef>
#include <vector>

// Row n (blank in cell n + 1): the cells whose tile choice 1, 2, 3, 4 slides into the blank.
inline const std::vector<std::vector<int>> kStepTable = {
    {2, 5},        {1, 6, 3},    {2, 7, 4},    {3, 8},         {1, 6, 9},       {2, 5, 7, 10},
    {3, 6, 8, 11}, {4, 7, 12},   {5, 10, 13},  {6, 9, 11, 14}, {7, 10, 12, 15}, {8, 11, 16},
    {9, 14},       {13, 10, 15}, {14, 11, 16}, {15, 12},
};

// The row of the step table for the blank in cell `blank`, 1 to 16.
inline const std::vector<int>& stepsInto(int blank)
{
    return kStepTable.at(static_cast<std::size_t>(blank - 1));
}
