// The menu bar of Form1: its items in their order, their names, captions and access keys.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// Every menu and menu item. The values double as command ids where a toolkit wants numbers.
enum class MenuItem {
    mnuGame = 100,
    mnunewgame,
    mnuExit,
    mnuoptions,
    mnublanks,
    blanks1,
    blanks2,
};

struct MenuNode;

// The items under a menu: the table that holds them, handed on as a std::span of them. Not a
// std::span member of MenuNode: libc++ looks at a span's element type as soon as MenuNode's
// copy is declared, before the closing brace that completes MenuNode.
class MenuItems {
public:
    constexpr MenuItems() = default;
    // A table of items stands for them, as in {MenuItem::mnuGame, "mnuGame", "&Game", kGame}.
    template <std::size_t count>
    // NOLINTNEXTLINE(google-explicit-constructor,hicpp-explicit-conversions)
    constexpr MenuItems(const MenuNode (&table)[count]) : m_first(table), m_count(count)
    {
    }

    [[nodiscard]] constexpr bool empty() const { return m_count == 0; }
    // NOLINTNEXTLINE(google-explicit-constructor,hicpp-explicit-conversions)
    constexpr operator std::span<const MenuNode>() const;

private:
    const MenuNode* m_first = nullptr;
    std::size_t m_count = 0;
};

// One entry of the menu tree: a menu when it has items, else a command. The letter after "&"
// in a caption is its access key, shown underlined; "Exit", "1" and "2" have none. No item has a
// shortcut key, none is disabled or hidden, and there are no separators.
struct MenuNode {
    MenuItem item;
    // The item's name, which the front ends also give their toolkit objects.
    std::string_view name;
    std::string_view caption;
    // (The {} lets a command's entry leave its items out without a missing-initializer warning.)
    MenuItems items{}; // NOLINT(readability-redundant-member-init)
    // Only the Blanks choices carry a check mark; the design checks "1".
    bool checkable = false;
    bool checkedAtStart = false;
};

constexpr MenuItems::operator std::span<const MenuNode>() const
{
    return {m_first, m_count};
}

namespace menus {

inline constexpr MenuNode kGame[] = {
    {MenuItem::mnunewgame, "mnunewgame", "&New Game"},
    {MenuItem::mnuExit, "mnuExit", "Exit"},
};

inline constexpr MenuNode kBlanks[] = {
    {MenuItem::blanks1, "blanks1", "1", {}, true, true},
    {MenuItem::blanks2, "blanks2", "2", {}, true, false},
};

inline constexpr MenuNode kOptions[] = {
    {MenuItem::mnublanks, "mnublanks", "&Blanks", kBlanks},
};

// The menu bar, left to right.
inline constexpr MenuNode kMenuBar[] = {
    {MenuItem::mnuGame, "mnuGame", "&Game", kGame},
    {MenuItem::mnuoptions, "mnuoptions", "&Options", kOptions},
};

// True when `id` is the value of a command (an item without items) among `nodes` or below.
constexpr bool holdsCommand(std::span<const MenuNode> nodes, int id)
{
    for (const MenuNode& node : nodes) {
        if (node.items.empty() ? static_cast<int>(node.item) == id : holdsCommand(node.items, id)) {
            return true;
        }
    }
    return false;
}

// The command of the menu bar whose value is `id`, as a toolkit that counts commands by number
// reports it; none for any other number, and none for a menu, which only opens. Wherever an item
// stands in the tree, and however many there are.
constexpr std::optional<MenuItem> commandFor(int id)
{
    if (holdsCommand(kMenuBar, id)) {
        return static_cast<MenuItem>(id);
    }
    return std::nullopt;
}

} // namespace menus
