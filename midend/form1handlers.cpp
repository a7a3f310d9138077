// The handlers of Form1 that every front end shares.
#include "form1handlers.h"

#include "randomsource.h"
#include "version.h"

#include <string>

// The game gets the same random source that m_random refers to, so the seeding in Form_Load serves
// the game's draws too.
Form1Handlers::Form1Handlers(Screen& screen, FormWindow& window, RandomSource& random)
    : m_window(window), m_random(random), m_game(screen, random)
{
}

void Form1Handlers::Form_Load()
{
    // Must precede newgame() below, or the first layout would be drawn before the seeding.
    m_random.randomize();
    // The design caption "Plinkets" becomes "Plinkets v.1.0.13": plain decimals, no padding.
    m_window.setCaption(m_window.caption() + " v." + version::kText);
    // Before the first game: its layout depends on the Blanks choice.
    m_game.loadStartValues();
    m_game.newgame();
}

void Form1Handlers::mnunewgame_Click()
{
    m_game.newgame();
}

void Form1Handlers::mnuExit_Click()
{
    m_window.closeWindow();
}

void Form1Handlers::blanks1_Click()
{
    m_game.setBlankCount(1);
    m_window.setMenuChecked(MenuItem::blanks1, true);
    m_window.setMenuChecked(MenuItem::blanks2, false);
}

void Form1Handlers::blanks2_Click()
{
    // Set before newgame() below, whose layout depends on the count.
    m_game.setBlankCount(2);
    m_window.setMenuChecked(MenuItem::blanks1, false);
    m_window.setMenuChecked(MenuItem::blanks2, true);
    m_game.newgame();
}

void Form1Handlers::Image1_Click(int Index)
{
    // Tested as an int, before the narrowing: 65536 cast to 16 bits would become 0, a real cell.
    // An index such as -1 or 16 is ignored.
    if (Index >= 0 && Index < 16) {
        m_game.Image1_Click(static_cast<std::int16_t>(Index));
    }
}

bool Form1Handlers::choose(MenuItem item)
{
    switch (item) {
    case MenuItem::mnunewgame:
        mnunewgame_Click();
        return true;
    case MenuItem::mnuExit:
        mnuExit_Click();
        return true;
    case MenuItem::blanks1:
        blanks1_Click();
        return true;
    case MenuItem::blanks2:
        blanks2_Click();
        return true;
    // Listed without a default label, so a compiler's switch warning can point out an enumerator
    // added later.
    case MenuItem::mnuGame:
    case MenuItem::mnuoptions:
    case MenuItem::mnublanks:
        break;
    }
    return false;
}

bool Form1Handlers::startsNewGame(MenuItem item)
{
    // Must stay in step with the handlers above that call newgame(); blanks1_Click does not.
    return item == MenuItem::mnunewgame || item == MenuItem::blanks2;
}
