#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// A text of the interface that shows a dictionary entry: the authored text is the key, and the
// shown text follows every language change.
class LocalizedText : public engine::Behaviour {
    ORVIK_COMPONENT("LocalizedText")
  public:
    std::string key;
    bool forceUpper = false;
    std::string forceLanguage;  // a language code that overrides the current language

    // The text of the interface text on this object ("" without one).
    std::string text() const;
    void setText(const std::string& value);

    void SetText();
    void SetKey(const std::string& newKey);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
