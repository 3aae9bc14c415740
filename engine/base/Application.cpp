/*
 * Holds process-wide application settings and answers questions about the language, links and
 * quitting. The settings live in one function-local AppState that the static methods read and
 * write; Quit only raises a flag for others to poll. OpenURL checks an address, records it, and
 * starts an external opener only when links are switched on. Reset puts back the defaults except
 * for the link switch.
 */
#include "engine/base/Application.h"

#if !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <optional>

#include "engine/base/Log.h"

#if !defined(__EMSCRIPTEN__)
// POSIX leaves the declaration of environ to the program.
extern char** environ;
#endif

namespace engine {

namespace {
struct AppState {
    int width = 1280;
    int height = 720;
    std::optional<SystemLanguage> language;
    bool quit = false;
    bool keepAwake = false;
    bool openLinks = false;
    bool skipIntro = false;
    std::string lastUrl;
};
AppState& st() {
    static AppState s;
    return s;
}
}  // namespace

int Application::screenWidth() { return st().width; }
int Application::screenHeight() { return st().height; }
void Application::setScreenSize(int w, int h) {
    st().width = w;
    st().height = h;
}

// Drops the encoding suffix, then matches case-sensitive prefixes: "pt_BR.UTF-8" becomes "pt_BR"
// and matches "pt". Text that matches no prefix gives Unknown.
SystemLanguage Application::LanguageFromLocale(std::string_view locale) {
    std::string l(locale.substr(0, locale.find('.')));
    auto starts = [&](std::string_view p) { return l.rfind(p, 0) == 0; };
    // Must come before the plain "zh" test, which would also match these two.
    if (starts("zh_TW") || starts("zh_HK")) return SystemLanguage::ChineseTraditional;
    if (starts("zh")) return SystemLanguage::ChineseSimplified;
    static const std::pair<const char*, SystemLanguage> table[] = {
        {"en", SystemLanguage::English}, {"pt", SystemLanguage::Portuguese},
        {"es", SystemLanguage::Spanish}, {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},  {"it", SystemLanguage::Italian},
        {"ru", SystemLanguage::Russian}, {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},  {"nl", SystemLanguage::Dutch},
        {"tr", SystemLanguage::Turkish}, {"ar", SystemLanguage::Arabic},
        {"pl", SystemLanguage::Polish},  {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},
    };
    for (auto& [code, lang] : table)
        if (starts(code)) return lang;
    return SystemLanguage::Unknown;
}

SystemLanguage Application::systemLanguage() {
    // An explicit choice wins over the environment until Reset clears it.
    if (st().language) return *st().language;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        // "C", "C.UTF-8" and "POSIX" name no language.
        const std::string_view name = std::string_view(v).substr(0, std::string_view(v).find('.'));
        if (name == "C" || name == "POSIX") continue;
        // The first variable that names a locale decides, even if its language is not in the
        // table: LC_ALL=fi_FI gives Unknown and LANG is not consulted. English is returned only
        // when none of the three names one.
        return LanguageFromLocale(v);
    }
    return SystemLanguage::English;
}
void Application::setSystemLanguage(SystemLanguage l) { st().language = l; }

const std::string& Application::version() {
    static const std::string v = ORVIK_VERSION;
    return v;
}
const std::string& Application::identifier() {
    static const std::string id = "org.orvik.game";
    return id;
}

void Application::Quit() { st().quit = true; }
bool Application::quitRequested() { return st().quit; }

bool Application::IsOpenableUrl(std::string_view url) {
    bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!scheme || url.size() > 2048) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("refused to open a link that is not a plain web address");
        return false;
    }
    // Recorded before the switch is consulted, so the address can be read back even when nothing
    // is opened.
    st().lastUrl = url;
    if (!st().openLinks) return true;
#if defined(__EMSCRIPTEN__)
    // The browser build keeps links closed (it uses no network beyond loading the page).
    return true;
#else
    // An argument vector, never a shell: the address cannot become a command.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    int rc =
        posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    // posix_spawnp returns the error number instead of setting errno. Zero means the process was
    // started, not that the link was shown.
    if (rc != 0) {
        Log::Warning("could not start xdg-open to open a link");
        return false;
    }
    return true;
#endif
}
// The reference is to the live setting, so the next accepted OpenURL or a Reset changes what it
// reads.
const std::string& Application::lastOpenedUrl() { return st().lastUrl; }
void Application::setOpenLinks(bool really) { st().openLinks = really; }

bool Application::keepAwake() { return st().keepAwake; }
void Application::setKeepAwake(bool on) { st().keepAwake = on; }

bool Application::skipIntro() { return st().skipIntro; }
void Application::setSkipIntro(bool on) { st().skipIntro = on; }

void Application::Reset() {
    // Saved across the assignment below, which returns the other settings to their initializers,
    // so a reset does not switch link opening on or off.
    bool open = st().openLinks;
    st() = AppState{};
    st().openLinks = open;
}

}  // namespace engine
