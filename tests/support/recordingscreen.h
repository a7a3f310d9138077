// A screen that remembers what the game showed, for tests, benchmarks and the fuzzer.
#pragma once

#include "screen.h"

#include <array>
#include <string>
#include <vector>

class RecordingScreen final : public Screen {
public:
    static constexpr int kNeverSet = -1;
    static constexpr int kCleared = 0;

    // What the screen showed at the end of each drawing (the count is its last step).
    struct Frame {
        std::array<int, 16> pictures;
        std::string count;
    };

    // What each picture cell shows: a tile id, kCleared, or kNeverSet.
    std::array<int, 16> pictures = [] {
        std::array<int, 16> cells{};
        cells.fill(kNeverSet);
        return cells;
    }();
    std::string status;
    std::string count;
    std::vector<std::string> winMessages;
    std::vector<Frame> frames;
    int pictureCalls = 0;
    int statusCalls = 0;
    int countCalls = 0;

    void setCellPicture(int index, int tile) override
    {
        pictures.at(static_cast<std::size_t>(index)) = tile;
        ++pictureCalls;
    }
    void clearCellPicture(int index) override
    {
        pictures.at(static_cast<std::size_t>(index)) = kCleared;
        ++pictureCalls;
    }
    void setStatusText(std::string_view text) override
    {
        status = text;
        ++statusCalls;
    }
    void setCountText(std::string_view text) override
    {
        count = text;
        ++countCalls;
        frames.push_back({pictures, count});
    }
    void showWinMessage(std::string_view text) override { winMessages.emplace_back(text); }
};
