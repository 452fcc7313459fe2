#include "preferences/LocalizationControllerData.h"

#include <fstream>
#include <functional>
#include <utility>

#include "common/CommonLogger.h"

namespace CorvaneLab {
namespace {

using Document = nlohmann::json;

// The entry is a member name or an indexed position such as "ActionTerms[3]", so the log points at
// the exact place in the asset.
void Warn(const std::string& source, const std::string& entry, const std::string& problem) {
    CommonLogger::LogWarn("Localization asset {0}: entry {1} {2}; skipped", source, entry, problem);
}

// Tries the values from first to last, both included, and compares each one's name with the text.
// Values whose name is empty are passed over, so an empty text in the asset cannot match a number
// that has no name.
template <typename Enum, typename NameOf>
std::optional<Enum> EnumFromName(const std::string& name, int first, int last, NameOf nameOf) {
    for (int value = first; value <= last; ++value)
        if (!nameOf(static_cast<Enum>(value)).empty() && nameOf(static_cast<Enum>(value)) == name)
            return static_cast<Enum>(value);
    return std::nullopt;
}

// Reads every record of a list with `read`; a record it refuses is named in one warning and skipped.
template <typename Record>
void ReadList(const Document& json, const char* member, std::vector<Record>& out, const std::string& source,
              const std::function<bool(const Document&, Record&)>& read) {
    const auto list = json.find(member);
    if (list == json.end()) {
        Warn(source, member, "is missing");
        return;
    }
    if (!list->is_array()) {
        Warn(source, member, "is not a list");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        Record record;
        const Document& item = (*list)[i];
        if (item.is_object() && read(item, record)) out.push_back(std::move(record));
        else Warn(source, std::string(member) + "[" + std::to_string(i) + "]", "has a missing or mistyped field");
    }
}

bool Text(const Document& item, const char* member, std::string& out) {
    const auto it = item.find(member);
    if (it == item.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool Int(const Document& item, const char* member, std::int32_t& out) {
    const auto it = item.find(member);
    if (it == item.end() || !it->is_number_integer()) return false;
    out = it->get<std::int32_t>();
    return true;
}

template <typename Enum, typename NameOf>
bool Named(const Document& item, const char* member, Enum& out, int last, NameOf nameOf) {
    std::string name;
    if (!Text(item, member, name)) return false;
    const std::optional<Enum> value = EnumFromName<Enum>(name, 0, last, nameOf);
    if (!value) return false;
    out = *value;
    return true;
}

} // namespace

LocalizationControllerData LocalizationControllerData::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    Document json = in ? Document::parse(in, nullptr, false) : Document();
    if (!in || json.is_discarded()) {
        CommonLogger::LogWarn("Localization asset {0} could not be read; no identifier has a term", file.string());
        return {};
    }
    return FromJson(json, file.filename().string());
}

LocalizationControllerData LocalizationControllerData::FromJson(const nlohmann::json& json, const std::string& source) {
    LocalizationControllerData data;
    if (!json.is_object()) {
        Warn(source, "(root)", "is not an object");
        return data;
    }
    ReadList<ResultLocalizationInfo>(json, "ResultTerms", data.ResultTerms, source, [](const Document& i, auto& r) {
        return Text(i, "Term", r.Term) && Named(i, "ResultType", r.ResultType, 2, RoundResultTypesName);
    });
    ReadList<AILevelLocalizationInfo>(json, "AILevelTerms", data.AILevelTerms, source, [](const Document& i, auto& r) {
        return Text(i, "Term", r.Term) && Int(i, "Level", r.Level);
    });
    ReadList<TutorialTipLocalizationInfo>(json, "TutorialTipTerms", data.TutorialTipTerms, source,
                                          [](const Document& i, auto& r) {
                                              return Text(i, "TutorialTipTerm", r.TutorialTipTerm) && Text(i, "TipId", r.TipId);
                                          });
    ReadList<TutorialStageTipLocalizationInfo>(json, "TutorialStageTipTerms", data.TutorialStageTipTerms, source,
                                               [](const Document& i, auto& r) {
                                                   return Text(i, "TutorialStageTipTerm", r.TutorialStageTipTerm) &&
                                                          Int(i, "TutorialStageId", r.TutorialStageId);
                                               });
    ReadList<ActionLocalizationInfo>(json, "ActionTerms", data.ActionTerms, source, [](const Document& i, auto& r) {
        return Text(i, "CallTerm", r.CallTerm) && Named(i, "ActionId", r.ActionId, 20, ActionNamesName);
    });
    ReadList<RoundBonusTypeLocalizationInfo>(json, "RoundBonusTypeTerms", data.RoundBonusTypeTerms, source,
                                             [](const Document& i, auto& r) {
                                                 return Text(i, "Term", r.Term) &&
                                                        Named(i, "RoundBonusType", r.RoundBonusType, 10, RoundBonusTypesName);
                                             });
    ReadList<SettingLocalizationInfo>(json, "SettingTerms", data.SettingTerms, source, [](const Document& i, auto& r) {
        if (!Named(i, "SettingName", r.SettingName, 5, SettingNamesName) || !Text(i, "TitleTerm", r.TitleTerm)) return false;
        // The description terms a kind of option does not use may be left out.
        for (auto [member, out] : {std::pair{"DescriptionTerm", &r.DescriptionTerm},
                                   std::pair{"NewGameDescriptionTerm", &r.NewGameDescriptionTerm},
                                   std::pair{"NewGameTrueValueDescriptionTerm", &r.NewGameTrueValueDescriptionTerm},
                                   std::pair{"NewGameFalseValueDescriptionTerm", &r.NewGameFalseValueDescriptionTerm}}) {
            if (i.contains(member) && !Text(i, member, *out)) return false;
        }
        return true;
    });
    if (const auto force = json.find("ForceLanguageCode"); force != json.end()) {
        if (force->is_string()) data.ForceLanguageCode = force->get<std::string>();
        else Warn(source, "ForceLanguageCode", "is not a text");
    }
    return data;
}

// Linear search in asset order, so the first of two records for the same option wins. The pointer
// refers into SettingTerms and holds only until that vector is changed or destroyed; null means
// that no record names the option.
const SettingLocalizationInfo* LocalizationControllerData::GetSettingLocalizationInfo(SettingNames settingName) const {
    for (const SettingLocalizationInfo& info : SettingTerms)
        if (info.SettingName == settingName) return &info;
    return nullptr;
}

} // namespace CorvaneLab
