// Runs a test under a French locale (fr_FR.UTF-8: ',' as the decimal point,
// accented letters in the wide case tables), the kind of locale a GUI
// application sets from the user's environment. The locale is generated once
// per process with localedef into a temporary directory (removed at exit)
// that LOCPATH points to while the locale is set.
#pragma once
#include <string>

class CLocaleFrancaise {
public:
    // Sets every category of the process locale to French. When the locale
    // cannot be generated or set, or its decimal point is not ',', nothing
    // is changed and bActive() is false (sRaison() says why).
    CLocaleFrancaise();
    // Gives back the locale and LOCPATH as they were.
    ~CLocaleFrancaise();
    CLocaleFrancaise(const CLocaleFrancaise&) = delete;
    CLocaleFrancaise& operator=(const CLocaleFrancaise&) = delete;

    bool bActive() const { return m_bActive; }
    const std::string& sRaison() const { return m_sRaison; }

private:
    void Restaure();

    bool m_bActive = false;
    std::string m_sRaison;
    std::string m_sLocaleAvant;
    bool m_bLocPathAvant = false;
    std::string m_sLocPathAvant;
};

// Inside a test: the French locale for the rest of the scope, or the test is
// skipped with the reason.
#define KV_LOCALE_FRANCAISE(nom)                         \
    CLocaleFrancaise nom;                                \
    if (!nom.bActive()) GTEST_SKIP() << nom.sRaison()
