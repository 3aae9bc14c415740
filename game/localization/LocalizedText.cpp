/*
 * Shows the dictionary word for a key taken from the text authored on the same object. Awake saves
 * that key and registers SetText, which then runs at once and on each language change; SetKey
 * swaps the key later, and OnDestroy removes the registration.
 */
#include "game/localization/LocalizedText.h"

#include "engine/scene/SceneObject.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/localization/LanguageManager.h"

ORVIK_REGISTER_COMPONENT(game::LocalizedText, "LocalizedText", s) {
    s.field("key", &game::LocalizedText::key)
        .field("forceUpper", &game::LocalizedText::forceUpper)
        .field("forceLanguage", &game::LocalizedText::forceLanguage)
        .method("SetText", &game::LocalizedText::SetText);
}

namespace game {

namespace {

// Language codes are compared exactly, so a forced "PT" has to become "pt" to match a column of
// that name.
std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

}  // namespace

std::string LocalizedText::text() const {
    if (const auto* t = gameObject().GetComponent<engine::Text>()) return t->text;
    return {};
}

void LocalizedText::setText(const std::string& value) {
    if (auto* t = gameObject().GetComponent<engine::Text>()) t->text = value;
}

void LocalizedText::SetText() {
    std::string word = forceLanguage.empty() ? LanguageManager::GetWord(key)
                                             : LanguageManager::GetWord(Lower(forceLanguage), key);
    // Applied to the word after the look-up, so the key keeps its case; a missing-key placeholder
    // is upper-cased too.
    if (forceUpper) word = engine::Text::ToUpperUtf8(word);
    setText(word);
}

void LocalizedText::SetKey(const std::string& newKey) {
    key = newKey;
    if (LanguageManager::ready()) SetText();
}

void LocalizedText::Awake() {
    // Must come before the registration, which calls SetText at once and overwrites the authored
    // text. It also replaces a key value set earlier.
    key = text();
    LanguageManager::Init();
    LanguageManager::RegisterLangChangeEvent(*this, &LocalizedText::SetText);
}

void LocalizedText::OnDestroy() {
    LanguageManager::UnregisterLangChangeEvent(*this, &LocalizedText::SetText);
}

}  // namespace game
