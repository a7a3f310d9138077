// Where the game's random draws come from: the interface the rules take their draws through.
#pragma once

// Every random decision of the game takes one value from here. The window owns the program's
// source (ClockRandomSource); tests hand the game a source that plays back exact draws.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Seed from the system clock. The window does this once, at load.
    virtual void randomize() = 0;
    // The next value, uniform in [0, 1); never 1.0 itself.
    virtual double next() = 0;

protected:
    RandomSource() = default;
    RandomSource(const RandomSource&) = default;
    RandomSource& operator=(const RandomSource&) = default;
};
