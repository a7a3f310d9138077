// The emscripten floor of the page's benchmark: the least a module built as the game's is can
// do once it has started, one rectangle drawn on the page's canvas, then the same mark the page
// sets when its board is playable.
#include <emscripten.h>

// clang-format off
EM_JS(void, drawRectangle, (), {
    document.getElementById('board').getContext('2d').fillRect(0, 0, 50, 50);
    document.documentElement.dataset.playable = 'true';
    performance.mark('plinkets-playable');
});
// clang-format on

int main()
{
    drawRectangle();
    return 0;
}
