#pragma once
// The navigator's ten buttons, left to right, and the text each one carries.

#include <QString>
#include <array>
#include <bitset>

namespace checkgrid {

// A navigator button, by its place in the bar; also an index into TNavButtonSet.
enum TNavigateBtn {
    nbFirst,
    nbPrior,
    nbNext,
    nbLast,
    nbInsert,
    nbDelete,
    nbEdit,
    nbPost,
    nbCancel,
    nbRefresh,
};

// How many kinds of button there are.
inline constexpr int navigateBtnCount = 10;

// Every button, left to right.
inline constexpr std::array<TNavigateBtn, navigateBtnCount> allNavigateBtns{
    nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh};

// A set of buttons, indexed by TNavigateBtn (the navigator's VisibleButtons).
using TNavButtonSet = std::bitset<navigateBtnCount>;

// The set of all ten buttons.
inline TNavButtonSet allNavButtons() {
    return TNavButtonSet().set();
}

// The built-in hint text of a button; also its accessible name.
QString navigatorHintText(TNavigateBtn button);

// The identifier a description uses for a button ("nbFirst" ...).
const char* navigateBtnName(TNavigateBtn button);

}  // namespace checkgrid
