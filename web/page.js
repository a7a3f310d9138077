// The page's side of Form1: the toolkit under the game's module. It makes the controls the
// module asks for, measures their texts, draws the cells the module names, shows the menus and
// the message box, fits the window to the screen, and passes every event of the player to the
// module, which decides what it does. No place, text or rule of the game is written here; the
// numbers that cross to the module are the build's (bridge.js).
import { bridge } from './bridge.js';
import { MenuBar } from './menubar.js';
// The game's module, which the head preloads: evaluated with this one, so that the start waits
// for no further turn of the event loop.
import createPlinkets from './plinkets.js';

const $ = (id) => document.getElementById(id);
const form = $('Form1');
// The menu bar's height as the style sheet draws it: the design's, or more where the browser's
// least font size makes its text taller. Measured when the window is laid out; the client area
// starts below it.
let menuBarHeight = 0;

let game = null; // the module's exports, once it has started
let ended = false;

// ---- Controls -----------------------------------------------------------------------------

const client = document.createElement('div');
const controls = {};
const cells = [];
const cellRects = [];
const cellTiles = []; // the tile each cell shows, as the module last drew it (none before it drew)
let tabStop = 0; // the cell that Tab comes to: the board's focused cell
const tiles = [];
let frameWidth = 0;
let clientSize = { width: 0, height: 0 };
let designSize = { width: 0, height: 0 }; // the whole window, menu bar and client area
let boardAt = { x: 0, y: 0, width: 0, height: 0 }; // the canvas, in the window's design pixels
let picture1At = { left: 0, top: 0 };
let text1Width = 0;
let scale = 1; // device pixels per design pixel
let countFaces = '';

// The tile pictures, by tile, from the page itself (index.html holds them, as data URLs). The
// window is built while they load: the cells are drawn once they are all in (each picture is
// decoded as it is first drawn, which is sooner than waiting for decode() in Chromium).
let tilesIn = false;
// Whether every picture is there to be drawn. A picture from a data URL is, in Chromium, as soon
// as the page has been parsed; its load event comes only after the browser has drawn a frame.
const tilesThere = () => tiles.length > 0 && tiles.every((picture) => picture.complete && picture.naturalWidth > 0);
function loadTiles() {
    return Promise.all([...$('tile-pictures').children].map((picture) => {
        tiles[picture.dataset.tile] = picture;
        if (picture.complete) return picture.naturalWidth > 0 ? null : Promise.reject(new Error(`tile ${picture.dataset.tile}`));
        return new Promise((resolve, reject) => {
            picture.addEventListener('load', resolve, { once: true });
            picture.addEventListener('error', reject, { once: true });
        });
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

// What the module sets on the window is written to it once the module's call has returned, so
// that the measuring in between reads a page that nothing has changed since the last reading.
// A write that moves or sizes something has the window fitted again afterwards; a new text or
// colour does not.
const writes = [];
let relaid = false;
const later = (write) => { writes.push(write); };
const laterLaidOut = (write) => {
    writes.push(write);
    relaid = true;
};
let message = null; // the win box to open once the call has returned
let saidAgain = false;

// Texts in the labels' font, measured once each while the labels' font stays as it is.
const measurer = element('div', { className: 'label measure' });
const measured = new Map();
function measure(text, wrapWidth = 0) {
    const key = `${wrapWidth}\n${text}`;
    if (!measured.has(key)) {
        if (!measurer.isConnected) document.body.append(measurer);
        measurer.style.whiteSpace = wrapWidth ? 'normal' : 'nowrap';
        measurer.style.width = wrapWidth ? `${wrapWidth}px` : '';
        measurer.style.textAlign = 'center';
        measurer.textContent = text;
        measured.set(key, measurer.getBoundingClientRect());
    }
    return measured.get(key);
}

function countFont(condensed, points) {
    return { fontStretch: condensed ? 'condensed' : 'normal', fontSize: `${points}pt` };
}

const cssColour = (rgb) => `#${rgb.toString(16).padStart(6, '0')}`;

function parseColour(css) {
    const [r, g, b] = css.match(/[\d.]+/g).map(Number);
    return (Math.round(r) << 16) | (Math.round(g) << 8) | Math.round(b);
}

// The controls by the codes the module names them by, once they are made.
const byCode = new Map();
const controlOf = (code) => byCode.get(code);

const page = {
    createControls(faces, countPoints, countBold, frame) {
        frameWidth = frame;
        client.id = 'client';
        controls.label3 = element('label', { id: 'Label3', className: 'label', htmlFor: 'Text1' }, client);
        controls.text1 = element('input', { id: 'Text1', type: 'text', disabled: true }, client);
        countFaces = [...faces.map((face) => `"${face}"`), 'sans-serif'].join(', ');
        controls.text1.style.fontFamily = countFaces;
        controls.text1.style.fontWeight = countBold ? 'bold' : 'normal';
        Object.assign(controls.text1.style, countFont(false, countPoints));
        controls.label1 = element('div', { id: 'Label1', className: 'label' }, client);
        controls.label1.setAttribute('role', 'status');
        controls.picture1 = element('div', { id: 'Picture1' }, client);
        controls.picture1.style.borderWidth = `${frame}px`;
        // The canvas is only the cells' pictures: a screen reader reads the cells over it.
        controls.board = element('canvas', { id: 'board' }, controls.picture1);
        controls.board.setAttribute('aria-hidden', 'true');
        // The cells as a grid of rows, so that a screen reader takes the keys to the board
        // (Orca's focus mode) and reads where a cell is from the grid too.
        controls.image1 = element('div', { id: 'Image1' }, controls.picture1);
        controls.image1.setAttribute('role', 'grid');
        // What the module tells a screen reader: read as it changes, shown nowhere. The status
        // line is not read as it changes, since the module tells its new text there.
        // Each region holds one text, whose words are replaced as they change.
        controls.said = [0, 1].map(() => element('div', { className: 'unseen' }, client));
        for (const region of controls.said) {
            region.setAttribute('aria-live', 'polite');
            region.append('');
        }
        controls.label1.setAttribute('aria-live', 'off');
        form.append(menuBar.element, client);
        byCode.set(bridge.CONTROL_LABEL3, controls.label3).set(bridge.CONTROL_TEXT1, controls.text1)
            .set(bridge.CONTROL_LABEL1, controls.label1).set(bridge.CONTROL_PICTURE1, controls.picture1);
    },
    // The cells come in the board's order; those at one height are a row of the grid.
    addCell(index, left, top, width, height) {
        const rows = controls.image1.children;
        const last = rows[rows.length - 1];
        const row = last && Number(last.dataset.top) === top ? last : element('div', {}, controls.image1);
        row.setAttribute('role', 'row');
        row.dataset.top = top;
        const cell = element('div', { className: 'cell', tabIndex: index === 0 ? 0 : -1 }, row);
        cell.setAttribute('role', 'gridcell');
        place(cell, left, top, width, height);
        cells[index] = cell;
        cellRects[index] = { left, top, width, height };
    },
    addMenu: (...args) => menuBar.add(...args),
    // The ring's numbers, for the style sheet's drawing of it (.cell.focus-shown).
    setFocusRing(inset, outerWidth, innerWidth, outer, inner) {
        const style = controls.image1.style;
        style.setProperty('--focus-inset', `${inset}px`);
        style.setProperty('--focus-outer-width', `${outerWidth}px`);
        style.setProperty('--focus-inner-width', `${innerWidth}px`);
        style.setProperty('--focus-outer', cssColour(outer));
        style.setProperty('--focus-inner', cssColour(inner));
    },

    labelWidth: (text) => Math.ceil(measure(text).width),
    labelHeight: (text) => Math.ceil(measure(text).height),
    wrappedHeight: (text, width) => Math.ceil(measure(text, width).height),
    // The field's width as placed, inside its frame and margins (style, not layout).
    countRoom() {
        const style = getComputedStyle(controls.text1);
        const inside = ['borderLeftWidth', 'borderRightWidth', 'paddingLeft', 'paddingRight']
            .reduce((room, side) => room - parseFloat(style[side]), text1Width);
        return Math.floor(inside);
    },
    // The widest digit of the face, as many times as the count has digits.
    countWidth(face, points, count) {
        const probe = element('span', { className: 'measure' }, document.body);
        Object.assign(probe.style, { fontFamily: countFaces, fontWeight: controls.text1.style.fontWeight },
            countFont(face === bridge.FACE_CONDENSED, points));
        const digits = Array.from({ length: 10 }, (_, digit) => element('span', { textContent: String(digit) }, probe));
        const widest = Math.max(...digits.map((digit) => digit.getBoundingClientRect().width));
        probe.remove();
        return Math.ceil(widest * count.length);
    },
    countColour(which) {
        const style = getComputedStyle(controls.text1);
        if (which === bridge.COLOUR_DISABLED_TEXT) return parseColour(style.color);
        if (which === bridge.COLOUR_BACKGROUND) return parseColour(style.backgroundColor);
        const probe = element('span', { className: 'measure' }, document.body);
        probe.style.color = 'FieldText';
        const colour = parseColour(getComputedStyle(probe).color);
        probe.remove();
        return colour;
    },

    setClientSize(width, height) {
        clientSize = { width, height };
        laterLaidOut(layOutWindow);
    },
    place(code, left, top, width, height) {
        const control = controlOf(code);
        if (control === controls.text1) text1Width = width;
        if (control === controls.picture1) picture1At = { left, top };
        laterLaidOut(() => place(control, left, top, width, height));
    },
    placeStatus(left, top, width, height, wraps) {
        laterLaidOut(() => {
            controls.label1.style.whiteSpace = wraps ? 'normal' : 'nowrap';
            place(controls.label1, left, top, width, height);
        });
    },
    setText(code, text) {
        const control = controlOf(code);
        later(() => {
            if (control === controls.text1) control.value = text;
            else control.textContent = text;
        });
    },
    setCountFace(face, points) {
        laterLaidOut(() => Object.assign(controls.text1.style, countFont(face === bridge.FACE_CONDENSED, points)));
    },
    setCountColour(rgb) {
        later(() => { controls.text1.style.color = cssColour(rgb); });
    },

    drawCell(index, tile, ring) {
        cellTiles[index] = tile;
        cells[index].classList.toggle('focus-shown', ring);
        drawCell(index);
    },
    nameCell(index, name) {
        if (cells[index].getAttribute('aria-label') !== name) cells[index].setAttribute('aria-label', name);
    },
    // The focused cell is the board's one stop for Tab.
    focusCell(index, boardHasFocus) {
        if (cells[tabStop] !== cells[index]) {
            cells[tabStop].tabIndex = -1;
            cells[index].tabIndex = 0;
            tabStop = index;
        }
        if (boardHasFocus && controls.image1.contains(document.activeElement) && document.activeElement !== cells[index]) {
            moving = true;
            cells[index].focus({ preventScroll: true });
            moving = false;
        }
    },

    setCaption(text) {
        document.title = text;
    },
    setMenuChecked: (item, checked) => menuBar.setChecked(item, checked),
    showMessage(title, text) {
        message = { title, text };
    },
    // A text for a screen reader alone. The same text twice is read twice: each text goes into
    // the one of two regions that the last did not, which is empty, and empties the other. A
    // reader takes the same words come again (in the status line, or said before) for a message
    // it was already given: the text ends in one space that no voice reads, or two, by turns.
    announce(text) {
        saidAgain = !saidAgain;
        const [into, from] = saidAgain ? controls.said : [controls.said[1], controls.said[0]];
        from.firstChild.data = '';
        into.firstChild.data = `${text}${saidAgain ? '\u00a0' : '\u00a0\u00a0'}`;
    },
    close: closeWindow,
};

// The window's size from its client area, below the menu bar as tall as the style sheet makes it.
function layOutWindow() {
    const { width, height } = clientSize;
    place(client, 0, 0, width, height);
    menuBar.element.style.height = ''; // as tall as its text, then held at whole pixels
    menuBarHeight = Math.ceil(parseFloat(getComputedStyle(menuBar.element).height));
    menuBar.element.style.height = `${menuBarHeight}px`;
    const left = Math.min(...cellRects.map((r) => r.left));
    const top = Math.min(...cellRects.map((r) => r.top));
    const right = Math.max(...cellRects.map((r) => r.left + r.width));
    const bottom = Math.max(...cellRects.map((r) => r.top + r.height));
    boardAt = { x: picture1At.left + frameWidth + left, y: menuBarHeight + picture1At.top + frameWidth + top, width: right - left, height: bottom - top, left, top };
    designSize = { width, height: menuBarHeight + height };
    form.style.width = `${width}px`;
    form.style.height = `${designSize.height}px`;
}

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
    areaOnScreen = null;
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

    // A canvas of a new size has lost its drawing: the module draws every cell again.
    const canvas = controls.board;
    const size = [Math.round(boardAt.width * scale), Math.round(boardAt.height * scale)];
    place(canvas, boardAt.left, boardAt.top, size[0] / scale, size[1] / scale);
    if (canvas.width !== size[0] || canvas.height !== size[1] || drawnAt !== scale) {
        [canvas.width, canvas.height] = size;
        drawnAt = scale;
        game?._plinkets_redraw();
    }
}
let drawnAt = 0; // the scale the canvas was drawn at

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
let context = null; // the canvas's
function drawCell(index) {
    const canvas = controls.board;
    const rect = cellRects[index];
    if (!canvas || !rect || !drawnAt || !tilesIn) return; // nothing shows before the window is fitted
    context ??= canvas.getContext('2d');
    context.imageSmoothingEnabled = scale < 1;
    context.imageSmoothingQuality = 'high';
    const x0 = Math.round((rect.left - boardAt.left) * scale);
    const y0 = Math.round((rect.top - boardAt.top) * scale);
    const x1 = Math.round((rect.left + rect.width - boardAt.left) * scale);
    const y1 = Math.round((rect.top + rect.height - boardAt.top) * scale);
    context.clearRect(x0, y0, x1 - x0, y1 - y0);
    const tile = cellTiles[index];
    if (tile > 0) context.drawImage(tiles[tile], x0, y0, x1 - x0, y1 - y0);
}

// The point of the panel's inner area under the pointer, in the window's pixels. Where the area
// is on the screen is read once, and again after the window was fitted or the page scrolled, so
// that a click does not wait for the page to be laid out.
let areaOnScreen = null;
function boardPoint(event) {
    areaOnScreen ??= controls.image1.getBoundingClientRect();
    const area = areaOnScreen;
    const zoom = scale / (window.devicePixelRatio || 1);
    return [Math.floor((event.clientX - area.left) / zoom), Math.floor((event.clientY - area.top) / zoom)];
}

// Every call into the module, none after Exit; then what it set is written, and the win box it
// asked for opens.
function call(name, ...args) {
    if (!game || ended) return undefined;
    const result = game[name](...args);
    settle();
    return result;
}

function settle() {
    const laidOut = relaid;
    relaid = false;
    for (const write of writes.splice(0)) write();
    if (laidOut) fit();
    if (message) openMessage(message);
    message = null;
}

let mousePress = false; // a mouse's pointerdown on the board, whose mousedown is still to come
let pressedByPointer = false; // the board took a press; the click that ends it is not another
let heldMouse = null; // the mouse's pointer, from a press on the board to its release
// How the board is getting the focus where the page itself gives it (FOCUS_ codes), or null.
let giving = null;
let moving = false; // the module moves the focus from cell to cell

function focusBoard(cause) {
    if (controls.image1.contains(document.activeElement)) return;
    giving = cause;
    cells[tabStop].focus({ preventScroll: true });
    giving = null;
}

// The menus give the keyboard back: to the board, which then shows the focus as it did.
function givesBack(target) {
    if (!target) {
        document.activeElement?.blur();
    } else if (controls.image1.contains(target)) {
        focusBoard(bridge.FOCUS_MENUS);
    } else {
        target.focus({ preventScroll: true });
    }
}

const boardKeys = {
    ArrowLeft: bridge.KEY_LEFT, ArrowRight: bridge.KEY_RIGHT, ArrowUp: bridge.KEY_UP,
    ArrowDown: bridge.KEY_DOWN, ' ': bridge.KEY_ACTIVATE, Enter: bridge.KEY_ACTIVATE,
};

function wireBoard() {
    const area = controls.image1;
    area.addEventListener('pointerdown', (event) => {
        mousePress = event.pointerType === 'mouse';
        if (event.button !== 0 || !event.isPrimary) return;
        pressedByPointer = true;
        // A mouse press is taken from its mousedown, which counts the quick presses. A press
        // ends at its release wherever that is, so the board keeps the pointer to itself until
        // then: a finger's or a pen's at once, the mouse's once it leaves the board (until then
        // its events come here anyway, and a click that stays on the board does not wait for
        // the browser to hand the pointer over).
        if (mousePress) {
            heldMouse = event.pointerId;
            return;
        }
        area.setPointerCapture(event.pointerId);
        event.preventDefault();
        call('_plinkets_press', ...boardPoint(event));
        focusBoard(bridge.FOCUS_POINTER);
    });
    area.addEventListener('pointerleave', (event) => {
        if (event.pointerId === heldMouse && event.buttons & 1) area.setPointerCapture(event.pointerId);
    });
    area.addEventListener('mousedown', (event) => {
        // Only the mousedown of a mouse's own pointerdown: an assistive technology's activation
        // may send a mousedown alone, and its click below is what counts.
        const ofMouse = mousePress;
        mousePress = false;
        if (!ofMouse || event.button !== 0) return;
        event.preventDefault(); // the board takes the focus below, as the press's
        const second = event.detail > 1 && event.detail % 2 === 0;
        call(second ? '_plinkets_double_press' : '_plinkets_press', ...boardPoint(event));
        focusBoard(bridge.FOCUS_POINTER);
    });
    area.addEventListener('pointerup', (event) => {
        if (event.button !== 0 || !event.isPrimary) return;
        if (event.pointerId === heldMouse) heldMouse = null;
        call('_plinkets_release', ...boardPoint(event));
    });
    // A click after a press the board took is that press's: the release has clicked already.
    // A click with no pointer before it is a screen reader's press of a cell (Orca, VoiceOver).
    area.addEventListener('click', (event) => {
        if (pressedByPointer) {
            pressedByPointer = false;
            return;
        }
        const index = cells.indexOf(event.target);
        if (index >= 0) call('_plinkets_click', index);
    });
    area.addEventListener('pointercancel', () => {
        pressedByPointer = false;
        heldMouse = null;
        call('_plinkets_cancel');
    });
    area.addEventListener('lostpointercapture', () => call('_plinkets_cancel'));
    area.addEventListener('contextmenu', (event) => event.preventDefault());
    document.addEventListener('scroll', () => { areaOnScreen = null; }, { capture: true, passive: true });
    area.addEventListener('keydown', (event) => {
        if (!(event.key in boardKeys)) return;
        const held = (event.shiftKey ? bridge.HELD_SHIFT : 0) | (event.ctrlKey ? bridge.HELD_CONTROL : 0) |
            (event.altKey ? bridge.HELD_ALT : 0) | (event.metaKey ? bridge.HELD_LOGO : 0);
        if (call('_plinkets_key', boardKeys[event.key], held, event.repeat ? 1 : 0)) event.preventDefault();
    });
    // Why the board got the focus: a press, or the menus giving it back, as the page gave it;
    // from another control of the page, Tab; from nowhere on the page (the browser's window
    // coming back, or its own controls) or from the win box as it closes, the window's
    // activation.
    // A cell that got the focus otherwise than from the module (a screen reader's review moved
    // it there) is the board's focused cell from then on.
    area.addEventListener('focusin', (event) => {
        const from = event.relatedTarget;
        if (!area.contains(from)) {
            const cause = giving ?? (from && !$('message').contains(from) ? bridge.FOCUS_KEYBOARD : bridge.FOCUS_ACTIVATION);
            call('_plinkets_focus_in', cause);
        }
        const index = cells.indexOf(event.target);
        if (!moving && index >= 0 && event.target.tabIndex !== 0) call('_plinkets_focus_moved', index);
    });
    area.addEventListener('focusout', (event) => {
        if (!area.contains(event.relatedTarget)) call('_plinkets_focus_out');
    });
    // The browser's window going and coming back with the focus on the board, where the engine
    // tells the window only (WebKit keeps its element's focus through it).
    window.addEventListener('blur', (event) => {
        if (event.target === window && area.contains(document.activeElement)) call('_plinkets_focus_out');
    });
    window.addEventListener('focus', (event) => {
        if (event.target === window && area.contains(document.activeElement)) call('_plinkets_focus_in', bridge.FOCUS_ACTIVATION);
    });
}

const menuBar = new MenuBar({
    choose: (item) => call('_plinkets_choose', item),
    givesBack,
    zoom: () => scale / (window.devicePixelRatio || 1),
    busy: () => !game || ended || $('message').open,
});

// ---- The message box, and the end ---------------------------------------------------------

// The box opens over the finished board; the module holds the new game until it is closed (OK,
// or Escape).
function openMessage({ title, text }) {
    const box = $('message');
    $('message-title').textContent = title;
    $('message-text').textContent = text;
    box.addEventListener('close', () => call('_plinkets_message_closed'), { once: true });
    box.showModal();
}

// Game > Exit. A page cannot close a tab the player opened, so the game ends inside it: the
// window goes and the page says so, with a way to play again. Installed as an app, the game's
// window is the app's window, and that closes as the desktop program's does.
function closeWindow() {
    ended = true;
    game = null; // the game goes with its window
    menuBar.close();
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

// The first of the files that the start needs which the server does not give, if any (the
// scripts are here: index.html names those that did not come).
async function missingFile() {
    const needed = ['plinkets.wasm'];
    const there = await Promise.all(needed.map((name) => fetch(name, { method: 'HEAD', cache: 'no-store' })
        .then((answer) => answer.ok, () => false)));
    return needed[there.indexOf(false)] ?? '';
}

// The game's module, instantiated from the wasm that the head compiled as it came (or, where the
// browser could not compile it so, as the module fetches it itself). The compiled module is
// instantiated at once, not in a task of its own: it is small, and the start waits for it.
async function startModule() {
    const compiled = self.plinketsWasm;
    if (!compiled) return createPlinkets({ page });
    let failed;
    const failure = new Promise((_, reject) => { failed = reject; });
    const instantiateWasm = (imports, receive) => {
        // At once, or where an engine allows that only for small modules, as it allows.
        const instantiate = (module) => {
            try {
                return new WebAssembly.Instance(module, imports);
            } catch {
                return WebAssembly.instantiate(module, imports);
            }
        };
        compiled.then(instantiate, () => fetch('plinkets.wasm').then((answer) => answer.arrayBuffer())
                .then((bytes) => WebAssembly.instantiate(bytes, imports)).then(({ instance }) => instance))
            .then((instance) => receive(instance), failed);
        return {};
    };
    return Promise.race([createPlinkets({ page, instantiateWasm }), failure]);
}

async function start() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        cannotStart('webassembly');
        return;
    }
    const pictures = loadTiles();
    pictures.catch(() => {}); // a picture that did not come stops the start below, once awaited
    game = await startModule();
    call('_plinkets_start');
    if (!tilesThere()) await pictures;
    tilesIn = true;
    call('_plinkets_redraw');
    wireBoard();
    $('play-again').addEventListener('click', () => location.reload());
    form.classList.add('shown');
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
