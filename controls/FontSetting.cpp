#include "controls/FontSetting_p.h"

#include <cstdlib>

namespace checkgrid {

QStringList facesForStoredName(const QString& name) {
    // The stored face is one of the platform the window was laid out on,
    // which Linux does not have. Liberation Sans follows it: it has nearly
    // the same metrics, so captions fit the space the window gives them,
    // whatever face the machine would otherwise pick.
    return {name, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
}

void applyFontSetting(const TComponent& owner, QFont& font, std::string_view setting,
                      const PropertyValue& value) {
    const std::string_view name = setting.substr(setting.rfind('.') + 1);
    if (name == "Name") {
        font.setFamilies(facesForStoredName(QString::fromStdString(value.text)));
    } else if (name == "Height") {
        font.setPixelSize(static_cast<int>(std::llabs(value.integer)));
    } else if (name == "Style") {
        font.setBold(false);
        font.setItalic(false);
        font.setUnderline(false);
        font.setStrikeOut(false);
        for (const std::string& style : value.items) {
            if (style == "fsBold") {
                font.setBold(true);
            } else if (style == "fsItalic") {
                font.setItalic(true);
            } else if (style == "fsUnderline") {
                font.setUnderline(true);
            } else if (style == "fsStrikeOut") {
                font.setStrikeOut(true);
            }
        }
    } else if (name == "Color" || name == "Charset") {
        // Text colour and character set follow the system's palette and Unicode.
    } else {
        owner.rejectSetting(setting, value.line, "no such font setting");
    }
}

}  // namespace checkgrid
