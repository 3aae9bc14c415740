#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage {
    Unknown,
    English,
    Portuguese,
    Spanish,
    French,
    German,
    Italian,
    Russian,
    Japanese,
    Korean,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Dutch,
    Turkish,
    Arabic,
    Polish,
    Swedish,
    Thai
};

// Device and application services.
class Application {
  public:
    static int screenWidth();
    static int screenHeight();
    static void setScreenSize(int w, int h);

    // From LC_ALL, LC_MESSAGES or LANG ("pt_BR.UTF-8" -> Portuguese); override with
    // setSystemLanguage.
    static SystemLanguage systemLanguage();
    static void setSystemLanguage(SystemLanguage l);
    static SystemLanguage LanguageFromLocale(std::string_view locale);

    static const std::string& version();
    static const std::string& identifier();

    static void Quit();
    static bool quitRequested();

    // Opens an http(s) link with the desktop's opener, without a shell. Returns whether it was
    // started.
    static bool OpenURL(const std::string& url);
    static bool IsOpenableUrl(std::string_view url);
    // The last link asked for (tests read it; the headless run opens nothing).
    static const std::string& lastOpenedUrl();
    static void setOpenLinks(bool really);

    static bool keepAwake();
    static void setKeepAwake(bool on);

    // Start straight into the game, without logos or intro (tests and benchmarks ask for it).
    static bool skipIntro();
    static void setSkipIntro(bool on);

    static void Reset();
};

}  // namespace engine
