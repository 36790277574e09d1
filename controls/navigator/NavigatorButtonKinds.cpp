/*
 * Gives each navigator button kind two texts: a readable hint, which the accessible interface
 * reports as the button's name and description, and a fixed identifier, which the navigator uses
 * as the button's object name and matches against the items of its VisibleButtons setting.
 */
#include "checkgrid/controls/navigator/NavigatorButtonKinds.h"

namespace checkgrid {

// Renaming a hint changes what a screen reader speaks for that button.
QString navigatorHintText(TNavigateBtn button) {
    switch (button) {
        case nbFirst:
            return QStringLiteral("First record");
        case nbPrior:
            return QStringLiteral("Prior record");
        case nbNext:
            return QStringLiteral("Next record");
        case nbLast:
            return QStringLiteral("Last record");
        case nbInsert:
            return QStringLiteral("Insert record");
        case nbDelete:
            return QStringLiteral("Delete record");
        case nbEdit:
            return QStringLiteral("Edit record");
        case nbPost:
            return QStringLiteral("Post edit");
        case nbCancel:
            return QStringLiteral("Cancel edit");
        case nbRefresh:
            return QStringLiteral("Refresh data");
    }
    return {};
}

// These identifiers must stay as they are: readSetting compares each VisibleButtons item with them
// exactly, so a renamed one makes a stored item such as "nbPost" unsupported.
const char* navigateBtnName(TNavigateBtn button) {
    switch (button) {
        case nbFirst:
            return "nbFirst";
        case nbPrior:
            return "nbPrior";
        case nbNext:
            return "nbNext";
        case nbLast:
            return "nbLast";
        case nbInsert:
            return "nbInsert";
        case nbDelete:
            return "nbDelete";
        case nbEdit:
            return "nbEdit";
        case nbPost:
            return "nbPost";
        case nbCancel:
            return "nbCancel";
        case nbRefresh:
            return "nbRefresh";
    }
    return "";
}

}  // namespace checkgrid
