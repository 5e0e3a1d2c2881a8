// A menu command registered once: the item it answers, what runs when the item is chosen and when
// the item can be chosen. Each participant of the menus (a kind of window, the application) keeps
// one table of these rows; the menu routing runs a row's handler and each enabling pass reads the
// rows' rules, so an item's handler and its enabling cannot drift apart. The item's caption,
// shortcut and place are the menubar's; the rows name its items.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

template <class Target, class State> struct MenuCommand {
    // Runs the command; false leaves it to the next participant (the application after a window).
    // index is the item's index in an item array, -1 for an item of none.
    using Handler = bool (*)(Target& target, int32_t index);
    // A rule over the participant's state, read once per enabling pass.
    using Rule = bool (*)(const State& state);

    std::string_view Item;
    // None: the participant answers nothing for the item, it only rules its enabling.
    Handler Run = nullptr;
    // None: the menubar's own default decides whether the item is enabled.
    Rule EnabledWhen = nullptr;
    // Set for an item that shows a check mark: whether it is checked.
    Rule CheckedWhen = nullptr;
};

namespace MenuCommands {

// The row of the item; nullptr when the table has none.
template <class Target, class State>
const MenuCommand<Target, State>* Find(std::span<const MenuCommand<Target, State>> rows,
                                       std::string_view item) {
    const auto found =
        std::find_if(rows.begin(), rows.end(),
                     [&](const MenuCommand<Target, State>& row) { return row.Item == item; });
    return found == rows.end() ? nullptr : &*found;
}

// Runs the handler of the item; false when the table has none or it answered false.
template <class Target, class State>
bool Run(std::span<const MenuCommand<Target, State>> rows, Target& target, std::string_view item,
         int32_t index) {
    const MenuCommand<Target, State>* row = Find(rows, item);
    return row && row->Run && row->Run(target, index);
}

// A handler row for a method that answers whether it handled the command.
template <auto Method, class Target> bool Answer(Target& target, int32_t) {
    return (target.*Method)();
}

// A handler row for a method that always counts as handled.
template <auto Method, class Target> bool Handled(Target& target, int32_t) {
    static_cast<void>((target.*Method)());
    return true;
}

} // namespace MenuCommands
