// A desktop toolkit's menu bar for the page, which knows nothing of the game: built item by item
// from a tree of menus and commands, it opens by mouse, by Alt and an access key, and by F10 and
// the arrows, marks its radio items, and gives the keyboard back where it came from when the
// menus close.
//
//   const bar = new MenuBar({ choose, givesBack, zoom, busy });
//   bar.add(parent, item, name, caption, isMenu, checkable, checked); // parent -1: on the bar
//   bar.setChecked(item, checked); bar.open(item); bar.close(); bar.active();
//
// `choose(item)` runs a command; `givesBack(target)` puts the keyboard back on `target`, where it
// was before the menus took it (null: nowhere, the page's body); `zoom()` is the CSS pixels per
// pixel of the bar as the page shows it; while `busy()` the bar opens nothing.

// "&Game": the letter after "&" is the access key, shown underlined.
function captionNodes(caption) {
    const at = caption.indexOf('&');
    if (at < 0 || at + 1 >= caption.length) return { nodes: [caption], key: '' };
    const underlined = Object.assign(document.createElement('u'), { textContent: caption[at + 1] });
    return { nodes: [caption.slice(0, at), underlined, caption.slice(at + 2)], key: caption[at + 1].toLowerCase() };
}

function element(tag, props, parent) {
    const made = Object.assign(document.createElement(tag), props);
    if (parent) parent.append(made);
    return made;
}

const noScroll = { preventScroll: true };

export class MenuBar {
    constructor({ choose, givesBack, zoom, busy }) {
        this.element = element('div', { id: 'menubar' });
        this.element.setAttribute('role', 'menubar');
        Object.assign(this, { choose, givesBack, zoom, busy });
        this.items = new Map(); // item -> { item, element, parent, popup, key, top }
        this.topItems = [];
        this.openMenus = []; // the open menus, outermost first
        this.returnFocus = null; // where the keyboard goes back to when the menus close
        this.wire();
    }

    add(parent, item, name, caption, isMenu, checkable, checked) {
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
        if (record.top) {
            if (!this.topItems.length) entry.tabIndex = 0;
            if (key) entry.setAttribute('aria-keyshortcuts', `Alt+${key.toUpperCase()}`);
            this.topItems.push(record);
            this.element.append(holder);
        } else {
            this.items.get(parent).popup.append(holder);
        }
        this.items.set(item, record);
        entry.addEventListener('click', () => this.activate(record, false));
        entry.addEventListener('pointerenter', (event) => {
            if (event.pointerType === 'mouse') this.hover(record);
        });
    }

    setChecked(item, checked) {
        this.items.get(item).element.setAttribute('aria-checked', String(checked));
    }

    // Opens the menu `item` of the bar with the keyboard on its first item, as Alt and its key do.
    open(item) {
        const record = this.items.get(item);
        this.focusTop(record);
        this.openMenu(record, true);
    }

    // Closes every open menu, leaving the keyboard where it is.
    close() {
        this.closeFrom(0);
    }

    active() {
        return this.element.contains(document.activeElement);
    }

    recordOf(target) {
        return [...this.items.values()].find((record) => record.element === target);
    }

    leave() {
        this.closeFrom(0);
        const target = this.returnFocus && this.returnFocus.isConnected && this.returnFocus !== document.body
            ? this.returnFocus : null;
        this.returnFocus = null;
        this.givesBack(target);
    }

    // Closes the open menus from depth `depth` on.
    closeFrom(depth) {
        for (const record of this.openMenus.splice(depth)) {
            record.popup.classList.remove('open');
            record.element.setAttribute('aria-expanded', 'false');
        }
    }

    openMenu(record, focusFirst) {
        const depth = record.top ? 0 : this.openMenus.indexOf(this.items.get(record.parent)) + 1;
        this.closeFrom(depth);
        const popup = record.popup;
        popup.classList.add('open');
        // A menu that would run past the page's right edge moves left until it ends there.
        popup.style.left = '';
        const over = popup.getBoundingClientRect().right - document.documentElement.clientWidth;
        if (over > 0) {
            const shift = Math.min(over, popup.getBoundingClientRect().left);
            popup.style.left = `${popup.offsetLeft - shift / this.zoom()}px`;
        }
        record.element.setAttribute('aria-expanded', 'true');
        this.openMenus.push(record);
        const first = popup.querySelector('[role^="menuitem"]');
        (focusFirst ? first : popup).focus(noScroll);
    }

    // Makes a menu of the bar the bar's one Tab stop.
    makeTopStop(record) {
        this.topItems.forEach((top) => { top.element.tabIndex = top === record ? 0 : -1; });
    }

    focusTop(record) {
        this.makeTopStop(record);
        record.element.focus(noScroll);
    }

    // Closes the innermost open submenu and puts the keyboard back on its item.
    closeSubmenu() {
        const parent = this.openMenus[this.openMenus.length - 1];
        this.closeFrom(this.openMenus.length - 1);
        parent.element.focus(noScroll);
    }

    activate(record, byKeyboard) {
        if (this.busy()) return;
        if (record.popup) {
            if (record.top && this.openMenus[0] === record && !byKeyboard) {
                this.leave();
                return;
            }
            if (record.top) this.makeTopStop(record);
            this.openMenu(record, byKeyboard);
            return;
        }
        this.leave();
        this.choose(record.item);
    }

    hover(record) {
        if (record.top) {
            if (this.openMenus.length && this.openMenus[0] !== record) {
                this.focusTop(record);
                this.openMenu(record, false);
            }
            return;
        }
        const depth = this.openMenus.indexOf(this.items.get(record.parent)) + 1;
        if (depth <= 0) return;
        this.closeFrom(depth);
        record.element.focus(noScroll);
        if (record.popup) this.openMenu(record, false);
    }

    // A key while the keyboard is on the bar or in its menus; true where the bar took it.
    menuKey(event) {
        const open = this.openMenus;
        const current = this.recordOf(document.activeElement);
        const inPopup = open.length > 0;
        const popup = inPopup ? open[open.length - 1].popup : null;
        const items = popup ? [...popup.querySelectorAll(':scope > div > [role^="menuitem"]')].map((e) => this.recordOf(e)) : [];
        const at = items.indexOf(current);
        const topAt = this.topItems.indexOf(open[0] ?? current);
        const step = (list, from, by) => list[(from + by + list.length) % list.length];
        const switchTop = (by) => {
            const next = step(this.topItems, topAt, by);
            this.focusTop(next);
            if (inPopup) this.openMenu(next, true);
        };
        const key = event.key;
        if (key === 'Escape') {
            if (open.length > 1) {
                this.closeSubmenu();
            } else if (open.length === 1) {
                const top = open[0];
                this.closeFrom(0);
                this.focusTop(top);
            } else {
                this.leave();
            }
        } else if (key === 'Tab') {
            // Tab goes on from the bar to the next control, as from any control.
            this.closeFrom(0);
            this.returnFocus = null;
            return false;
        } else if (!inPopup) {
            if (key === 'ArrowLeft' || key === 'ArrowRight') switchTop(key === 'ArrowLeft' ? -1 : 1);
            else if (key === 'ArrowDown' || key === 'ArrowUp' || key === 'Enter' || key === ' ') this.activate(current, true);
            else return this.byAccessKey(this.topItems, key);
        } else if (key === 'ArrowDown' || key === 'ArrowUp') {
            step(items, at < 0 ? (key === 'ArrowDown' ? -1 : 0) : at, key === 'ArrowDown' ? 1 : -1).element.focus(noScroll);
        } else if (key === 'Enter' || key === ' ') {
            if (current && at >= 0) this.activate(current, true);
        } else if (key === 'ArrowRight') {
            if (current && at >= 0 && current.popup) this.activate(current, true);
            else switchTop(1);
        } else if (key === 'ArrowLeft') {
            if (open.length > 1) this.closeSubmenu();
            else switchTop(-1);
        } else {
            return this.byAccessKey(items, key);
        }
        return true;
    }

    byAccessKey(items, key) {
        const match = items.find((record) => record.key && record.key === key.toLowerCase());
        if (!match) return false;
        if (match.top) this.focusTop(match);
        this.activate(match, true);
        return true;
    }

    wire() {
        const bar = this.element;
        bar.addEventListener('keydown', (event) => {
            if (event.ctrlKey || event.metaKey) return;
            if (event.altKey ? false : this.menuKey(event)) event.preventDefault();
        });
        document.addEventListener('keydown', (event) => {
            if (this.busy()) return;
            if (event.key === 'F10' && !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey) {
                event.preventDefault();
                if (this.active()) this.leave();
                else this.focusTop(this.topItems[0]);
                return;
            }
            // Alt and a menu's access key opens that menu, from anywhere on the page.
            if (event.altKey && !event.ctrlKey && !event.metaKey && /^Key[A-Z]$/.test(event.code)) {
                const key = event.code.slice(3).toLowerCase();
                const top = this.topItems.find((record) => record.key === key);
                if (top) {
                    event.preventDefault();
                    this.open(top.item);
                }
            }
        });
        // A press anywhere outside the menus closes them, on the bar's empty part too. That part
        // takes no focus, so that the keyboard stays where it was: on the bar, or back where it
        // came from.
        document.addEventListener('pointerdown', (event) => {
            if (this.openMenus.length && (!bar.contains(event.target) || event.target === bar)) this.leave();
        }, true);
        bar.addEventListener('mousedown', (event) => {
            if (event.target === bar) event.preventDefault();
        });
        // Where the keyboard came from, to give it back when the menus close.
        bar.addEventListener('focusin', (event) => {
            if (!bar.contains(event.relatedTarget)) this.returnFocus = event.relatedTarget;
        });
        bar.addEventListener('focusout', (event) => {
            if (!bar.contains(event.relatedTarget) && event.relatedTarget) this.closeFrom(0);
        });
    }
}
