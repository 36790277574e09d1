#pragma once
// Font settings as the window description stores them.

#include <QFont>
#include <QStringList>
#include <string_view>

#include "checkgrid/component/Component.h"

namespace checkgrid {

// One font setting of `owner`, `setting` being its whole name ("TitleFont.Height"):
// Name (a face, requested as is, then Liberation Sans, whose metrics are
// close to the stored "MS Sans Serif", then DejaVu Sans), Height (in pixels;
// negative means the character height without leading), Color, Charset and
// Style. Anything else is rejected as a setting of `owner`.
void applyFontSetting(const TComponent& owner, QFont& font, std::string_view setting,
                      const PropertyValue& value);

// The faces requested for a stored face name, in that order: the name as
// is, Liberation Sans, DejaVu Sans.
QStringList facesForStoredName(const QString& name);

}  // namespace checkgrid
