/*
 * Asks the user to type three digits that are shown as words, and reports the outcome to
 * listeners. OnEnable draws a question, KeyPress builds the answer and submits it at the third
 * digit, and OnSubmit colours the text and starts the routines that clear it and, for a right
 * answer, report success. Update fades the colour back. The listener lists are static, so all
 * instances share them, and they are emptied after each report and on disabling.
 */
#include "game/ui/AgeGatePopUp.h"

#include <algorithm>

#include "engine/base/ClassStatics.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/RefCodec.h"
#include "engine/time/Time.h"
#include "engine/ui/UiCallRegistry.h"
#include "game/localization/LanguageManager.h"
#include "game/ui/NativeAppStore.h"

ORVIK_REGISTER_COMPONENT(game::AgeGatePopUp, "AgeGatePopUp", s) {
    using T = game::AgeGatePopUp;
    s.field("names", &T::names)
        .field("problemText", &T::problemText)
        .field("inputText", &T::inputText)
        .field("defaultColor", &T::defaultColor)
        .field("rightColor", &T::rightColor)
        .field("wrongColor", &T::wrongColor)
        .field("descSeparator", &T::descSeparator)
        .field("descEnd", &T::descEnd)
        .field("pnCarregando", &T::pnCarregando)
        .method("OnSubmit", &T::OnSubmit)
        .method("Clear", &T::Clear)
        .method("Cancel", &T::Cancel);
}

namespace game {

namespace {

[[maybe_unused]] const int kKeyPressCall = engine::UiCallRegistry::Register<AgeGatePopUp>(
    "AgeGatePopUp", "KeyPress", &AgeGatePopUp::KeyPress);

[[maybe_unused]] const int kResetGateLists = engine::ClassStatics::Register([] {
    AgeGatePopUp::ageGatePositive.Clear();
    AgeGatePopUp::ageGateNegative.Clear();
});

// Compared with a sum of squares, so it stands for a colour distance of about 0.00001; the slack
// absorbs rounding left at the end of the fade.
constexpr float kGateSameColor = 9.9999994e-11f;

float GateColorDistance(engine::Color a, engine::Color b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

engine::Color GateColorLerp(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

void AgeGatePopUp::RemoveAllListeners() {
    ageGatePositive.Clear();
    ageGateNegative.Clear();
}

void AgeGatePopUp::SetInputColor(engine::Color c) {
    if (inputText) inputText->color = c;
}

void AgeGatePopUp::OnEnable() {
    // SucceedLater hides this first child, so it has to be shown again for the next use.
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(true);
    SetInputColor(defaultColor);
    NewQuestion();
}

void AgeGatePopUp::OnDisable() {
    Clear();
    RemoveAllListeners();
}

void AgeGatePopUp::NewQuestion() {
    // The answer is kept as text, so a leading zero counts. Drawing 0, 4 and 7 gives "047" and a
    // question made from names[0], names[4] and names[7]. A digit without an entry in names is
    // looked up as its own numeral.
    rightAnswer.clear();
    std::string question;
    for (int i = 0; i < 3; ++i) {
        const int digit = engine::Random::Range(0, 10);
        rightAnswer += static_cast<char>('0' + digit);
        if (i > 0) question += descSeparator;
        const auto d = static_cast<size_t>(digit);
        question += LanguageManager::GetWord(d < names.size() ? names[d] : std::to_string(digit));
    }
    question += descEnd;
    if (problemText) problemText->text = question;
    if (inputText) inputText->text.clear();
}

std::string AgeGatePopUp::TypedDigits() const {
    std::string typed = inputText ? inputText->text : std::string();
    // KeyPress puts spaces between the digits for display, and these must not count towards the
    // length or the comparison with rightAnswer.
    typed.erase(std::remove(typed.begin(), typed.end(), ' '), typed.end());
    return typed;
}

void AgeGatePopUp::KeyPress(int number) {
    if (number < 0 || number > 9) {
        engine::Log::Warning("AgeGatePopUp.KeyPress: " + std::to_string(number) +
                             " is not a digit key; ignored");
        return;
    }
    if (!inputText) return;
    if (toClear) {
        // The last answer is still waiting to be cleared. Its routine has to be stopped, or it
        // would later wipe the digits typed from now on.
        if (clearRoutine_.running()) StopRoutine(clearRoutine_);
        Clear();
    }
    const size_t n = TypedDigits().size();
    const char digit = static_cast<char>('0' + number);
    if (n == 0) {
        inputText->text += digit;
    } else if (n < rightAnswer.size()) {
        inputText->text += "  ";
        inputText->text += digit;
    }
    SetInputColor(defaultColor);
    if (TypedDigits().size() >= rightAnswer.size()) OnSubmit();
}

void AgeGatePopUp::OnSubmit() {
    // The second test keeps an empty input from matching before a question exists. An input that
    // is too short counts as wrong.
    if (TypedDigits() == rightAnswer && !rightAnswer.empty()) {
        lerpColor = rightColor;
        StartRoutine(SucceedLater());
    } else {
        lerpColor = wrongColor;
    }
    timeChangedColor = engine::Time::time();
    SetInputColor(lerpColor);
    toClear = true;
    clearRoutine_ = StartRoutine(ClearLater());
}

void AgeGatePopUp::Clear() {
    if (inputText) inputText->text.clear();
    // The question stays as it is, so after a wrong answer the same one can be tried again.
    toClear = false;
}

void AgeGatePopUp::Cancel() {
    ageGateNegative.Invoke();
    RemoveAllListeners();
}

void AgeGatePopUp::Update() {
    if (!inputText || GateColorDistance(inputText->color, defaultColor) < kGateSameColor) return;
    // Blends from the fixed result colour and not from the current one, so the fade takes half a
    // second at any frame rate: 0.25 s after submitting, t is 0.5.
    const float t = std::clamp(2.0f * (engine::Time::time() - timeChangedColor), 0.0f, 1.0f);
    inputText->color = GateColorLerp(lerpColor, defaultColor, t);
}

engine::Routine AgeGatePopUp::ClearLater() {
    co_await engine::Wait::Seconds(kClearSeconds);
    Clear();
    clearRoutine_.reset();
}

engine::Routine AgeGatePopUp::SucceedLater() {
    // This wait comes twice, before the loading panel and before the report, so listeners hear of
    // success after about 2 * kSuccessSeconds.
    co_await engine::Wait::Seconds(kSuccessSeconds);
    if (pnCarregando) pnCarregando->SetActive(true);
    // The gate's own object stays active so that this routine runs on; its content goes.
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
    co_await engine::Wait::Seconds(kSuccessSeconds);
    {
        // Links may open only while the adult's right answer is being reported.
        NativeAppStore::Grant grant;
        ageGatePositive.Invoke();
    }
    RemoveAllListeners();
}

}  // namespace game
