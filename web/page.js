// The page's side of Form1: the toolkit that the game's module drives. It makes the controls the
// module asks for, measures their texts, draws the pictures, shows the menus and the message
// box, fits the window to the screen, and passes every event of the player to the module, which
// decides what it does. No place, text or rule of the game is written here.
const $ = (id) => document.getElementById(id);
const form = $('Form1');
// The menu bar's height, as the style sheet draws it: 20 pixels, as a toolkit has it, or more
// where the browser's least font size makes its text taller. Measured when the window is laid
// out; the client area starts below it.
let menuBarHeight = 0;

let game = null; // the module's exports, once it has started
let asleep = false; // the module waits for the message box to close: no other call may go in
let ended = false;

// ---- Controls -----------------------------------------------------------------------------

const client = document.createElement('div');
const controls = {};
const cells = [];
const cellRects = [];
const cellTiles = new Array(16).fill(0);
const tiles = [];
let frameWidth = 0;
let designSize = { width: 0, height: 0 }; // the whole window, menu bar and client area
let boardAt = { x: 0, y: 0, width: 0, height: 0 }; // the canvas, in the window's design pixels
let scale = 1; // device pixels per design pixel

// The tile pictures, by tile, from the one module of them that the head preloads.
async function loadTiles() {
    const { default: pictures } = await import($('tile-pictures').href);
    return Promise.all(Object.entries(pictures).map(([tile, source]) => {
        const picture = new Image();
        picture.src = source;
        tiles[tile] = picture;
        return picture.decode();
    }));
}

function element(tag, props = {}, parent = null) {
    const made = Object.assign(document.createElement(tag), props);
    if (parent) parent.append(made);
    return made;
}

function place(target, left, top, width, height) {
    Object.assign(target.style, { left: `${left}px`, top: `${top}px` });
    if (width !== undefined) Object.assign(target.style, { width: `${width}px`, height: `${height}px` });
}

const measurer = element('div', { className: 'label measure' });
function measure(text, wrapWidth) {
    if (!measurer.isConnected) document.body.append(measurer);
    measurer.style.whiteSpace = wrapWidth ? 'normal' : 'nowrap';
    measurer.style.width = wrapWidth ? `${wrapWidth}px` : '';
    measurer.style.textAlign = 'center';
    measurer.textContent = text;
    return measurer.getBoundingClientRect();
}

function countFont(condensed, points) {
    return { fontStretch: condensed ? 'condensed' : 'normal', fontSize: `${points}pt` };
}

const cssColour = (rgb) => `#${rgb.toString(16).padStart(6, '0')}`;

function parseColour(css) {
    const [r, g, b] = css.match(/[\d.]+/g).map(Number);
    return (Math.round(r) << 16) | (Math.round(g) << 8) | Math.round(b);
}

const page = {
    createControls(label3, text1, label1, countFamily, countPoints, countBold, frame) {
        frameWidth = frame;
        client.id = 'client';
        controls.label3 = element('label', { id: 'Label3', className: 'label', htmlFor: 'Text1', textContent: label3 }, client);
        controls.text1 = element('input', { id: 'Text1', type: 'text', disabled: true, value: text1 }, client);
        controls.text1.style.fontFamily = `"${countFamily}", "Microsoft Sans Serif", "Liberation Sans", Arial, "DejaVu Sans", sans-serif`;
        controls.text1.style.fontWeight = countBold ? 'bold' : 'normal';
        Object.assign(controls.text1.style, countFont(false, countPoints));
        controls.label1 = element('div', { id: 'Label1', className: 'label', textContent: label1 }, client);
        controls.label1.setAttribute('role', 'status');
        controls.picture1 = element('div', { id: 'Picture1' }, client);
        controls.picture1.style.borderWidth = `${frame}px`;
        controls.board = element('canvas', { id: 'board' }, controls.picture1);
        controls.image1 = element('div', { id: 'Image1' }, controls.picture1);
        controls.image1.setAttribute('role', 'group');
        controls.places = element('div', { hidden: true }, controls.picture1);
        form.append(menuBar, client);
    },
    addCell(index, placeText, left, top, size) {
        const cell = element('div', { className: 'cell', tabIndex: index === 0 ? 0 : -1 }, controls.image1);
        cell.setAttribute('role', 'button');
        // The cell's place ("row 1, column 1") as its description, from a text of its own that is
        // never shown: every engine reads a description from there (WebKit no other way).
        const placeName = element('span', { id: `Image1-place-${index}`, textContent: placeText }, controls.places);
        cell.setAttribute('aria-describedby', placeName.id);
        place(cell, left, top, size, size);
        cells[index] = cell;
        cellRects[index] = { left, top, size };
    },
    addMenu,
    labelHeight: (text) => Math.ceil(measure(text).height),
    labelWidth: (text) => Math.ceil(measure(text).width),
    wrappedHeight: (text, width) => Math.ceil(measure(text, width).height),
    placeControls(clientWidth, clientHeight, l3x, l3y, t1x, t1y, t1w, t1h, p1x, p1y, p1w, p1h) {
        place(client, 0, 0, clientWidth, clientHeight);
        place(controls.label3, l3x, l3y);
        place(controls.text1, t1x, t1y, t1w, t1h);
        place(controls.picture1, p1x, p1y, p1w, p1h);
        menuBar.style.height = ''; // as tall as its text, then held at whole pixels
        menuBarHeight = Math.ceil(parseFloat(getComputedStyle(menuBar).height));
        menuBar.style.height = `${menuBarHeight}px`;
        const left = Math.min(...cellRects.map((r) => r.left));
        const top = Math.min(...cellRects.map((r) => r.top));
        const right = Math.max(...cellRects.map((r) => r.left + r.size));
        const bottom = Math.max(...cellRects.map((r) => r.top + r.size));
        boardAt = { x: p1x + frameWidth + left, y: menuBarHeight + p1y + frameWidth + top, width: right - left, height: bottom - top, left, top };
        designSize = { width: clientWidth, height: menuBarHeight + clientHeight };
        form.style.width = `${clientWidth}px`;
        form.style.height = `${designSize.height}px`;
        fit();
    },
    placeStatus(left, top, width, height, wraps) {
        controls.label1.style.whiteSpace = wraps ? 'normal' : 'nowrap';
        place(controls.label1, left, top, width, height);
    },
    setStatus(text) {
        controls.label1.textContent = text;
    },
    countAvailable() {
        const field = controls.text1;
        const style = getComputedStyle(field);
        return field.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    },
    countWidth(digits, condensed, points) {
        const probe = element('span', { className: 'measure' }, document.body);
        probe.style.font = getComputedStyle(controls.text1).font;
        Object.assign(probe.style, countFont(condensed, points));
        let widest = 0;
        for (let digit = 0; digit <= 9; ++digit) {
            probe.textContent = String(digit);
            widest = Math.max(widest, probe.getBoundingClientRect().width);
        }
        probe.remove();
        return Math.ceil(widest * digits);
    },
    setCount(text, face, points) {
        if (face >= 0) Object.assign(controls.text1.style, countFont(face === 1, points));
        controls.text1.value = text;
    },
    // The count field's greys: 0 its disabled text, 1 its enabled text, 2 its background.
    countColour(which) {
        const style = getComputedStyle(controls.text1);
        if (which === 0) return parseColour(style.color);
        if (which === 2) return parseColour(style.backgroundColor);
        const probe = element('span', { className: 'measure' }, document.body);
        probe.style.color = 'FieldText';
        const colour = parseColour(getComputedStyle(probe).color);
        probe.remove();
        return colour;
    },
    setCountColour(rgb) {
        controls.text1.style.color = cssColour(rgb);
    },
    setCell(index, tile, name) {
        cellTiles[index] = tile;
        cells[index].setAttribute('aria-label', name);
        drawCell(index);
    },
    setCaption(text) {
        document.title = text;
    },
    setMenuChecked(item, checked) {
        menuItems.get(item).element.setAttribute('aria-checked', String(checked));
    },
    // The ring's numbers, for the style sheet's drawing of it (.cell.focus-shown).
    setFocusRing(inset, outerWidth, innerWidth, outer, inner) {
        const style = controls.image1.style;
        style.setProperty('--focus-inset', `${inset}px`);
        style.setProperty('--focus-outer-width', `${outerWidth}px`);
        style.setProperty('--focus-inner-width', `${innerWidth}px`);
        style.setProperty('--focus-outer', cssColour(outer));
        style.setProperty('--focus-inner', cssColour(inner));
    },
    showFocus,
    closeWindow,
    showMessage,
};

// ---- The board: one canvas in device pixels, and sixteen cells over it ---------------------

// The window is shown at `scale` device pixels per design pixel: the design's size (one CSS
// pixel per pixel) on a desktop, and on a touch screen the largest whole number of device pixels
// that fits, or the design's size where that is larger. Where the page is too narrow or too low
// for that, the window is as large as fits: at a whole number of device pixels, which keeps the
// pictures exact, unless that loses more than a third of the size that fits (a phone 320 pixels
// wide at a ratio of 2 keeps 2, at 69%); then at that size, down to an eighth of a device pixel,
// which makes the board's 200 pixels a whole number of device pixels. Its place is snapped so
// that the canvas starts on a device pixel, which keeps every picture pixel whole.
const wholeKeeps = 2 / 3; // the least part of the fitting size that a whole scale may keep

function chooseScale(ratio, fits, touch) {
    if (!(fits > 0)) return ratio; // a page of no size (not shown): any scale will do
    const natural = ratio <= fits ? ratio : 0; // the design's size, if it fits
    if (natural && !touch) return natural;
    const best = Math.max(natural, Math.floor(fits));
    return best >= fits * wholeKeeps ? best : Math.floor(fits * 8) / 8 || fits;
}

function fit() {
    if (!designSize.width) return;
    const ratio = window.devicePixelRatio || 1;
    const width = document.documentElement.clientWidth;
    const height = window.innerHeight;
    const fits = Math.min(width / designSize.width, height / designSize.height) * ratio;
    scale = chooseScale(ratio, fits, matchMedia('(pointer: coarse)').matches);
    const zoom = scale / ratio; // CSS pixels per design pixel
    // The browser draws a scaled window from a whole device pixel, whatever its place: there it
    // goes, and the scaling moves it on by the part of a device pixel that brings the canvas to
    // a whole one as well. An unscaled window is placed where the canvas falls on one.
    const fraction = (offset) => (zoom === 1 ? 0 : (Math.ceil(offset * scale - 1e-6) - offset * scale) / ratio);
    const shift = { x: fraction(boardAt.x), y: fraction(boardAt.y) };
    form.style.transform = zoom === 1 ? '' : `translate(${shift.x}px, ${shift.y}px) scale(${zoom})`;
    const snap = (start, offset) => snapToDevice(start, zoom === 1 ? offset * scale : 0, ratio);
    const left = snap(Math.max(0, (width - designSize.width * zoom) / 2), boardAt.x);
    const top = snap(designSize.height * zoom + 16 <= height ? 8 : 0, boardAt.y);
    const outer = $('place');
    place(outer, left, top, designSize.width * zoom, designSize.height * zoom);
    document.body.style.minHeight = `${top + designSize.height * zoom}px`;
    // The win box at the window's scale, as the window's own box would be: laid out in the
    // window's pixels, within the page as the browser keeps a box within it, then scaled.
    const box = $('message').style;
    box.transform = zoom === 1 ? '' : `scale(${zoom})`;
    box.maxWidth = zoom === 1 ? '' : `calc((100% - 6px - 2em) / ${zoom})`;
    box.maxHeight = zoom === 1 ? '' : `calc((100% - 6px - 2em) / ${zoom})`;

    const canvas = controls.board;
    canvas.width = Math.round(boardAt.width * scale);
    canvas.height = Math.round(boardAt.height * scale);
    place(canvas, boardAt.left, boardAt.top, canvas.width / scale, canvas.height / scale);
    for (let index = 0; index < 16; ++index) drawCell(index);
}

// The CSS position nearest `start` at which a point `offset` device pixels further on falls on a
// whole device pixel. The browser keeps positions in 64ths of a CSS pixel, so between whole
// ratios only some device pixels can be reached exactly (every third at 1.5): the search keeps to
// those, and a board placed there is drawn without being resampled.
function snapToDevice(start, offset, ratio) {
    const from = Math.round(start * 64);
    for (let step = 0; step < 64 * 64; ++step) {
        for (const at of step ? [from - step, from + step] : [from]) {
            const device = (at / 64) * ratio + offset;
            if (at >= 0 && Math.abs(device - Math.round(device)) < 1e-6) return at / 64;
        }
    }
    return (Math.round(start * ratio + offset) - offset) / ratio;
}

// A cell's picture, enlarged by whole device pixels where the scale is whole and by the nearest
// pixel otherwise: either way only the picture's own colours, and the cells abut exactly. Only a
// board smaller than its pictures (fewer device pixels than picture pixels) is drawn smoothed,
// since there taking the nearest pixel would drop lines of the numerals.
function drawCell(index) {
    const canvas = controls.board;
    const rect = cellRects[index];
    if (!canvas || !rect || !canvas.width) return;
    const context = canvas.getContext('2d');
    context.imageSmoothingEnabled = scale < 1;
    context.imageSmoothingQuality = 'high';
    const x0 = Math.round((rect.left - boardAt.left) * scale);
    const y0 = Math.round((rect.top - boardAt.top) * scale);
    const x1 = Math.round((rect.left + rect.size - boardAt.left) * scale);
    const y1 = Math.round((rect.top + rect.size - boardAt.top) * scale);
    context.clearRect(x0, y0, x1 - x0, y1 - y0);
    const tile = cellTiles[index];
    if (tile > 0) context.drawImage(tiles[tile], x0, y0, x1 - x0, y1 - y0);
}

// The point of the panel's inner area under the pointer, in design pixels.
function boardPoint(event) {
    const area = controls.image1.getBoundingClientRect();
    const zoom = scale / (window.devicePixelRatio || 1);
    return [Math.floor((event.clientX - area.left) / zoom), Math.floor((event.clientY - area.top) / zoom)];
}

// Every call into the module; none while it sleeps in the message box or after Exit.
function call(name, ...args) {
    return game && !asleep && !ended ? game[name](...args) : undefined;
}

let mousePress = false; // a mouse's pointerdown on the board, whose mousedown is still to come
let pressedByPointer = false; // the board took a press; the click that ends it is not another
let focusByPointer = false;
let focusShown = false;
let shownAtBlur = false; // whether the focus showed when the board last lost it
let focusCell = 0;

function showFocus(cell, shown) {
    focusCell = cell;
    focusShown = shown;
    cells.forEach((target, index) => {
        target.tabIndex = index === cell ? 0 : -1;
        target.classList.toggle('focus-shown', shown && index === cell);
    });
    if (controls.image1.contains(document.activeElement) && document.activeElement !== cells[cell]) {
        cells[cell].focus({ preventScroll: true });
    }
}

function focusBoard(byPointer) {
    if (controls.image1.contains(document.activeElement)) return;
    focusByPointer = byPointer;
    cells[focusCell].focus({ preventScroll: true });
    focusByPointer = false;
}

function wireBoard() {
    const area = controls.image1;
    area.addEventListener('pointerdown', (event) => {
        mousePress = event.pointerType === 'mouse';
        if (event.button !== 0 || !event.isPrimary) return;
        area.setPointerCapture(event.pointerId);
        pressedByPointer = true;
        // A mouse press is taken from its mousedown, which counts the quick presses.
        if (!mousePress) {
            event.preventDefault();
            call('_plinkets_press', ...boardPoint(event));
            focusBoard(true);
        }
    });
    area.addEventListener('mousedown', (event) => {
        // Only the mousedown of a mouse's own pointerdown: an assistive technology's activation
        // may send a mousedown alone, and its click below is what counts.
        const ofMouse = mousePress;
        mousePress = false;
        if (!ofMouse || event.button !== 0) return;
        event.preventDefault(); // the game gives the focus itself, below
        const second = event.detail > 1 && event.detail % 2 === 0;
        call(second ? '_plinkets_double_press' : '_plinkets_press', ...boardPoint(event));
        focusBoard(true);
    });
    area.addEventListener('pointerup', (event) => {
        if (event.button !== 0 || !event.isPrimary) return;
        call('_plinkets_release', ...boardPoint(event));
    });
    // A click after a press the board took is that press's: the release has clicked already.
    // A click with no pointer before it is a screen reader's activation of a cell (Orca,
    // VoiceOver): a press and a release on that cell, under the same rule as the mouse's.
    area.addEventListener('click', (event) => {
        if (pressedByPointer) {
            pressedByPointer = false;
            return;
        }
        const index = cells.indexOf(event.target);
        if (index < 0) return;
        const { left, top, size } = cellRects[index];
        const centre = [left + Math.floor(size / 2), top + Math.floor(size / 2)];
        call('_plinkets_press', ...centre);
        call('_plinkets_release', ...centre);
    });
    area.addEventListener('pointercancel', () => {
        pressedByPointer = false;
        call('_plinkets_cancel');
    });
    area.addEventListener('lostpointercapture', () => call('_plinkets_cancel'));
    area.addEventListener('contextmenu', (event) => event.preventDefault());
    const keys = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, ' ': 4, Enter: 4 };
    area.addEventListener('keydown', (event) => {
        if (!(event.key in keys)) return;
        const held =
            (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
            (event.metaKey ? 8 : 0);
        if (!call('_plinkets_takes_key', held)) return;
        event.preventDefault();
        call('_plinkets_key', keys[event.key], event.repeat ? 1 : 0);
    });
    // Focus by Tab shows; by a press it does not; coming back with the browser's window (from
    // nowhere on the page) it shows as it did when the window went.
    area.addEventListener('focusin', (event) => {
        if (area.contains(event.relatedTarget)) return;
        const byKeyboard = focusByPointer ? false : event.relatedTarget ? true : shownAtBlur;
        call('_plinkets_focus_in', byKeyboard ? 1 : 0);
    });
    area.addEventListener('focusout', (event) => {
        if (area.contains(event.relatedTarget)) return;
        shownAtBlur = focusShown;
        call('_plinkets_focus_out');
    });
}

// ---- Menus --------------------------------------------------------------------------------

const menuBar = element('div', { id: 'menubar' });
menuBar.setAttribute('role', 'menubar');
const menuItems = new Map(); // MenuItem value -> { element, parent, popup, key, top }
const topItems = [];
let open = []; // the open menus, outermost first
let returnFocus = null; // where the focus goes back to when the menus close
let returnShown = false;

// "&Game": the letter after "&" is the access key, shown underlined.
function captionNodes(caption) {
    const at = caption.indexOf('&');
    if (at < 0 || at + 1 >= caption.length) return { nodes: [caption], key: '' };
    const underlined = element('u', { textContent: caption[at + 1] });
    return { nodes: [caption.slice(0, at), underlined, caption.slice(at + 2)], key: caption[at + 1].toLowerCase() };
}

function addMenu(parent, item, name, caption, isMenu, checkable, checked) {
    const { nodes, key } = captionNodes(caption);
    const holder = element('div', { className: parent < 0 ? 'top' : '' });
    holder.setAttribute('role', 'none');
    const entry = element('div', { id: name, tabIndex: -1 }, holder);
    element('span', {}, entry).append(...nodes); // one inline run: the name reads "Game"
    entry.setAttribute('role', checkable ? 'menuitemradio' : 'menuitem');
    if (checkable) entry.setAttribute('aria-checked', String(checked));
    const record = { item, element: entry, parent, popup: null, key, top: parent < 0 };
    if (isMenu) {
        record.popup = element('div', { tabIndex: -1 }, holder);
        record.popup.setAttribute('role', 'menu');
        record.popup.setAttribute('aria-labelledby', name);
        entry.setAttribute('aria-haspopup', 'menu');
        entry.setAttribute('aria-expanded', 'false');
    }
    if (parent < 0) {
        if (!topItems.length) entry.tabIndex = 0;
        if (key) entry.setAttribute('aria-keyshortcuts', `Alt+${key.toUpperCase()}`);
        topItems.push(record);
        menuBar.append(holder);
    } else {
        menuItems.get(parent).popup.append(holder);
    }
    menuItems.set(item, record);
    entry.addEventListener('click', () => activate(record, false));
    entry.addEventListener('pointerenter', (event) => {
        if (event.pointerType === 'mouse') hover(record);
    });
}

const recordOf = (target) => [...menuItems.values()].find((record) => record.element === target);

function menusActive() {
    return menuBar.contains(document.activeElement);
}

function leaveMenus() {
    closeFrom(0);
    const target = returnFocus && returnFocus.isConnected ? returnFocus : null;
    returnFocus = null;
    if (target && target !== document.body) {
        focusByPointer = !returnShown;
        target.focus({ preventScroll: true });
        focusByPointer = false;
    } else {
        document.activeElement?.blur();
    }
}

// Closes the open menus from depth `depth` on.
function closeFrom(depth) {
    for (const record of open.splice(depth)) {
        record.popup.classList.remove('open');
        record.element.setAttribute('aria-expanded', 'false');
    }
}

function openMenu(record, focusFirst) {
    const depth = record.top ? 0 : open.indexOf(menuItems.get(record.parent)) + 1;
    closeFrom(depth);
    record.popup.classList.add('open');
    // A menu that would run past the page's right edge moves left until it ends there.
    const popup = record.popup;
    popup.style.left = '';
    const over = popup.getBoundingClientRect().right - document.documentElement.clientWidth;
    if (over > 0) {
        const shift = Math.min(over, popup.getBoundingClientRect().left);
        popup.style.left = `${popup.offsetLeft - shift / (scale / (window.devicePixelRatio || 1))}px`;
    }
    record.element.setAttribute('aria-expanded', 'true');
    open.push(record);
    const first = record.popup.querySelector('[role^="menuitem"]');
    (focusFirst ? first : record.popup).focus({ preventScroll: true });
}

// Makes a menu of the bar the bar's one Tab stop.
function makeTopStop(record) {
    topItems.forEach((top) => { top.element.tabIndex = top === record ? 0 : -1; });
}

function focusTop(record) {
    makeTopStop(record);
    record.element.focus({ preventScroll: true });
}

// Closes the innermost open submenu and puts the keyboard back on its item.
function closeSubmenu() {
    const parent = open[open.length - 1];
    closeFrom(open.length - 1);
    parent.element.focus({ preventScroll: true });
}

function activate(record, byKeyboard) {
    if (!game || asleep || ended) return;
    if (record.popup) {
        if (record.top && open[0] === record && !byKeyboard) {
            leaveMenus();
            return;
        }
        if (record.top) makeTopStop(record);
        openMenu(record, byKeyboard);
        return;
    }
    leaveMenus();
    call('_plinkets_choose', record.item);
}

function hover(record) {
    if (record.top) {
        if (open.length && open[0] !== record) {
            focusTop(record);
            openMenu(record, false);
        }
        return;
    }
    const depth = open.indexOf(menuItems.get(record.parent)) + 1;
    if (depth <= 0) return;
    closeFrom(depth);
    record.element.focus({ preventScroll: true });
    if (record.popup) openMenu(record, false);
}

// The items of the menu the keyboard is in, and the one it is on.
function menuKeys(event) {
    const current = recordOf(document.activeElement);
    const inPopup = open.length > 0;
    const popup = inPopup ? open[open.length - 1].popup : null;
    const items = popup ? [...popup.querySelectorAll(':scope > div > [role^="menuitem"]')].map(recordOf) : [];
    const at = items.indexOf(current);
    const topAt = topItems.indexOf(open[0] ?? current);
    const step = (list, from, by) => list[(from + by + list.length) % list.length];
    const switchTop = (by) => {
        const next = step(topItems, topAt, by);
        focusTop(next);
        if (inPopup) openMenu(next, true);
    };
    const key = event.key;
    if (key === 'Escape') {
        if (open.length > 1) {
            closeSubmenu();
        } else if (open.length === 1) {
            const top = open[0];
            closeFrom(0);
            focusTop(top);
        } else {
            leaveMenus();
        }
    } else if (key === 'Tab') {
        // Tab goes on from the bar to the board, as from any control.
        closeFrom(0);
        returnFocus = null;
        return false;
    } else if (!inPopup) {
        if (key === 'ArrowLeft' || key === 'ArrowRight') switchTop(key === 'ArrowLeft' ? -1 : 1);
        else if (key === 'ArrowDown' || key === 'ArrowUp' || key === 'Enter' || key === ' ') activate(current, true);
        else return byAccessKey(topItems, key);
    } else if (key === 'ArrowDown' || key === 'ArrowUp') {
        step(items, at < 0 ? (key === 'ArrowDown' ? -1 : 0) : at, key === 'ArrowDown' ? 1 : -1).element.focus({ preventScroll: true });
    } else if (key === 'Enter' || key === ' ') {
        if (current && at >= 0) activate(current, true);
    } else if (key === 'ArrowRight') {
        if (current && at >= 0 && current.popup) activate(current, true);
        else switchTop(1);
    } else if (key === 'ArrowLeft') {
        if (open.length > 1) {
            closeSubmenu();
        } else {
            switchTop(-1);
        }
    } else {
        return byAccessKey(items, key);
    }
    return true;
}

function byAccessKey(items, key) {
    const match = items.find((record) => record.key && record.key === key.toLowerCase());
    if (!match) return false;
    if (match.top) focusTop(match);
    activate(match, true);
    return true;
}

function wireMenus() {
    menuBar.addEventListener('keydown', (event) => {
        if (event.ctrlKey || event.metaKey) return;
        if (event.altKey ? false : menuKeys(event)) event.preventDefault();
    });
    document.addEventListener('keydown', (event) => {
        if (!game || asleep || ended) return;
        if (event.key === 'F10' && !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey) {
            event.preventDefault();
            if (menusActive()) {
                leaveMenus();
            } else {
                focusTop(topItems[0]);
            }
            return;
        }
        // Alt and a menu's access key opens that menu, from anywhere on the page.
        if (event.altKey && !event.ctrlKey && !event.metaKey && /^Key[A-Z]$/.test(event.code)) {
            const key = event.code.slice(3).toLowerCase();
            const top = topItems.find((record) => record.key === key);
            if (top) {
                event.preventDefault();
                focusTop(top);
                openMenu(top, true);
            }
        }
    });
    // A press anywhere outside the menus closes them, on the bar's empty part too. That part takes
    // no focus, so that the keyboard stays where it was: on the bar, or back where it came from.
    document.addEventListener('pointerdown', (event) => {
        if (open.length && (!menuBar.contains(event.target) || event.target === menuBar)) leaveMenus();
    }, true);
    menuBar.addEventListener('mousedown', (event) => {
        if (event.target === menuBar) event.preventDefault();
    });
    // Where the focus came from, to give it back as it was when the menus close.
    menuBar.addEventListener('focusin', (event) => {
        if (menuBar.contains(event.relatedTarget)) return;
        returnFocus = event.relatedTarget;
        returnShown = controls.image1.contains(event.relatedTarget) && shownAtBlur;
    });
    menuBar.addEventListener('focusout', (event) => {
        if (!menuBar.contains(event.relatedTarget) && event.relatedTarget) closeFrom(0);
    });
}

// ---- The message box, and the end ---------------------------------------------------------

// Shows the box and resolves when the player has closed it (OK, or Escape); the module sleeps
// until then, so the finished board stays in view and the new game comes after.
function showMessage(title, text) {
    const box = $('message');
    $('message-title').textContent = title;
    $('message-text').textContent = text;
    asleep = true;
    return new Promise((resolve) => {
        box.addEventListener('close', () => {
            asleep = false;
            resolve();
        }, { once: true });
        box.showModal();
    });
}

// Game > Exit. A page cannot close a tab the player opened, so the game ends inside it: the
// window goes and the page says so, with a way to play again. Installed as an app, the game's
// window is the app's window, and that closes as the desktop program's does.
function closeWindow() {
    ended = true;
    game = null; // the game goes with its window
    closeFrom(0);
    form.hidden = true;
    const installed = ['standalone', 'minimal-ui', 'fullscreen', 'window-controls-overlay']
        .some((mode) => matchMedia(`(display-mode: ${mode})`).matches);
    if (installed) window.close();
    $('ended').hidden = false;
    $('play-again').focus();
}

// ---- Start --------------------------------------------------------------------------------

// Says in the window's place why the game could not start: `why` names one of index.html's
// texts ("webassembly", "file" with the `file` that did not arrive, or "error").
function cannotStart(why, file = '') {
    $('place').hidden = true;
    const box = $('cannot-start');
    for (const text of box.querySelectorAll('[data-why]')) text.hidden = text.dataset.why !== why;
    box.querySelector('.file').textContent = file;
    box.hidden = false;
}

// The first of the files that the start needs which the server does not give, if any.
async function missingFile() {
    const needed = ['plinkets.js', 'plinkets.wasm', $('tile-pictures').getAttribute('href')];
    const there = await Promise.all(needed.map((name) => fetch(name, { method: 'HEAD', cache: 'no-store' })
        .then((answer) => answer.ok, () => false)));
    return needed[there.indexOf(false)] ?? '';
}

async function start() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        cannotStart('webassembly');
        return;
    }
    const { default: createPlinkets } = await import('./plinkets.js');
    const [module] = await Promise.all([createPlinkets({ page }), loadTiles()]);
    module._plinkets_start();
    wireBoard();
    wireMenus();
    $('play-again').addEventListener('click', () => location.reload());
    game = module;
    form.classList.add('shown');
    fit();
    const refit = () => fit();
    window.addEventListener('resize', refit);
    const watchRatio = () => {
        matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
            .addEventListener('change', () => { refit(); watchRatio(); }, { once: true });
    };
    watchRatio();
    document.documentElement.dataset.playable = 'true';
    performance.mark('plinkets-playable');
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
}

start().catch(async (error) => {
    console.error(error);
    const file = await missingFile();
    cannotStart(file ? 'file' : 'error', file);
});
