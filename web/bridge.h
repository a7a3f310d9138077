// The numbers that cross between the game's module and the page, written once: the module's
// calls use them here, and the build prints them (designfacts.cpp) into the module page.js reads,
// so that neither side has a copy to keep in step.
#pragma once

#include "boardinput.h"
#include "toolkit.h"

#include <array>
#include <string_view>

namespace bridge {

// A key on the board, as plinkets_key takes it.
constexpr int code(BoardInput::Key key)
{
    return static_cast<int>(key);
}

// The keys held with it: one bit each, OR-ed together.
inline constexpr int kShift = 1;
inline constexpr int kControl = 2;
inline constexpr int kAlt = 4;
inline constexpr int kLogo = 8;

constexpr BoardInput::Held held(int bits)
{
    return {(bits & kShift) != 0, (bits & kControl) != 0, (bits & kAlt) != 0, (bits & kLogo) != 0};
}

// How the board got the focus, as plinkets_focus_in takes it.
constexpr int code(BoardInput::FocusCause cause)
{
    return static_cast<int>(cause);
}

// A control of the window, as the page's place and setText take it.
constexpr int code(midend::Control control)
{
    return static_cast<int>(control);
}

// The count field's face: the design's, or its condensed cut.
inline constexpr int kDesignFace = 0;
inline constexpr int kCondensedFace = 1;

// Which of the count field's colours the page reads.
enum class CountColour { DisabledText, EnabledText, Background };

constexpr int code(CountColour colour)
{
    return static_cast<int>(colour);
}

// Every code above by the name page.js reads it as, for the build's printing.
struct Fact {
    std::string_view name;
    int value;
};

inline constexpr std::array kFacts = {
    Fact{"KEY_LEFT", code(BoardInput::Key::Left)},
    Fact{"KEY_RIGHT", code(BoardInput::Key::Right)},
    Fact{"KEY_UP", code(BoardInput::Key::Up)},
    Fact{"KEY_DOWN", code(BoardInput::Key::Down)},
    Fact{"KEY_ACTIVATE", code(BoardInput::Key::Activate)},
    Fact{"HELD_SHIFT", kShift},
    Fact{"HELD_CONTROL", kControl},
    Fact{"HELD_ALT", kAlt},
    Fact{"HELD_LOGO", kLogo},
    Fact{"FOCUS_KEYBOARD", code(BoardInput::FocusCause::Keyboard)},
    Fact{"FOCUS_POINTER", code(BoardInput::FocusCause::Pointer)},
    Fact{"FOCUS_ACTIVATION", code(BoardInput::FocusCause::Activation)},
    Fact{"FOCUS_MENUS", code(BoardInput::FocusCause::Menus)},
    Fact{"CONTROL_LABEL3", code(midend::Control::Label3)},
    Fact{"CONTROL_TEXT1", code(midend::Control::Text1)},
    Fact{"CONTROL_LABEL1", code(midend::Control::Label1)},
    Fact{"CONTROL_PICTURE1", code(midend::Control::Picture1)},
    Fact{"FACE_DESIGN", kDesignFace},
    Fact{"FACE_CONDENSED", kCondensedFace},
    Fact{"COLOUR_DISABLED_TEXT", code(CountColour::DisabledText)},
    Fact{"COLOUR_ENABLED_TEXT", code(CountColour::EnabledText)},
    Fact{"COLOUR_BACKGROUND", code(CountColour::Background)},
    Fact{"MENU_BAR_HEIGHT", design::kMenuBarHeight},
};

} // namespace bridge
