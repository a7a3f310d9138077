// The emscripten floor of the page's benchmark: the least a module built as the game's is can
// do once it has started, one rectangle drawn on the page's canvas, then the same mark the page
// sets when its board is playable.
#include <emscripten.h>

int main()
{
    EM_ASM(const canvas = document.getElementById('board'); canvas.getContext('2d').fillRect(0, 0, 50, 50);
           document.documentElement.dataset.playable = 'true'; performance.mark('plinkets-playable'););
    return 0;
}
