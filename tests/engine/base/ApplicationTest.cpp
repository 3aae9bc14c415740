/*
 * Checks how Application picks the system language from locale names and environment variables,
 * and which addresses OpenURL accepts. Application keeps a chosen language and the last opened
 * address in static state, so the tests that touch them start and end with Reset. ScopedEnv does
 * the like for the process environment.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/base/Application.h"

using engine::Application;
using engine::SystemLanguage;

namespace {

struct LocaleCase {
    const char* locale;
    SystemLanguage language;
};

class LanguageFromLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageFromLocale, ReadsTheLanguageCode) {
    EXPECT_EQ(Application::LanguageFromLocale(GetParam().locale), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageFromLocale,
    ::testing::Values(LocaleCase{"pt_BR.UTF-8", SystemLanguage::Portuguese},
                      LocaleCase{"en_US", SystemLanguage::English},
                      LocaleCase{"de", SystemLanguage::German},
                      LocaleCase{"zh_TW.Big5", SystemLanguage::ChineseTraditional},
                      LocaleCase{"zh_HK", SystemLanguage::ChineseTraditional},
                      LocaleCase{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
                      LocaleCase{"sv_SE", SystemLanguage::Swedish},
                      LocaleCase{"xx_YY", SystemLanguage::Unknown},
                      LocaleCase{"", SystemLanguage::Unknown}),
    [](const ::testing::TestParamInfo<LocaleCase>& info) {
        // Test names may hold only letters, digits and underscores and may not be empty:
        // "pt_BR.UTF-8" becomes pt_BR_UTF_8, and "" becomes empty.
        std::string n = *info.param.locale ? info.param.locale : "empty";
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// Sets one environment variable for the test's lifetime.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before the change, because setenv may invalidate the pointer getenv returned. An
        // unset variable leaves old_ without a value, which the destructor tells apart from one
        // set to an empty string.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    // Not copied, so the name must outlive the object; the tests pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SystemLanguage, TheCLocaleNamesNoLanguageSoTheNextVariableDecides) {
    Application::Reset();
    for (const char* c : {"C", "C.UTF-8", "POSIX"}) {
        ScopedEnv all("LC_ALL", c);
        ScopedEnv messages("LC_MESSAGES", nullptr);
        ScopedEnv lang("LANG", "fr_FR.UTF-8");
        EXPECT_EQ(Application::systemLanguage(), SystemLanguage::French) << c;
    }
    // With nothing but a C locale to go on, the answer is English. No Reset comes between this
    // lookup and the French ones, so the earlier answer must not stick.
    ScopedEnv all("LC_ALL", "C.UTF-8");
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", nullptr);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::English);
    // A language set by hand wins over the environment.
    Application::setSystemLanguage(SystemLanguage::Korean);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Korean);
    Application::Reset();
}

TEST(OpenURL, OnlyPlainWebAddressesAreOpened) {
    Application::Reset();
    Application::setOpenLinks(false);
    struct Case {
        std::string url;
        bool openable;
    };
    // The scheme is accepted in lower case but not in capitals, and the last entry is 8 + 2041 =
    // 2049 characters long.
    const Case cases[] = {
        {"https://example.org/page?a=1", true},
        {"http://example.org", true},
        {"ftp://example.org", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {std::string("https://example.org/\x7f"), false},
        {"HTTPS://example.org", false},
        {"", false},
        {"https://" + std::string(2041, 'a'), false},  // over 2048 characters
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Application::IsOpenableUrl(c.url), c.openable) << c.url.substr(0, 40);
        // Puts a known address on record in each round, so a refused one can be seen to leave it
        // alone.
        EXPECT_EQ(Application::OpenURL("https://example.org/before"), true);
        EXPECT_EQ(Application::OpenURL(c.url), c.openable);
        EXPECT_EQ(Application::lastOpenedUrl(), c.openable ? c.url : "https://example.org/before")
            << "a refused link must not be recorded as opened";
    }
    Application::Reset();
}

}  // namespace
