/*
 * Builds a card-back style by starting from the struct's defaults and passing each key, with the
 * field it belongs to, to SkinJson::Read.
 */
#include "preferences/skins/CardBackStyle.h"

#include "preferences/skins/SkinJson.h"

namespace CorvaneLab {

CardBackStyle CardBackStyle::FromJson(const nlohmann::json& j) {
    CardBackStyle s;
    // A null or otherwise non-object style gives the built-in look.
    if (!j.is_object()) return s;
    SkinJson::Read(j, "Margin", s.Margin);
    SkinJson::Read(j, "Border", s.Border);
    SkinJson::Read(j, "Field", s.Field);
    SkinJson::Read(j, "FieldShade", s.FieldShade);
    SkinJson::Read(j, "Lattice", s.Lattice);
    SkinJson::Read(j, "Accent", s.Accent);
    SkinJson::Read(j, "CornerRadius", s.CornerRadius);
    SkinJson::Read(j, "MarginWidth", s.MarginWidth);
    SkinJson::Read(j, "LatticeSpacing", s.LatticeSpacing);
    return s;
}

} // namespace CorvaneLab
